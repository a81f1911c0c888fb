#include "platform/display.h"

#include "platform/guardianlink.h"
#include "platform/programdir.h"

// Qt before Xlib: Xlib's macros (Status, Bool) break Qt's headers.
#include <QGuiApplication>
#include <QScreen>
#include <QSocketNotifier>
#include <QtGui/qguiapplication_platform.h>

#include "platform/xscreen.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <vector>

extern char **environ;

namespace qv {

namespace {

Display *appdisplay()
{
    if (!qGuiApp)
        return nullptr;
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->display() : nullptr;
}

// How long the game waits for its guardian to record the screen; a guardian
// that takes longer is given up and the game runs without one.
constexpr int guardianreadyms = 5000;

struct spawnsetup {
    posix_spawn_file_actions_t files;
    posix_spawnattr_t attr;
    spawnsetup(int linkfd)
    {
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_adddup2(&files, linkfd, guardianlink::fd);
        posix_spawnattr_init(&attr);
        // A group of its own: Ctrl+C in the terminal reaches the game alone,
        // which then restores the screen in order; the guardian stays for
        // the end-of-file.
        sigset_t none, defaults;
        sigemptyset(&none);
        sigemptyset(&defaults);
        for (int sig : {SIGTERM, SIGINT, SIGHUP, SIGPIPE})
            sigaddset(&defaults, sig);
        posix_spawnattr_setpgroup(&attr, 0);
        posix_spawnattr_setsigmask(&attr, &none);
        posix_spawnattr_setsigdefault(&attr, &defaults);
        posix_spawnattr_setflags(&attr,
                                 POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    }
    ~spawnsetup()
    {
        posix_spawnattr_destroy(&attr);
        posix_spawn_file_actions_destroy(&files);
    }
};

bool waitready(int link)
{
    pollfd p{link, POLLIN, 0};
    char c = 0;
    return poll(&p, 1, guardianreadyms) == 1 && read(link, &c, 1) == 1 && c == guardianlink::ready;
}

struct addedsize {
    xscreen::addedmode mode;
    screensize size;
};

} // namespace

struct xrandrdisplay::state {
    std::string guardianpath;
    Display *own = nullptr; // a connection of our own, or none (the application's)
    bool started = false;   // the first change has come: screen recorded, guardian asked for
    screensize recorded;
    pid_t guardian = 0;
    int link = -1;
    // What the screen is in, as the guardian has been told: switched,
    // restored, or nothing yet.
    char told = 0;
    std::vector<addedsize> added;
    // Watches the game's end of the link: end-of-file there means the
    // guardian has gone (killed), and a new one takes its place.
    std::unique_ptr<QSocketNotifier> watch;

    Display *display() const { return own ? own : appdisplay(); }
    void startguardian(Display *dpy);
    void guardiangone();
    bool send(const std::string &line);
    void tell(char c);
    // Tells of a mode put on an output's list (modeadded) or taken off.
    void tellmode(char word, const xscreen::addedmode &m);
    void removeaddedexcept(Display *dpy, screensize keep);
};

void xrandrdisplay::state::startguardian(Display *dpy)
{
    int ends[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0)
        return;
    // The guardian's end is moved away from the descriptor it lands on, so
    // that the move into place always clears close-on-exec.
    int theirs = ends[1];
    if (theirs == guardianlink::fd) {
        theirs = fcntl(ends[1], F_DUPFD_CLOEXEC, guardianlink::fd + 1);
        close(ends[1]);
    }
    pid_t pid = 0;
    std::string name = XDisplayString(dpy);
    std::vector<std::string> args = {guardianpath, name, guardianlink::sizeargument(recorded.width, recorded.height)};
    for (const addedsize &a : added)
        args.push_back(guardianlink::modeargument(a.mode.output, a.mode.mode));
    std::vector<char *> argv;
    for (std::string &a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    int spawned;
    {
        spawnsetup setup(theirs);
        spawned = posix_spawn(&pid, guardianpath.c_str(), &setup.files, &setup.attr, argv.data(), environ);
    }
    close(theirs);
    if (spawned == 0 && waitready(ends[0])) {
        guardian = pid;
        link = ends[0];
        // A guardian that takes over from one that went hears the rest.
        if (told)
            send(std::string(1, told) + '\n');
        if (QCoreApplication::instance()) {
            watch = std::make_unique<QSocketNotifier>(link, QSocketNotifier::Read);
            QObject::connect(watch.get(), &QSocketNotifier::activated, [this] {
                char c[16];
                const ssize_t n = recv(link, c, sizeof c, MSG_DONTWAIT);
                if (n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR))
                    guardiangone();
            });
        }
        return;
    }
    std::fprintf(stderr, "Quorvale: no display guardian (%s); the screen size is not restored if the game "
                         "ends abnormally\n",
                 guardianpath.c_str());
    close(ends[0]);
    if (spawned == 0) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
}

void xrandrdisplay::state::guardiangone()
{
    watch.reset();
    close(link);
    link = -1;
    waitpid(guardian, nullptr, 0);
    guardian = 0;
    if (Display *dpy = display())
        startguardian(dpy);
}

bool xrandrdisplay::state::send(const std::string &line)
{
    return link >= 0 && ::send(link, line.data(), line.size(), MSG_NOSIGNAL) == ssize_t(line.size());
}

void xrandrdisplay::state::tell(char c)
{
    if (told == c)
        return;
    told = c;
    send(std::string(1, c) + '\n');
}

void xrandrdisplay::state::tellmode(char word, const xscreen::addedmode &m)
{
    send(guardianlink::modeline(word, m.output, m.mode));
}

void xrandrdisplay::state::removeaddedexcept(Display *dpy, screensize keep)
{
    std::erase_if(added, [&](const addedsize &a) {
        if (a.size == keep)
            return false;
        xscreen::removemode(dpy, a.mode);
        tellmode(guardianlink::moderemoved, a.mode);
        return true;
    });
}

xrandrdisplay::xrandrdisplay(std::string guardian, std::string xdisplay) : s_(std::make_unique<state>())
{
    s_->guardianpath = guardian.empty() ? programfolder().file("quorvale-guardian") : std::move(guardian);
    if (!xdisplay.empty())
        s_->own = XOpenDisplay(xdisplay.c_str());
}

xrandrdisplay::~xrandrdisplay()
{
    s_->watch.reset();
    if (s_->link >= 0) {
        close(s_->link);
        // Told that all is back, the guardian ends at once; otherwise it has
        // the screen to put back first and is left to finish on its own.
        if (s_->told == guardianlink::restored)
            waitpid(s_->guardian, nullptr, 0);
    }
    if (s_->own)
        XCloseDisplay(s_->own);
}

int xrandrdisplay::guardianpid() const { return s_->guardian; }

screensize xrandrdisplay::current()
{
    if (Display *dpy = s_->display())
        return xscreen::current(dpy);
    if (!s_->own && qGuiApp && QGuiApplication::primaryScreen()) {
        const QSize s = QGuiApplication::primaryScreen()->size();
        return {s.width(), s.height()};
    }
    return {};
}

int xrandrdisplay::change(int width, int height)
{
    Display *dpy = s_->display();
    if (!dpy)
        return dispchange::failed;
    if (width <= 0 || height <= 0)
        return dispchange::badmode;
    int eventbase = 0, errorbase = 0;
    if (!XRRQueryExtension(dpy, &eventbase, &errorbase))
        return dispchange::failed;
    if (!s_->started) {
        s_->started = true;
        s_->recorded = xscreen::current(dpy);
        s_->startguardian(dpy);
    }

    const screensize wanted{width, height};
    int result = xscreen::setsize(dpy, width, height);
    if (result == dispchange::badmode) {
        // The output does not list the size: offer it a standard mode first,
        // and take it off again if the switch fails after all.
        xscreen::addedmode fresh;
        if (!xscreen::addmode(dpy, width, height, fresh))
            return dispchange::badmode;
        s_->tellmode(guardianlink::modeadded, fresh);
        result = xscreen::setsize(dpy, width, height);
        if (result != dispchange::successful) {
            xscreen::removemode(dpy, fresh);
            s_->tellmode(guardianlink::moderemoved, fresh);
            return result;
        }
        s_->added.push_back({fresh, wanted});
    }
    if (result != dispchange::successful)
        return result;
    // Modes added for an earlier size are not needed any more.
    s_->removeaddedexcept(dpy, wanted);
    s_->tell(wanted == s_->recorded && s_->added.empty() ? guardianlink::restored : guardianlink::switched);
    return dispchange::successful;
}

} // namespace qv
