#include "platform/session.h"

#include <QDir>
#include <QGuiApplication>
#include <QStandardPaths>
#include <QtGui/qguiapplication_platform.h>

#include <X11/Xlib.h>

#include <sys/stat.h>

#include <cctype>
#include <cstdlib>

namespace qv {

void usesessionbus()
{
    if (std::getenv("DBUS_SESSION_BUS_ADDRESS"))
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

std::string xdisplayproblem(const std::string &program)
{
    const char *name = std::getenv("DISPLAY");
    if (!name || !*name)
        return program + " needs an X display: DISPLAY is not set";
    Display *dpy = XOpenDisplay(name);
    if (!dpy)
        return program + " needs an X display: cannot open '" + name + "'";
    XCloseDisplay(dpy);
    return {};
}

std::string singlegamelockname(const std::string &display)
{
    // host:number.screen -> host and number; the screen does not matter.
    std::string shown = display;
    const auto colon = shown.rfind(':');
    if (colon != std::string::npos) {
        const auto dot = shown.find('.', colon);
        if (dot != std::string::npos)
            shown.erase(dot);
    }
    std::string name = "quorvale-display";
    for (char c : shown)
        name += (std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.') ? c : '_';
    return name + ".lock";
}

singlegame::singlegame()
{
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->display())
        return;
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        return;
    const std::string name = singlegamelockname(XDisplayString(x11->display()));
    lock_ = std::make_unique<QLockFile>(QDir(folder).filePath(QString::fromStdString(name)));
    // A lock whose holder has died is taken over; a living one is never
    // taken as stale, however old.
    lock_->setStaleLockTime(0);
    first_ = lock_->tryLock(0) || lock_->error() == QLockFile::PermissionError ||
             lock_->error() == QLockFile::UnknownError;
}

singlegame::~singlegame() = default;

} // namespace qv
