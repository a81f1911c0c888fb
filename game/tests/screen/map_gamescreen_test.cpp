// The map view on the real game screen, with the platform faked.
#include "tests/gamescreen.h"
#include "view/scrolling.h"

#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>

using namespace qv;

using qvtest::gamescreen;

namespace {

// Open play with the sound off, on the tests' source folder.
frmMain &opensilent(gamescreen &g)
{
    // soundon is cleared on the setup before open() is called, so the screen is opened with it
    // already at 0.
    g.gs.soundon = 0;
    return g.open();
}

} // namespace

TEST(MapOnGameScreen, TheViewButtonsSitInTheSidePanelsBox)
{
    gamescreen g(qvtest::testsources(), 5);
    frmMain &s = opensilent(g);
    const screenui u = g.ui();
    // seer[1] is the second of the view buttons, the one the click below turns into view mode 1.
    ui::clicklabel *m = u.viewbox->seer[1];
    EXPECT_EQ(m->parentWidget(), u.side.Frame17);
    // The label's top-left corner, mapped into the screen's own coordinates, is written as the
    // side panel's offset (640, 80) plus the label's place inside Frame17 (24, 56). Moving either
    // the frame or the label changes this sum.
    EXPECT_EQ(m->mapTo(&s, QPoint(0, 0)), QPoint(640 + 24, 80 + 56));
    // A real mouse click through QTest, so the label's own click handling is what reaches the view
    // change, not a direct call of the handler.
    QTest::mouseClick(m, Qt::LeftButton);
    EXPECT_EQ(g.cs->viewmode, 1);
    EXPECT_EQ(u.viewbox->currentview->text(), "Market access");
    // Choosing this view also shows Frame13 at a fixed rectangle; both its geometry and its
    // visibility are checked.
    EXPECT_EQ(u.Frame13->geometry(), QRect(100, 520, 433, 65));
    EXPECT_FALSE(u.Frame13->isHidden());
}

TEST(MapOnGameScreen, ThePointerTickLightsSidePanelLabelsAndScrollsTheBoard)
{
    gamescreen g(qvtest::testsources(), 5);
    opensilent(g);
    const screenui u = g.ui();
    g.fake.pointer.moveto(700, 180); // STATUS
    // Each pointer move is followed by 25 of fake clock time, so that the pointer tick has run
    // before hoverid and the label colours are read.
    g.fake.clock.advance(25);
    EXPECT_EQ(g.cs->hoverid, 7);
    EXPECT_EQ(u.side.Statusreport->textcolour(), QColor(255, 255, 0));
    // The Doctor button is still hidden at this point, but its hover box lights it all the same.
    g.fake.pointer.moveto(700, 460); // Doctor, hidden until unlocked: it lights all the same
    g.fake.clock.advance(25);
    EXPECT_EQ(g.cs->hoverid, 18);
    EXPECT_EQ(u.build.command1[5]->textcolour(), QColor(255, 255, 0));
    // Lighting the Doctor label returns Statusreport to black, so only the label under the pointer
    // stays yellow.
    EXPECT_EQ(u.side.Statusreport->textcolour(), QColor(0, 0, 0));
    g.fake.pointer.moveto(2, 2);
    g.fake.clock.advance(25);
    // With the pointer in the top-left corner, one tick scrolls the board, and picScroll then
    // stands at (-528, -196).
    EXPECT_EQ(u.picScroll->pos(), QPoint(-528, -196));
}

TEST(MapOnGameScreen, EachSidePanelLabelLightsUnderItsOwnHoverBox)
{
    gamescreen g(qvtest::testsources(), 5);
    opensilent(g);
    const screenui u = g.ui();
    const auto &seer = u.viewbox->seer;
    const auto &tool = u.build.command1;
    // Each pair joins a hover box number with the label that box should light. The numbers need
    // not follow the list order: 21 sits between 11 and 12.
    const std::pair<int, ui::clicklabel *> labels[] = {
        {1, seer[0]},   {2, seer[1]},   {3, seer[2]},   {4, seer[3]},   {5, seer[4]},
        {6, seer[5]},   {7, u.side.Statusreport},       {8, u.side.Command5},
        {9, u.build.inform},            {10, u.build.building},         {11, u.side.gmmenu},
        {21, u.side.Label3},            {12, tool[7]},  {13, tool[0]},  {14, tool[8]},
        {15, tool[1]},  {16, tool[4]},  {17, tool[2]},  {18, tool[5]},  {19, tool[3]},
        {20, tool[6]},
    };
    for (const auto &[number, label] : labels) {
        // Boxes are found by their number rather than by their place in hoverboxes(), so the table
        // does not depend on the order of that list.
        const auto &boxes = hoverboxes();
        const auto box = std::find_if(boxes.begin(), boxes.end(), [n = number](const hoverbox &b) { return b.number == n; });
        // ASSERT ends the test when a number has no box, because box would otherwise be end() and
        // the next line would dereference it.
        ASSERT_NE(box, boxes.end()) << number;
        // The pointer goes to the integer midpoint of the box's corners, which lies inside the box
        // whatever its size.
        g.fake.pointer.moveto((box->x1 + box->x2) / 2, (box->y1 + box->y2) / 2);
        g.fake.clock.advance(25);
        EXPECT_EQ(g.cs->hoverid, number);
        EXPECT_EQ(label->textcolour(), QColor(255, 255, 0)) << number;
    }
}

TEST(MapOnGameScreen, TheSpritesSwitchReadsOffAndStopsTheWalkers)
{
    gamescreen g(qvtest::testsources(), 5);
    frmMain &s = opensilent(g);
    const screenui u = g.ui();
    // Precondition: sprites are on, so the click below has to turn them off.
    ASSERT_EQ(g.cs->spriteson, 1);
    qvtest::ui(s).spriteonoff_Click();
    EXPECT_EQ(u.prefs.spriteonoff->text(), "Off");
    // The switch stops both Timer7 and Timer6, not just the caption.
    EXPECT_FALSE(u.timers[frmmaintimer::Timer7].enabled());
    EXPECT_FALSE(u.timers[frmmaintimer::Timer6].enabled());
}

TEST(MapOnGameScreen, TheLegendStepsAsideWhileTheStatusReportIsOpen)
{
    gamescreen g(qvtest::testsources(), 5);
    frmMain &s = opensilent(g);
    const screenui u = g.ui();
    qvtest::ui(s).Statusreport_Click();
    // An access view is chosen while the report is open, and the legend must still stay hidden.
    u.map.seer_Click(3);
    EXPECT_TRUE(u.Frame13->isHidden()) << "an access view chosen under the open report";
    u.status->statusclose_Click();
    EXPECT_FALSE(u.Frame13->isHidden());
    // Closing the report brings Frame13 back at (100, 520).
    EXPECT_EQ(u.Frame13->pos(), QPoint(100, 520));
    qvtest::ui(s).Statusreport_Click();
    EXPECT_TRUE(u.Frame13->isHidden());
    u.status->statusclose_Click();
    // Going back to view 0 with the report closed hides the legend by itself.
    u.map.seer_Click(0);
    EXPECT_TRUE(u.Frame13->isHidden());
    qvtest::ui(s).Statusreport_Click();
    u.status->statusclose_Click();
    // In the normal view, opening and closing the report must not bring the legend back.
    EXPECT_TRUE(u.Frame13->isHidden()) << "closing the report in the normal view";
}

TEST(MapOnGameScreen, ThePuzzleBannerGivesWayToTheAccessViews)
{
    gamescreen g(qvtest::testsources(), 5);
    opensilent(g);
    const screenui u = g.ui();
    // gamemode 22 is set directly on the setup, and the banner is placed and shown by hand, as a
    // puzzle game would have them.
    g.gs.gamemode = 22;
    u.puzzle.Frame21->move(100, 560);
    u.puzzle.Frame21->show();
    u.map.seer_Click(1);
    // Choosing access view 1 hides the banner and shows the legend in its place.
    EXPECT_TRUE(u.puzzle.Frame21->isHidden());
    EXPECT_FALSE(u.Frame13->isHidden());
    u.map.seer_Click(0);
    EXPECT_FALSE(u.puzzle.Frame21->isHidden());
    // The banner returns at (100, 560), where it was moved, so the screen has to keep its position
    // rather than put it somewhere fixed.
    EXPECT_EQ(u.puzzle.Frame21->pos(), QPoint(100, 560)) << "back where it last stood";
    EXPECT_TRUE(u.Frame13->isHidden());
}
