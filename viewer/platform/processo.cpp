/*
 * Sets process-wide state: SIGXFSZ is ignored, and DBUS_SESSION_BUS_ADDRESS is filled from the
 * environment's value, else a socket at $XDG_RUNTIME_DIR/bus, else a fixed path that names no bus.
 */
#include "platform/processo.h"

#include <csignal>
#include <cstdlib>
#include <sys/stat.h>

namespace ct {

void IgnoraLimiteDeArquivo()
{
    std::signal(SIGXFSZ, SIG_IGN);
}

std::string EnderecoDoBarramento()
{
    if (const char* nomeado = std::getenv("DBUS_SESSION_BUS_ADDRESS"); nomeado && *nomeado)
        return nomeado;
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime) {
        const std::string bus = std::string(runtime) + "/bus";
        struct stat info {};
        // Only a socket counts; a missing or plain file at that path falls through to the failing
        // address.
        if (::stat(bus.c_str(), &info) == 0 && S_ISSOCK(info.st_mode))
            return "unix:path=" + bus;
    }
    return "unix:path=/nonexistent/contratos/no-session-bus";
}

void UsaBarramentoDaSessao()
{
    ::setenv("DBUS_SESSION_BUS_ADDRESS", EnderecoDoBarramento().c_str(), 1);
}

}  // namespace ct
