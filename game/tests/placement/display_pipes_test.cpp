// Named pipes in the place of the game's files, met by the real game on a
// screen of the test's own: as config.dat, as the saved game being loaded,
// as a sound and a theme. A pipe would keep the game waiting for a writer
// that never comes, on a black screen and deaf to signals. The game never
// opens one: it says what it says of a file it cannot read, goes on, and
// ends in order at the first SIGTERM with the screen given back.
#include <QGuiApplication>

#include "platform/display_game.h"

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <memory>
#include <thread>

using namespace qvtest;

namespace {

// Places on the 800 by 600 screen (the menu and the game screen lie at its
// top left corner: there is no window manager to move them).
struct place {
    int x, y;
};
constexpr place newgame{400, 255}, openplay{400, 259}, opengo{462, 414};
constexpr place mainload{400, 292}, firstloaditem{351, 223}, loadbutton{351, 423};

constexpr const char *menutitle = "FIRSTMENU";
constexpr const char *screentitle = "Quorvale";
constexpr auto appear = 60s; // a sanitizer build on a busy machine starts slowly

class PipeInAFilesPlace : public ::testing::Test {
protected:
    void TearDown() override
    {
        if (HasFailure() && game)
            ADD_FAILURE() << "screenshot: " << screenshot(display(), testname()) << "\nthe game said:\n"
                          << game->output();
        game.reset();
        folder.reset();
    }

    const std::string &display() const { return screen.server.name(); }
    static std::string testname() { return ::testing::UnitTest::GetInstance()->current_test_info()->name(); }

    void start()
    {
        ASSERT_TRUE(screen.server.running());
        game = std::make_unique<gamerun>(*folder, screen.server);
        ASSERT_TRUE(game->started());
    }
    void pipeat(const std::string &name) const
    {
        ::unlink(folder->path(name).c_str());
        ASSERT_EQ(::mkfifo(folder->path(name).c_str(), 0644), 0) << name;
    }
    // A click, and time for its handler to run before the next one.
    void clickon(place p)
    {
        ASSERT_TRUE(click(display(), p.x, p.y));
        std::this_thread::sleep_for(400ms);
    }
    void shows(const char *title) { ASSERT_TRUE(waitwindow(screen.look, title, appear)) << "no window " << title; }
    // A message box the player reads and answers with OK.
    void answerbox(const char *title)
    {
        shows(title);
        ASSERT_TRUE(pressok(screen.look, display(), title));
        ASSERT_TRUE(waitwindowgone(screen.look, title, 10s)) << "the box " << title << " stays";
    }
    // The game still runs a while later, the window on the screen.
    void runson(const char *window)
    {
        ASSERT_FALSE(within(1500ms, [&] { return !game->alive(); })) << "the game has ended";
        EXPECT_TRUE(findwindow(screen.look, window)) << "no window " << window;
    }
    // The first SIGTERM ends the game in order and the screen is as before.
    void endsonsigterm()
    {
        ASSERT_EQ(::kill(game->pid(), SIGTERM), 0);
        const auto status = game->end(20s);
        ASSERT_TRUE(status) << "the game still runs after SIGTERM";
        EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << "wait status " << *status;
        EXPECT_TRUE(within(2s, [&] { return screen.asbefore(); })) << screen.describe();
    }

    desktopscreen screen{output::lists800by600};
    std::unique_ptr<gamefolder> folder;
    std::unique_ptr<gamerun> game;
};

TEST_F(PipeInAFilesPlace, AsConfigDatTheGameSaysItCannotReadItAndGoesOn)
{
    folder = std::make_unique<gamefolder>(std::nullopt);
    ASSERT_NO_FATAL_FAILURE(pipeat("config.dat"));
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_NO_FATAL_FAILURE(answerbox("Error"));
    ASSERT_NO_FATAL_FAILURE(runson(menutitle));
    ASSERT_NO_FATAL_FAILURE(endsonsigterm());
}

TEST_F(PipeInAFilesPlace, AsTheSavedGameBeingLoadedTheGameSaysItCannotLoadItAndGoesOn)
{
    folder = std::make_unique<gamefolder>();
    folder->write("town.sav", "a saved game, until the player chooses it");
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_NO_FATAL_FAILURE(shows(menutitle));
    ASSERT_NO_FATAL_FAILURE(clickon(mainload));
    ASSERT_NO_FATAL_FAILURE(shows(screentitle));
    // Listed as a saved game, a pipe by the time it is chosen.
    ASSERT_NO_FATAL_FAILURE(pipeat("town.sav"));
    ASSERT_NO_FATAL_FAILURE(clickon(firstloaditem));
    ASSERT_NO_FATAL_FAILURE(clickon(loadbutton));
    ASSERT_NO_FATAL_FAILURE(answerbox("Error loading saved game"));
    ASSERT_NO_FATAL_FAILURE(runson(screentitle));
    ASSERT_NO_FATAL_FAILURE(endsonsigterm());
}

// The start's notice counts them as missing; the menu's click sound and the
// game's first theme then play without them.
TEST_F(PipeInAFilesPlace, AsASoundAndAThemeTheGameSaysTheyAreMissingAndPlaysWithoutThem)
{
    const std::vector<std::string> leftout{"sound1.wav", "theme1.Mid"};
    folder = std::make_unique<gamefolder>(std::string(freshprogress), leftout);
    ASSERT_NO_FATAL_FAILURE(pipeat("sound1.wav"));
    ASSERT_NO_FATAL_FAILURE(pipeat("theme1.Mid"));
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_NO_FATAL_FAILURE(answerbox("Missing files"));
    ASSERT_NO_FATAL_FAILURE(clickon(newgame));
    ASSERT_NO_FATAL_FAILURE(clickon(openplay));
    ASSERT_NO_FATAL_FAILURE(clickon(opengo));
    ASSERT_NO_FATAL_FAILURE(shows(screentitle));
    ASSERT_NO_FATAL_FAILURE(runson(screentitle));
    ASSERT_NO_FATAL_FAILURE(endsonsigterm());
}

} // namespace
