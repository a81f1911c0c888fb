#include "platform/tela.h"

#include <X11/Xlib.h>
#include <cstdlib>
#include <string_view>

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

}  // namespace

std::string FaltaTela(int argc, char** argv)
{
    const char* escolhida = Opcao(argc, argv, "platform");
    if (!escolhida)
        escolhida = std::getenv("QT_QPA_PLATFORM");
    if (escolhida && *escolhida) {
        if (Primeira(escolhida) != "xcb")
            return {};
    } else if (const char* wayland = std::getenv("WAYLAND_DISPLAY"); wayland && *wayland) {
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
