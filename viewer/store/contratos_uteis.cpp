#include "store/contratos_uteis.h"

#include <cstdio>
#include <memory>

namespace ct {

std::string PastaDoPrograma(std::string_view arquivo)
{
    const std::size_t barra = arquivo.rfind('/');
    std::string pasta(barra == std::string_view::npos ? std::string_view() : arquivo.substr(0, barra + 1));
    if (pasta.empty() || pasta.back() != '/')
        pasta.push_back('/');
    return pasta;
}

bool LeArquivo(const std::string& caminho, std::string& conteudo)
{
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> arquivo(std::fopen(caminho.c_str(), "rb"), &std::fclose);
    if (!arquivo)
        return false;
    conteudo.clear();
    // Read to the end rather than trusting the size: a file that grows or a
    // special file that claims no size is read whole all the same.
    char bloco[1 << 16];
    for (;;) {
        const std::size_t lidos = std::fread(bloco, 1, sizeof bloco, arquivo.get());
        conteudo.append(bloco, lidos);
        if (lidos < sizeof bloco)
            break;
    }
    return !std::ferror(arquivo.get());
}

Biblioteca::Falha Biblioteca::CarregaDados()
{
    const std::string pasta = CaminhoApp + "dados/";
    std::string bytes;

    for (TIndice* destino : {&Indice, &IndiceRTF}) {
        if (!LeArquivo(pasta + (destino == &Indice ? "indice.dat" : "indicer.dat"), bytes))
            return Falha::leitura;
        auto lido = LeIndice(bytes);
        if (!lido)
            return Falha::formato;
        *destino = std::move(*lido);
    }
    if (!MesmoFormato(Indice, IndiceRTF))
        return Falha::formato;

    if (!LeArquivo(pasta + "contratos.h", bytes))
        return Falha::leitura;
    TextoHTML.Atribui(std::move(bytes));
    bytes = std::string();
    if (!LeArquivo(pasta + "contratos.r", bytes))
        return Falha::leitura;
    TextoRTF.Atribui(std::move(bytes));
    return Falha::nenhuma;
}

const std::string* Biblioteca::ChaveRTF(int c, int t) const
{
    if (c < 0 || c >= static_cast<int>(IndiceRTF.size()))
        return nullptr;
    const auto& categoria = IndiceRTF[c];
    if (t < 1 || t >= static_cast<int>(categoria.size()))
        return nullptr;
    return &categoria[t];
}

}  // namespace ct
