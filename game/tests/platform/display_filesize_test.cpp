// The real game under a file-size limit (ulimit -f, set by prlimit in the
// game's process before it starts): the sound's shared memory and a save
// that grow past the limit fail as writes that the game reports, and end
// nothing.
#include <QGuiApplication>

#include "platform/display_game.h"

#include <filesystem>
#include <thread>

using namespace qv;
using namespace qvtest;

namespace {

constexpr auto appear = 60s;
// Far below the sound library's shared memory and a saved game, far above
// config.dat.
constexpr int limit = 16384;

// Places on the 800 by 600 screen: the menu's way into open play, the game
// menu's SAVE GAME and the SAVE GAME frame.
struct place {
    int x, y;
};
constexpr place newgame{400, 255}, openplay{400, 259}, opengo{462, 414};
constexpr place gamemenu{712, 529}, savegame{358, 274}, savename{329, 250}, savebutton{301, 485};

bool press(const std::string &display, place p)
{
    const bool clicked = click(display, p.x, p.y);
    // The click's handler runs before the next one comes.
    std::this_thread::sleep_for(400ms);
    return clicked;
}

std::vector<std::string> temporaryfiles(const gamefolder &folder)
{
    std::vector<std::string> names;
    for (const auto &f : std::filesystem::directory_iterator(folder.dir()))
        if (f.path().filename().string().find(".qvtmp-") != std::string::npos) names.push_back(f.path().filename());
    return names;
}

TEST(FileSizeLimit, ASavePastItIsReportedAndKeepsTheOldFile)
{
    desktopscreen s(output::lists800by600);
    ASSERT_TRUE(s.server.running());
    const std::string &display = s.server.name();
    gamefolder folder;
    const std::string old = "the town saved before\r\n";
    folder.write("town.sav", old);
    gamerun game(folder, s.server, {}, false, {"prlimit", "--fsize=" + std::to_string(limit)});

    ASSERT_TRUE(waitwindow(s.look, "FIRSTMENU", appear)) << game.output();
    for (place p : {newgame, openplay, opengo}) ASSERT_TRUE(press(display, p));
    ASSERT_TRUE(waitwindow(s.look, "Quorvale", appear)) << game.output();
    ASSERT_TRUE(waitwindowgone(s.look, "FIRSTMENU", appear));
    for (place p : {gamemenu, savegame, savename}) ASSERT_TRUE(press(display, p));
    ASSERT_TRUE(type(display, "town"));
    ASSERT_TRUE(press(display, savebutton));

    ASSERT_TRUE(waitwindow(s.look, "Save Error", appear)) << "screenshot: " << screenshot(display, "filesize")
                                                          << "\nthe game said:\n" << game.output();
    EXPECT_EQ(boxtext(s.look, display, "Save Error"), "The game could not be saved as \"town.sav\": File too large.");
    ASSERT_TRUE(pressok(s.look, display, "Save Error"));
    EXPECT_TRUE(waitwindowgone(s.look, "Save Error", 10s));
    EXPECT_FALSE(within(1500ms, [&] { return !game.alive(); })) << "the game has ended";
    EXPECT_EQ(folder.read("town.sav"), old);
    EXPECT_EQ(temporaryfiles(folder), std::vector<std::string>{});
}

} // namespace
