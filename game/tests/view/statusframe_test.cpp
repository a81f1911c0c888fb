/*
 * Tests the status report frame over a fresh town: its closed layout and fonts, what opening
 * shows, how closing treats the legend, the tax buttons, and the clock refilling it while open.
 * The fixture builds a town, a setup, a fake screen that records sound effects, and a window
 * holding a legend frame and the status frame, which is told of the legend. Most tests open the
 * frame with Statusreport_Click first and read its figures through value().
 */
#include "view/statusframe.h"

#include "model/clock.h"
#include "model/housing.h"

#include "tests/fakescreen.h"
#include "../model/town.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

using namespace qv;
using namespace modeltest;
using qvtest::fakescreen;

namespace {

struct StatusFrame : ::testing::Test {
    std::unique_ptr<citystate> s = newtown();
    gamesetup g = newsetup();
    fakescreen screen;
    QWidget window;
    // Both frames are children of window, so Qt deletes them when the fixture's window is
    // destroyed.
    QFrame *legend = new QFrame(&window);
    statusframe *frame = new statusframe(&window, *s, g, screen);

    StatusFrame()
    {
        window.resize(800, 600);
        // The legend starts well below the 600-pixel window; the close test later finds it moved
        // to (100, 520).
        legend->setGeometry(24, 1360, 433, 65);
        frame->setlegend(legend);
    }
    // Column and row count from 1, so value(1, 1) reads stlbl[0][0].
    QString value(int column, int row) const { return frame->stlbl[column - 1][row - 1]->text(); }
};

} // namespace

TEST_F(StatusFrame, IsLaidOutClosedWithItsCaptions)
{
    EXPECT_FALSE(frame->isopen());
    EXPECT_EQ(frame->title(), "STATUS REPORT");
    EXPECT_EQ(frame->size(), QSize(489, 473));
    EXPECT_EQ(frame->rowlabels[0]->text(), " Population:");
    EXPECT_EQ(frame->rowlabels[3]->text(), " Maintenance cost  ");
    EXPECT_EQ(frame->rowlabels[13]->text(), " Recreation rating:");
    // Row 13 sits at 32 + 24 × 13 = 344, the same top as the fourth column's label in that row.
    EXPECT_EQ(frame->rowlabels[13]->geometry(), QRect(16, 32 + 24 * 13, 129, 19));
    EXPECT_EQ(frame->stlbl[3][13]->geometry(), QRect(360, 344, 73, 19));
    EXPECT_EQ(frame->monlbl[1]->geometry(), QRect(216, 8, 73, 19));
    EXPECT_EQ(frame->taxLabel->text(), " Tax rate (%)");
    EXPECT_EQ(frame->taxrateminus->geometry(), QRect(232, 376, 20, 20));
    EXPECT_EQ(frame->showtaxrate->text(), "15");
    EXPECT_EQ(frame->statusclose->text(), "X");
    EXPECT_EQ(value(1, 1), "0");
    EXPECT_EQ(frame->monlbl[0]->text(), "");
}

TEST_F(StatusFrame, TextSizesAreThoseOfTheLayoutWhateverTheDisplayReports)
{
    // Points of a 96 dots-per-inch layout, held as pixels so the figures fit
    // their 19-pixel labels on any display.
    const std::pair<QWidget *, int> sizes[] = {
        {frame, 21}, {frame->Frame4, 19}, {frame->taxrateminus, 16}, {frame->taxrateplus, 16},
        {frame->statusclose, 13}, {frame->stlbl[0][0], 11}, {frame->rowlabels[0], 11}};
    // Each listed widget must also be bold and in the one family; the object name tags a failing
    // widget.
    for (const auto &[w, px] : sizes) {
        EXPECT_EQ(w->font().pixelSize(), px) << w->objectName().toStdString();
        EXPECT_TRUE(w->font().bold()) << w->objectName().toStdString();
        EXPECT_EQ(w->font().family(), "Comic Sans MS") << w->objectName().toStdString();
    }
}

TEST_F(StatusFrame, OpeningRecordsTheMonthShowsItAndHidesTheLegend)
{
    s->population = 40;
    s->taxrate = 20;
    legend->move(100, 520);
    legend->show();
    // Opening reads the town as it stands, so the population of 40 and the rate of 20 appear in
    // the first column and the caption.
    frame->Statusreport_Click();
    EXPECT_TRUE(frame->isopen());
    // The frame takes this fixed spot whatever the legend's position was.
    EXPECT_EQ(frame->pos(), QPoint(75, 85));
    EXPECT_TRUE(legend->isHidden());
    EXPECT_EQ(screen.effects, std::vector<std::string>{"sound1.wav"});
    EXPECT_EQ(frame->showtaxrate->text(), "20");
    EXPECT_EQ(frame->monlbl[0]->text(), "1/1715");
    EXPECT_EQ(value(1, 1), "40");
    EXPECT_EQ(value(1, 2), "40");
    // Only the first column is filled in the first month.
    EXPECT_EQ(frame->monlbl[1]->text(), "");
    EXPECT_EQ(value(2, 1), "0");

    // Without sound effects, no click.
    g.soundon = 0;
    // The second open, with sound off, adds nothing to the one effect from the first open.
    frame->Statusreport_Click();
    EXPECT_EQ(screen.effects.size(), 1u);
}

TEST_F(StatusFrame, RatingRowsShowTheRatingsOfTheClocksPreviousTick)
{
    residence(*s, 10, 10);
    giveaccess(*s, 10, 10, {1});
    frame->Statusreport_Click();
    // The first open records 0 and only afterwards does marketrating read 100; the second open
    // shows that 100.
    EXPECT_EQ(value(1, 10), "0") << "recorded before the ratings were recomputed";
    EXPECT_EQ(s->marketrating, 100);
    frame->Statusreport_Click();
    EXPECT_EQ(value(1, 10), "100");
}

TEST_F(StatusFrame, ClosingShowsTheLegendAgainOnlyInAnAccessView)
{
    frame->Statusreport_Click();
    QTest::mouseClick(frame->statusclose, Qt::LeftButton);
    EXPECT_FALSE(frame->isopen());
    // In the default view mode closing leaves the legend hidden.
    EXPECT_TRUE(legend->isHidden());

    // With viewmode 2 closing shows the legend again.
    s->viewmode = 2;
    frame->Statusreport_Click();
    frame->statusclose_Click();
    EXPECT_FALSE(legend->isHidden());
    // The legend was never moved in this test, so the close puts it at (100, 520) itself.
    EXPECT_EQ(legend->pos(), QPoint(100, 520));
}

TEST_F(StatusFrame, TaxButtonsChangeTheRateAndItsCaption)
{
    frame->Statusreport_Click();
    QTest::mouseClick(frame->taxrateplus, Qt::LeftButton);
    EXPECT_EQ(s->taxrate, 20);
    EXPECT_EQ(frame->showtaxrate->text(), "20");
    // One plus click raised 15 to 20, a step of 5; five minus steps would reach -5, yet the rate
    // stops at 0.
    for (int i = 0; i < 5; ++i) QTest::mouseClick(frame->taxrateminus, Qt::LeftButton);
    EXPECT_EQ(s->taxrate, 0);
    EXPECT_EQ(frame->showtaxrate->text(), "0");
    EXPECT_EQ(screen.effects.size(), 1u) << "the tax buttons play no sound";
}

TEST_F(StatusFrame, WhileOpenTheClockRefillsItEveryTick)
{
    // The screen's side of the interface, as the game screen wires it.
    struct framescreen : fakescreen {
        statusframe *frame = nullptr;
        // The clock refreshes the frame only while this reports it open, which ties the refill to
        // the frame's own state.
        bool statusvisible() const override { return frame && frame->isopen(); }
        void showstatus() override { frame->showstatus(); }
    } clockscreen;
    clockscreen.frame = frame;
    s->maxpopulation = 50;
    frame->Statusreport_Click();
    clocktick(*s, g, clockscreen);
    // With maxpopulation 50 the first column's population goes 10, then 18, one tick at a time.
    EXPECT_EQ(value(1, 1), "10");
    clocktick(*s, g, clockscreen);
    EXPECT_EQ(value(1, 1), "18");
    frame->statusclose_Click();
    // Once closed, the tick no longer refills the label, so it keeps 18.
    clocktick(*s, g, clockscreen);
    EXPECT_EQ(value(1, 1), "18");
}
