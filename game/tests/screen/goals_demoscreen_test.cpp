// The demonstration on the game screen, driven through Timer13's handler:
// the town it builds with the real placement rules, the farewell and the
// return to the menu.
#include "tests/gamescreen.h"

#include "rules/demonstration.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace qv;

namespace {

struct demofixture : qvtest::gamescreen {
    // Member initialisation opens the screen, so each test starts with the demonstration loaded on
    // a 28 map with fertility 1.2 in 1715.
    frmMain &s = launch();

    frmMain &launch()
    {
        gs.mapsize = 28;
        gs.fertility = 1.2;
        return open(modes::demonstration, 1715);
    }
    void ticks(int n)
    {
        // Runs Timer13's handler once per tick; the tests show demostep moving on by one for each
        // tick.
        for (int i = 0; i < n; ++i) qvtest::ui(s).Timer13_Timer();
    }
    // Counts the cells of one kind over the 0..30 grid; kinds are held as doubles and compared
    // exactly.
    int cells(double kind) const
    {
        int n = 0;
        for (int x = 0; x <= 30; ++x)
            for (int y = 0; y <= 30; ++y) n += cs->kind(x, y) == kind;
        return n;
    }
};

} // namespace

TEST(DemoScreen, TheSetUpLeavesTheScriptReadyAtStepZero)
{
    demofixture f;
    EXPECT_TRUE(f.running(frmmaintimer::Timer13));
    EXPECT_EQ(f.cs->demostep, 0);
    EXPECT_EQ(f.cs->gold, 1000);
}

TEST(DemoScreen, EveryScriptedPlacementBuildsInSilence)
{
    demofixture f;
    f.fake.sound.calls.clear();
    f.ticks(1);
    EXPECT_EQ(f.cs->kind(18, 10), kinds::road);
    f.ticks(39);
    EXPECT_EQ(f.cs->kind(16, 13), kinds::market);
    f.ticks(65);
    EXPECT_EQ(f.cs->demostep, 105);
    EXPECT_EQ(f.cs->kind(20, 4), kinds::farm);
    // After 1 + 39 + 65 ticks, demostep is 105 and the counts cover the town laid so far.
    EXPECT_EQ(f.cells(kinds::road), 60);
    EXPECT_EQ(f.cells(kinds::residence), 26);
    EXPECT_EQ(f.cells(kinds::farm), 6);
    EXPECT_EQ(f.cells(kinds::market), 1);
    EXPECT_EQ(f.cells(kinds::school), 2);
    EXPECT_EQ(f.cells(kinds::church), 1);
    EXPECT_EQ(f.cells(kinds::doctor), 2);
    EXPECT_LT(f.cs->gold, 1000);
    // No sound call is made, and soundon stays 0.
    EXPECT_TRUE(f.fake.sound.calls.empty());
    EXPECT_EQ(f.gs.soundon, 0);
}

TEST(DemoScreen, AMessageBoxGoesAndTheSpeedComesBackAtTheNextTick)
{
    demofixture f;
    qvtest::ui(f.s).showmessage("Theft!");
    f.cs->speed = speeds::fast;
    f.ticks(1);
    EXPECT_TRUE(f.ui().messages.bilgi->isHidden());
    EXPECT_EQ(f.cs->speed, speeds::normal);
}

TEST(DemoScreen, StepOneHundredFifteenSaysGoodbyeAndStep135ReturnsToTheMenu)
{
    demofixture f;
    f.ticks(115);
    EXPECT_EQ(f.ui().news.haber->text(), "End of demonstration");
    EXPECT_TRUE(f.running(frmmaintimer::Timer4));
    // Ticks 116 to 134 leave the screen up; tick 135 opens the menu and closes the music.
    f.ticks(19);
    EXPECT_EQ(f.menuopened, 0);
    f.fake.music.commands.clear();
    f.ticks(1);
    EXPECT_EQ(f.menuopened, 1);
    EXPECT_EQ(f.fake.music.commands, std::vector<std::string>{"close canyon"});
    EXPECT_TRUE(f.s.closed());
    EXPECT_FALSE(f.running(frmmaintimer::Timer13));
    // Leaving the demonstration does not mark a mission as done.
    EXPECT_NE(f.gs.missiondone, 1);
}

TEST(DemoScreen, TheBannerEndsTheScriptWhereItStands)
{
    demofixture f;
    f.ticks(60);
    // Clicking the banner stops Timer13 and opens the menu at once, leaving demostep at 60.
    f.ui().demo.Label16->onclick();
    EXPECT_FALSE(f.running(frmmaintimer::Timer13));
    EXPECT_EQ(f.menuopened, 1);
    EXPECT_EQ(f.cs->demostep, 60);
    EXPECT_EQ(f.cs->kind(10, 19), kinds::road); // the placement at demostep 59 was made
}
