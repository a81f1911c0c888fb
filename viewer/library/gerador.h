// The library generator: one source file of templates (UTF-8, a small line
// format) becomes the viewer's four data files, so that the HTML and the
// rich-text bodies always hold the same text.
//
// Source format, one directive a line:
//   # ...                 a comment
//   %macro NAME ... %end  lines reused with "@NAME arg1 | arg2", where $1, $2 ... take the arguments
//   == Category           opens a category
//   + Title | rtf key     opens a template; the rich-text key is optional (default: the title)
//   T text                a centred bold title
//   S text                a bold heading
//   C text                a numbered clause ("CLÁUSULA 1ª – " in bold, then the text)
//   P text                a justified paragraph
//   L text                a line of a block (signatures, addresses): no space between L lines
// In text, *words* are bold.
#pragma once

#include <string>
#include <vector>

namespace ct::gerador {

enum class TipoBloco { titulo, secao, clausula, paragrafo, linha };

struct Bloco {
    TipoBloco tipo;
    std::string texto;  // UTF-8
};

struct Modelo {
    std::string titulo;  // UTF-8
    std::string chaveRTF;
    std::vector<Bloco> blocos;
};

struct Categoria {
    std::string nome;
    std::vector<Modelo> modelos;
};

struct Fonte {
    std::vector<Categoria> categorias;
};

// Parses the source; throws std::runtime_error with the line number on a mistake.
Fonte LeFonte(const std::string& texto);

struct Arquivos {
    std::string indice, indicer, contratosH, contratosR;  // Windows-1252 bytes
};

// The four data files.
Arquivos GeraArquivos(const Fonte& fonte);

// How a block stands at a page break. The signature lines (what the
// macros for the place and date, a signature and the witnesses make: a run
// of L lines) stay on one page with the paragraph above them, the closing
// formula, and with the clause above that: each of these blocks is kept
// whole and with the next one, down to the last line. The HTML says so as
// Word does (page-break-inside and page-break-after "avoid"), the rich text
// with \keep and \keepn.
struct Quebra {
    bool inteiro = false;      // not broken across pages
    bool comSeguinte = false;  // on the same page as the next block
};
std::vector<Quebra> Quebras(const std::vector<Bloco>& blocos);

// One template's bodies, as they stand in contratos.h and contratos.r.
std::string CorpoHTML(const Modelo& modelo);
std::string CorpoRTF(const Modelo& modelo);

// UTF-8 to Windows-1252; throws when a character has no byte.
std::string ParaCp1252(const std::string& utf8);

}  // namespace ct::gerador
