#include "model/earthquake.h"
#include "model/clock.h"
#include "model/housing.h"

#include "tests/fakescreen.h"
#include "testsupport/developmentchain.h"
#include "testsupport/scriptedrandom.h"
#include "town.h"

#include <gtest/gtest.h>

using namespace qv;
using namespace modeltest;
using qvtest::developmentchain;
using qvtest::fakescreen;
using qvtest::scriptedrandom;

namespace {

struct Earthquake : ::testing::Test {
    std::unique_ptr<citystate> s = newtown();
    gamesetup g = newsetup(3, 1720);
    fakescreen screen;

    void shake(randomsource &rng, int ticks = quakeshaketicks)
    {
        for (int i = 0; i < ticks; ++i) quaketick(*s, screen, rng);
    }
};

// A town of one market, its road, two residences and a doctor.
void smalltown(citystate &s)
{
    market(s, 10, 10);           // id 1
    roadline(s, 12, 10, 16, 10); // ids 2..6
    residence(s, 13, 11);        // id 7
    residence(s, 15, 11);        // id 8
    doctor(s, 12, 12);           // id 9
    farm(s, 20, 20);             // id 10
    s.food = 100;
    developmentchain(s, accessform::fullpass);
}

} // namespace

TEST_F(Earthquake, StartsAtEveryMonthEndThatBeginsMarchInMissionThree)
{
    s->population = 77;
    s->maxpopulation = 77;
    s->faminestate = 2;
    s->month = 2;
    s->monthtick = 30;
    clocktick(*s, g, screen);
    EXPECT_TRUE(screen.quaketimer);
    EXPECT_EQ(s->quakepopulation, 77);
    EXPECT_EQ(s->quaketicks, 0);
    EXPECT_EQ(screen.lastnews(), "EARTHQUAKE!!!");

    // Another mission, or another month: no quake.
    for (auto [mode, month] : {std::pair{2, 2}, {3, 3}}) {
        auto t = newtown();
        fakescreen other;
        gamesetup h = newsetup(mode, 1720);
        t->month = month;
        t->monthtick = 30;
        t->faminestate = 2;
        clocktick(*t, h, other);
        EXPECT_FALSE(other.quaketimer) << mode << " " << month;
    }
}

TEST_F(Earthquake, SixtyShakeStepsCancelOut)
{
    scriptedrandom never({}, 0.99);
    quakestart(*s, screen);
    shake(never, 59);
    EXPECT_EQ(screen.shifts.size(), 59u);
    EXPECT_EQ(screen.shifts[0], -32);
    EXPECT_EQ(screen.shifts[1], 32);
    EXPECT_TRUE(screen.quaketimer);
    EXPECT_EQ(s->quakereport, 0);
    EXPECT_TRUE(screen.draws.empty());
    shake(never, 1);
    EXPECT_EQ(screen.boardx, 0);
    EXPECT_FALSE(screen.quaketimer);
    EXPECT_EQ(s->quakereport, 1);
    EXPECT_EQ(s->quaketicks, 0);
}

TEST_F(Earthquake, ACollapseTakesTheWholeBuildingWhoseCellDrewOne)
{
    smalltown(*s);
    s->tilepic(13, 11) = 28; // terrain texture under nothing matters: grass after
    // Draw order: rows from the top, cells along each row. Row 10: the
    // market's two cells (the first falls on 0.05 -> 1). Row 11: the market
    // is gone; residence 7 cells (13,11), (14,11) stand on 0.5; residence 8
    // at (15,11) falls. Then the rest stands.
    scriptedrandom rng({0.05, 0.5, 0.5, 0.05}, 0.5);
    quakestart(*s, screen);
    shake(rng);
    for (auto [x, y] : {std::pair{10, 10}, {11, 10}, {10, 11}, {11, 11}, {15, 11}, {16, 11}, {15, 12}, {16, 12}}) {
        EXPECT_EQ(s->kind(x, y), 0) << x << "," << y;
        EXPECT_EQ(s->tilepic(x, y).get(), 0);
        EXPECT_EQ(s->talltile(x, y), 0);
        EXPECT_NE(s->bldid(x, y), 0) << "the id stays";
    }
    EXPECT_EQ(s->kind(13, 11), 11);
    EXPECT_EQ(s->kind(12, 12), 6);
    EXPECT_EQ(s->kind(12, 10), 7) << "roads stand";
    EXPECT_EQ(s->kind(20, 20), 81) << "farms stand";
    EXPECT_EQ(s->roll, 6) << "the last draw (0.5 gives 6) is remembered";
    // The market is gone: its reach and access were wiped and not rebuilt.
    EXPECT_EQ(s->roadreach(1, 12, 10), 0);
    EXPECT_EQ(s->access(1, 13, 11), 0);
    // The doctor stands: its reach was wiped and rebuilt by the full pass.
    EXPECT_EQ(s->roadreach(5, 12, 11), 0);
    EXPECT_EQ(s->redraw(5, 5), 0);
    EXPECT_EQ(screen.draws, (std::vector<std::string>{"32", "3"}));
    EXPECT_EQ(s->quakereport, 1);
}

TEST_F(Earthquake, StandingServiceBuildingsKeepTheirReachThroughTheFullPass)
{
    smalltown(*s);
    ASSERT_EQ(s->access(1, 14, 12), 1);
    scriptedrandom none({}, 0.5);
    shake(none);
    EXPECT_EQ(s->roadreach(1, 16, 10), 1);
    EXPECT_EQ(s->access(1, 14, 12), 1);
    EXPECT_EQ(s->kind(10, 10), 21);
}

TEST_F(Earthquake, EveryStandingBuildingCellDrawsOnce)
{
    smalltown(*s);
    struct countingrandom : randomsource {
        int draws = 0;
        double rnd() override { ++draws; return 0.5; }
    } rng;
    shake(rng);
    // Market 4, two residences 8, doctor 1; no road, no farm, no empty cell.
    EXPECT_EQ(rng.draws, 13);
}

TEST_F(Earthquake, AnEmptyBoardStillRunsTheChainAndTheRepaintAndReportsAtTheNextTick)
{
    scriptedrandom rng({}, 0.0);
    s->population = 0;
    quakestart(*s, screen);
    shake(rng);
    EXPECT_EQ(screen.draws, (std::vector<std::string>{"32", "3"}));
    gamesetup h = newsetup(3, 1720);
    clocktick(*s, h, screen);
    EXPECT_EQ(screen.lastmessage(),
              "Disaster!A terrible earthquake hit your settlement,many buildings are collapsed and 0 people died.");
    EXPECT_EQ(s->quakereport, 0);
    clocktick(*s, h, screen);
    EXPECT_EQ(screen.messages.size(), 1u);
}

TEST_F(Earthquake, TheReportCountsThePopulationAfterTheReportingTicksGrowthStep)
{
    smalltown(*s);
    s->population = 30;
    s->maxpopulation = 30;
    quakestart(*s, screen);
    s->population = 32; // grew during the shaking
    scriptedrandom rng({0.5, 0.5, 0.5, 0.5, 0.05}, 0.5); // residence 7 falls
    shake(rng);
    ASSERT_EQ(s->kind(13, 11), 0);
    ASSERT_EQ(s->maxpopulation, 16);
    clocktick(*s, g, screen);
    EXPECT_EQ(s->population, 16);
    EXPECT_EQ(screen.lastmessage(),
              "Disaster!A terrible earthquake hit your settlement,many buildings are collapsed and 14 people died.");
}

// A town that grew while it shook (more people by the clock's tick than when
// the quake began) lost no one.
TEST_F(Earthquake, TheReportNeverGivesANegativeToll)
{
    smalltown(*s);
    s->population = 10; // two residences for 32
    quakestart(*s, screen);
    scriptedrandom rng({}, 0.5); // nothing falls
    shake(rng);
    clocktick(*s, g, screen);
    ASSERT_GT(s->population, 10);
    EXPECT_EQ(screen.lastmessage(),
              "Disaster!A terrible earthquake hit your settlement,many buildings are collapsed and 0 people died.");
}

TEST_F(Earthquake, InAnAccessViewTheWholeBoardIsRepaintedWithBuildingPictures)
{
    smalltown(*s);
    s->viewmode = 1;
    s->tilepic(13, 11) = 16; // overlays
    s->tilepic(10, 10) = 8;
    scriptedrandom rng({}, 0.5);
    shake(rng);
    EXPECT_EQ(s->tilepic(13, 11).get(), 4);
    EXPECT_EQ(screen.draws, (std::vector<std::string>{"32", "3"}));
}

TEST_F(Earthquake, ANewGameForgetsTheReportOfTheGameBefore)
{
    scriptedrandom rng({}, 0.5);
    quakestart(*s, screen);
    shake(rng);
    ASSERT_EQ(s->quakereport, 1);
    // The screen closed before the clock's next tick; a new game follows.
    fakescreen next;
    next.quaketimer = true;
    resetquake(*s, next);
    EXPECT_FALSE(next.quaketimer);
    EXPECT_EQ(s->quakereport, 0);
    gamesetup open = newsetup(15);
    clocktick(*s, open, next);
    EXPECT_TRUE(next.messages.empty());
}

TEST_F(Earthquake, ABuildingOnTheBoardsEdgeFromADamagedGameFallsWithoutLeavingTheBoard)
{
    // Edge cells with the id that every cell beyond the board holds: only a
    // damaged saved game brings such buildings.
    for (auto [x, y] : {std::pair{0, 0}, {30, 30}, {0, 30}}) {
        s->kind(x, y) = kinds::doctor;
        s->tilepic(x, y) = 12;
        s->talltile(x, y) = 1;
        s->bldid(x, y) = 0;
    }
    s->kind(1, 1) = kinds::road; // an empty-id neighbour on the board falls with it
    scriptedrandom falls({}, 0.0);
    shake(falls);
    for (auto [x, y] : {std::pair{0, 0}, {30, 30}, {0, 30}, {1, 1}}) {
        EXPECT_EQ(s->kind(x, y), 0) << x << "," << y;
        EXPECT_EQ(s->tilepic(x, y).get(), 0) << x << "," << y;
    }
    EXPECT_EQ(s->kind(-1, -1), 0);
    EXPECT_EQ(s->kind(31, 31), 0);
    EXPECT_EQ(s->tilepic(31, 31).get(), 0);
    EXPECT_EQ(s->quakereport, 1);
}
