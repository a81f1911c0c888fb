/*
 * Sets up and drives the real game for the display tests. gamefolder builds a temporary program
 * folder from the build's executables and assets, and gamerun starts the game from it with a
 * scratch runtime and home folder, its output going to a log file beside that folder. The window
 * helpers walk the root window's children over the xviewer's X connection. The input helpers run
 * xdotool as a child process, allowing each run 10 s. A test typically makes a gamefolder, then a
 * gamerun on it, then waits for windows by title and clicks or types at screen pixels.
 */
#include "platform/display_game.h"

#include "assets/picturefiles.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace fs = std::filesystem;

namespace qvtest {

namespace {

std::string maketempdir(const std::string &what)
{
    // mkdtemp replaces the trailing XXXXXX in place, so on success the pattern is the new folder's
    // path; on failure callers get an empty string and skip their setup.
    std::string pattern = ::testing::TempDir() + "quorvale-" + what + "-XXXXXX";
    if (!mkdtemp(pattern.data())) {
        ADD_FAILURE() << "cannot make a folder in " << ::testing::TempDir();
        return {};
    }
    return pattern;
}

// The files of the build's program folder that the game reads.
std::vector<std::string> assetnames()
{
    // Each name is matched as a whole against the leftout list, e.g. "pictures" or "theme3.Mid".
    std::vector<std::string> names{qv::assets::picturesubfolder};
    for (const char *f : qv::assets::soundfiles) names.push_back(f);
    for (const char *f : qv::assets::themefiles) names.push_back(f);
    return names;
}

// The game's and the guardian's executables: linked where the file system
// allows it (they are large in a sanitizer build), else copied. A link to
// them would not do: the game finds its folder from its own executable.
void placeexecutable(const fs::path &from, const fs::path &to)
{
    std::error_code e;
    // A hard link fails across file systems; the error-code form keeps that from throwing, and
    // copy_file then does the work.
    fs::create_hard_link(from, to, e);
    if (e) fs::copy_file(from, to);
}

bool waitstatus(pid_t pid, std::optional<int> &status, int flags)
{
    // Once the child has been reaped, waitpid cannot report it again, so the kept status answers
    // every later call.
    if (status) return true;
    int s = 0;
    // With WNOHANG a running child makes waitpid return 0, which reads as not ended.
    if (waitpid(pid, &s, flags) != pid) return false;
    status = s;
    return true;
}

bool runxdotool(const std::string &display, std::vector<std::string> args)
{
    // The arguments are taken by value, so prepending the program name leaves the caller's vector
    // alone.
    args.insert(args.begin(), "xdotool");
    const pid_t p = spawn(args, {"DISPLAY=" + display});
    const auto status = p ? waitend(p, 10s) : std::nullopt;
    // Counts as success only if xdotool ended in time with exit status 0.
    if (!status) killchild(p);
    return status && WIFEXITED(*status) && WEXITSTATUS(*status) == 0;
}

} // namespace

gamefolder::gamefolder(const std::optional<std::string> &config, const std::vector<std::string> &leftout)
    : dir_(maketempdir("folder"))
{
    if (dir_.empty()) return;
    // mkdtemp makes the folder 0700; opening it up lets a game run as the player uid reach its
    // executables and assets.
    chmod(dir_.c_str(), 0755);
    const fs::path build = fs::path(QV_GAME_PATH).parent_path();
    placeexecutable(QV_GAME_PATH, path("Quorvale"));
    placeexecutable(QV_GUARDIAN_PATH, path("quorvale-guardian"));
    for (const std::string &name : assetnames())
        if (std::find(leftout.begin(), leftout.end(), name) == leftout.end())
            fs::create_symlink(build / name, path(name));
    if (config) write("config.dat", *config);
}

gamefolder::~gamefolder()
{
    if (dir_.empty()) return;
    std::error_code e;
    // A test may have made the folder read-only (0555); write permission is restored first so
    // remove_all can delete its entries.
    fs::permissions(dir_, fs::perms(0755), e);
    fs::remove_all(dir_, e);
}

void gamefolder::write(const std::string &name, const std::string &content) const
{
    // Binary mode keeps the content byte for byte, so "\r\n" line ends in config.dat stay as
    // given.
    std::ofstream(path(name), std::ios::binary | std::ios::trunc) << content;
}

std::string gamefolder::read(const std::string &name) const
{
    std::ifstream in(path(name), std::ios::binary);
    // A missing file reads as the empty string.
    return {std::istreambuf_iterator<char>(in), {}};
}

scratchfolder::scratchfolder(uid_t owner) : dir_(maketempdir("home"))
{
    // The folder is only handed over when the owner differs, as when a root test makes a folder
    // for uid 65534.
    if (!dir_.empty() && owner != ::geteuid() && chown(dir_.c_str(), owner, owner) != 0)
        ADD_FAILURE() << "cannot give " << dir_ << " to user " << owner;
}

scratchfolder::~scratchfolder()
{
    std::error_code e;
    if (!dir_.empty()) fs::remove_all(dir_, e);
}

// Under root the game would reach every file, so the ordinary player is uid 65534.
uid_t playeruid() { return ::geteuid() == 0 ? 65534 : ::geteuid(); }

gamerun::gamerun(const gamefolder &folder, const xvfb &server, const std::vector<std::string> &env,
                 bool asplayer, const std::vector<std::string> &launcher)
    : runtime_(asplayer ? playeruid() : ::geteuid())
{
    // The log sits beside the runtime folder, not inside it, and the destructor removes it itself.
    log_ = runtime_.dir() + ".log";
    std::vector<std::string> argv = {folder.game()};
    // setpriv is only needed when the player uid differs, i.e. when the test runs as root.
    if (asplayer && playeruid() != ::geteuid()) {
        const std::string id = std::to_string(playeruid());
        argv.insert(argv.begin(), {"setpriv", "--reuid=" + id, "--regid=" + id, "--clear-groups"});
    }
    // The launcher goes first, e.g. prlimit --fsize=16384 setpriv ... Quorvale, so the limit is
    // set before the game runs.
    argv.insert(argv.begin(), launcher.begin(), launcher.end());
    // The sanitizer's leak report at exit is about the toolkit's libraries,
    // not the game: the exit status here is the game's.
    const char *given = std::getenv("ASAN_OPTIONS");
    std::vector<std::string> all = {
        "DISPLAY=" + server.name(),
        "QT_QPA_PLATFORM=xcb",
        "XDG_RUNTIME_DIR=" + runtime_.dir(),
        "HOME=" + runtime_.dir(),
        std::string("ASAN_OPTIONS=") + (given ? std::string(given) + ":" : "") + "detect_leaks=0",
    };
    all.insert(all.end(), env.begin(), env.end());
    pid_ = spawn(argv, all, -1, -1, log_);
    if (!pid_) ADD_FAILURE() << "the game did not start";
}

gamerun::~gamerun()
{
    // The game is only killed if it has not already been reaped.
    if (pid_ > 0 && !status_) killchild(pid_);
    std::remove(log_.c_str());
}

// alive() reaps the child as a side effect, which fills status_ for end().
bool gamerun::alive() { return pid_ > 0 && !waitstatus(pid_, status_, WNOHANG); }

std::optional<int> gamerun::end(std::chrono::milliseconds limit)
{
    // within's result is ignored; status_ stays empty if the game still runs at the limit.
    within(limit, [&] { return !alive(); });
    return status_;
}

std::string gamerun::output() const
{
    std::ifstream in(log_);
    return {std::istreambuf_iterator<char>(in), {}};
}

Window findwindow(const xviewer &look, const std::string &title)
{
    Display *dpy = look.dpy();
    if (!dpy) return 0;
    Window root, parent, *children = nullptr;
    unsigned count = 0;
    Window found = 0;
    // A window may go between the listing and the look at it.
    qv::xscreen::errortrap trap(dpy);
    if (!XQueryTree(dpy, DefaultRootWindow(dpy), &root, &parent, &children, &count)) return 0;
    for (unsigned i = 0; i < count && !found; ++i) {
        XWindowAttributes a;
        // Unmapped windows are skipped, so a box that is hidden but not destroyed counts as gone.
        if (!XGetWindowAttributes(dpy, children[i], &a) || a.map_state != IsViewable) continue;
        char *name = nullptr;
        if (XFetchName(dpy, children[i], &name) && name) {
            if (title == name) found = children[i];
            XFree(name);
        }
    }
    if (children) XFree(children);
    return found;
}

bool waitwindow(const xviewer &look, const std::string &title, std::chrono::milliseconds limit)
{
    return within(limit, [&] { return findwindow(look, title) != 0; });
}

bool waitwindowgone(const xviewer &look, const std::string &title, std::chrono::milliseconds limit)
{
    return within(limit, [&] { return findwindow(look, title) == 0; });
}

bool click(const std::string &display, int x, int y)
{
    // --sync waits until the pointer has arrived, so the click lands on the intended pixel.
    return runxdotool(display, {"mousemove", "--sync", std::to_string(x), std::to_string(y)}) &&
           runxdotool(display, {"click", "1"});
}

bool type(const std::string &display, const std::string &text)
{
    return runxdotool(display, {"type", "--delay", "30", text});
}

bool pressok(const xviewer &look, const std::string &display, const std::string &title)
{
    const Window box = findwindow(look, title);
    // The box is focused first so that Return reaches it; a missing box returns false without
    // running xdotool.
    return box && runxdotool(display, {"windowfocus", "--sync", std::to_string(box)}) &&
           runxdotool(display, {"key", "Return"});
}

std::string boxtext(const xviewer &look, const std::string &display, const std::string &title)
{
    Display *dpy = look.dpy();
    const Window box = findwindow(look, title);
    XWindowAttributes a;
    if (!box || !XGetWindowAttributes(dpy, box, &a)) return {};
    // A triple click on the first line of the text selects all of it, which
    // the box's program then offers as the primary selection.
    const Atom primary = XA_PRIMARY;
    const Atom utf8 = XInternAtom(dpy, "UTF8_STRING", False);
    const Atom into = XInternAtom(dpy, "QVTEST_SELECTION", False);
    // The pointer goes 40 pixels right and 18 down from the box's corner, onto its first line of
    // text.
    if (!runxdotool(display, {"mousemove", "--sync", std::to_string(a.x + 40), std::to_string(a.y + 18)}) ||
        !runxdotool(display, {"click", "--repeat", "3", "1"}))
        return {};
    // An unmapped 1 by 1 window serves as the requestor that receives the converted selection.
    const Window me = XCreateSimpleWindow(dpy, DefaultRootWindow(dpy), 0, 0, 1, 1, 0, 0, 0);
    std::string text;
    within(10s, [&] {
        // The triple click may not have taken effect yet; the outer within retries for up to 10 s.
        if (XGetSelectionOwner(dpy, primary) == None) return false;
        XConvertSelection(dpy, primary, utf8, into, me, CurrentTime);
        XEvent e;
        if (!within(5s, [&] { return XCheckTypedWindowEvent(dpy, me, SelectionNotify, &e) == True; }) ||
            e.xselection.property == None)
            return false;
        Atom type;
        int format;
        unsigned long count, after;
        unsigned char *data = nullptr;
        // Deleting the property as it is read keeps a retry from seeing old text.
        if (XGetWindowProperty(dpy, me, into, 0, 1 << 16, True, AnyPropertyType, &type, &format, &count, &after,
                               &data) == Success && data) {
            text.assign(reinterpret_cast<const char *>(data), count);
            XFree(data);
        }
        return !text.empty();
    });
    XDestroyWindow(dpy, me);
    return text;
}

std::string screenshot(const std::string &display, const std::string &name)
{
    // For the name "filesize" this is screenshot-filesize.png in the working directory.
    const std::string path = (fs::current_path() / ("screenshot-" + name + ".png")).string();
    const pid_t p = spawn({"import", "-display", display, "-window", "root", path});
    if (!p || !waitend(p, 20s)) {
        killchild(p);
        return "(no screenshot)";
    }
    return path;
}

} // namespace qvtest
