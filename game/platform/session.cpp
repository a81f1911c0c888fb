#include "platform/session.h"

#include <X11/Xlib.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <cstdlib>

namespace qv {

void usesessionbus()
{
    // An empty address names no bus: the libraries treat it as none at all
    // and would start one.
    if (const char *given = std::getenv("DBUS_SESSION_BUS_ADDRESS"); given && *given)
        return;
    // The bus that a systemd user session keeps, where there is one; else an
    // address that fails at once, so that nothing is started.
    std::string address = "unix:path=/nonexistent/quorvale/no-session-bus";
    if (const char *runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime) {
        const std::string bus = std::string(runtime) + "/bus";
        struct stat st;
        if (stat(bus.c_str(), &st) == 0 && S_ISSOCK(st.st_mode))
            address = "unix:path=" + bus;
    }
    setenv("DBUS_SESSION_BUS_ADDRESS", address.c_str(), 1);
}

namespace {

// The selection that a running game owns on an X screen.
std::string runningselection(int screen) { return "_QUORVALE_RUNNING_S" + std::to_string(screen); }

} // namespace

xsession::xsession(const std::string &program)
{
    const char *name = std::getenv("DISPLAY");
    if (!name || !*name) {
        problem_ = program + " needs an X display: DISPLAY is not set";
        return;
    }
    dpy_ = XOpenDisplay(name);
    if (!dpy_) {
        problem_ = program + " needs an X display: cannot open '" + name + "'";
        return;
    }
    // A program the game starts must not keep the connection, and with it
    // the claim on the screen, alive after the game.
    fcntl(ConnectionNumber(dpy_), F_SETFD, FD_CLOEXEC);
}

xsession::~xsession()
{
    if (dpy_)
        XCloseDisplay(dpy_);
}

bool xsession::claimscreen()
{
    if (!dpy_)
        return false;
    const int screen = DefaultScreen(dpy_);
    const Atom running = XInternAtom(dpy_, runningselection(screen).c_str(), False);
    // Looked at and taken with the server held, so that of two games that
    // start at the same moment only one finds the selection free.
    XGrabServer(dpy_);
    bool mine = false;
    if (running != None && XGetSelectionOwner(dpy_, running) == None) {
        const Window owner = XCreateSimpleWindow(dpy_, RootWindow(dpy_, screen), 0, 0, 1, 1, 0, 0, 0);
        XSetSelectionOwner(dpy_, running, owner, CurrentTime);
        mine = owner != None && XGetSelectionOwner(dpy_, running) == owner;
    }
    XUngrabServer(dpy_);
    XSync(dpy_, False);
    return mine;
}

} // namespace qv
