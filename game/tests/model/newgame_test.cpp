/*
 * Checks newgame, which resets a citystate according to a gamesetup and asks a newgamescreen for
 * the top bar, the board controls, the drawing passes and, depending on the mode, a puzzle banner
 * or a demonstration. Each test builds a launch, which wires a fresh state, a setup, a recording
 * screen and a seeded random source, optionally tweaks the state, calls run, and then compares the
 * recorded screen calls and the resulting state. The tests cover start gold per mode and money
 * level, the order of the screen calls, the puzzle goal texts, the modes that set up nothing, and
 * which fields the reset clears or keeps.
 */
#include "model/newgame.h"
#include "model/terrain.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

using namespace qv;

namespace {

// Records what the set-up asks of the screen, with the state it saw then.
struct recordingscreen : newgamescreen {
    // Must point at the state being set up before newgame runs, because DrawTiles reads its redraw
    // flags at the moment of the first paint; launch's constructor sets it.
    const citystate *cs = nullptr;
    std::vector<std::string> calls;
    std::string gold, date, banner;
    bool allflaggedatfirstpaint = false;

    void startpuzzletest(const std::string &goal) override
    {
        banner = goal;
        calls.push_back("puzzle");
    }
    void settopbar(const std::string &g, const std::string &d) override
    {
        gold = g;
        date = d;
        calls.push_back("topbar");
    }
    void resetboardcontrols() override { calls.push_back("controls"); }
    void DrawTiles(int w, int h, int o, int s) override
    {
        // Only three corners are sampled; the test that uses this flag checks the whole grid
        // separately after the run.
        allflaggedatfirstpaint = cs->redraw(0, 0) == 1 && cs->redraw(31, 31) == 1 && cs->redraw(31, 0) == 1;
        // Calls are kept as text so that both their order and their arguments can be compared
        // against a plain list.
        calls.push_back("DrawTiles " + std::to_string(w) + " " + std::to_string(h) + " " +
                        std::to_string(o) + " " + std::to_string(s));
    }
    void DrawTiles32(int w, int h, int o, int s) override
    {
        calls.push_back("DrawTiles32 " + std::to_string(w) + " " + std::to_string(h) + " " +
                        std::to_string(o) + " " + std::to_string(s));
    }
    void DrawTiles2(int, int, int, int) override { calls.push_back("DrawTiles2"); }
    void startdemonstration() override { calls.push_back("demo"); }
};

// The seed is fixed at 11, so every run draws the same map.
struct launch {
    std::unique_ptr<citystate> cs = std::make_unique<citystate>();
    gamesetup gs;
    recordingscreen screen;
    seededrandom rnd{11};

    // As the cases below name them, gamemode 15 is open play, 16 the demonstration, 20 to 29 the
    // puzzles and 1 to 10 the missions; a negative newmap leaves newmap without a value, as on a
    // first load.
    launch(double gamemode, double newmap, double startmoney = 2, double mapsize = 24)
    {
        gs.gamemode = gamemode;
        if (newmap >= 0) gs.newmap = newmap;
        gs.startmoney = startmoney;
        gs.mapsize = mapsize;
        gs.year = 1715;
        // Starts off so that a test can see newgame switch it back on.
        gs.soundon = 0;
        screen.cs = cs.get();
    }
    void run() { newgame(*cs, gs, rnd, screen); }
};

} // namespace

struct goldcase {
    const char *what;
    double gamemode, startmoney;
    const char *caption; // top bar right after the set-up
    double gold;         // treasury at its end
};

TEST(NewGame, StartGoldOfEveryLaunchKind)
{
    // Open play gives 300, 600 or 1000 gold for money levels 1 to 3, and each puzzle has its own
    // sum whatever the level. Missions 1, 4 and 7 and the demonstration show the level's gold on
    // the top bar but end with their own treasury; mission 9 keeps the level's.
    const goldcase cases[] = {
        {"open play, low", 15, 1, "Gold:300", 300},
        {"open play, normal", 15, 2, "Gold:600", 600},
        {"open play, high", 15, 3, "Gold:1000", 1000},
        {"puzzle 1", 20, 2, "Gold:2000", 2000},
        {"puzzle 3", 22, 2, "Gold:300", 300},
        {"puzzle 6", 25, 3, "Gold:300", 300},
        {"puzzle 10", 29, 1, "Gold:300", 300},
        {"puzzle 9", 28, 1, "Gold:2000", 2000},
        {"mission 1 shows the money level until the top bar ticks", 1, 2, "Gold:600", 400},
        {"mission 4", 4, 2, "Gold:600", 800},
        {"mission 7", 7, 1, "Gold:300", 600},
        {"mission 9 keeps the money level", 9, 2, "Gold:600", 600},
        {"demonstration", 16, 2, "Gold:600", 1000},
    };
    for (const auto &c : cases) {
        launch l(c.gamemode, 1, c.startmoney);
        l.run();
        EXPECT_EQ(l.screen.gold, c.caption) << c.what;
        EXPECT_EQ(l.cs->gold, c.gold) << c.what;
        EXPECT_EQ(l.screen.date, "Date: 1 / 1715") << c.what;
        // newmap is 0 after every launch here.
        EXPECT_EQ(l.gs.newmap, 0) << c.what;
    }
}

TEST(NewGame, MoneyLevelOutsideTheTableLeavesTheGoldAsItWas)
{
    // Money level 0 has no entry, so the gold that was already there stays.
    launch l(15, 1, 0);
    l.cs->gold = 123.5;
    l.run();
    EXPECT_EQ(l.cs->gold, 123.5);
    // The top bar prints the fraction rather than rounding it.
    EXPECT_EQ(l.screen.gold, "Gold:123.5");
}

TEST(NewGame, ATreasuryThatIsNoNumberIsSpelledOutOnTheTopBar)
{
    // Unlike the clock's captions, the set-up's write what the C library
    // prints for it.
    launch l(15, 1, 0);
    l.cs->gold = std::nan("");
    l.run();
    EXPECT_EQ(l.screen.gold, "Gold:nan");
    launch negative(15, 1, 0);
    negative.cs->gold = -std::nan("");
    negative.run();
    EXPECT_EQ(negative.screen.gold, "Gold:-nan");
    // The default form of decimaltext writes 0 for a value that is no number, unlike the set-up's
    // captions.
    EXPECT_EQ(decimaltext(std::nan("")), "0");
}

TEST(NewGame, ScreenIsAskedInTheSetUpOrder)
{
    launch open(15, 1);
    open.run();
    // An open game asks for the top bar, then the controls, then a 64 × 64 pass and finally a 64 ×
    // 32 pass, all with 31 as the last argument.
    const std::vector<std::string> plain = {"topbar", "controls", "DrawTiles 64 64 16 31",
                                            "DrawTiles32 64 32 8 31"};
    EXPECT_EQ(open.screen.calls, plain);
    EXPECT_TRUE(open.screen.allflaggedatfirstpaint);
    // Every redraw flag is set when the first pass runs and cleared by the end of the set-up.
    for (int x = 0; x <= 31; ++x)
        for (int y = 0; y <= 31; ++y) ASSERT_EQ(open.cs->redraw(x, y), 0);

    launch puzzle(22, 1);
    puzzle.run();
    EXPECT_EQ(puzzle.screen.calls.front(), "puzzle");
    EXPECT_EQ(puzzle.screen.banner, "Goal: 1600 golds in one year");

    // Map size 28; the demonstration's last call starts it, with the info tool chosen and its step
    // at 0.
    launch demo(16, 1, 2, 28);
    demo.run();
    EXPECT_EQ(demo.screen.calls.back(), "demo");
    EXPECT_EQ(demo.cs->tool, tools::info);
    EXPECT_EQ(demo.cs->demostep, 0);
}

TEST(NewGame, PuzzleBannersForEveryPuzzle)
{
    const char *texts[] = {"Goal: 60 people", "Goal: Place 22 residences on the map",
                           "Goal: 1600 golds in one year", "Goal: 200 people",
                           "Goal: Place 23 residences on the map", "Goal: 1050 golds in one year",
                           "Goal: 450 people", "Goal: 900 people",
                           "Goal: Place 24 residences on the map", "Goal: 2000 golds in one year"};
    // Modes 20 to 29 give the ten goals in order; any other mode has no banner.
    for (int mode = 20; mode <= 29; ++mode) EXPECT_EQ(puzzlebanner(mode), texts[mode - 20]);
    EXPECT_EQ(puzzlebanner(15), "");
    EXPECT_EQ(puzzlebanner(30), "");
}

TEST(NewGame, ContinuedMissionsAndAFirstLoadSetUpNothing)
{
    // Missions continued from their campaign file, and LOAD GAME as the first
    // launch of the run, where newmap has never been given a value.
    for (double mode : {2.0, 3.0, 5.0, 6.0, 8.0, 10.0, 15.0}) {
        // Mode 15 with an unset newmap stands for the first LOAD GAME; the continued missions get
        // newmap 0.
        launch l(mode, mode == 15 ? -1 : 0);
        l.cs->gold = 77;
        l.cs->kind(5, 5) = 7;
        l.run();
        EXPECT_TRUE(l.screen.calls.empty()) << mode;
        EXPECT_EQ(l.cs->gold, 77) << mode;
        EXPECT_EQ(l.cs->kind(5, 5), 7) << mode;
        // Sound stays off, which shows the set-up never ran.
        EXPECT_EQ(l.gs.soundon, 0) << mode;
    }
    launch first(15, -1);
    first.run();
    EXPECT_FALSE(first.gs.newmap.hasvalue());
}

TEST(NewGame, MissionsThatStartFreshForceANewMap)
{
    for (double mode : {1.0, 4.0, 7.0, 9.0}) {
        // Mission 9 uses map size 12, the others 18; even with newmap 0 these missions are set up
        // in full.
        launch l(mode, 0, 2, mode == 9 ? 12 : 18);
        l.run();
        EXPECT_FALSE(l.screen.calls.empty()) << mode;
        EXPECT_EQ(l.gs.newmap, 0) << mode;
    }
    launch nine(9, 0, 2, 12);
    nine.run();
    // Mission 9 places a tall wall tower at (15,22).
    EXPECT_EQ(nine.cs->tilepic(15, 22), pics::walltower);
    EXPECT_EQ(nine.cs->talltile(15, 22), 1);
}

TEST(NewGame, ClearsTheLastGameAndKeepsWhatTheSetUpDoesNotName)
{
    launch l(15, 1);
    citystate &cs = *l.cs;
    cs.kind(35, 35) = 12;
    cs.talltile(10, 10) = 1;
    cs.bldid(3, 3) = 9;
    cs.access(2, 30, 30) = 1;
    cs.roadreach(5, 0, 0) = 1;
    cs.statushistory(50, 18) = 4;
    cs.statushistory(51, 18) = 4; // beyond the cleared columns
    cs.walkeron(10) = 1;
    cs.unlocked(3) = 1;
    cs.population = 450;
    cs.viewmode = 3;
    cs.speed = 16;
    cs.maintenance = 88; // kept
    cs.reserved13 = 5;   // kept
    cs.demostep = 40;    // kept outside the demonstration
    // The fields set above are cleared or reset to their defaults, except those marked as kept.
    l.run();
    EXPECT_EQ(cs.kind(35, 35), 0);
    EXPECT_EQ(cs.talltile(10, 10), 0);
    EXPECT_EQ(cs.bldid(3, 3), 0);
    EXPECT_EQ(cs.access(2, 30, 30), 0);
    EXPECT_EQ(cs.roadreach(5, 0, 0), 0);
    EXPECT_EQ(cs.statushistory(50, 18), 0);
    // Column 51 keeps its value, so the history is cleared only up to column 50.
    EXPECT_EQ(cs.statushistory(51, 18), 4);
    EXPECT_EQ(cs.walkeron(10), 0);
    EXPECT_EQ(cs.unlocked(3), 0);
    EXPECT_EQ(cs.population, 0);
    EXPECT_EQ(cs.viewmode, 0);
    EXPECT_EQ(cs.speed, 25);
    EXPECT_EQ(cs.tool, tools::road);
    EXPECT_EQ(cs.taxrate, 15);
    EXPECT_EQ(cs.monthlength, 30);
    EXPECT_EQ(cs.faminestate, 1);
    EXPECT_EQ(cs.nextid, 1);
    EXPECT_EQ(cs.farmanimation, 1);
    EXPECT_EQ(cs.spriteson, 1);
    EXPECT_TRUE(cs.reserved12.hasvalue());
    EXPECT_EQ(cs.maintenance, 88);
    EXPECT_EQ(cs.reserved13, 5);
    EXPECT_EQ(cs.demostep, 40);
    EXPECT_EQ(l.gs.soundon, 1); // sound effects come back on with every new game
}

TEST(NewGame, NumbersAfterCaptions)
{
    EXPECT_EQ(decimaltext(600, nantext::spelled), "600");
    EXPECT_EQ(decimaltext(-12, nantext::spelled), "-12");
    EXPECT_EQ(decimaltext(2.5, nantext::spelled), "2.5");
    // Negative zero is written without a sign.
    EXPECT_EQ(decimaltext(-0.0, nantext::spelled), "0");
    EXPECT_EQ(datecaption(12, 1730), "Date: 12 / 1730");
}
