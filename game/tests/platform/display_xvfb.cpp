/*
 * Starts child processes for the tests and runs Xvfb servers with X connections that watch them.
 * spawn builds the child's environment through environment() and pointers(), sends its stdout and
 * stderr to one file, and can hand one descriptor on under another number. xvfb uses this to start
 * Xvfb with -displayfd and reads the display number back. xviewer opens its own connection to read
 * the screen's size and modes, and desktopscreen joins a server and a viewer, recording the
 * output's modes at the start so asbefore can compare against them.
 */
#include "platform/display_xvfb.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

extern char **environ;

namespace qvtest {

namespace {

// The test's environment with the additions ("NAME=value", replacing NAME)
// and removals ("NAME") applied.
std::vector<std::string> environment(const std::vector<std::string> &changes)
{
    // The part before the first '=', or the whole entry when it has none, so "NAME" and
    // "NAME=value" name the same variable.
    const auto nameof = [](const std::string &entry) { return entry.substr(0, entry.find('=')); };
    std::vector<std::string> env;
    for (char **e = environ; *e; ++e) {
        const std::string entry(*e);
        bool changed = false;
        for (const std::string &c : changes)
            changed = changed || nameof(c) == nameof(entry);
        // A variable named by any change is dropped here, whether the change sets or removes it:
        // changes {"DISPLAY"} drop DISPLAY and add nothing back.
        if (!changed)
            env.push_back(entry);
    }
    // Of two changes of one name, the later counts.
    for (auto c = changes.begin(); c != changes.end(); ++c) {
        // For changes {"A=1", "A"}, "A=1" is skipped because a later change names A, and "A" has
        // no '=', so A ends up unset.
        const bool later = std::any_of(c + 1, changes.end(), [&](const std::string &l) { return nameof(l) == nameof(*c); });
        if (!later && c->find('=') != std::string::npos)
            env.push_back(*c);
    }
    return env;
}

// The pointers point into the strings' own buffers, so they stay valid only while those vectors
// live unchanged; the trailing null ends the list as exec expects.
std::vector<char *> pointers(std::vector<std::string> &strings)
{
    std::vector<char *> p;
    for (std::string &s : strings)
        p.push_back(s.data());
    p.push_back(nullptr);
    return p;
}

} // namespace

pid_t spawn(const std::vector<std::string> &arguments, const std::vector<std::string> &setenv, int pass, int as,
            const std::string &output)
{
    std::vector<std::string> argv = arguments;
    std::vector<std::string> env = environment(setenv);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // Added after the open, so descriptor 2 becomes a copy of the output file and stderr lands in
    // the same file.
    posix_spawn_file_actions_adddup2(&files, 1, 2);
    if (pass >= 0)
        posix_spawn_file_actions_adddup2(&files, pass, as);
    pid_t pid = 0;
    auto args = pointers(argv);
    auto envp = pointers(env);
    // posix_spawnp searches PATH for a bare name such as "Xvfb"; on failure the caller gets 0,
    // which the tests check with pid > 0.
    const int r = posix_spawnp(&pid, args[0], &files, nullptr, args.data(), envp.data());
    posix_spawn_file_actions_destroy(&files);
    return r == 0 ? pid : 0;
}

std::string outputname(output o)
{
    return o == output::lacks800by600 ? "GameAddsTheMode" : "OutputListsTheMode";
}

std::optional<int> waitend(pid_t pid, std::chrono::milliseconds limit)
{
    int status = 0;
    // WNOHANG returns 0 while the child runs; once it returns pid, the child is reaped and status
    // holds its wait status.
    if (within(limit, [&] { return waitpid(pid, &status, WNOHANG) == pid; }))
        return status;
    return std::nullopt;
}

void killchild(pid_t pid)
{
    if (pid > 0 && kill(pid, SIGKILL) == 0)
        waitpid(pid, nullptr, 0);
}

xvfb::xvfb(const std::string &size, const std::vector<std::string> &options, const std::string &log)
{
    // Xvfb picks a free display number itself and writes it to the pipe once
    // it accepts clients.
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0)
        return;
    // "-displayfd 9" matches spawn handing the pipe's write end on as descriptor 9; the size gains
    // a depth, e.g. "1024x768x24".
    std::vector<std::string> argv = {"Xvfb", "-displayfd", "9", "-screen", "0", size + "x24", "+extension", "RANDR",
                                     "-nolisten", "tcp"};
    argv.insert(argv.end(), options.begin(), options.end());
    pid_ = spawn(argv, {}, ends[1], 9, log);
    close(ends[1]);
    std::string number;
    pollfd p{ends[0], POLLIN, 0};
    char c;
    // Each byte may wait up to 20 s; reading stops at the newline, at end of file, or at once when
    // spawn failed.
    while (pid_ && poll(&p, 1, 20000) == 1 && read(ends[0], &c, 1) == 1 && c != '\n')
        number += c;
    close(ends[0]);
    if (number.empty()) {
        ADD_FAILURE() << "Xvfb did not start (is it installed? scripts/setup installs it)";
        stop();
        return;
    }
    name_ = ":" + number;
}

xvfb::~xvfb() { stop(); }

void xvfb::stop()
{
    // SIGTERM first, SIGKILL after 5 s; pid_ is reset so a later stop or the destructor does
    // nothing.
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        if (!waitend(pid_, 5000ms))
            killchild(pid_);
    }
    pid_ = 0;
}

xviewer::xviewer(const std::string &display) : dpy_(XOpenDisplay(display.c_str()))
{
    if (!dpy_)
        ADD_FAILURE() << "cannot open the X display " << display;
}

xviewer::~xviewer()
{
    if (dpy_)
        XCloseDisplay(dpy_);
}

std::vector<RRMode> xviewer::modes() const
{
    if (!dpy_)
        return {};
    return qv::xscreen::outputmodes(dpy_, qv::xscreen::mainoutput(dpy_));
}

void xviewer::make800by600(bool onoutput)
{
    ASSERT_TRUE(dpy_);
    qv::xscreen::addedmode added;
    ASSERT_TRUE(qv::xscreen::addmode(dpy_, 800, 600, added));
    ASSERT_TRUE(added.created);
    // Deleting the mode from the output leaves it known to the server but off the output's list;
    // the trap catches an X error from the delete.
    if (!onoutput) {
        qv::xscreen::errortrap trap(dpy_);
        XRRDeleteOutputMode(dpy_, added.output, added.mode);
        ASSERT_FALSE(trap.failed());
    }
}

RRMode xviewer::addmode(int width, int height)
{
    qv::xscreen::addedmode added;
    EXPECT_TRUE(dpy_ && qv::xscreen::addmode(dpy_, width, height, added));
    return added.mode;
}

// ":none" is not a display name that opens, so the viewer reports the failure.
desktopscreen::desktopscreen(output kind) : look(server.running() ? server.name() : ":none")
{
    if (kind == output::lists800by600)
        look.make800by600();
    // Recorded after the 800 by 600 mode is added, so asbefore expects it to still be there.
    before = look.modes();
}

bool desktopscreen::asbefore() const
{
    return look.size() == qv::screensize{1024, 768} && look.modes() == before;
}

std::string desktopscreen::describe() const
{
    const qv::screensize now = look.size();
    return "screen " + std::to_string(now.width) + "x" + std::to_string(now.height) + ", modes " +
           std::to_string(look.modes().size()) + " (were " + std::to_string(before.size()) + ")";
}

} // namespace qvtest
