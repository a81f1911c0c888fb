#include "platform/tela.h"

#include <QDir>
#include <QLibraryInfo>
#include <QStringList>
#include <X11/Xlib.h>
#include <cstdlib>
#include <string_view>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace ct {
namespace {

// The value of a Qt option given as "-name value" or "--name value"; null
// when it is not given.
const char* Opcao(int argc, char** argv, std::string_view nome)
{
    for (int i = 1; i + 1 < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg.substr(0, 2) == "--")
            arg.remove_prefix(1);
        if (arg.size() == nome.size() + 1 && arg[0] == '-' && arg.substr(1) == nome)
            return argv[i + 1];
    }
    return nullptr;
}

// The first platform of a choice such as "xcb:option" or "wayland;xcb".
std::string_view Primeira(std::string_view plataforma)
{
    return plataforma.substr(0, plataforma.find_first_of(":;"));
}

// Whether the toolkit has its Wayland platform: a plugin of that name in
// one of the folders it looks in for platforms.
bool TemPluginWayland()
{
    QStringList pastas;
    if (const QString escolhida = qEnvironmentVariable("QT_QPA_PLATFORM_PLUGIN_PATH"); !escolhida.isEmpty())
        pastas << escolhida;
    for (const QString& pasta : qEnvironmentVariable("QT_PLUGIN_PATH").split(QDir::listSeparator(), Qt::SkipEmptyParts))
        pastas << pasta + QStringLiteral("/platforms");
    pastas << QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms");
    for (const QString& pasta : pastas)
        if (!QDir(pasta).entryList({QStringLiteral("libqwayland*.so")}, QDir::Files).isEmpty())
            return true;
    return false;
}

// Whether a compositor answers at the Wayland display's socket: the name
// in the runtime folder, or a path of its own.
bool CompositorAtende(std::string_view wayland)
{
    std::string caminho(wayland);
    if (caminho.front() != '/') {
        const char* runtime = std::getenv("XDG_RUNTIME_DIR");
        if (!runtime || !*runtime)
            return false;
        caminho = std::string(runtime) + "/" + caminho;
    }
    sockaddr_un endereco{};
    endereco.sun_family = AF_UNIX;
    if (caminho.size() >= sizeof endereco.sun_path)
        return false;
    caminho.copy(endereco.sun_path, caminho.size());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    const bool atende = ::connect(fd, reinterpret_cast<const sockaddr*>(&endereco), sizeof endereco) == 0;
    ::close(fd);
    return atende;
}

}  // namespace

std::string FaltaTela(int argc, char** argv)
{
    const char* escolhida = Opcao(argc, argv, "platform");
    if (!escolhida)
        escolhida = std::getenv("QT_QPA_PLATFORM");
    if (escolhida && *escolhida) {
        if (Primeira(escolhida) != "xcb")
            return {};
    } else if (const char* wayland = std::getenv("WAYLAND_DISPLAY");
               wayland && *wayland && TemPluginWayland() && CompositorAtende(wayland)) {
        // Qt tries Wayland first and runs there; else it falls back to X.
        return {};
    }

    const char* tela = Opcao(argc, argv, "display");
    if (!tela)
        tela = std::getenv("DISPLAY");
    const std::string inicio = "contratos needs an X display: ";
    if (!tela || !*tela)
        return inicio + "DISPLAY is not set";
    Display* conexao = XOpenDisplay(tela);
    if (!conexao)
        return inicio + "cannot open '" + tela + "'";
    XCloseDisplay(conexao);
    return {};
}

}  // namespace ct
