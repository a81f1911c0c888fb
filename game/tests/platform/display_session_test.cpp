// The real game in the desktop session: one game per display, a guardian
// that cannot be lost and that takes off only the game's own modes, a clear
// word when there is no X display, and no session bus started behind the
// player's back.
#include <QGuiApplication>

#include "platform/display_game.h"

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

using namespace qv;
using namespace qvtest;

namespace {

constexpr screensize menu{800, 600};
constexpr auto appear = 60s;

// The guardian is the game's only child.
pid_t childof(pid_t pid)
{
    std::ifstream children("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/children");
    pid_t child = 0;
    children >> child;
    return child;
}

// The signals a process ignores, from its status in /proc.
unsigned long long ignoredsignals(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("SigIgn:", 0) == 0) return std::stoull(line.substr(7), nullptr, 16);
    return 0;
}
bool ignores(pid_t pid, int sig) { return ignoredsignals(pid) >> (sig - 1) & 1; }

// A game in its menu, the screen switched to 800 by 600.
struct rungame {
    rungame(desktopscreen &s, const gamefolder &f, const std::vector<std::string> &env = {})
        : run(f, s.server, env)
    {
        ran = run.started() && within(appear, [&] { return s.look.size() == menu; }) &&
              waitwindow(s.look, "FIRSTMENU", appear);
    }
    gamerun run;
    bool ran = false;
};

// A game in its menu on a screen of the test's own, from a folder of its own.
struct gameinmenu {
    explicit gameinmenu(output kind, const std::vector<std::string> &env = {}) : s(kind), game(s, folder, env) {}
    desktopscreen s;
    gamefolder folder;
    rungame game;
};
#define ASSERT_INMENU(g) ASSERT_TRUE((g).s.server.running() && (g).game.ran) << (g).game.run.output()

TEST(TwoGames, TheSecondOnADisplaySaysSoAndLeavesTheScreenAlone)
{
    gameinmenu g(output::lists800by600);
    ASSERT_INMENU(g);
    auto &[s, folder, first] = g;

    // The same player starts the game again on the same display.
    gamerun second(folder, s.server, {"XDG_RUNTIME_DIR=" + first.run.runtime()});
    ASSERT_TRUE(waitwindow(s.look, "Quorvale", appear)) << second.output();
    EXPECT_NE(second.output().find("Quorvale is already running on this display."), std::string::npos);
    EXPECT_EQ(s.look.size(), menu);
    ASSERT_TRUE(pressok(s.look, s.server.name(), "Quorvale"));
    const auto ended = second.end(20s);
    ASSERT_TRUE(ended) << "the second game still runs";
    EXPECT_TRUE(WIFEXITED(*ended) && WEXITSTATUS(*ended) == 1) << "wait status " << *ended;

    // The first game runs on, and gives back the size it found.
    EXPECT_EQ(s.look.size(), menu);
    ASSERT_TRUE(first.run.alive());
    ASSERT_EQ(kill(first.run.pid(), SIGTERM), 0);
    EXPECT_TRUE(within(10s, [&] { return s.asbefore(); })) << s.describe();
    EXPECT_TRUE(first.run.end(10s));
}

TEST(TwoGames, AKilledGameLeavesNoLockBehind)
{
    desktopscreen s(output::lists800by600);
    ASSERT_TRUE(s.server.running());
    gamefolder folder;
    scratchfolder runtime;
    const std::vector<std::string> env = {"XDG_RUNTIME_DIR=" + runtime.dir()};
    {
        rungame first(s, folder, env);
        ASSERT_TRUE(first.ran) << first.run.output();
        ASSERT_EQ(kill(first.run.pid(), SIGKILL), 0);
        ASSERT_TRUE(first.run.end(10s));
        ASSERT_TRUE(within(5s, [&] { return s.asbefore(); })) << s.describe();
    }
    rungame again(s, folder, env);
    EXPECT_TRUE(again.ran) << again.run.output();
    EXPECT_FALSE(findwindow(s.look, "Quorvale"));
}

// SIGTERM (a `pkill quorvale` matches the guardian's name, not the game's)
// leaves the guardian in place; a guardian killed outright is started anew,
// and it still gives the screen back when the game is killed afterwards.
TEST(LostGuardian, IsReplacedAndTheScreenStillComesBack)
{
    gameinmenu g(output::lists800by600);
    ASSERT_INMENU(g);
    auto &[s, folder, game] = g;
    const pid_t guardian = childof(game.run.pid());
    ASSERT_GT(guardian, 0);
    for (int sig : {SIGTERM, SIGINT, SIGHUP})
        EXPECT_TRUE(ignores(guardian, sig)) << "the guardian does not ignore signal " << sig;

    ASSERT_EQ(kill(guardian, SIGKILL), 0);
    pid_t successor = 0;
    EXPECT_TRUE(within(10s, [&] {
        successor = childof(game.run.pid());
        return successor > 0 && successor != guardian;
    })) << "no new guardian";

    ASSERT_EQ(kill(game.run.pid(), SIGKILL), 0);
    ASSERT_TRUE(game.run.end(10s));
    EXPECT_TRUE(within(2s, [&] { return s.asbefore(); })) << s.describe();
}

// Another program adds a mode of its own while the game runs: when the game
// is killed, the guardian takes off the game's mode and leaves the other.
TEST(LostGame, TheGuardianLeavesOtherProgramsModes)
{
    gameinmenu g(output::lacks800by600);
    ASSERT_INMENU(g);
    auto &[s, folder, game] = g;

    xviewer other(s.server.name());
    const RRMode theirs = other.addmode(640, 480);
    ASSERT_NE(theirs, 0u);
    std::vector<RRMode> expected = s.before;
    expected.push_back(theirs);

    ASSERT_EQ(kill(game.run.pid(), SIGKILL), 0);
    ASSERT_TRUE(game.run.end(10s));
    EXPECT_TRUE(within(2s, [&] {
        std::vector<RRMode> now = s.look.modes(), want = expected;
        std::sort(now.begin(), now.end());
        std::sort(want.begin(), want.end());
        return s.look.size() == screensize{1024, 768} && now == want;
    })) << s.describe();
}

// A display number that no server has on this machine.
std::string freedisplay()
{
    for (int n = 71;; ++n) {
        struct stat st;
        const std::string num = std::to_string(n);
        if (stat(("/tmp/.X11-unix/X" + num).c_str(), &st) != 0 && stat(("/tmp/.X" + num + "-lock").c_str(), &st) != 0)
            return ":" + num;
    }
}

TEST(NoDisplay, TheGameSaysWhichDisplayItNeedsAndEnds)
{
    const std::string absent = freedisplay();
    struct nodisplaycase {
        std::string display; // empty: DISPLAY not set
        std::string said;
    } cases[] = {
        {absent, "Quorvale needs an X display: cannot open '" + absent + "'\n"},
        {"", "Quorvale needs an X display: DISPLAY is not set\n"},
    };
    for (const auto &c : cases) {
        scratchfolder d;
        const std::string log = d.dir() + "/said";
        const pid_t game = spawn({QV_GAME_PATH}, {c.display.empty() ? "DISPLAY" : "DISPLAY=" + c.display,
                                                   "QT_QPA_PLATFORM"},
                                 -1, -1, log);
        ASSERT_GT(game, 0);
        const auto status = waitend(game, 30s);
        ASSERT_TRUE(status) << "the game still runs";
        EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 1) << c.said << "wait status " << *status;
        std::ifstream in(log);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), c.said);
    }
}

// With no session bus named, nothing starts one: the D-Bus library would run
// dbus-launch from a fork of the threaded game (found on the PATH when it is
// not installed where the library looks first).
TEST(SessionBus, NoneIsLaunchedAtTheStartOrInAGame)
{
    scratchfolder bin;
    const std::string launched = bin.dir() + "/launched";
    std::ofstream(bin.dir() + "/dbus-launch") << "#!/bin/sh\necho \"$*\" >>" << launched << "\nexit 1\n";
    chmod((bin.dir() + "/dbus-launch").c_str(), 0755);
    const char *path = std::getenv("PATH");

    gameinmenu g(output::lists800by600,
                 {"DBUS_SESSION_BUS_ADDRESS", "PATH=" + bin.dir() + ":" + (path ? path : "/usr/bin:/bin")});
    ASSERT_INMENU(g);
    auto &s = g.s;
    // A click sounds (the sound output opens); a game screen fills its labels.
    ASSERT_TRUE(click(s.server.name(), 400, 255));
    ASSERT_TRUE(click(s.server.name(), 400, 259));
    ASSERT_TRUE(click(s.server.name(), 462, 414));
    EXPECT_TRUE(waitwindow(s.look, "Quorvale", appear));
    EXPECT_FALSE(std::filesystem::exists(launched)) << "dbus-launch was run";
}

} // namespace
