// The real game in the desktop session: one game per screen however the
// screen is reached, a guardian that cannot be lost and that takes off only
// the game's own modes, a start that holds the X server, a clear word when
// there is no X display, and no session bus started behind the player's
// back.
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
#include <functional>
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

// The ways a second start reaches the screen of a game that runs: the same
// player in the same session, or the same screen by another display name,
// as another user, from a session without a runtime folder or with one it
// cannot write.
struct secondstart {
    const char *name;
    bool asplayer; // as an ordinary player (another user when the test runs as root)
    std::function<std::vector<std::string>(const xvfb &server, const gamerun &first, const std::string &locked)>
        env; // `locked`: a runtime folder that the player cannot write
};
void PrintTo(const secondstart &c, std::ostream *os) { *os << c.name; }

const secondstart secondstarts[] = {
    {"SameSession", false,
     [](const xvfb &, const gamerun &first, const std::string &) {
         return std::vector<std::string>{"XDG_RUNTIME_DIR=" + first.runtime()};
     }},
    {"UnixSocketDisplayName", false,
     [](const xvfb &server, const gamerun &first, const std::string &) {
         return std::vector<std::string>{"DISPLAY=unix" + server.name() + ".0", "XDG_RUNTIME_DIR=" + first.runtime()};
     }},
    {"AnotherUser", true, [](const xvfb &, const gamerun &, const std::string &) { return std::vector<std::string>{}; }},
    {"NoRuntimeFolder", false,
     [](const xvfb &, const gamerun &, const std::string &) { return std::vector<std::string>{"XDG_RUNTIME_DIR"}; }},
    {"RuntimeFolderNotWritable", true,
     [](const xvfb &, const gamerun &, const std::string &locked) {
         return std::vector<std::string>{"XDG_RUNTIME_DIR=" + locked};
     }},
};

class SecondGame : public ::testing::TestWithParam<secondstart> {};

TEST_P(SecondGame, OnAScreenThatHasAGameSaysSoAndLeavesTheScreenAlone)
{
    gameinmenu g(output::lists800by600);
    ASSERT_INMENU(g);
    auto &[s, folder, first] = g;
    scratchfolder locked;
    chmod(locked.dir().c_str(), 0555);

    gamerun second(folder, s.server, GetParam().env(s.server, first.run, locked.dir()), GetParam().asplayer);
    ASSERT_TRUE(waitwindow(s.look, "Quorvale", appear)) << second.output();
    EXPECT_NE(second.output().find("Quorvale is already running on this display."), std::string::npos)
        << second.output();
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

INSTANTIATE_TEST_SUITE_P(, SecondGame, ::testing::ValuesIn(secondstarts), [](const auto &info) { return info.param.name; });

// Whether the process has opened a socket (its connection to the X server is
// the first one the game opens).
bool hassocket(pid_t pid)
{
    std::error_code e;
    for (const auto &fd : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/fd", e)) {
        const auto target = std::filesystem::read_symlink(fd.path(), e);
        if (!e && target.string().rfind("socket:", 0) == 0) return true;
    }
    return false;
}

// Two games whose connections reach the server at the same moment: the test
// holds the server while both connect, and lets go of it when both wait.
TEST(TwoGamesAtOnce, OnlyOneRunsAndTheOtherSaysSo)
{
    desktopscreen s(output::lists800by600);
    ASSERT_TRUE(s.server.running());
    gamefolder folder;
    Display *dpy = s.look.dpy();
    XGrabServer(dpy);
    XSync(dpy, False);
    gamerun a(folder, s.server), b(folder, s.server);
    const bool waiting = within(appear, [&] { return hassocket(a.pid()) && hassocket(b.pid()); });
    XUngrabServer(dpy);
    XSync(dpy, False);
    ASSERT_TRUE(waiting) << "the games did not connect";

    ASSERT_TRUE(waitwindow(s.look, "Quorvale", appear)) << a.output() << b.output();
    ASSERT_TRUE(waitwindow(s.look, "FIRSTMENU", appear)) << a.output() << b.output();
    ASSERT_TRUE(pressok(s.look, s.server.name(), "Quorvale"));
    ASSERT_TRUE(within(20s, [&] { return !a.alive() || !b.alive(); })) << "both games still run";
    gamerun &second = a.alive() ? b : a;
    gamerun &first = a.alive() ? a : b;
    const auto ended = second.end(1s);
    ASSERT_TRUE(ended);
    EXPECT_TRUE(WIFEXITED(*ended) && WEXITSTATUS(*ended) == 1) << "wait status " << *ended;
    EXPECT_NE(second.output().find("Quorvale is already running on this display."), std::string::npos);
    EXPECT_FALSE(within(1s, [&] { return !first.alive(); })) << first.output();
    EXPECT_EQ(s.look.size(), menu);
    ASSERT_EQ(kill(first.pid(), SIGTERM), 0);
    EXPECT_TRUE(within(10s, [&] { return s.asbefore(); })) << s.describe();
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

// Puts a stand-in for the guardian into the game's folder: each start of it
// takes the next word of `plan`; "die" dies at once, before the guardian
// would have said it is ready, and anything else, or the plan's end, runs
// the real guardian in its place.
void planguardian(const gamefolder &folder, const std::string &plan)
{
    const std::string real = folder.path("quorvale-guardian.real");
    ASSERT_EQ(std::rename(folder.path("quorvale-guardian").c_str(), real.c_str()), 0);
    folder.write("plan", plan);
    folder.write("quorvale-guardian", "#!/bin/sh\n"
                                      "plan=\"$(dirname \"$0\")/plan\"\n"
                                      "word=$(head -n 1 \"$plan\")\n"
                                      "sed -i 1d \"$plan\"\n"
                                      "[ \"$word\" = die ] && kill -KILL $$\n"
                                      "exec \"$0.real\" \"$@\"\n");
    ASSERT_EQ(chmod(folder.path("quorvale-guardian").c_str(), 0755), 0);
}

// A guardian that dies as it starts, at the game's start or when it takes
// the place of one that was killed, is started again: when the game is
// killed afterwards, the screen still comes back.
struct guardiandeath {
    const char *name;
    const char *plan;
    bool killfirst; // the first guardian, which runs, is killed in the menu
};
void PrintTo(const guardiandeath &d, std::ostream *os) { *os << d.name; }

class GuardianDiesAsItStarts : public ::testing::TestWithParam<guardiandeath> {};

TEST_P(GuardianDiesAsItStarts, IsStartedAgainAndTheScreenStillComesBack)
{
    desktopscreen s(output::lists800by600);
    ASSERT_TRUE(s.server.running());
    gamefolder folder;
    ASSERT_NO_FATAL_FAILURE(planguardian(folder, GetParam().plan));
    rungame game(s, folder);
    ASSERT_TRUE(game.ran) << game.run.output();
    if (GetParam().killfirst) {
        const pid_t first = childof(game.run.pid());
        ASSERT_GT(first, 0);
        ASSERT_EQ(kill(first, SIGKILL), 0);
    }
    // Every death of the plan has happened, and the real guardian runs.
    const auto guardianruns = [&] {
        std::ifstream cmdline("/proc/" + std::to_string(childof(game.run.pid())) + "/cmdline");
        std::string program;
        std::getline(cmdline, program, '\0');
        return program == folder.path("quorvale-guardian.real");
    };
    EXPECT_TRUE(within(10s, [&] { return folder.read("plan").empty() && guardianruns(); }))
        << "left of the plan: " << folder.read("plan");
    EXPECT_FALSE(findwindow(s.look, "Quorvale")) << "the player was told of a guardian that runs";

    ASSERT_EQ(kill(game.run.pid(), SIGKILL), 0);
    ASSERT_TRUE(game.run.end(10s));
    EXPECT_TRUE(within(2s, [&] { return s.asbefore(); })) << s.describe() << "\n" << game.run.output();
}

const guardiandeath guardiandeaths[] = {
    {"AtTheGamesStart", "die\ndie\n", false},
    {"InPlaceOfAKilledOne", "run\ndie\ndie\n", true},
};
INSTANTIATE_TEST_SUITE_P(, GuardianDiesAsItStarts, ::testing::ValuesIn(guardiandeaths),
                         [](const auto &info) { return info.param.name; });

// A guardian that dies every time it starts: the player is told once, in a
// box, and the game goes on in its menu.
TEST(GuardianThatCannotStart, IsToldOnceAndTheGameGoesOn)
{
    desktopscreen s(output::lists800by600);
    ASSERT_TRUE(s.server.running());
    gamefolder folder;
    std::string always;
    for (int i = 0; i < 100; ++i) always += "die\n";
    ASSERT_NO_FATAL_FAILURE(planguardian(folder, always));
    rungame game(s, folder);
    ASSERT_TRUE(game.ran) << game.run.output();

    ASSERT_TRUE(waitwindow(s.look, "Quorvale", appear)) << game.run.output();
    EXPECT_EQ(boxtext(s.look, s.server.name(), "Quorvale").rfind("The display guardian could not be started.", 0), 0u);
    ASSERT_TRUE(pressok(s.look, s.server.name(), "Quorvale"));
    EXPECT_TRUE(waitwindowgone(s.look, "Quorvale", 10s));
    EXPECT_FALSE(waitwindow(s.look, "Quorvale", 2s)) << "told twice";
    EXPECT_TRUE(game.run.alive());
    EXPECT_TRUE(findwindow(s.look, "FIRSTMENU"));
    EXPECT_EQ(s.look.size(), menu);
}

// The server that the game starts on has no other client, and starts afresh
// when its last client leaves (as Xvfb does by default): from the game's
// first connection on, one of its connections stays open until its guardian
// is there, which is after the toolkit has connected.
TEST(OneConnection, TheServerKeepsAClientOfTheGameThroughTheStart)
{
    scratchfolder d;
    const std::string audit = d.dir() + "/audit";
    // Every connection and disconnection, with the connecting process.
    xvfb server("1024x768", {"-audit", "4"}, audit);
    ASSERT_TRUE(server.running());
    gamefolder folder;
    gamerun game(folder, server);
    ASSERT_TRUE(game.started());

    struct event {
        bool connected;
        int client;
        pid_t pid;
    };
    const auto events = [&] {
        std::vector<event> seen;
        std::ifstream in(audit);
        for (std::string line; std::getline(in, line);) {
            int client = 0, pid = 0;
            if (const auto at = line.find("client "); at != std::string::npos) {
                std::istringstream words(line.substr(at + 7));
                std::string what;
                words >> client >> what;
                if (const auto p = line.find("pid="); p != std::string::npos) pid = std::atoi(line.c_str() + p + 4);
                if (what == "connected" || what == "disconnected") seen.push_back({what == "connected", client, pid});
            }
        }
        return seen;
    };
    // The guardian's connection: the first of another process.
    const auto guardianseen = [&] {
        const auto seen = events();
        return std::any_of(seen.begin(), seen.end(),
                           [&](const event &e) { return e.connected && e.pid > 0 && e.pid != game.pid(); });
    };
    ASSERT_TRUE(within(appear, guardianseen)) << "no guardian; the game said:\n" << game.output();

    std::vector<int> open;
    for (const event &e : events()) {
        if (e.connected && e.pid != game.pid()) break;
        if (e.connected) {
            open.push_back(e.client);
        } else {
            std::erase(open, e.client);
            EXPECT_FALSE(open.empty()) << "the server was left without a client: it starts afresh";
        }
    }
    EXPECT_TRUE(game.alive()) << game.output();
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

// With no session bus named (the address unset or empty), nothing starts
// one: the D-Bus library would run dbus-launch from a fork of the threaded
// game (found on the PATH when it is not installed where the library looks
// first).
class SessionBus : public ::testing::TestWithParam<const char *> {};

TEST_P(SessionBus, NoneIsLaunchedAtTheStartOrInAGame)
{
    scratchfolder bin;
    const std::string launched = bin.dir() + "/launched";
    std::ofstream(bin.dir() + "/dbus-launch") << "#!/bin/sh\necho \"$*\" >>" << launched << "\nexit 1\n";
    chmod((bin.dir() + "/dbus-launch").c_str(), 0755);
    const char *path = std::getenv("PATH");

    gameinmenu g(output::lists800by600,
                 {GetParam(), "PATH=" + bin.dir() + ":" + (path ? path : "/usr/bin:/bin")});
    ASSERT_INMENU(g);
    auto &s = g.s;
    // A click sounds (the sound output opens); a game screen fills its labels.
    ASSERT_TRUE(click(s.server.name(), 400, 255));
    ASSERT_TRUE(click(s.server.name(), 400, 259));
    ASSERT_TRUE(click(s.server.name(), 462, 414));
    EXPECT_TRUE(waitwindow(s.look, "Quorvale", appear));
    EXPECT_FALSE(std::filesystem::exists(launched)) << "dbus-launch was run";
}

INSTANTIATE_TEST_SUITE_P(, SessionBus, ::testing::Values("DBUS_SESSION_BUS_ADDRESS", "DBUS_SESSION_BUS_ADDRESS="),
                         [](const auto &info) {
                             return std::string(info.param).back() == '=' ? "AddressEmpty" : "AddressUnset";
                         });

} // namespace
