// The launches: the settings each one hands to the game screen, the loading
// notice, the 500 ms timers that open the game screen and close the menu, and
// the open-play options with their overall-difficulty figure.
#include "menu_fixture.h"
#include "model/decimal.h"

#include <QTest>
#include <gtest/gtest.h>

using namespace qv;
using qvtest::launchseen;
using qvtest::menufixture;

namespace {
// Holding this value before a launch shows which members that launch does not write.
constexpr double unset = -99; // the member keeps the value it had before the launch
}

// `timer` is the menu timer the launch must start. `seen` holds the values the game screen finds
// at start-up. The last two fields are the values newmap and campaignstart must hold after the
// launch has run.
struct launchcase {
    const char *name;
    void (*go)(firstmenu &);
    firstmenutimer timer;
    launchseen seen; // as the game screen's start-up finds them
    double newmapafter, campaignstartafter;
};

class MenuLaunch : public ::testing::TestWithParam<launchcase> {};

TEST_P(MenuLaunch, WritesTheSettingsAndOpensTheGameScreenHalfASecondLater)
{
    const launchcase &c = GetParam();
    // Progress 11 opens every campaign entry, so any mission can be launched.
    menufixture f("11,0,0,0,0,0,0,0,0,0,0,0\r\n");
    firstmenu &m = f.open();
    // Values a launch may leave standing.
    f.gs.year = unset;
    f.gs.campaignstart = unset;
    f.gs.newmap = unset;
    f.gs.missiondone = unset;
    f.fake.sound.calls.clear();
    QPointer<firstmenu> alive(&m);
    c.go(m);
    EXPECT_EQ(f.sounds().back(), "sound1.wav");
    // While the loading notice is up, no panel is visible.
    EXPECT_TRUE(f.panelsshown().empty());
    EXPECT_FALSE(qvtest::ui(m).loading.lblloading->isHidden());
    EXPECT_EQ(qvtest::ui(m).loading.lblloading->pos(), QPoint(259, 263));
    EXPECT_EQ(qvtest::ui(m).loading.Label5->text(), "Please wait while loading...");
    // Campaign launches use Timer3; puzzles, open play and the demonstration use Timer2; loading a
    // game uses Timer4.
    EXPECT_TRUE(qvtest::ui(m).timers[c.timer].enabled());
    // The game screen opens only after the full 500 ms: nothing at 499 ms, exactly one launch at
    // 500 ms.
    f.fake.clock.advance(499);
    EXPECT_TRUE(f.launches.empty());
    f.fake.clock.advance(1);
    ASSERT_EQ(f.launches.size(), 1u);
    const launchseen &s = f.launches[0];
    EXPECT_EQ(s.gamemode, c.seen.gamemode);
    EXPECT_EQ(s.mapsize, c.seen.mapsize);
    EXPECT_EQ(s.fertility, c.seen.fertility);
    EXPECT_EQ(s.year, c.seen.year);
    EXPECT_EQ(s.campaignstart, c.seen.campaignstart);
    EXPECT_EQ(s.newmap, c.seen.newmap);
    EXPECT_EQ(s.missiondone, c.seen.missiondone);
    EXPECT_EQ(s.loadonstart, c.seen.loadonstart);
    EXPECT_EQ(f.gs.newmap, c.newmapafter);
    EXPECT_EQ(f.gs.campaignstart, c.campaignstartafter);
    // Once the game screen is open, the menu is closed and hidden and every timer is stopped, so
    // no later tick can launch again.
    EXPECT_TRUE(m.closed());
    EXPECT_TRUE(m.isHidden());
    {
        using enum firstmenutimer;
        for (firstmenutimer t : {Timer1, Timer2, Timer3, Timer4, Timer5}) EXPECT_FALSE(qvtest::ui(m).timers[t].enabled());
    }
    f.fake.clock.advance(5000);
    EXPECT_EQ(f.launches.size(), 1u); // once only
    // A launch never ends the program.
    EXPECT_EQ(f.ended, 0);
}

// Campaign entry k launches mode k+1 through the briefing's Command14, while puzzle entry k
// launches mode 20+k straight from its click. The three kinds write different members: campaign
// launches leave missiondone as it stood, and loading leaves everything except loadonstart.
INSTANTIATE_TEST_SUITE_P(
    Kinds, MenuLaunch,
    ::testing::Values(
        launchcase{"mission7",
                   [](firstmenu &m) {
                       qvtest::ui(m).mainnew_Click();
                       qvtest::ui(m).stcampaign_Click();
                       qvtest::ui(m).Label6_Click(6);
                       qvtest::ui(m).Command14_Click();
                   },
                   firstmenutimer::Timer3, {7, 18, 0.8, 1725, 1, 0, unset, 0}, 0, 1},
        launchcase{"mission1",
                   [](firstmenu &m) {
                       qvtest::ui(m).mainnew_Click();
                       qvtest::ui(m).stcampaign_Click();
                       qvtest::ui(m).Label6_Click(0);
                       qvtest::ui(m).Command14_Click();
                   },
                   firstmenutimer::Timer3, {1, 18, 1.2, 1715, 1, 0, unset, 0}, 0, 1},
        launchcase{"mission5",
                   [](firstmenu &m) {
                       qvtest::ui(m).mainnew_Click();
                       qvtest::ui(m).stcampaign_Click();
                       qvtest::ui(m).Label6_Click(4);
                       qvtest::ui(m).Command14_Click();
                   },
                   firstmenutimer::Timer3, {5, 22, 1, 1721, 1, 0, unset, 0}, 0, 1},
        launchcase{"mission10",
                   [](firstmenu &m) {
                       qvtest::ui(m).mainnew_Click();
                       qvtest::ui(m).stcampaign_Click();
                       qvtest::ui(m).Label6_Click(9);
                       qvtest::ui(m).Command14_Click();
                   },
                   firstmenutimer::Timer3, {10, 12, 0.8, 1730, 1, 0, unset, 0}, 0, 1},
        launchcase{"puzzle1",
                   [](firstmenu &m) {
                       qvtest::ui(m).mainnew_Click();
                       qvtest::ui(m).stpuzzle_Click();
                       qvtest::ui(m).Label20_Click(0);
                   },
                   firstmenutimer::Timer2, {20, 4, 1, 1715, 0, 1, 0, 0}, 1, 0},
        launchcase{"puzzle10",
                   [](firstmenu &m) {
                       qvtest::ui(m).mainnew_Click();
                       qvtest::ui(m).stpuzzle_Click();
                       qvtest::ui(m).Label20_Click(9);
                   },
                   firstmenutimer::Timer2, {29, 8, 1, 1715, 0, 1, 0, 0}, 1, 0},
        launchcase{"openplaydefaults",
                   [](firstmenu &m) {
                       qvtest::ui(m).mainnew_Click();
                       qvtest::ui(m).stopen_Click();
                       qvtest::ui(m).opengo_Click();
                   },
                   firstmenutimer::Timer2, {15, 24, 1, 1715, 0, 1, 0, 0}, 1, 0},
        launchcase{"openplaychosen",
                   [](firstmenu &m) {
                       qvtest::ui(m).mainnew_Click();
                       qvtest::ui(m).stopen_Click();
                       // Check[2] sets map size 28 and Check[6] sets fertility 0.8, matching the
                       // chosen case's values.
                       qvtest::ui(m).openp.Check[2]->click();
                       qvtest::ui(m).openp.Check[6]->click();
                       qvtest::ui(m).opengo_Click();
                   },
                   firstmenutimer::Timer2, {15, 28, 0.8, 1715, 0, 1, 0, 0}, 1, 0},
        launchcase{"demonstration", [](firstmenu &m) { qvtest::ui(m).mainhelp_Click(); }, firstmenutimer::Timer2,
                   {16, 28, 1.2, 1715, 0, 1, 0, 0}, 1, 0},
        launchcase{"loadgame", [](firstmenu &m) { qvtest::ui(m).mainload_Click(); }, firstmenutimer::Timer4,
                   {15, 24, 1, unset, unset, unset, unset, 1}, unset, unset}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(MenuLaunch, LoadGameAfterAFinishedGameHandsOnTheFlagsAsTheyStand)
{
    menufixture f;
    // A first menu launches the demonstration and is closed by it; the second `open` then builds a
    // new menu on the same settings.
    qvtest::ui(f.open()).mainhelp_Click();
    f.fake.clock.advance(500); // a finished demonstration: newmap is 1
    // Clearing puzzleover means this flag cannot send the second opening to the puzzle list.
    f.gs.puzzleover = 0;
    firstmenu &m = f.open();
    qvtest::ui(m).mainload_Click();
    EXPECT_EQ(f.gs.loadonstart, 0); // set only by the timer
    f.fake.clock.advance(500);
    ASSERT_EQ(f.launches.size(), 2u);
    EXPECT_EQ(f.launches[1].gamemode, 15);
    EXPECT_EQ(f.launches[1].loadonstart, 1);
    // Loading does not write newmap, so the 1 left by the demonstration reaches the game screen as
    // it stood.
    EXPECT_EQ(f.launches[1].newmap, 1);
    EXPECT_EQ(f.gs.loadonstart, 1);
}

TEST(MenuLaunch, APuzzleTakesTheFertilityOfAnOpenPlayBoxClickedBefore)
{
    menufixture f;
    firstmenu &m = f.open();
    qvtest::ui(m).mainnew_Click();
    qvtest::ui(m).stopen_Click();
    // The fertility box writes the setting straight away, and a puzzle launched later keeps it
    // even after the open-play panel has been left.
    qvtest::ui(m).openp.Check[4]->click(); // "Good"
    qvtest::ui(m).openback_Click();
    qvtest::ui(m).stpuzzle_Click();
    qvtest::ui(m).Label20_Click(2);
    f.fake.clock.advance(500);
    ASSERT_EQ(f.launches.size(), 1u);
    EXPECT_EQ(f.launches[0].fertility, 1.2);
    // Puzzle entry 2 uses map size 8.
    EXPECT_EQ(f.launches[0].mapsize, 8);
}

TEST(MenuLaunch, TheMarksOfThePuzzleListFollowTheSolvedFlags)
{
    // Config field k+2 is puzzle flag k, so the 1 in field 5 marks puzzle 3, which is list index
    // 2.
    menufixture f("1,0,0,0,1,0,0,0,0,0,0,0\r\n");
    firstmenu &m = f.open();
    qvtest::ui(m).mainnew_Click();
    qvtest::ui(m).stpuzzle_Click();
    for (int k = 0; k < 10; ++k) {
        EXPECT_EQ(qvtest::ui(m).puzzp.marks[k]->size(), k == 2 ? QSize(12, 10) : QSize(7, 7)) << k;
        // Marks sit in two columns of five, 32 pixels apart: index 7 lands at (256, 128).
        EXPECT_EQ(qvtest::ui(m).puzzp.marks[k]->pos(), QPoint(k < 5 ? 80 : 256, 64 + 32 * (k % 5))) << k;
    }
    // A flag of another value leaves its mark as it was.
    f.gs.puzzlesolved(3) = 7;
    f.gs.puzzlesolved(1) = 1;
    // Leaving and reopening the puzzle list is what rebuilds the marks from the flags.
    qvtest::ui(m).Command23_Click();
    qvtest::ui(m).stpuzzle_Click();
    EXPECT_EQ(qvtest::ui(m).puzzp.marks[0]->size(), QSize(12, 10));
    EXPECT_EQ(qvtest::ui(m).puzzp.marks[2]->size(), QSize(12, 10));
}

// --- open-play options --------------------------------------------------------------

struct optioncase {
    std::vector<int> clicks;
    const char *figure;
    double mapsize, fertility, startmoney;
};

class MenuOpenPlayOptions : public ::testing::TestWithParam<optioncase> {};

TEST_P(MenuOpenPlayOptions, TheFigureMultipliesTheThreeFactors)
{
    const optioncase &c = GetParam();
    menufixture f;
    firstmenu &m = f.open();
    qvtest::ui(m).mainnew_Click();
    qvtest::ui(m).stopen_Click();
    f.fake.sound.calls.clear();
    for (int n : c.clicks) qvtest::ui(m).openp.Check[n]->click();
    // The figure is the product of one factor per group, printed as a percentage. Middle boxes
    // give 1, box 3 gives 1.75 and box 9 gives 0.85, so {3, 5, 9} yields 1.75 × 1 × 0.85 = 148.75.
    EXPECT_EQ(qvtest::ui(m).openp.openplaydiff->text(), QString("Overall difficulty:") + c.figure + "%");
    EXPECT_EQ(f.gs.mapsize, c.mapsize);
    EXPECT_EQ(f.gs.fertility, c.fertility);
    EXPECT_EQ(f.gs.startmoney, c.startmoney);
    EXPECT_TRUE(f.sounds().empty()); // the boxes make no sound
}

INSTANTIATE_TEST_SUITE_P(Boxes, MenuOpenPlayOptions,
                         ::testing::Values(optioncase{{}, "100", 24, 1, 2},
                                           optioncase{{3, 6, 7}, "283.5", 16, 0.8, 1},
                                           optioncase{{2, 4, 9}, "44.2", 28, 1.2, 3},
                                           optioncase{{2, 6, 9}, "74.5875", 28, 0.8, 3},
                                           optioncase{{3, 5, 9}, "148.75", 16, 1, 3},
                                           optioncase{{3, 6, 7, 1, 5, 8}, "100", 22, 1, 2}));

TEST(MenuOpenPlayOptions, EachGroupKeepsOneBoxAndAClickOnTheCheckedOneClearsIt)
{
    menufixture f;
    firstmenu &m = f.open();
    auto checked = [&m](std::initializer_list<int> boxes) {
        std::vector<int> out;
        for (int n : boxes)
            if (qvtest::ui(m).openp.Check[n]->isChecked()) out.push_back(n);
        return out;
    };
    // A fresh panel starts with the middle box of each group checked.
    EXPECT_EQ(checked({1, 2, 3}), std::vector<int>{1});
    EXPECT_EQ(checked({4, 5, 6}), std::vector<int>{5});
    EXPECT_EQ(checked({7, 8, 9}), std::vector<int>{8});
    qvtest::ui(m).openp.Check[3]->click();
    EXPECT_EQ(checked({1, 2, 3}), std::vector<int>{3});
    qvtest::ui(m).openp.Check[2]->click();
    EXPECT_EQ(checked({1, 2, 3}), std::vector<int>{2});
    EXPECT_EQ(checked({4, 5, 6}), std::vector<int>{5}); // other groups untouched
    // The checked box clicked again: none checked, setting and figure kept.
    qvtest::ui(m).openp.Check[2]->click();
    EXPECT_TRUE(checked({1, 2, 3}).empty());
    EXPECT_EQ(f.gs.mapsize, 28);
    EXPECT_EQ(qvtest::ui(m).openp.openplaydiff->text(), "Overall difficulty:65%");
    EXPECT_EQ(f.gs.overalldifficulty, 65);
}

TEST(MenuOpenPlayOptions, ANewMenuStartsFromTheMiddleBoxes)
{
    menufixture f;
    // Changes made in one menu do not carry into the next menu opened from the same settings.
    qvtest::ui(f.open()).openp.Check[3]->click();
    firstmenu &m = f.open();
    EXPECT_TRUE(qvtest::ui(m).openp.Check[1]->isChecked());
    EXPECT_FALSE(qvtest::ui(m).openp.Check[3]->isChecked());
    EXPECT_EQ(qvtest::ui(m).openp.openplaydiff->text(), "Overall difficulty:100%");
    EXPECT_EQ(qvtest::ui(m).mapfactor, 1);
}

TEST(MenuFigure, PlainDecimalWithFifteenSignificantDigits)
{
    const std::pair<double, const char *> cases[] = {
        {100, "100"},          {283.5, "283.5"},  {44.199999999999996, "44.2"}, {74.5875, "74.5875"},
        {200.8125, "200.8125"}, {0, "0"},          {1e20, "100000000000000000000"}, {0.1 + 0.2, "0.3"},
        {65.00000000000001, "65"}};
    // Fifteen significant digits remove binary noise such as 0.1 + 0.2, and large values print
    // with no exponent.
    for (const auto &[v, s] : cases) EXPECT_EQ(decimaltext(v, numberstyle::plain), s) << v;
}

// Clicks on the controls themselves, not calls of the handlers: each control
// leads where its caption says.
TEST(MenuControls, EachClickReachesItsOwnHandler)
{
    menufixture f("11,0,0,0,0,0,0,0,0,0,0,0\r\n");
    firstmenu &m = f.open();
    // The menu has to be shown for QTest clicks to reach the widgets through normal event
    // delivery.
    m.show();
    const auto click = [](QWidget *w) { QTest::mouseClick(w, Qt::LeftButton); };
    const auto shows = [&f](const char *panel) { return f.panelsshown() == std::vector<std::string>{panel}; };

    click(qvtest::ui(m).mainp.maincredits);
    EXPECT_TRUE(shows("Frame10"));
    click(qvtest::ui(m).creditsp.Command18);
    EXPECT_TRUE(shows("main"));
    click(qvtest::ui(m).mainp.mainnew);
    EXPECT_TRUE(shows("startnew"));
    click(qvtest::ui(m).newp.stcampaign);
    EXPECT_TRUE(shows("campaign"));
    click(qvtest::ui(m).campp.Label6[3]);
    EXPECT_TRUE(shows("Framecpgn"));
    EXPECT_EQ(qvtest::caption(qvtest::ui(m).briefp.Frame1), "MISSION 4");
    click(qvtest::ui(m).briefp.Command11);
    EXPECT_TRUE(shows("campaign"));
    click(qvtest::ui(m).campp.campaignback);
    EXPECT_TRUE(shows("startnew"));
    click(qvtest::ui(m).newp.stpuzzle);
    EXPECT_TRUE(shows("Frame15"));
    click(qvtest::ui(m).puzzp.Command23);
    EXPECT_TRUE(shows("startnew"));
    click(qvtest::ui(m).newp.stopen);
    EXPECT_TRUE(shows("openplay"));
    // This click lands at (6, 8), on the box itself and not on its caption, so the box's own
    // handler is tested.
    QTest::mouseClick(qvtest::ui(m).openp.Check[3], Qt::LeftButton, {}, QPoint(6, 8)); // on the box itself
    EXPECT_EQ(qvtest::ui(m).openp.openplaydiff->text(), "Overall difficulty:175%");
    click(qvtest::ui(m).openp.openback);
    EXPECT_TRUE(shows("startnew"));
    click(qvtest::ui(m).newp.stback);
    EXPECT_TRUE(shows("main"));
    // Box 3 set map size 16, and going back through the panels leaves it unchanged.
    EXPECT_EQ(f.gs.mapsize, 16);

    click(qvtest::ui(m).mainp.mainload);
    EXPECT_TRUE(qvtest::ui(m).timers[firstmenutimer::Timer4].enabled());
    f.fake.clock.advance(500);
    ASSERT_EQ(f.launches.size(), 1u);
    EXPECT_EQ(f.launches[0].loadonstart, 1);
}

TEST(MenuControls, DemoGameAndPlayLaunchTheirGames)
{
    const struct {
        void (*go)(firstmenu &);
        double gamemode;
    } cases[] = {
        {[](firstmenu &m) { QTest::mouseClick(qvtest::ui(m).mainp.mainhelp, Qt::LeftButton); }, 16},
        {[](firstmenu &m) {
             QTest::mouseClick(qvtest::ui(m).mainp.mainnew, Qt::LeftButton);
             QTest::mouseClick(qvtest::ui(m).newp.stopen, Qt::LeftButton);
             QTest::mouseClick(qvtest::ui(m).openp.opengo, Qt::LeftButton);
         },
         15},
        {[](firstmenu &m) {
             QTest::mouseClick(qvtest::ui(m).mainp.mainnew, Qt::LeftButton);
             QTest::mouseClick(qvtest::ui(m).newp.stpuzzle, Qt::LeftButton);
             QTest::mouseClick(qvtest::ui(m).puzzp.Label20[6], Qt::LeftButton);
         },
         26},
        {[](firstmenu &m) {
             QTest::mouseClick(qvtest::ui(m).mainp.mainnew, Qt::LeftButton);
             QTest::mouseClick(qvtest::ui(m).newp.stcampaign, Qt::LeftButton);
             QTest::mouseClick(qvtest::ui(m).campp.Label6[1], Qt::LeftButton);
             QTest::mouseClick(qvtest::ui(m).briefp.Command14, Qt::LeftButton);
         },
         2},
    };
    for (const auto &c : cases) {
        // Each case builds its own fixture, so every launch starts from a fresh menu and launch
        // list.
        menufixture f("11,0,0,0,0,0,0,0,0,0,0,0\r\n");
        firstmenu &m = f.open();
        m.show();
        c.go(m);
        f.fake.clock.advance(500);
        ASSERT_EQ(f.launches.size(), 1u) << c.gamemode;
        EXPECT_EQ(f.launches[0].gamemode, c.gamemode);
    }
}
