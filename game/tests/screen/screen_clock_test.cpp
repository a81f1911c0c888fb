// The settlement model on the real game screen: the clock, the top bar, the
// status report, the game speed and the earthquake, driven through the
// screen's timers on the platform's manual clock.
#include "tests/gamescreen.h"

#include "model/housing.h"
#include "testsupport/developmentchain.h"

#include "../model/town.h"

#include <QCoreApplication>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>

using namespace qv;
using qvtest::developmentchain;
using qvtest::gamescreen;
using qvtest::testsources;

namespace {

// A screen with the pointer resting mid-screen, so the board does not scroll.
frmMain &openquiet(gamescreen &f)
{
    f.fake.pointer.moveto(400, 300);
    return f.open();
}

// Twelve residences without services inside the playable square, the
// population at their capacity.
void buildhomes(citystate &cs)
{
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 2; ++j) modeltest::residence(cs, 5 + 3 * i, 6 + 3 * j);
    developmentchain(cs, accessform::fullpass);
    cs.population = cs.maxpopulation;
}

int buildingcells(const citystate &cs)
{
    int n = 0;
    for (int y = 0; y <= 30; ++y)
        for (int x = 0; x <= 30; ++x) n += isresidence(cs.kind(x, y));
    return n;
}

std::string disastertext(double dead)
{
    return "Disaster!A terrible earthquake hit your settlement,many buildings are collapsed and " +
           std::to_string(static_cast<long>(dead)) + " people died.";
}

QString value(frmMain &s, int column, int row) { return qvtest::ui(s).status->stlbl[column - 1][row - 1]->text(); }

} // namespace

TEST(ClockOnGameScreen, TheTimersKeepTheTopBarAndTheCalendarCurrent)
{
    gamescreen f(testsources(), 5);
    openquiet(f);
    const screenui u = f.ui();
    f.cs->population = 40;
    f.cs->maxpopulation = 140;
    f.cs->food = 250.7;

    f.fake.clock.advance(200); // the top bar's first tick
    EXPECT_EQ(u.top.FoodS->text(), "Food:250");
    EXPECT_EQ(u.top.para1->text(), "Gold:600");
    EXPECT_EQ(f.cs->drawcount, 0);

    f.fake.clock.advance(1000); // the clock's first tick, then the top bar's
    EXPECT_EQ(u.top.pop1->text(), "Population:40"); // as it stood before the tick
    EXPECT_EQ(f.cs->population, 60);
    EXPECT_EQ(f.cs->gold, 601.5); // 60 inhabitants at 15 % pay 1.5 a tick in a month of 30
    EXPECT_EQ(u.top.para1->text(), "Gold:601");

    // The first month of a new game lasts 30 ticks: the 31st turns the calendar.
    f.fake.clock.advance(29000);
    EXPECT_EQ(u.top.tarih->text(), "Date: 1 / 1715");
    f.fake.clock.advance(1000);
    EXPECT_EQ(u.top.tarih->text(), "Date: 2 / 1715");
    EXPECT_EQ(f.cs->historycol, 2);
}

TEST(ClockOnGameScreen, TheStatusLabelOpensTheReportAndTheClockRefillsItWhileOpen)
{
    gamescreen f(testsources(), 5);
    frmMain &s = openquiet(f);
    const screenui u = f.ui();
    ASSERT_NE(u.status, nullptr);
    EXPECT_EQ(s.findChild<QWidget *>(QStringLiteral("statusframe")), u.status);
    EXPECT_EQ(u.status->parentWidget(), &s);
    EXPECT_TRUE(u.status->isHidden());
    EXPECT_EQ(u.side.Statusreport->geometry(), QRect(8, 5, 129, 21));
    EXPECT_EQ(u.side.Statusreport->parentWidget(), u.side.Frame15);
    EXPECT_EQ(u.side.Frame15->geometry(), QRect(16, 184, 145, 34));
    EXPECT_EQ(u.side.Statusreport->text(), "STATUS");
    EXPECT_EQ(u.side.Statusreport->alignment(), Qt::AlignCenter);
    f.cs->population = 40;
    f.cs->maxpopulation = 140;

    QTest::mouseClick(u.side.Statusreport, Qt::LeftButton);
    EXPECT_TRUE(qvtest::ui(s).statusvisible());
    EXPECT_EQ(u.status->pos(), QPoint(75, 85));
    EXPECT_EQ(u.status->monlbl[0]->text(), "1/1715");
    EXPECT_EQ(value(s, 1, 1), "40");
    EXPECT_EQ(u.status->showtaxrate->text(), "15");
    EXPECT_EQ(f.fake.sound.played(), std::vector<std::string>{"sound1.wav"});

    f.fake.clock.advance(1000);
    EXPECT_EQ(value(s, 1, 1), "60");
    EXPECT_EQ(value(s, 1, 2), "60"); // against the empty month before the first
    EXPECT_EQ(value(s, 1, 3), "1");  // 1.5 taxes so far

    // Closed, it is left as it was; opened again, it shows the month so far.
    u.status->statusclose->click();
    EXPECT_FALSE(qvtest::ui(s).statusvisible());
    f.fake.clock.advance(1000);
    EXPECT_EQ(f.cs->population, 76);
    EXPECT_EQ(value(s, 1, 1), "60");
    qvtest::ui(s).Statusreport_Click();
    EXPECT_EQ(value(s, 1, 1), "76");

    // The tax row acts on the rate and its caption.
    u.status->taxrateplus->click();
    EXPECT_EQ(f.cs->taxrate, 20);
    EXPECT_EQ(u.status->showtaxrate->text(), "20");
}

TEST(ClockOnGameScreen, TheReportAndTheAccessViewsShareTheLegend)
{
    gamescreen f(testsources(), 5);
    frmMain &s = openquiet(f);
    const screenui u = f.ui();
    QWidget *legend = u.Frame13;

    QTest::mouseClick(u.viewbox->seer[1], Qt::LeftButton); // an access view
    ASSERT_FALSE(legend->isHidden());
    qvtest::ui(s).Statusreport_Click();
    EXPECT_TRUE(legend->isHidden());
    QTest::mouseClick(u.viewbox->seer[2], Qt::LeftButton); // another one while the report is open
    EXPECT_TRUE(legend->isHidden());
    u.status->statusclose->click();
    EXPECT_FALSE(legend->isHidden());
    EXPECT_EQ(legend->pos(), QPoint(100, 520));

    QTest::mouseClick(u.viewbox->seer[0], Qt::LeftButton); // back to the normal view
    qvtest::ui(s).Statusreport_Click();
    u.status->statusclose->click();
    EXPECT_TRUE(legend->isHidden());
}

TEST(ClockOnGameScreen, TheSpeedButtonsSetTheLengthOfTheNextMonthNotTheBeat)
{
    gamescreen f(testsources(), 5);
    frmMain &s = openquiet(f);
    const screenui u = f.ui();
    qvtest::ui(s).Command5_Click(); // PREFERENCES
    ASSERT_EQ(u.prefs.gamespeed->text(), "Normal");
    f.fake.sound.calls.clear(); // the frame's own click

    u.prefs.gamespeedplus->click();
    EXPECT_EQ(u.prefs.gamespeed->text(), "Fast");
    EXPECT_EQ(f.cs->speed, 16);
    u.prefs.gamespeedplus->click(); // already the fastest
    EXPECT_EQ(u.prefs.gamespeed->text(), "Fast");
    EXPECT_EQ(u.timers[frmmaintimer::Timer2].interval(), 1000);
    EXPECT_TRUE(f.fake.sound.played().empty());

    // The first month keeps its 30 ticks; the next lasts 16.
    f.fake.clock.advance(31000);
    EXPECT_EQ(u.top.tarih->text(), "Date: 2 / 1715");
    EXPECT_EQ(f.cs->monthlength, 16);
    f.fake.clock.advance(15000);
    EXPECT_EQ(u.top.tarih->text(), "Date: 2 / 1715");
    f.fake.clock.advance(1000);
    EXPECT_EQ(u.top.tarih->text(), "Date: 3 / 1715");

    for (const char *expected : {"Normal", "Slow", "Slow"}) {
        u.prefs.gamespeedminus->click();
        EXPECT_EQ(u.prefs.gamespeed->text(), expected);
    }
    EXPECT_EQ(f.cs->speed, 34);
    EXPECT_EQ(u.timers[frmmaintimer::Timer2].interval(), 1000);
}

// The clock changes the farms' pictures in every view but paints them only in
// the normal one.
TEST(ClockOnGameScreen, FarmStagesArePaintedOnlyInTheNormalView)
{
    for (int view : {0, 1}) {
        gamescreen f(testsources(), 5);
        openquiet(f);
        const screenui u = f.ui();
        modeltest::farm(*f.cs, 6, 6);
        if (view) QTest::mouseClick(u.viewbox->seer[view], Qt::LeftButton);
        u.timers[frmmaintimer::Timer1].stop(); // it would clear the blit count
        f.fake.clock.advance(10000);
        const double before = f.cs->drawcount;
        f.fake.clock.advance(1000); // the eleventh tick: the growing field
        EXPECT_EQ(f.cs->tilepic(7, 7), 54) << view;
        EXPECT_EQ(f.cs->redraw(7, 7), 1) << view;
        if (view)
            EXPECT_EQ(f.cs->drawcount, before) << view;
        else
            EXPECT_GT(f.cs->drawcount, before) << view;
    }
}

TEST(ClockOnGameScreen, AnEarthquakeShakesTheBoardAndTheNextTickReportsIt)
{
    gamescreen f(testsources(), 5);
    frmMain &s = openquiet(f);
    const screenui u = f.ui();
    buildhomes(*f.cs);
    const int homes = buildingcells(*f.cs);
    // Mission 3, at the end of its second month.
    f.gs.gamemode = 3;
    f.cs->month = 2;
    f.cs->monthtick = f.cs->monthlength;
    const QPoint start = u.picScroll->pos();

    f.fake.clock.advance(1000); // the month end that makes the month 3
    EXPECT_EQ(u.news.haber->text(), "EARTHQUAKE!!!");
    ASSERT_TRUE(f.running(frmmaintimer::Timer12));
    EXPECT_EQ(f.cs->quakepopulation, 96);
    f.fake.clock.advance(15);
    qvtest::ui(s).setquaketimer(true); // enabling the running timer keeps its beat
    f.fake.clock.advance(15);
    EXPECT_EQ(u.picScroll->pos(), start - QPoint(32, 0));
    f.fake.clock.advance(30);
    EXPECT_EQ(u.picScroll->pos(), start);

    // The 60th shake, 1.8 s after the start, brings buildings down; the
    // clock's tick in between had nothing to report.
    f.fake.clock.advance(1740);
    EXPECT_FALSE(f.running(frmmaintimer::Timer12));
    EXPECT_EQ(u.picScroll->pos(), start);
    EXPECT_EQ(f.cs->quakereport, 1);
    EXPECT_LT(buildingcells(*f.cs), homes);
    EXPECT_LT(f.cs->maxpopulation, 96);
    EXPECT_TRUE(u.messages.bilgi->isHidden());

    f.fake.clock.advance(200); // the clock's next tick
    EXPECT_FALSE(u.messages.bilgi->isHidden());
    EXPECT_EQ(f.cs->population, f.cs->maxpopulation);
    EXPECT_EQ(u.messages.bilgilabel->text().toStdString(), disastertext(96 - f.cs->population));
    EXPECT_EQ(f.cs->quakereport, 0);
}

// A report still pending when the player leaves belongs to that game: the next
// game screen neither shows it nor shakes.
TEST(ClockOnGameScreen, ANewGameForgetsTheQuakeOfTheGameBefore)
{
    for (bool collapsed : {true, false}) {
        gamescreen f(testsources(), 5);
        frmMain &first = openquiet(f);
        buildhomes(*f.cs);
        f.cs->quakepopulation = f.cs->population;
        qvtest::ui(first).setquaketimer(true);
        f.fake.clock.advance(collapsed ? 1800 : 900); // the collapse, or mid-shake
        ASSERT_EQ(f.cs->quakereport, collapsed ? 1 : 0);
        qvtest::ui(first).returntomenu();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_TRUE(f.screen.isNull());

        f.gs.newmap = 1;
        f.open();
        const screenui u = f.ui();
        EXPECT_EQ(f.cs->quakereport, 0) << collapsed;
        EXPECT_EQ(f.cs->quaketicks, 0) << collapsed;
        EXPECT_FALSE(f.running(frmmaintimer::Timer12)) << collapsed;
        const QPoint start = u.picScroll->pos();
        f.fake.clock.advance(2000);
        EXPECT_TRUE(u.messages.bilgi->isHidden()) << collapsed;
        EXPECT_EQ(u.picScroll->pos(), start) << collapsed;
    }
}
