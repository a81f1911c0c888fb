#include "platform/gravacao.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace ct {
namespace {

constexpr std::string_view kMarca = ".contratos-tmp-";
constexpr std::size_t kTamanhoSufixo = 6;
constexpr std::string_view kLetrasSufixo = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
// A temporary's name must fit in one folder entry (255 bytes on the usual
// file systems) whatever the length of the target's name: that part is cut.
constexpr std::size_t kNomeMaximo = 200;

bool EhLetraSufixo(char c)
{
    return kLetrasSufixo.find(c) != std::string_view::npos;
}

// The target's name, cut to kNomeMaximo bytes without splitting a UTF-8
// character, so the temporary still reads as the file it belongs to.
std::string_view NomeCurto(std::string_view nome)
{
    if (nome.size() <= kNomeMaximo)
        return nome;
    std::size_t fim = kNomeMaximo;
    while (fim > 0 && (static_cast<unsigned char>(nome[fim]) & 0xC0) == 0x80)
        --fim;
    return nome.substr(0, fim);
}

std::string SufixoAleatorio(std::mt19937& gerador)
{
    std::uniform_int_distribution<std::size_t> letra(0, kLetrasSufixo.size() - 1);
    std::string sufixo(kTamanhoSufixo, ' ');
    for (char& c : sufixo)
        c = kLetrasSufixo[letra(gerador)];
    return sufixo;
}

// A file that a plain write would reach: a symbolic link is followed, even
// when what it names does not exist yet.
QString AlvoReal(const QString& arquivo)
{
    QFileInfo info(arquivo);
    for (int profundidade = 0; profundidade < 40 && info.isSymLink(); ++profundidade)
        info.setFile(info.symLinkTarget());
    return info.isSymLink() ? arquivo : info.absoluteFilePath();
}

}  // namespace

int ChamadasArquivo::Cria(const char* caminho, mode_t modo)
{
    return ::open(caminho, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, modo);
}

ssize_t ChamadasArquivo::Escreve(int fd, const void* dados, std::size_t tamanho)
{
    return ::write(fd, dados, tamanho);
}

int ChamadasArquivo::Sincroniza(int fd)
{
    return ::fsync(fd);
}

int ChamadasArquivo::Fecha(int fd)
{
    return ::close(fd);
}

int ChamadasArquivo::Renomeia(const char* de, const char* para)
{
    return ::rename(de, para);
}

int ChamadasArquivo::SincronizaPasta(const char* pasta)
{
    const int fd = ::open(pasta, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    int resultado = ::fsync(fd);
    // Some file systems can not sync a folder at all; the rename is then as
    // safe as they make it.
    if (resultado != 0 && (errno == EINVAL || errno == ENOTSUP))
        resultado = 0;
    const int erro = errno;
    ::close(fd);
    errno = erro;
    return resultado;
}

bool EhTemporarioDoVisor(std::string_view nome)
{
    // "." + at least one byte of the target's name + the mark + the suffix.
    if (nome.size() < 1 + 1 + kMarca.size() + kTamanhoSufixo || nome.front() != '.')
        return false;
    const std::string_view sufixo = nome.substr(nome.size() - kTamanhoSufixo);
    const std::string_view marca = nome.substr(nome.size() - kTamanhoSufixo - kMarca.size(), kMarca.size());
    for (const char c : sufixo)
        if (!EhLetraSufixo(c))
            return false;
    return marca == kMarca;
}

std::string NomeTemporario(std::string_view nome, std::string_view sufixo)
{
    std::string temporario = ".";
    temporario.append(NomeCurto(nome)).append(kMarca).append(sufixo);
    return temporario;
}

void RemoveTemporariosAbandonados(const std::string& pasta)
{
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(pasta.c_str()), ::closedir);
    if (!dir)
        return;
    const int fdPasta = ::dirfd(dir.get());
    while (const dirent* entrada = ::readdir(dir.get())) {
        if (!EhTemporarioDoVisor(entrada->d_name))
            continue;
        struct stat info {};
        if (::fstatat(fdPasta, entrada->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        if (S_ISREG(info.st_mode) && info.st_uid == ::geteuid())
            ::unlinkat(fdPasta, entrada->d_name, 0);
    }
}

bool GravaArquivo(const QString& arquivo, std::string_view conteudo, ChamadasArquivo& chamadas)
{
    const QFileInfo alvo(AlvoReal(arquivo));
    const std::string caminho = QFile::encodeName(alvo.absoluteFilePath()).toStdString();
    const std::string pasta = QFile::encodeName(alvo.absolutePath()).toStdString();
    const std::string nome = QFile::encodeName(alvo.fileName()).toStdString();

    // A file the user may not write is not replaced behind their back; a
    // replaced file keeps its permissions.
    mode_t modo = 0666;
    struct stat antigo {};
    const bool existe = ::stat(caminho.c_str(), &antigo) == 0;
    if (existe) {
        if (::access(caminho.c_str(), W_OK) != 0)
            return false;
        modo = antigo.st_mode & 07777;
    }

    RemoveTemporariosAbandonados(pasta);

    std::mt19937 gerador(std::random_device{}());
    std::string temporario;
    int fd = -1;
    for (int tentativa = 0; tentativa < 100 && fd < 0; ++tentativa) {
        temporario = pasta + "/" + NomeTemporario(nome, SufixoAleatorio(gerador));
        fd = chamadas.Cria(temporario.c_str(), modo);
        if (fd < 0 && errno != EEXIST)
            return false;
    }
    if (fd < 0)
        return false;
    // The new file gets the old one's permissions even where the process's
    // file-creation mask would take some away.
    if (existe)
        ::fchmod(fd, modo);

    bool certo = true;
    for (std::size_t escrito = 0; certo && escrito < conteudo.size();) {
        const ssize_t n = chamadas.Escreve(fd, conteudo.data() + escrito, conteudo.size() - escrito);
        if (n > 0)
            escrito += static_cast<std::size_t>(n);
        else if (n == 0 || errno != EINTR)
            certo = false;
    }
    certo = certo && chamadas.Sincroniza(fd) == 0;
    // The descriptor is gone after close() whatever it returns: it is never
    // closed twice.
    certo = chamadas.Fecha(fd) == 0 && certo;
    certo = certo && chamadas.Renomeia(temporario.c_str(), caminho.c_str()) == 0;
    if (!certo) {
        ::unlink(temporario.c_str());
        return false;
    }
    // The new content is in place, whole: the save has succeeded. Syncing
    // the folder only makes the new name survive a power cut sooner; where
    // it fails there is nothing the user could do about it, and nothing to
    // undo.
    chamadas.SincronizaPasta(pasta.c_str());
    return true;
}

}  // namespace ct
