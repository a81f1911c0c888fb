// The news line's timing, the message box, the game menu, the demonstration
// banner and the return to the menu.
#include "tests/gamescreen.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <gtest/gtest.h>

using namespace qv;
using qvtest::gamescreen;
using qvtest::testsources;

// shownews only writes the text and starts Timer4, so the line is still hidden. The loop drives
// fifteen ticks by hand and counts those after which the line is visible. Fourteen means it shows
// after ticks 1 to 14 and is gone after tick 15. That last tick also stops Timer4 and sets
// newsticks back to 0.
TEST(NewsLine, AMessageShowsFromTheFirstTickAndGoesAtTheFifteenth)
{
    gamescreen f(testsources(), 5);
    frmMain &s = f.open();
    const screenui u = f.ui();
    qvtest::ui(s).shownews("Area is not empty");
    EXPECT_TRUE(u.news.haber->isHidden());
    EXPECT_TRUE(f.running(frmmaintimer::Timer4));
    EXPECT_EQ(u.news.haber->text(), "Area is not empty");
    int shown = 0;
    for (int tick = 1; tick <= 15; ++tick) {
        qvtest::ui(s).Timer4_Timer();
        if (!u.news.haber->isHidden()) ++shown;
    }
    EXPECT_EQ(shown, 14); // 3.5 s on screen
    EXPECT_TRUE(u.news.haber->isHidden());
    EXPECT_FALSE(f.running(frmmaintimer::Timer4));
    EXPECT_EQ(f.cs->newsticks, 0);
    // Checked after the cycle, so hiding the line must leave its place and size as they were.
    EXPECT_EQ(u.news.haber->geometry(), QRect(168, 48, 329, 33));
}

TEST(NewsLine, ALoadedCountShortensTheNextMessageAndANewTextKeepsTheCount)
{
    gamescreen f(testsources(), 5);
    frmMain &s = f.open();
    // A count of 9 already set when the message is written leaves only ticks 10 to 15, so Timer4
    // runs six more times and then stops itself.
    f.cs->newsticks = 9;
    qvtest::ui(s).shownews("Game loaded");
    int ticks = 0;
    while (f.running(frmmaintimer::Timer4)) {
        qvtest::ui(s).Timer4_Timer();
        ++ticks;
    }
    EXPECT_EQ(ticks, 6); // visible after 5 of them

    qvtest::ui(s).shownews("first");
    for (int i = 0; i < 4; ++i) qvtest::ui(s).Timer4_Timer(); // one second later
    // After four ticks of the first text the count stands at 4. The second shownews keeps that
    // count, so the line runs 15 - 4 = 11 more ticks rather than a fresh fifteen.
    qvtest::ui(s).shownews("second");
    EXPECT_EQ(f.ui().news.haber->text(), "second");
    ticks = 0;
    while (f.running(frmmaintimer::Timer4)) {
        qvtest::ui(s).Timer4_Timer();
        ++ticks;
    }
    EXPECT_EQ(ticks, 11); // 2.75 s after the second was written
}

// Counts of 14, 15 and 999999 all end the cycle on the next tick. From 14 that tick reaches 15,
// and the larger counts are already at or past it, so the end test has to catch any count at or
// beyond the last tick, not only one landing on it.
TEST(NewsLine, ACountPastTheEndHidesTheLineAtTheNextTick)
{
    for (double count : {14.0, 15.0, 999999.0}) {
        gamescreen f(testsources(), 5);
        frmMain &s = f.open();
        f.cs->newsticks = count;
        qvtest::ui(s).shownews("Game loaded");
        qvtest::ui(s).Timer4_Timer();
        EXPECT_TRUE(f.ui().news.haber->isHidden()) << count;
        EXPECT_FALSE(f.running(frmmaintimer::Timer4)) << count;
        EXPECT_EQ(f.cs->newsticks, 0) << count;
    }
}

// The box is first moved to (10, 10), so the geometry check shows that showmessage puts it back at
// (200, 200). Neither opening it nor OK plays a sound.
TEST(MessageBox, OpensAtItsPlaceWithTheTextAndOkHidesIt)
{
    gamescreen f(testsources(), 5);
    frmMain &s = f.open();
    const screenui u = f.ui();
    u.messages.bilgi->move(10, 10);
    qvtest::ui(s).showmessage("Congratulations! You can now build a church.");
    EXPECT_FALSE(u.messages.bilgi->isHidden());
    EXPECT_EQ(u.messages.bilgi->geometry(), QRect(200, 200, 297, 153));
    EXPECT_EQ(u.messages.bilgilabel->text(), "Congratulations! You can now build a church.");
    u.messages.Command21->click();
    EXPECT_TRUE(u.messages.bilgi->isHidden());
    EXPECT_TRUE(f.fake.sound.calls.empty());
}

// Command17 hides the menu without a sound. With gs.soundon at 0, opening is silent too. At 1,
// opening plays sound1.wav asynchronously, and the ldgame click, which also hides the menu, adds a
// second played sound.
TEST(GameMenu, OpensWithTheClickSoundOnlyWhileSoundIsOnAndXHidesItSilently)
{
    gamescreen f(testsources(), 5);
    frmMain &s = f.open();
    const screenui u = f.ui();
    f.gs.soundon = 0;
    qvtest::ui(s).gmmenu_Click();
    EXPECT_TRUE(f.fake.sound.calls.empty());
    EXPECT_EQ(u.menu.gamemenu->geometry(), QRect(250, 210, 217, 185));
    EXPECT_FALSE(u.menu.gamemenu->isHidden());
    u.menu.Command17->click();
    EXPECT_TRUE(u.menu.gamemenu->isHidden());
    f.gs.soundon = 1;
    qvtest::ui(s).gmmenu_Click();
    ASSERT_EQ(f.fake.sound.played(), std::vector<std::string>{"sound1.wav"});
    EXPECT_EQ(f.fake.sound.calls[0].flags, snd_async);
    u.menu.ldgame->click();
    EXPECT_TRUE(u.menu.gamemenu->isHidden());
    EXPECT_EQ(f.fake.sound.played().size(), 2u);
}

// Command19 opens the menu once, closes the alias canyon, plays one click, and closes and hides
// the screen with the listed timers stopped. The screen object itself remains until the posted
// deferred deletions are delivered; only then does f.screen become null.
TEST(ReturnToMenu, QuitGameClosesTheMusicOpensTheMenuAndClosesTheScreen)
{
    gamescreen f(testsources(), 5);
    frmMain &s = f.open();
    f.ui().menu.Command19->click();
    EXPECT_EQ(f.menuopened, 1);
    EXPECT_EQ(f.fake.music.commands.back(), "close canyon");
    EXPECT_EQ(f.fake.sound.played(), std::vector<std::string>{"sound1.wav"});
    EXPECT_TRUE(s.closed());
    EXPECT_TRUE(s.isHidden());
    {
        using enum frmmaintimer;
        for (frmmaintimer t : {Timer1, Timer2, Timer5, Timer7, Timer100}) EXPECT_FALSE(f.running(t)) << timername(t);
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(f.screen.isNull());
}

// Game mode 16 on a 28 map runs the demonstration, shown by Timer13 running after open. A click on
// either banner label stops Timer13 and opens the menu, with no sound.
TEST(ReturnToMenu, EitherBannerLineEndsTheDemonstrationFirst)
{
    for (int line : {16, 17}) {
        gamescreen f(testsources(), 5);
        f.gs.gamemode = 16;
        f.gs.mapsize = 28;
        frmMain &s = f.open();
        ASSERT_TRUE(f.running(frmmaintimer::Timer13));
        if (line == 16) qvtest::ui(s).Label16_Click();
        else qvtest::ui(s).Label17_Click();
        EXPECT_FALSE(f.running(frmmaintimer::Timer13));
        EXPECT_EQ(f.menuopened, 1);
        EXPECT_TRUE(f.fake.sound.calls.empty());
    }
}

// A single Timer10 tick stops its own timer, closes the music, paints the board black (sampled at
// (960, 300)) and opens the menu.
TEST(ReturnToMenu, CancelledLoadReturnsOnTheTickWithABlackBoard)
{
    gamescreen f(testsources(), 5);
    frmMain &s = f.open();
    const screenui u = f.ui();
    u.timers[frmmaintimer::Timer10].start();
    qvtest::ui(s).Timer10_Timer();
    EXPECT_FALSE(f.running(frmmaintimer::Timer10));
    EXPECT_EQ(f.fake.music.commands.back(), "close canyon");
    EXPECT_EQ(u.picScroll->canvas().pixel(960, 300), rgbblack);
    EXPECT_EQ(f.menuopened, 1);
}

TEST(ReturnToMenu, AReturnServedInsideAThemeStartLeavesTheScreenAliveUntilTheTickEnds)
{
    gamescreen f(testsources(), 5);
    frmMain &s = f.open();
    // The click comes in while the theme is being opened.
    QMetaObject::invokeMethod(
        qApp, [&] { if (f.screen) qvtest::ui(*f.screen).Command19_Click(); }, Qt::QueuedConnection);
    qvtest::ui(s).Timer100_Timer();
    ASSERT_FALSE(f.screen.isNull()); // still there for the rest of the tick
    EXPECT_EQ(f.menuopened, 1);
    // The return's close lands between the open and the play, so the tick's play arrives after the
    // alias is closed. The fake refuses that play, and mciresult is left at notopen.
    const std::vector<std::string> expected = {
        "close canyon", "Open \"" + f.fake.services().folder.file("theme1.Mid") + "\" type sequencer alias canyon",
        "close canyon", "play canyon"};
    EXPECT_EQ(f.fake.music.commands, expected);
    EXPECT_FALSE(f.fake.music.playing()); // the stale play was refused
    EXPECT_EQ(f.cs->mciresult, mci::notopen);
    // Every timer stopped with the close, so nothing of the screen runs again.
    {
        using enum frmmaintimer;
        for (frmmaintimer t : {Timer1, Timer2, Timer4, Timer5, Timer6, Timer7, Timer13, Timer14, Timer100})
            EXPECT_FALSE(f.running(t)) << timername(t);
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(f.screen.isNull());
}
