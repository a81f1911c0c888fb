// The game screen's start-up across the launch kinds, with the platform faked.
#include "tests/gamescreen.h"

#include <QCoreApplication>
#include <QPointer>
#include <gtest/gtest.h>
#include <memory>

using namespace qv;

using qvtest::gamescreen;
using qvtest::testsources;

// Opens a default screen and compares each listed timer's interval in milliseconds with the table,
// naming the timer in any failure so one run reports every mismatch.
TEST(GameScreenStartUp, EveryTimerHasItsInterval)
{
    gamescreen f(testsources(), 5);
    f.open();
    const screenui u = f.ui();
    using enum frmmaintimer;
    const std::pair<frmmaintimer, int> intervals[] = {
        {Timer1, 200},  {Timer2, 1000},  {Timer3, 500},   {Timer4, 250},   {Timer5, 25},    {Timer6, 150},
        {Timer7, 3000}, {Timer8, 7500},  {Timer9, 1000},  {Timer10, 500},  {Timer11, 1000}, {Timer12, 30},
        {Timer13, 1000}, {Timer14, 1000}, {Timer15, 1000}, {Timer100, 1000},
    };
    for (const auto &[t, ms] : intervals) EXPECT_EQ(u.timers[t].interval(), ms) << timername(t);
}

TEST(GameScreenStartUp, OpenPlayShowsTheNewBoardAndStartsTheMusic)
{
    gamescreen f(testsources(), 5);
    frmMain &s = f.open();
    const screenui u = f.ui();
    // The window is a fixed 800 by 600 and frameless, so every later position in these tests is in
    // window pixels from its top-left corner.
    EXPECT_EQ(s.geometry(), QRect(0, 0, 800, 600));
    EXPECT_TRUE(s.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(u.top.para1->text(), "Gold:600");
    EXPECT_EQ(u.top.tarih->text(), "Date: 1 / 1715");
    // The board picture is larger than the window and sits at the starting box (-592, -228), the
    // same box the edge-scrolling tests start from with zero scroll.
    EXPECT_EQ(u.picScroll->geometry(), QRect(-592, -228, 1984, 1056));
    EXPECT_EQ(f.cs->drawcount, 1922 + 1922); // the full paint, then every cell flagged for the flat pass
    EXPECT_EQ(f.cs->tilewidth, 64);
    EXPECT_EQ(f.cs->tileoffsety, 16);
    EXPECT_EQ(u.prefs.Combo1->currentText(), "Auto play");
    {
        using enum frmmaintimer;
        // After an open-play start only these five timers run; the loop below checks that every
        // other listed timer is stopped.
        for (frmmaintimer t : {Timer1, Timer2, Timer5, Timer7, Timer100}) EXPECT_TRUE(f.running(t)) << timername(t);
    }
    {
        using enum frmmaintimer;
        for (frmmaintimer t : {Timer3, Timer4, Timer6, Timer8, Timer9, Timer10, Timer11, Timer12, Timer13,
                               Timer14, Timer15})
            EXPECT_FALSE(f.running(t)) << timername(t);
    }
    // Build buttons 2 to 5 start hidden and 0, 1, 6, 7 and 8 start shown; index 5 is the one the
    // map tests light while it is still hidden.
    for (int i : {2, 3, 4, 5}) EXPECT_TRUE(u.build.command1[i]->isHidden()) << i;
    for (int i : {0, 1, 6, 7, 8}) EXPECT_FALSE(u.build.command1[i]->isHidden()) << i;
    EXPECT_FALSE(u.top.Frame14->isHidden());
    EXPECT_FALSE(u.side.Frame6->isHidden());
    EXPECT_TRUE(u.load.frameload->isHidden());
    EXPECT_TRUE(u.puzzle.Frame21->isHidden());
    EXPECT_EQ(u.demo.Frame20->pos(), QPoint(824, 128));
    EXPECT_TRUE(f.fake.music.commands.empty()); // the theme starts on the first tick
    // Calling the handler directly plays one tick without advancing any clock; the second of the
    // three recorded commands opens the theme file from the game folder.
    qvtest::ui(s).Timer100_Timer();
    ASSERT_EQ(f.fake.music.commands.size(), 3u);
    EXPECT_EQ(f.fake.music.commands[1],
              "Open \"" + f.fake.services().folder.file("theme1.Mid") + "\" type sequencer alias canyon");
    EXPECT_TRUE(f.fake.music.playing());
}

TEST(GameScreenStartUp, LoadGameAsTheFirstLaunchShowsOnlyTheLoadPanel)
{
    gamescreen f(testsources(), 5);
    f.gs.newmap = num(); // never given a value in this run
    f.gs.loadonstart = 1;
    f.open();
    const screenui u = f.ui();
    EXPECT_TRUE(u.top.Frame14->isHidden());
    EXPECT_TRUE(u.side.Frame6->isHidden());
    EXPECT_TRUE(u.build.tileinfo->isHidden());
    EXPECT_FALSE(u.load.frameload->isHidden());
    EXPECT_EQ(u.load.frameload->geometry(), QRect(279, 127, 241, 345));
    // A current index of -1 is the combo box with no item chosen, which differs from the "Auto
    // play" text an open-play start selects.
    EXPECT_EQ(u.prefs.Combo1->currentIndex(), -1);
    {
        using enum frmmaintimer;
        // On this launch even the timers an open-play start runs stay stopped, and no music
        // command is sent.
        for (frmmaintimer t : {Timer2, Timer5, Timer6, Timer7, Timer100}) EXPECT_FALSE(f.running(t)) << timername(t);
    }
    EXPECT_TRUE(f.fake.music.commands.empty());
    EXPECT_EQ(f.cs->drawcount, 1922); // the full paint behind the panel, then cleared
    const picture &board = u.picScroll->canvas();
    // Sampling every 89th column of every 97th row checks that the canvas was cleared to black
    // without reading every pixel; ASSERT stops at the first wrong pixel instead of reporting
    // hundreds.
    for (int y = 0; y < board.height(); y += 97)
        for (int x = 0; x < board.width(); x += 89) ASSERT_EQ(board.pixel(x, y), rgbblack);
    EXPECT_FALSE(f.gs.newmap.hasvalue());
}

// Two independent screens: the first is checked for the demonstration traits (side panel hidden,
// banner moved to the window's top edge, Timer13 running, tool 10, 1000 gold), the second for the
// puzzle ones.
TEST(GameScreenStartUp, DemonstrationAndPuzzleSetUps)
{
    gamescreen demo(testsources(), 5);
    demo.gs.gamemode = 16;
    demo.gs.mapsize = 28;
    demo.open();
    EXPECT_TRUE(demo.ui().side.Frame6->isHidden());
    EXPECT_EQ(demo.ui().demo.Frame20->pos(), QPoint(623, 0));
    EXPECT_TRUE(demo.running(frmmaintimer::Timer13));
    EXPECT_EQ(demo.cs->tool, 10);
    EXPECT_EQ(demo.cs->gold, 1000);

    gamescreen puzzle(testsources(), 5);
    puzzle.gs.gamemode = 22;
    puzzle.gs.mapsize = 8;
    puzzle.open();
    EXPECT_TRUE(puzzle.running(frmmaintimer::Timer14));
    EXPECT_EQ(puzzle.ui().puzzle.label18->text(), "Goal: 1600 golds in one year");
    // The puzzle start shows 300 gold where open play shows 600.
    EXPECT_EQ(puzzle.ui().top.para1->text(), "Gold:300");
}

TEST(GameScreenStartUp, CampaignMissionOnANewMapDrawsItsScenery)
{
    gamescreen f(testsources(), 5);
    f.gs.gamemode = 1;
    f.gs.mapsize = 18;
    f.gs.campaignstart = 1;
    f.gs.newmap = 0;
    // An 1800 by 500 solid picture as the hills mask makes the scenery pass visible to a single
    // pixel check below.
    f.pics->picMask[pics::hills] = picture(1800, 500, 0x0000AA);
    f.open();
    const screenui u = f.ui();
    EXPECT_EQ(f.cs->drawcount, 2 * 1922 + 1); // the hills count too
    // Pixel (80, 40) lies inside the hills picture, so it carries that picture's colour.
    EXPECT_EQ(u.picScroll->canvas().pixel(80, 40), 0x0000AAu);
    // The top bar still reads 600 while the state holds 400; the test pins both values as they
    // stand after open().
    EXPECT_EQ(u.top.para1->text(), "Gold:600");
    EXPECT_EQ(f.cs->gold, 400);
    // At least one present means the drawn canvas reached the screen, not just the backing
    // picture.
    EXPECT_GE(u.picScroll->presentcount(), 1);
}
