// The paths a player takes first, through the real game on a screen of the
// test's own: the start and its notices, a game, saving and loading, a won
// puzzle and the way back to the menu. Each notice is answered with OK, as
// the player would, and the game must go on where it says it does.
#include <QGuiApplication>

#include "platform/display_game.h"
#include "rules/gamestatefile.h"
#include "tests/model/town.h"

#include <sys/stat.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <thread>

using namespace qv;
using namespace qvtest;

namespace {

// Places on the 800 by 600 screen, where the menu and the game screen lie at
// the top left corner (there is no window manager to move them).
struct place {
    int x, y;
};
constexpr place newgame{400, 255}, openplay{400, 259}, opengo{462, 414}, mainload{400, 292};
constexpr place firstmenuitem{351, 223}, menuloadbutton{351, 423};
constexpr place gamemenu{712, 529}, savegame{358, 274}, loadgame{358, 314}, quitgame{358, 354};
constexpr place savename{329, 250}, savebutton{301, 485}, firstloaditem{301, 273}, loadbutton{301, 473};

constexpr const char *menutitle = "FIRSTMENU";
constexpr const char *screentitle = "Quorvale";
constexpr auto appear = 60s; // a sanitizer build on a busy machine starts slowly

// The hands and eyes of the player on one run of the game.
struct player {
    desktopscreen screen{output::lists800by600};
    gamefolder &folder;
    std::unique_ptr<gamerun> game;

    explicit player(gamefolder &f) : folder(f) {}
    const std::string &display() const { return screen.server.name(); }
    // After a step has failed, the rest of the path is not taken.
    static bool stopped() { return ::testing::Test::HasFatalFailure(); }

    void start(bool asplayer = false)
    {
        ASSERT_TRUE(screen.server.running());
        game = std::make_unique<gamerun>(folder, screen.server, std::vector<std::string>{}, asplayer);
        ASSERT_TRUE(game->started());
    }
    void press(place p)
    {
        if (stopped()) return;
        ASSERT_TRUE(click(display(), p.x, p.y));
        // The click's handler runs before the next one comes.
        std::this_thread::sleep_for(400ms);
    }
    void seewindow(const char *title)
    {
        if (stopped()) return;
        ASSERT_TRUE(waitwindow(screen.look, title, appear)) << "no window \"" << title << "\"";
    }
    // A message box comes up; OK takes it away.
    void answer(const char *title)
    {
        if (stopped()) return;
        seewindow(title);
        ASSERT_TRUE(pressok(screen.look, display(), title));
        ASSERT_TRUE(waitwindowgone(screen.look, title, 10s)) << "the box \"" << title << "\" stays";
    }
    void seemenu()
    {
        if (stopped()) return;
        seewindow(menutitle);
        ASSERT_TRUE(waitwindowgone(screen.look, screentitle, appear)) << "the game screen stays";
    }
    void seegamescreen()
    {
        if (stopped()) return;
        seewindow(screentitle);
        ASSERT_TRUE(waitwindowgone(screen.look, menutitle, appear)) << "the menu stays";
    }
    // The game goes on for a while yet, its window on the screen.
    void goeson(const char *window)
    {
        if (stopped()) return;
        ASSERT_FALSE(within(1500ms, [&] { return !game->alive(); })) << "the game has ended";
        EXPECT_TRUE(findwindow(screen.look, window)) << "no window \"" << window << "\"";
    }
    void openplaygame()
    {
        press(newgame);
        press(openplay);
        press(opengo);
        seegamescreen();
    }
};

struct userpath {
    const char *name;
    std::optional<std::string> config; // config.dat at the start; none when missing
    std::vector<std::string> leftout;  // game files missing from the folder
    std::function<void(player &)> play;
};

void PrintTo(const userpath &p, std::ostream *os) { *os << p.name; }

// A notice at the start, answered: the menu stays, and a game can start.
void noticethengame(player &p, const char *title)
{
    p.answer(title);
    p.goeson(menutitle);
    p.openplaygame();
    p.goeson(screentitle);
}

// A puzzle game ready to be won: 22 residences of tents on the board, the
// goal of puzzle 2.
std::string wonpuzzle()
{
    auto cs = modeltest::newtown();
    gamesetup gs = modeltest::newsetup(21, 1715);
    gs.mapsize = 24;
    for (int i = 0; i < 11; ++i) {
        modeltest::residence(*cs, 4 + 2 * i, 8);
        modeltest::residence(*cs, 4 + 2 * i, 12);
    }
    scratchfolder d;
    const std::string path = d.dir() + "/won.sav";
    EXPECT_TRUE(writegamestate(path, *cs, gs).ok);
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

const userpath paths[] = {
    {"FirstStartWithoutConfig", std::nullopt, {}, [](player &p) {
         p.start();
         noticethengame(p, "Error");
     }},
    {"FirstStartWithADamagedConfig", std::string("1,0,zero\r\n"), {}, [](player &p) {
         p.start();
         noticethengame(p, "Error");
     }},
    {"FirstStartWithAnUnreadableConfig", std::string(freshprogress), {}, [](player &p) {
         chmod(p.folder.path("config.dat").c_str(), 0);
         p.start(true);
         noticethengame(p, "Error");
     }},
    {"FirstStartWithFilesMissing", std::string(freshprogress), {"pictures", "theme3.Mid"}, [](player &p) {
         p.start();
         noticethengame(p, "Missing files");
     }},
    {"ConfigDamagedDuringAGameThenQuitGame", std::string(freshprogress), {}, [](player &p) {
         p.start();
         p.seewindow(menutitle);
         p.openplaygame();
         p.folder.write("config.dat", "damaged");
         p.press(gamemenu);
         p.press(quitgame);
         p.seemenu();
         p.answer("Error");
         p.goeson(menutitle);
     }},
    {"SaveGameIntoAFolderThatCannotBeWritten", std::string(freshprogress), {}, [](player &p) {
         chmod(p.folder.dir().c_str(), 0555);
         p.start(true);
         p.seewindow(menutitle);
         p.openplaygame();
         p.press(gamemenu);
         p.press(savegame);
         p.press(savename);
         ASSERT_TRUE(type(p.display(), "town"));
         p.press(savebutton);
         p.answer("Save Error");
         p.goeson(screentitle);
     }},
    {"LoadGameOfADamagedFile", std::string(freshprogress), {}, [](player &p) {
         p.folder.write("bad.sav", "not a saved game\r\n");
         p.start();
         p.seewindow(menutitle);
         p.openplaygame();
         p.press(gamemenu);
         p.press(loadgame);
         p.press(firstloaditem);
         p.press(loadbutton);
         p.answer("Error loading saved game");
         p.goeson(screentitle);
     }},
    {"APuzzleWonReturnsToTheMenu", std::string(freshprogress), {}, [](player &p) {
         p.folder.write("won.sav", wonpuzzle());
         p.start();
         p.seewindow(menutitle);
         p.press(mainload);
         p.seegamescreen();
         p.press(firstmenuitem);
         p.press(menuloadbutton);
         // The puzzle test, the result shown for a second, the way back.
         p.seemenu();
         p.goeson(menutitle);
         EXPECT_EQ(p.folder.read("config.dat"), "1,0,0,1,0,0,0,0,0,0,0,0\r\n");
     }},
};

class UserPath : public ::testing::TestWithParam<userpath> {
protected:
    void TearDown() override
    {
        if (HasFailure() && p_)
            ADD_FAILURE() << "screenshot: " << screenshot(p_->display(), GetParam().name) << "\nthe game said:\n"
                          << (p_->game ? p_->game->output() : std::string());
        p_.reset();
        folder_.reset();
    }
    std::unique_ptr<gamefolder> folder_;
    std::unique_ptr<player> p_;
};

TEST_P(UserPath, TheGameGoesOnWhereItShould)
{
    folder_ = std::make_unique<gamefolder>(GetParam().config, GetParam().leftout);
    p_ = std::make_unique<player>(*folder_);
    GetParam().play(*p_);
}

INSTANTIATE_TEST_SUITE_P(, UserPath, ::testing::ValuesIn(paths), [](const auto &info) { return info.param.name; });

} // namespace
