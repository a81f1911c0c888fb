#include "store/contratos_uteis.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

namespace ct {
namespace {

struct Descritor {
    int fd;
    ~Descritor()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

}  // namespace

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
    // Opened without waiting: a named pipe would hold the open until some
    // program writes to it.
    const Descritor arquivo{::open(caminho.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
    const int fd = arquivo.fd;
    if (fd < 0)
        return false;
    // Only a regular file of a library's size: a pipe, a device (a link to
    // /dev/zero never ends) or a folder is not one.
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || static_cast<std::uintmax_t>(info.st_size) > kMaiorArquivoDeDados)
        return false;

    // The size the file claims only sizes the first read: reading goes on to
    // the end, so a file that grows or a special file that claims no size is
    // read whole all the same, up to the bound.
    conteudo.resize(static_cast<std::size_t>(info.st_size) + 1);
    std::size_t lidos = 0;
    for (;;) {
        if (lidos == conteudo.size()) {
            if (lidos > kMaiorArquivoDeDados)
                return false;
            conteudo.resize(std::min(conteudo.size() * 2 + 4096, kMaiorArquivoDeDados + 1));
        }
        const ssize_t n = ::read(fd, conteudo.data() + lidos, conteudo.size() - lidos);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            break;
        lidos += static_cast<std::size_t>(n);
    }
    conteudo.resize(lidos);
    return true;
}

Biblioteca::Falha Biblioteca::CarregaDados()
{
    // A library that does not fit in memory is one that cannot be read.
    try {
        return Carrega();
    } catch (const std::bad_alloc&) {
        return Falha::leitura;
    }
}

Biblioteca::Falha Biblioteca::Carrega()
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
