#include "platform/display.h"

#include "platform/guardianlink.h"
#include "platform/programdir.h"

// Qt before Xlib: Xlib's macros (Status, Bool) break Qt's headers.
#include <QApplication>
#include <QMessageBox>
#include <QScreen>
#include <QSocketNotifier>
#include <QTimer>
#include <QtGui/qguiapplication_platform.h>

#include "platform/xscreen.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <thread>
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

// How long the game waits for a guardian to record the screen, over all its
// tries; a guardian that takes longer is given up and the game runs without
// one.
constexpr auto guardianready = std::chrono::milliseconds(5000);
// A guardian that dies before it is ready (killed as it starts, or by
// someone who kills it over and over) is started again a few times, after a
// short pause.
constexpr int guardiantries = 4;
constexpr auto guardianpause = std::chrono::milliseconds(150);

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

bool waitready(int link, std::chrono::steady_clock::time_point deadline)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    pollfd p{link, POLLIN, 0};
    char c = 0;
    return poll(&p, 1, std::max<int>(0, int(left.count()))) == 1 && read(link, &c, 1) == 1 &&
           c == guardianlink::ready;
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
    // The box that tells the player, once a run, that no guardian could be
    // started.
    std::unique_ptr<QMessageBox> noguardian;

    Display *display() const { return own ? own : appdisplay(); }
    // Starts a guardian, trying again a few times when one dies before it
    // is ready; tells the player when none could be started.
    void keepguardian(Display *dpy);
    bool startguardian(Display *dpy, std::chrono::steady_clock::time_point deadline);
    void tellnoguardian();
    void guardiangone();
    bool send(const std::string &line);
    void tell(char c);
    // Tells of a mode put on an output's list (modeadded) or taken off.
    void tellmode(char word, const xscreen::addedmode &m);
    void removeaddedexcept(Display *dpy, screensize keep);
};

void xrandrdisplay::state::keepguardian(Display *dpy)
{
    const auto deadline = std::chrono::steady_clock::now() + guardianready;
    for (int tried = 0; tried < guardiantries; ++tried) {
        if (tried > 0)
            std::this_thread::sleep_for(guardianpause);
        if (startguardian(dpy, deadline))
            return;
        if (std::chrono::steady_clock::now() >= deadline)
            break;
    }
    tellnoguardian();
}

void xrandrdisplay::state::tellnoguardian()
{
    if (noguardian)
        return;
    std::fprintf(stderr, "Quorvale: no display guardian (%s); the screen size is not restored if the game "
                         "ends abnormally\n",
                 guardianpath.c_str());
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return;
    noguardian = std::make_unique<QMessageBox>(
        QMessageBox::NoIcon, QStringLiteral("Quorvale"),
        QStringLiteral("The display guardian could not be started. If the game ends abnormally, the screen "
                       "size will not be restored: change it back yourself then."),
        QMessageBox::Ok);
    noguardian->setWindowFlag(Qt::WindowStaysOnTopHint);
    noguardian->setWindowModality(Qt::ApplicationModal);
    // Shown from the event loop, over the window that is being opened, and
    // without holding up the switch: the game goes on.
    QMessageBox *box = noguardian.get();
    QTimer::singleShot(0, box, [box] { box->open(); });
}

bool xrandrdisplay::state::startguardian(Display *dpy, std::chrono::steady_clock::time_point deadline)
{
    int ends[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0)
        return false;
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
    if (spawned == 0 && waitready(ends[0], deadline)) {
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
        return true;
    }
    close(ends[0]);
    if (spawned == 0) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    return false;
}

void xrandrdisplay::state::guardiangone()
{
    watch.reset();
    close(link);
    link = -1;
    waitpid(guardian, nullptr, 0);
    guardian = 0;
    if (Display *dpy = display())
        keepguardian(dpy);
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
    const screensize wanted{width, height};
    if (!s_->started) {
        s_->started = true;
        s_->recorded = xscreen::current(dpy);
        s_->keepguardian(dpy);
    } else if (!s_->guardian && wanted != s_->recorded) {
        // None could be started last time: tried again before the screen
        // goes to a size of the game's once more.
        s_->keepguardian(dpy);
    }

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
