#include "store/contratos_uteis.h"

#include <cstdio>
#include <sys/stat.h>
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
    // The size the file claims only sizes the first read: reading goes on to
    // the end, so a file that grows or a special file that claims no size is
    // read whole all the same.
    struct stat info {};
    const std::size_t previsto = fstat(fileno(arquivo.get()), &info) == 0 && info.st_size > 0
                                     ? static_cast<std::size_t>(info.st_size)
                                     : 0;
    conteudo.resize(previsto + 1);
    std::size_t lidos = 0;
    for (;;) {
        if (lidos == conteudo.size())
            conteudo.resize(conteudo.size() * 2 + 4096);
        const std::size_t n = std::fread(conteudo.data() + lidos, 1, conteudo.size() - lidos, arquivo.get());
        lidos += n;
        if (n == 0)
            break;
    }
    conteudo.resize(lidos);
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
