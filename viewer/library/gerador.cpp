/*
 * Turns a line-oriented UTF-8 source into the viewer's four data files. LeFonte first expands
 * %macro definitions and @ calls, then reads categories ("=="), templates ("+ title|key") and
 * their blocks (T, S, C, P, L) into a Fonte. CorpoHTML and CorpoRTF render a template's blocks,
 * both consulting Quebras so that a run of lines and what signs it off keep to one page.
 * GeraArquivos converts names to code page 1252 and concatenates the indexes and body files, each
 * body framed by "[[key]]" and a terminator; bad input throws std::runtime_error.
 */
#include "library/gerador.h"

#include <map>
#include <sstream>
#include <stdexcept>

#include "store/cp1252.h"

namespace ct::gerador {
namespace {

// Decodes by the lead byte alone, taking 1 to 4 bytes; continuation bytes are masked to their low
// six bits. A stray continuation byte, or a sequence cut off by the end, throws. Example: C3 A1
// gives n=2, 0xC3 & 0x1F = 0x03, then (0x03 << 6) | 0x21 = 0xE1.
std::vector<char32_t> Caracteres(const std::string& utf8)
{
    std::vector<char32_t> saida;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        int n = b < 0x80 ? 1 : b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 0;
        if (n == 0 || i + n > utf8.size())
            throw std::runtime_error("UTF-8 inválido");
        char32_t c = n == 1 ? b : b & (0x7F >> n);
        for (int k = 1; k < n; ++k)
            c = (c << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        saida.push_back(c);
        i += n;
    }
    return saida;
}

// Strips only spaces, tabs and carriage returns, the last left by getline on CRLF lines; a string
// of nothing else becomes empty.
std::string Apara(const std::string& s)
{
    const auto a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos)
        return {};
    return s.substr(a, s.find_last_not_of(" \t\r") - a + 1);
}

// Each separator ends one part, so "a|b|" gives "a", "b" and ""; with no separator the result is
// the whole trimmed string.
std::vector<std::string> Divide(const std::string& s, char sep)
{
    std::vector<std::string> partes;
    std::string atual;
    for (char c : s) {
        if (c == sep) {
            partes.push_back(Apara(atual));
            atual.clear();
        } else {
            atual.push_back(c);
        }
    }
    partes.push_back(Apara(atual));
    return partes;
}

// Entry 0 is a placeholder so that n indexes the table directly; a template with more than 25
// clauses throws.
const char* Ordinal(int n)
{
    static const char* const ordinais[] = {"",    "1ª",  "2ª",  "3ª",  "4ª",  "5ª",  "6ª",  "7ª",  "8ª",
                                           "9ª",  "10ª", "11ª", "12ª", "13ª", "14ª", "15ª", "16ª", "17ª",
                                           "18ª", "19ª", "20ª", "21ª", "22ª", "23ª", "24ª", "25ª"};
    if (n < 1 || n > 25)
        throw std::runtime_error("cláusulas demais");
    return ordinais[n];
}

// Text with "*bold*" spans, escaped for HTML or rich text.
enum class Formato { html, rtf };

std::string Escapa(const std::string& utf8, Formato formato)
{
    std::string saida;
    bool negrito = false;
    for (const char32_t c : Caracteres(utf8)) {
        if (c == U'*') {
            negrito = !negrito;
            if (formato == Formato::html)
                saida += negrito ? "<b>" : "</b>";
            else
                saida += negrito ? "\\b " : "\\b0 ";
            continue;
        }
        if (formato == Formato::html) {
            if (c == U'&')
                saida += "&amp;";
            else if (c == U'<')
                saida += "&lt;";
            else if (c == U'>')
                saida += "&gt;";
            else if (auto b = ByteCp1252(c))
                saida.push_back(static_cast<char>(*b));
            else
                saida += "&#" + std::to_string(static_cast<unsigned>(c)) + ";";
        } else {
            if (c == U'\\' || c == U'{' || c == U'}') {
                saida.push_back('\\');
                saida.push_back(static_cast<char>(c));
            } else if (c < 0x80) {
                saida.push_back(static_cast<char>(c));
            } else if (auto b = ByteCp1252(c)) {
                static const char hex[] = "0123456789abcdef";
                saida += "\\'";
                saida.push_back(hex[*b >> 4]);
                saida.push_back(hex[*b & 15]);
            } else {
                saida += "\\u" + std::to_string(static_cast<int>(static_cast<int16_t>(c))) + "?";
            }
        }
    }
    if (negrito)
        throw std::runtime_error("negrito sem fim: " + utf8);
    return saida;
}

// These sequences frame the bodies in the data files ("[[key]]" and the "{{" terminators), so text
// holding one would break the reader's split.
void ConfereTexto(const std::string& texto, int linha)
{
    for (const char* proibido : {"[[", "]]", "{{"})
        if (texto.find(proibido) != std::string::npos)
            throw std::runtime_error("linha " + std::to_string(linha) + ": o texto não pode conter " + proibido);
}

}  // namespace

// Names, titles and keys go into the indexes and markers as single bytes; one character outside
// the code page throws.
std::string ParaCp1252(const std::string& utf8)
{
    std::string saida;
    for (const char32_t c : Caracteres(utf8)) {
        const auto b = ByteCp1252(c);
        if (!b)
            throw std::runtime_error("caractere fora do código 1252 em: " + utf8);
        saida.push_back(static_cast<char>(*b));
    }
    return saida;
}

Fonte LeFonte(const std::string& texto)
{
    std::vector<std::string> linhas;
    {
        std::istringstream entrada(texto);
        for (std::string l; std::getline(entrada, l);)
            linhas.push_back(l);
    }
    std::map<std::string, std::vector<std::string>> macros;
    Fonte fonte;

    auto erro = [](int n, const std::string& msg) {
        return std::runtime_error("linha " + std::to_string(n) + ": " + msg);
    };

    // Expands macros first, keeping the source line of each expanded line.
    std::vector<std::pair<int, std::string>> expandidas;
    for (std::size_t i = 0; i < linhas.size(); ++i) {
        const int n = static_cast<int>(i) + 1;
        const std::string l = Apara(linhas[i]);
        // A definition collects trimmed lines up to "%end" and adds nothing to the output;
        // redefining a name replaces its body, and since calls are looked up as lines are read, a
        // macro must stand above its first use.
        if (l.rfind("%macro ", 0) == 0) {
            const std::string nome = Apara(l.substr(7));
            std::vector<std::string> corpo;
            for (++i; i < linhas.size() && Apara(linhas[i]) != "%end"; ++i)
                corpo.push_back(Apara(linhas[i]));
            if (i == linhas.size())
                throw erro(n, "%macro sem %end");
            macros[nome] = corpo;
        } else if (!l.empty() && l[0] == '@') {
            const auto espaco = l.find(' ');
            const std::string nome = l.substr(1, espaco == std::string::npos ? std::string::npos : espaco - 1);
            const auto it = macros.find(nome);
            if (it == macros.end())
                throw erro(n, "macro desconhecida " + nome);
            const auto args = espaco == std::string::npos ? std::vector<std::string>{} : Divide(l.substr(espaco + 1), '|');
            for (std::string corpo : it->second) {
                // Markers go from the highest down so that "$1" cannot eat the start of "$10",
                // which would leave the first argument followed by "0". The search resumes after
                // the inserted text, so an argument holding its own marker is not replaced again.
                for (std::size_t a = args.size(); a-- > 0;) {
                    const std::string marca = "$" + std::to_string(a + 1);
                    for (auto p = corpo.find(marca); p != std::string::npos; p = corpo.find(marca, p + args[a].size()))
                        corpo.replace(p, marca.size(), args[a]);
                }
                // Any '$' left counts as a missing argument: a marker past the arguments given,
                // but also a '$' written in the body or in an argument.
                if (corpo.find('$') != std::string::npos)
                    throw erro(n, "argumento em falta para @" + nome);
                // Expanded lines carry the number of the calling line, so errors in them point to
                // the call.
                expandidas.emplace_back(n, corpo);
            }
        } else {
            expandidas.emplace_back(n, l);
        }
    }

    for (const auto& [n, l] : expandidas) {
        if (l.empty() || l[0] == '#')
            continue;
        if (l.rfind("==", 0) == 0) {
            fonte.categorias.push_back({Apara(l.substr(2)), {}});
            continue;
        }
        // A directive is one character followed by a space, or that character alone: "P text"
        // gives type P with text "text", "P" an empty paragraph, and "Px" throws.
        if (l.size() >= 2 && l[1] != ' ')
            throw erro(n, "diretiva desconhecida: " + l);
        const char tipo = l[0];
        const std::string resto = l.size() > 2 ? Apara(l.substr(2)) : std::string();
        ConfereTexto(resto, n);
        if (tipo == '+') {
            if (fonte.categorias.empty())
                throw erro(n, "modelo fora de categoria");
            const auto partes = Divide(resto, '|');
            Modelo m;
            m.titulo = partes[0];
            // "+ Title | Key" gives the key "Key"; without '|' the key is the title, and parts
            // past the second are dropped.
            m.chaveRTF = partes.size() > 1 ? partes[1] : partes[0];
            fonte.categorias.back().modelos.push_back(m);
            continue;
        }
        if (fonte.categorias.empty() || fonte.categorias.back().modelos.empty())
            throw erro(n, "texto fora de modelo");
        TipoBloco t;
        switch (tipo) {
        case 'T': t = TipoBloco::titulo; break;
        case 'S': t = TipoBloco::secao; break;
        case 'C': t = TipoBloco::clausula; break;
        case 'P': t = TipoBloco::paragrafo; break;
        case 'L': t = TipoBloco::linha; break;
        default: throw erro(n, "diretiva desconhecida: " + l);
        }
        fonte.categorias.back().modelos.back().blocos.push_back({t, resto});
    }
    return fonte;
}

// For each maximal run of L blocks, marks the run and what stands above it as one group: the block
// just above, the clause before that when that block is not itself a clause, then a title or
// section heading above. Each marked block is kept whole, all but the run's last kept with the
// next. Example: S, C, P, L, L gives the run 3..4; the start moves to P (2), C (1) and S (0), so
// blocks 0 to 3 get {true, true} and block 4 {true, false}; other blocks keep the
// value-initialized entry.
std::vector<Quebra> Quebras(const std::vector<Bloco>& blocos)
{
    std::vector<Quebra> quebras(blocos.size());
    for (std::size_t i = 0; i < blocos.size();) {
        if (blocos[i].tipo != TipoBloco::linha) {
            ++i;
            continue;
        }
        std::size_t fim = i;
        while (fim + 1 < blocos.size() && blocos[fim + 1].tipo == TipoBloco::linha)
            ++fim;
        // The paragraph above the lines signs off; when it is the closing
        // formula after a clause, that clause goes with it, so that the
        // signatures never stand on a page of their own; and a heading right
        // above stays with what it heads.
        std::size_t inicio = i;
        if (inicio > 0) {
            --inicio;
            if (blocos[inicio].tipo != TipoBloco::clausula && inicio > 0 &&
                blocos[inicio - 1].tipo == TipoBloco::clausula)
                --inicio;
            if (inicio > 0 &&
                (blocos[inicio - 1].tipo == TipoBloco::titulo || blocos[inicio - 1].tipo == TipoBloco::secao))
                --inicio;
        }
        for (std::size_t k = inicio; k <= fim; ++k)
            quebras[k] = {true, k < fim};
        i = fim + 1;
    }
    return quebras;
}

namespace {

// Between two blocks stands an empty paragraph, except between two lines of
// one block of lines.
bool EspacoDepois(const std::vector<Bloco>& blocos, std::size_t i)
{
    return i + 1 < blocos.size() && !(blocos[i].tipo == TipoBloco::linha && blocos[i + 1].tipo == TipoBloco::linha);
}

// A paragraph's keeping, as Word writes it in HTML.
std::string EstiloHTML(std::string estilo, Quebra quebra)
{
    // Each keeping is appended with a ';' only when the style already holds something. Example:
    // "text-align:center" with both flags gives "
    // style='text-align:center;page-break-inside:avoid;page-break-after:avoid'"; an empty style
    // with no flags gives nothing.
    if (quebra.inteiro)
        estilo += std::string(estilo.empty() ? "" : ";") + "page-break-inside:avoid";
    if (quebra.comSeguinte)
        estilo += std::string(estilo.empty() ? "" : ";") + "page-break-after:avoid";
    return estilo.empty() ? std::string() : " style='" + estilo + "'";
}

// The width of the text of a saved template, in twips: A4 (11906) less the
// margins of 2 cm (1134) on either side, as the saved file's header sets
// them.
constexpr int kLarguraTextoRTF = 11906 - 2 * 1134;

// The same in rich text; an empty paragraph after it keeps it too.
std::string ControlesRTF(Quebra quebra)
{
    return std::string(quebra.inteiro ? "\\keep" : "") + (quebra.comSeguinte ? "\\keepn" : "");
}

}  // namespace

// Clause numbers count from 1 within each template. The spacer after a block takes only the
// block's keep-with-next, so spacers inside a kept group stay joined to it while the one after the
// group's last block is free.
std::string CorpoHTML(const Modelo& modelo)
{
    std::string html;
    int clausula = 0;
    const std::vector<Quebra> quebras = Quebras(modelo.blocos);
    for (std::size_t i = 0; i < modelo.blocos.size(); ++i) {
        const Bloco& b = modelo.blocos[i];
        const Quebra q = quebras[i];
        const std::string texto = Escapa(b.texto, Formato::html);
        switch (b.tipo) {
        case TipoBloco::titulo:
            html += "<p class=MsoNormal align=center" + EstiloHTML("text-align:center", q) + "><b>" + texto + "</b></p>\r\n";
            break;
        case TipoBloco::secao:
            html += "<p class=MsoNormal align=justify" + EstiloHTML("text-align:justify", q) + "><b>" + texto + "</b></p>\r\n";
            break;
        case TipoBloco::clausula:
            // The heading "CLÁUSULA 1ª –" goes through Escapa too, so its non-ASCII characters are
            // encoded like the template's text.
            html += "<p class=MsoNormal align=justify" + EstiloHTML("text-align:justify", q) + "><b>" +
                    Escapa(std::string("CLÁUSULA ") + Ordinal(++clausula) + " –", Formato::html) + "</b> " + texto +
                    "</p>\r\n";
            break;
        case TipoBloco::paragrafo:
            html += "<p class=MsoNormal align=justify" + EstiloHTML("text-align:justify", q) + ">" + texto + "</p>\r\n";
            break;
        case TipoBloco::linha:
            html += "<p class=MsoNormal" + EstiloHTML("", q) + ">" + (texto.empty() ? std::string("&nbsp;") : texto) +
                    "</p>\r\n";
            break;
        }
        if (EspacoDepois(modelo.blocos, i))
            html += "<p class=MsoNormal" + EstiloHTML("", {false, q.comSeguinte}) + ">&nbsp;</p>\r\n";
    }
    return html;
}

std::string CorpoRTF(const Modelo& modelo)
{
    std::string rtf;
    int clausula = 0;
    const std::vector<Quebra> quebras = Quebras(modelo.blocos);
    for (std::size_t i = 0; i < modelo.blocos.size(); ++i) {
        const Bloco& b = modelo.blocos[i];
        const std::string texto = Escapa(b.texto, Formato::rtf);
        // A group kept on one page also stands in one table row, without
        // borders and as wide as the text, that may not break across pages
        // (\trkeep): editors honour that surely, where they may leave
        // paragraphs kept with the next one apart (LibreOffice does).
        const bool abreLinha = quebras[i].inteiro && (i == 0 || !quebras[i - 1].comSeguinte);
        const bool fechaLinha = quebras[i].inteiro && !quebras[i].comSeguinte;
        // A kept group opens a row on its first block and closes it on its last: for S, C, P, L, L
        // the row opens at S and closes after the second line with \cell\row. Spacers inside the
        // group are plain \par, keeping \intbl so they stay in the cell; the spacer after the
        // closing block starts with \pard to leave the table.
        if (abreLinha)
            rtf += "\\trowd\\trkeep\\trgaph0\\trleft0\\cellx" + std::to_string(kLarguraTextoRTF) + "\r\n";
        const std::string celula = quebras[i].inteiro ? "\\intbl" : "";
        const std::string mantem = ControlesRTF(quebras[i]) + celula;
        switch (b.tipo) {
        case TipoBloco::titulo:
            rtf += "\\pard\\qc" + mantem + "\\b " + texto + "\\b0\\par\r\n";
            break;
        case TipoBloco::secao:
            rtf += "\\pard\\qj" + mantem + "\\b " + texto + "\\b0\\par\r\n";
            break;
        case TipoBloco::clausula:
            rtf += "\\pard\\qj" + mantem + "\\b " +
                   Escapa(std::string("CLÁUSULA ") + Ordinal(++clausula) + " –", Formato::rtf) + "\\b0  " + texto +
                   "\\par\r\n";
            break;
        case TipoBloco::paragrafo:
            rtf += "\\pard\\qj" + mantem + " " + texto + "\\par\r\n";
            break;
        case TipoBloco::linha: {
            // The lines of one block make one paragraph, broken by line
            // breaks: an editor keeps a single paragraph together at a page
            // break surely, where a long run of paragraphs each kept with
            // the next may come apart.
            const bool primeira = i == 0 || modelo.blocos[i - 1].tipo != TipoBloco::linha;
            // The first line of a run opens the paragraph, kept whole by its own entry and kept
            // with the next by the entry of the run's last line; later lines only add \line, and
            // no spacer stands between them.
            std::size_t fim = i;
            while (fim + 1 < modelo.blocos.size() && modelo.blocos[fim + 1].tipo == TipoBloco::linha)
                ++fim;
            if (primeira)
                rtf += "\\pard\\ql" + ControlesRTF({quebras[i].inteiro, quebras[fim].comSeguinte}) + celula + " " + texto;
            else
                rtf += "\\line " + texto;
            // Only the run's last line ends the paragraph, closing the row when its group ends
            // there.
            if (fim == i)
                rtf += fechaLinha ? "\\cell\\row\r\n" : "\\par\r\n";
            else
                rtf += "\r\n";
            break;
        }
        }
        if (EspacoDepois(modelo.blocos, i))
            rtf += fechaLinha ? "\\pard\\par\r\n" : "\\par\r\n";
    }
    return rtf;
}

// Each body file opens with a one-line heading before the first marker. HTML bodies are keyed by
// title and rich-text bodies by chaveRTF, so indice.dat lists titles and indicer.dat keys, line
// for line in the same order.
Arquivos GeraArquivos(const Fonte& fonte)
{
    Arquivos a;
    a.contratosH = "Biblioteca de modelos de contratos: corpos em HTML.\r\n";
    a.contratosR = "Biblioteca de modelos de contratos: corpos em RTF.\r\n";
    for (const Categoria& c : fonte.categorias) {
        a.indice += "==" + ParaCp1252(c.nome) + "\r\n";
        a.indicer += "==" + ParaCp1252(c.nome) + "\r\n";
        for (const Modelo& m : c.modelos) {
            const std::string titulo = ParaCp1252(m.titulo);
            const std::string chave = ParaCp1252(m.chaveRTF);
            a.indice += titulo + "\r\n";
            a.indicer += chave + "\r\n";
            a.contratosH += "[[" + titulo + "]]" + CorpoHTML(m) + "{{\r\n";
            a.contratosR += "[[" + chave + "]]" + CorpoRTF(m) + "\\{\\{\r\n";
        }
    }
    return a;
}

}  // namespace ct::gerador
