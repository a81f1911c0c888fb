// The real game on a 1024 by 768 X server of the test's own: however it
// ends, the screen is back at 1024 by 768 as it ends, with the output's mode
// list as it was, and neither the game nor its guardian lives on.
#include <QGuiApplication>

#include "platform/display.h"
#include "platform/display_xvfb.h"

#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <tuple>

using namespace qv;
using namespace qvtest;

namespace {

constexpr screensize menu{800, 600};

struct ending {
    int signal; // 0: a click on EXIT GAME
    const char *name;
    bool handled; // the game ends in order, as after EXIT GAME
};
constexpr ending endings[] = {
    {0, "EXITGAME", true},       {SIGTERM, "SIGTERM", true},  {SIGINT, "SIGINT", true},
    {SIGHUP, "SIGHUP", true},    {SIGKILL, "SIGKILL", false}, {SIGSEGV, "SIGSEGV", false},
    {SIGABRT, "SIGABRT", false},
};

// The middle of "EXIT GAME" on the menu's main panel, which is centred on the
// 800 by 600 screen (233 by 313 pixels, the label 145 by 25 at 48, 261 in it);
// without a window manager the menu window lies at the screen's corner.
bool clickexitgame(const xviewer &look, const std::string &display)
{
    const auto menushown = [&] {
        Window root, parent, *children = nullptr;
        unsigned count = 0;
        bool shown = false;
        if (XQueryTree(look.dpy(), DefaultRootWindow(look.dpy()), &root, &parent, &children, &count)) {
            for (unsigned i = 0; i < count && !shown; ++i) {
                XWindowAttributes a;
                shown = XGetWindowAttributes(look.dpy(), children[i], &a) && a.map_state == IsViewable &&
                        a.width == 800 && a.height == 600;
            }
            XFree(children);
        }
        return shown;
    };
    if (!within(30s, menushown))
        return false;
    const pid_t click = spawn({"xdotool", "mousemove", "403", "416", "click", "1"}, {"DISPLAY=" + display});
    const auto status = click ? waitend(click, 10s) : std::nullopt;
    return status && WIFEXITED(*status) && WEXITSTATUS(*status) == 0;
}

// The guardian is the game's only child.
pid_t childof(pid_t pid)
{
    std::ifstream children("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/children");
    pid_t child = 0;
    children >> child;
    return child;
}

void PrintTo(const ending &e, std::ostream *os) { *os << e.name; }

std::string asanoptions()
{
    // The toolkit's own libraries leave allocations at exit: the exit status
    // here is the game's, not the leak report's. A crash ends the game at
    // once, as it does in a build without the sanitizer, rather than after a
    // report that takes the sanitizer a second or more.
    const char *given = std::getenv("ASAN_OPTIONS");
    return std::string("ASAN_OPTIONS=") + (given ? std::string(given) + ":" : "") +
           "detect_leaks=0:handle_segv=0:handle_abort=0";
}

// The process has ended and is not waited for by anyone any more: reaped by
// its parent, or by this process, which orphans are handed to.
bool gone(pid_t pid)
{
    return waitpid(pid, nullptr, WNOHANG) == pid || (kill(pid, 0) == -1 && errno == ESRCH);
}

class GameEnd : public ::testing::TestWithParam<std::tuple<ending, output>> {
protected:
    static void SetUpTestSuite()
    {
        // The guardian outlives the game by a moment; as its new parent
        // the test sees it end. No core files from the crashes.
        prctl(PR_SET_CHILD_SUBREAPER, 1);
        const rlimit nocore{0, 0};
        setrlimit(RLIMIT_CORE, &nocore);
    }
    void TearDown() override
    {
        killchild(game);
        killchild(guardian);
        std::remove(log.c_str());
    }
    std::string log; // what the game writes
    pid_t game = 0;
    pid_t guardian = 0;
};

TEST_P(GameEnd, GivesTheScreenBackAsItEnds)
{
    const auto [end, kind] = GetParam();
    desktopscreen s(kind);
    ASSERT_TRUE(s.server.running());
    const xviewer &look = s.look;
    const xvfb &server = s.server;

    log = ::testing::TempDir() + "quorvale-" + std::to_string(getpid()) + ".log";
    game = spawn({QV_GAME_PATH}, {"DISPLAY=" + server.name(), "QT_QPA_PLATFORM=xcb", asanoptions()}, -1, -1, log);
    ASSERT_GT(game, 0);
    ASSERT_TRUE(within(60s, [&] { return look.size() == menu; }))
        << "the game did not switch to 800x600; it said:\n"
        << std::string(std::istreambuf_iterator<char>(std::ifstream(log).rdbuf()), {});
    guardian = childof(game);
    ASSERT_GT(guardian, 0);

    // About 50 ms on an idle machine; the bound leaves room for a sanitizer
    // build on a machine busy with other tests, where a single second was
    // seen to run out now and then. How fast it is on its own is a matter
    // for measuring, not for this test.
    const auto screenback = [&] { return within(3000ms, [&] { return s.asbefore(); }); };
    if (end.signal)
        ASSERT_EQ(kill(game, end.signal), 0);
    else
        ASSERT_TRUE(clickexitgame(look, server.name()));
    // An orderly end puts the screen back first, before it ends. The rest
    // (the windows, the music and the sound output closed, the sanitizer's
    // own end) takes about a third of a second here, but several times that
    // on a machine busy with other tests.
    if (end.handled) {
        EXPECT_TRUE(screenback()) << s.describe();
    }
    const auto status = waitend(game, 5s);
    ASSERT_TRUE(status) << "the game still runs";
    game = 0;
    // A killed game runs none of its code; the guardian learns of the end
    // when the kernel has taken the process down, which for a sanitizer
    // build on a busy machine can itself take a second or more: the wait
    // counts from there.
    if (end.handled) {
        EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << "wait status " << *status;
    } else {
        EXPECT_TRUE(screenback()) << s.describe();
    }
    EXPECT_TRUE(within(3000ms, [&] { return gone(guardian); })) << "the guardian still runs";
    guardian = 0;
}

INSTANTIATE_TEST_SUITE_P(, GameEnd,
                         ::testing::Combine(::testing::ValuesIn(endings),
                                            ::testing::Values(output::lacks800by600, output::lists800by600)),
                         [](const auto &info) {
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    outputname(std::get<1>(info.param));
                         });

} // namespace
