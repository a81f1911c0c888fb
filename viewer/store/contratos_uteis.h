// The template library: the two indexes and the two body files, loaded once
// at start from the folder "dados" beside the program and kept for the run.
#pragma once

#include <string>
#include <string_view>

#include "store/corpos.h"
#include "store/indice.h"

namespace ct {

class Biblioteca {
public:
    // Folder of the program, ending with the separator.
    std::string CaminhoApp;
    // Categories and titles shown to the user; the titles are the keys into contratos.h.
    TIndice Indice;
    // The same shape; its titles are the keys into contratos.r.
    TIndice IndiceRTF;
    // The search walks the HTML bodies; the rich-text ones are read only
    // when a template is saved.
    TextoCorpos TextoHTML{"{{", true};
    TextoCorpos TextoRTF{"\\{\\{", false};

    enum class Falha { nenhuma, leitura, formato };

    // Reads indice.dat, indicer.dat, contratos.h and contratos.r in this order
    // from CaminhoApp + "dados". Stops at the first file that can not be read
    // (a file that is no regular file of at most kMaiorArquivoDeDados bytes,
    // or that does not fit in memory) or makes no sense (a title before any
    // category, or a rich-text index that is not parallel to the shown one);
    // what was read before it stays.
    Falha CarregaDados();

    // The HTML body of a title; empty when contratos.h has no marker for it.
    std::string_view TextoContrato(std::string_view titulo) const { return TextoHTML.Corpo(titulo); }
    // The rich-text body of a key of IndiceRTF.
    std::string_view TextoContratoRTF(std::string_view chave) const { return TextoRTF.Corpo(chave); }

    // The rich-text key of the template shown at category c, title t (from 1);
    // none when (c, t) names no template.
    const std::string* ChaveRTF(int c, int t) const;

private:
    Falha Carrega();
};

// The folder part of a program file's path, ending with the separator.
std::string PastaDoPrograma(std::string_view arquivo);

// The largest data file the viewer reads: far above any real library (the
// bodies of all its templates take a few hundred kilobytes) and far below
// the memory of a desktop.
inline constexpr std::size_t kMaiorArquivoDeDados = std::size_t{256} << 20;

// Reads a whole regular file, to its end whatever size it claims; false when
// it can not be opened or read, is no regular file, or holds more than
// kMaiorArquivoDeDados bytes. Throws std::bad_alloc when memory runs out.
bool LeArquivo(const std::string& caminho, std::string& conteudo);

}  // namespace ct
