// The map view on the real game screen, with the platform faked.
#include "platform/fakes.h"
#include "tests/screenprobe.h"

#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

using namespace qv;

namespace {

// Builds a real frmMain over a faked platform with an open-play setup and runs Form_Load, so each
// test starts from a loaded screen.
struct gamescreen {
    fakeplatform fake{QV_TEST_SOURCE_DIR};
    std::unique_ptr<citystate> cs = std::make_unique<citystate>();
    gamesetup gs;
    seededrandom rnd{5};
    std::unique_ptr<picturestore> pics = std::make_unique<picturestore>();
    // A QPointer turns null if the screen is destroyed elsewhere, so the destructor's delete then
    // does nothing instead of deleting twice.
    QPointer<frmMain> screen;

    gamescreen()
    {
        gs.mapsize = 24, gs.startmoney = 2, gs.fertility = 1, gs.loadonstart = 0, gs.soundon = 0;
        gs.gamemode = modes::openplay, gs.year = 1715, gs.campaignstart = 0, gs.newmap = 1;
        // The screen gets references to cs, gs, rnd and pics, which are declared above screen and
        // so are built before it; the empty function is passed as the constructor's second
        // argument.
        screen = new frmMain(gamecontext{*cs, gs, fake.services(), rnd, *pics}, [] {});
        screen->Form_Load();
    }
    // Deleting in the destructor body removes the screen before the members it references are
    // destroyed.
    ~gamescreen() { delete screen.data(); }
};

} // namespace

TEST(MapOnGameScreen, TheViewButtonsSitInTheSidePanelsBox)
{
    gamescreen g;
    frmMain &s = *g.screen;
    ui::clicklabel *m = qvtest::ui(s).map.viewbox->seer[1];
    EXPECT_EQ(m->parentWidget(), qvtest::ui(s).side.Frame17);
    // The button's top-left in window coordinates is Frame17's origin (640, 80) plus its (24, 56)
    // offset inside the box.
    EXPECT_EQ(m->mapTo(&s, QPoint(0, 0)), QPoint(640 + 24, 80 + 56));
    QTest::mouseClick(m, Qt::LeftButton);
    EXPECT_EQ(g.cs->viewmode, 1);
    EXPECT_EQ(qvtest::ui(s).map.viewbox->currentview->text(), "Market access");
    EXPECT_EQ(qvtest::ui(s).map.Frame13->geometry(), QRect(100, 520, 433, 65));
    EXPECT_FALSE(qvtest::ui(s).map.Frame13->isHidden());
}

TEST(MapOnGameScreen, ThePointerTickLightsSidePanelLabelsAndScrollsTheBoard)
{
    gamescreen g;
    frmMain &s = *g.screen;
    g.fake.pointer.moveto(700, 180); // STATUS
    // One 25 ms advance fires the pointer tick exactly once.
    g.fake.clock.advance(25);
    EXPECT_EQ(g.cs->hoverid, 7);
    EXPECT_EQ(qvtest::ui(s).side.Statusreport->textcolour(), QColor(255, 255, 0));
    g.fake.pointer.moveto(700, 460); // Doctor, hidden until unlocked: it lights all the same
    g.fake.clock.advance(25);
    EXPECT_EQ(g.cs->hoverid, 18);
    EXPECT_EQ(qvtest::ui(s).build.command1[5]->textcolour(), QColor(255, 255, 0));
    // The label lit on the previous tick goes back to black once the pointer leaves it.
    EXPECT_EQ(qvtest::ui(s).side.Statusreport->textcolour(), QColor(0, 0, 0));
    g.fake.pointer.moveto(2, 2);
    g.fake.clock.advance(25);
    // A corner tick scrolls both ways at once: -592 + 64 = -528 and -228 + 32 = -196, the same
    // result as the corner case of the edge-scrolling test.
    EXPECT_EQ(qvtest::ui(s).picScroll->pos(), QPoint(-528, -196));
}

TEST(MapOnGameScreen, TheSpritesSwitchReadsOffAndStopsTheWalkers)
{
    gamescreen g;
    frmMain &s = *g.screen;
    // ASSERT because the checks below only mean something if the sprites start on.
    ASSERT_EQ(g.cs->spriteson, 1);
    s.spriteonoff_Click();
    EXPECT_EQ(qvtest::ui(s).prefs.spriteonoff->text(), "Off");
    EXPECT_FALSE(qvtest::ui(s).timers[frmmaintimer::Timer7].enabled());
    EXPECT_FALSE(qvtest::ui(s).timers[frmmaintimer::Timer6].enabled());
}

// The legend must stay hidden while the status report is open, reappear at (100, 520) when it
// closes under an access view, and stay hidden in the normal view.
TEST(MapOnGameScreen, TheLegendStepsAsideWhileTheStatusReportIsOpen)
{
    gamescreen g;
    frmMain &s = *g.screen;
    s.Statusreport_Click();
    qvtest::ui(s).map.seer_Click(3);
    EXPECT_TRUE(qvtest::ui(s).map.Frame13->isHidden()) << "an access view chosen under the open report";
    qvtest::ui(s).status->statusclose_Click();
    EXPECT_FALSE(qvtest::ui(s).map.Frame13->isHidden());
    EXPECT_EQ(qvtest::ui(s).map.Frame13->pos(), QPoint(100, 520));
    s.Statusreport_Click();
    EXPECT_TRUE(qvtest::ui(s).map.Frame13->isHidden());
    qvtest::ui(s).status->statusclose_Click();
    qvtest::ui(s).map.seer_Click(0);
    EXPECT_TRUE(qvtest::ui(s).map.Frame13->isHidden());
    s.Statusreport_Click();
    qvtest::ui(s).status->statusclose_Click();
    EXPECT_TRUE(qvtest::ui(s).map.Frame13->isHidden()) << "closing the report in the normal view";
}

TEST(MapOnGameScreen, ThePuzzleBannerGivesWayToTheAccessViews)
{
    gamescreen g;
    frmMain &s = *g.screen;
    // The mode is changed after Form_Load, so only what the map view reads later sees the puzzle
    // mode.
    g.gs.gamemode = 22;
    // The banner is placed and shown by hand so the test can check it returns to that exact spot.
    qvtest::ui(s).puzzle.Frame21->move(100, 560);
    qvtest::ui(s).puzzle.Frame21->show();
    qvtest::ui(s).map.seer_Click(1);
    EXPECT_TRUE(qvtest::ui(s).puzzle.Frame21->isHidden());
    EXPECT_FALSE(qvtest::ui(s).map.Frame13->isHidden());
    qvtest::ui(s).map.seer_Click(0);
    EXPECT_FALSE(qvtest::ui(s).puzzle.Frame21->isHidden());
    EXPECT_EQ(qvtest::ui(s).puzzle.Frame21->pos(), QPoint(100, 560)) << "back where it last stood";
    EXPECT_TRUE(qvtest::ui(s).map.Frame13->isHidden());
}
