/*
 * Exercises the monthly clock by running clocktick on a town from newtown with a gamesetup from
 * newsetup, then reading what the fakescreen recorded: captions, news, messages, buttons, draws
 * and goal checks. The fixture's tick repeats clocktick, and tomonthend stops one tick short of a
 * month end, so the tick that follows runs the month-end work. State carries from tick to tick, so
 * table-driven tests rebuild s, and often screen and g, for each row. The cases cover growth,
 * money, food, famine, unlocks, the king's supplies, theft, goals, ratings, farm stages, the top
 * bar, speed and the status record.
 */
#include "model/clock.h"
#include "model/housing.h"

#include "tests/fakescreen.h"
#include "town.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace qv;
using namespace modeltest;
using qvtest::fakescreen;

namespace {

// Each test starts with a fresh town, the default setup and an empty recording screen.
struct clockfixture : ::testing::Test {
    std::unique_ptr<citystate> s = newtown();
    gamesetup g = newsetup();
    fakescreen screen;

    // Runs n consecutive clock ticks against the fixture's own town, setup and screen.
    void tick(int n = 1)
    {
        for (int i = 0; i < n; ++i) clocktick(*s, g, screen);
    }
    // Ticks until the next tick is a month end.
    void tomonthend()
    {
        while (s->monthtick < s->monthlength) tick();
    }
};

} // namespace

using Clock = clockfixture;

// Growth adds a floored fifth of the gap each tick, e.g. 0 toward 100 gives 20, then a fifth of 80
// is 16 for 36, then 12.8 floored gives 48. A town above its capacity drops to it in one tick, and
// small gaps close by one without overshooting.
TEST_F(Clock, PopulationMovesTowardTheCapacityByAFifthOfTheGap)
{
    struct stepcase { double from, capacity; std::vector<double> after; };
    const stepcase cases[] = {
        {50, 56, {52}},                      // a gap of 6 grows by 1.2 and then 1
        {50, 57, {51}},                      // a gap of 7 only by 1.4
        {50, 53, {51, 52, 53, 53}},          // small gaps by one, never past it
        {0, 100, {20, 36, 48, 58, 66}},
        {40, 30, {30}},                      // above the capacity: down at once
        {30, 30, {30}},
    };
    // A new town per row keeps one row's growth from carrying into the next.
    for (const auto &c : cases) {
        s = newtown();
        s->population = c.from;
        std::vector<double> got;
        for (size_t i = 0; i < c.after.size(); ++i) {
            s->maxpopulation = c.capacity; // no residences: keep the capacity as set
            tick();
            got.push_back(s->population);
        }
        EXPECT_EQ(got, c.after) << c.from << " toward " << c.capacity;
    }
}

// Here the month's tax is 75 and its maintenance 50, split into speed equal parts per tick. Speed
// 25 gives 3 and 2, so the first tick leaves 1000 - 2 + 3 gold. After the whole month the sums
// return to 75 and 50 within rounding error.
TEST_F(Clock, TaxesAndMaintenanceArePaidInEqualSharesOfTheMonth)
{
    struct moneycase { int speed; double pertax, permaint, monthtax, monthmaint; };
    const moneycase cases[] = {{25, 3, 2, 75, 50}, {16, 75.0 / 16, 50.0 / 16, 75, 50}, {34, 75.0 / 34, 50.0 / 34, 75, 50}};
    for (const auto &c : cases) {
        s = newtown();
        market(*s, 10, 10);
        s->population = 100;
        s->maxpopulation = 100;
        s->gold = 1000;
        s->speed = c.speed;
        // With monthlength equal to speed and monthtick at 0, the first tick plus speed - 1 more
        // cover exactly one month.
        s->monthlength = c.speed;
        s->monthtick = 0;
        s->faminestate = 0;
        s->food = 1000;
        tick();
        EXPECT_DOUBLE_EQ(s->taxpertick, c.pertax) << c.speed;
        EXPECT_DOUBLE_EQ(s->maintpertick, c.permaint) << c.speed;
        EXPECT_DOUBLE_EQ(s->gold, 1000 - c.permaint + c.pertax) << c.speed;
        EXPECT_EQ(s->maintenance, 50);
        tick(c.speed - 1); // the whole month
        EXPECT_NEAR(s->taxcollected, c.monthtax, 1e-9) << c.speed;
        EXPECT_NEAR(s->maintpaid, c.monthmaint, 1e-9) << c.speed;
        EXPECT_NEAR(s->gold, 1000 + c.monthtax - c.monthmaint, 1e-9) << c.speed;
    }
}

// The expected 290 is five service buildings at 50 each plus two farms at 20. The residence and
// the road add nothing, and a building spanning several cells is charged once, not per cell.
TEST_F(Clock, MaintenanceCountsEachBuildingOnce)
{
    market(*s, 2, 2);
    school(*s, 5, 2);
    tavern(*s, 8, 2);
    church(*s, 11, 2);
    doctor(*s, 14, 2);
    farm(*s, 2, 6);
    farm(*s, 6, 6);
    residence(*s, 10, 6);
    roadline(*s, 2, 1, 20, 1);
    tick();
    EXPECT_EQ(s->maintenance, 5 * 50 + 2 * 20);
}

// At the month end, food becomes Int(stored + grown - eaten), never below 0. In row one, 3 farms
// at fertility 1.2 grow 120 and 100 people eat 25, leaving 95. In row two, 780 people eat 195,
// leaving 20, which is below 780 / 8 and brings the low-supply news.
TEST_F(Clock, MonthEndBalancesTheFood)
{
    struct foodcase { double fertility; int farms; double population, stored, after; bool lownews; };
    const foodcase cases[] = {
        {1.2, 3, 100, 0, 95, false},  // 120 grown, 25 eaten
        {1.2, 3, 780, 95, 20, true},  // Int(95 + 120 - 195), below 780 / 8
        {1.2, 3, 780, 0, 0, false},   // never below 0
        {0.8, 1, 0, 10, 36, false},   // Int(10 + 26.67)
    };
    for (const auto &c : cases) {
        s = newtown();
        // A fresh screen per row keeps news from an earlier row out of the search below.
        screen = fakescreen();
        g.fertility = c.fertility;
        for (int f = 0; f < c.farms; ++f) farm(*s, 2 + 4 * f, 20);
        s->population = c.population;
        s->maxpopulation = c.population;
        s->food = c.stored;
        s->faminestate = 0;
        tomonthend();
        tick();
        EXPECT_EQ(s->food, c.after) << c.population << " eating from " << c.stored;
        bool low = std::find(screen.news.begin(), screen.news.end(), "Your food supply is low") != screen.news.end();
        EXPECT_EQ(low, c.lownews) << c.population;
    }
}

// A fresh game keeps month 1 for 30 ticks and turns on the 31st. It writes the date caption and
// moves faminestate to 2 with no news, then restarts monthtick at 1 and advances historycol. The
// second month then takes 25 ticks: 24 leave it at 2, and the 25th turns it.
TEST_F(Clock, ANewGameWithNothingBuiltTurnsItsFirstMonthOnThe31stTickWithoutAFamineMessage)
{
    tick(30);
    EXPECT_EQ(s->month, 1);
    EXPECT_EQ(screen.missionchecks, 0);
    tick();
    EXPECT_EQ(s->month, 2);
    EXPECT_EQ(screen.caption(caption::tarih), "Date: 2 / 1715");
    EXPECT_EQ(s->faminestate, 2);
    EXPECT_TRUE(screen.news.empty());
    // Nobody came, nothing was paid or grown.
    EXPECT_EQ(s->population, 0);
    EXPECT_EQ(s->gold, 600);
    EXPECT_EQ(s->maintenance, 0);
    EXPECT_EQ(s->food, 0);
    EXPECT_EQ(s->monthtick, 1);
    EXPECT_EQ(s->historycol, 2);
    // The next month end comes monthlength ticks later.
    tick(24);
    EXPECT_EQ(s->month, 2);
    tick();
    EXPECT_EQ(s->month, 3);
}

// The two month ends show that the famine message comes only on the change from having food to
// having none. A town already in state 2 that gains food passes back to 0 without a word.
TEST_F(Clock, FamineStartsWithAMessageOnlyAfterAMonthWithFood)
{
    // State 2 with food arriving: back to 1 then the chain, then 0, silently.
    s->faminestate = 2;
    s->food = 50;
    tomonthend();
    tick();
    EXPECT_EQ(s->faminestate, 0);
    EXPECT_TRUE(screen.news.empty());
    // The food runs out: the message, the chain, state 2.
    s->population = 400;
    s->maxpopulation = 400;
    tomonthend();
    tick();
    EXPECT_EQ(s->food, 0);
    EXPECT_EQ(s->faminestate, 2);
    EXPECT_EQ(screen.lastnews(), "Famine started,people leave your city!");
}

// housescores and houselevels are run once with food 1, so the residence reaches a capacity of 48
// before the famine. The month-end tick with no food then sets its picture to 4 and the capacity
// to 16, and repaints with "32" and "2". It also clears the redraw mark, and the following tick
// brings the population down to the new capacity.
TEST_F(Clock, FamineDowngradesTheResidencesAndSendsTheSurplusAway)
{
    residence(*s, 10, 10);
    givefirst(*s, 10, 10, 5);
    s->food = 0;
    s->faminestate = 0;
    s->population = 48;
    // In a fresh town a monthtick of 30 makes the very next tick the month end.
    s->monthtick = 30;
    s->viewmode = 0;
    // Scores stand from a time with food: an apartment of capacity 48.
    s->food = 1;
    s->maxpopulation = 0;
    housescores(*s);
    houselevels(*s);
    ASSERT_EQ(s->maxpopulation, 48);
    s->food = 0;
    tick();
    EXPECT_EQ(s->tilepic(10, 10).get(), 4);
    EXPECT_EQ(s->maxpopulation, 16);
    EXPECT_EQ(screen.draws, (std::vector<std::string>{"32", "2"}));
    EXPECT_EQ(s->redraw(11, 11), 0);
    tick();
    EXPECT_EQ(s->population, 16);
}

// In access view 3, the month-end chain still changes the residence picture to 19, but it paints
// nothing and leaves the redraw mark at 1.
TEST_F(Clock, FamineChainInAnAccessViewPaintsNothingAndKeepsTheMarks)
{
    residence(*s, 10, 10);
    givefirst(*s, 10, 10, 2);
    s->food = 100;
    s->viewmode = 3;
    s->monthtick = 30;
    tick();
    EXPECT_TRUE(screen.draws.empty());
    EXPECT_EQ(s->tilepic(10, 10).get(), 19);
    EXPECT_EQ(s->redraw(10, 10), 1);
}

// Crossing 100 inhabitants sets churchmsg and unlocked slot 1, adds button 4 and shows one
// message; a second tick above 100 repeats none of it.
TEST_F(Clock, UnlocksAtTheThresholdOnceAndShowTheLastMessage)
{
    s->population = 100;
    s->maxpopulation = 100;
    tick();
    EXPECT_EQ(s->churchmsg, 1);
    EXPECT_EQ(s->unlocked(1), 1);
    EXPECT_EQ(screen.buttons, std::vector<int>{4});
    EXPECT_EQ(screen.lastmessage(),
              " Congratulations, your settlement  has more than 100 inhabitants,    you can now build church.");
    tick();
    EXPECT_EQ(screen.messages.size(), 1u);

    // Past 100 and 250 in one growth step: both in the next tick, the
    // school's message last.
    s = newtown();
    screen = fakescreen();
    s->population = 90;
    s->maxpopulation = 2000;
    tick();
    // One tick from 90 toward 2000 adds a floored fifth of 1910 (382), giving 472. The unlock
    // checks see the population as it stood before that tick's growth, so the messages wait until
    // the next tick.
    ASSERT_EQ(s->population, 472);
    EXPECT_TRUE(screen.messages.empty());
    tick();
    EXPECT_EQ(screen.buttons, (std::vector<int>{4, 2}));
    EXPECT_EQ(screen.lastmessage(),
              " Congratulations, your settlement  has more than 250 inhabitants,    you can now build school.");
    EXPECT_EQ(s->unlocked(2), 1);
    EXPECT_EQ(s->unlocked(3), 0);
    tick();
    EXPECT_EQ(screen.buttons, (std::vector<int>{4, 2, 5}));
    EXPECT_EQ(screen.lastmessage(),
              " Congratulations, your settlement  has more than 500 inhabitants,    you can now build doctor.");

    // The demonstration never unlocks.
    s = newtown();
    screen = fakescreen();
    // In gamemode 16, even 1500 inhabitants add no button and set neither flag.
    g.gamemode = 16;
    s->population = 1500;
    s->maxpopulation = 1500;
    tick();
    EXPECT_TRUE(screen.buttons.empty());
    EXPECT_EQ(s->churchmsg + s->tavernmsg, 0);
}

// For each threshold, the lower ones are marked done first, so only this one can fire. One below
// it, nothing changes. Exactly at it, the flag is set, the slots up to its own are unlocked, and
// its single button and message appear.
TEST_F(Clock, EachUnlockComesAtItsThresholdWithItsButtonAndMessage)
{
    struct unlockcase {
        double threshold;
        // A pointer to a member, so one table can name the citystate flag each threshold sets.
        num citystate::*flag;
        int slot, button;
        const char *message;
    };
    const unlockcase cases[] = {
        {100, &citystate::churchmsg, 1, 4,
         " Congratulations, your settlement  has more than 100 inhabitants,    you can now build church."},
        {250, &citystate::schoolmsg, 2, 2,
         " Congratulations, your settlement  has more than 250 inhabitants,    you can now build school."},
        {500, &citystate::doctormsg, 3, 5,
         " Congratulations, your settlement  has more than 500 inhabitants,    you can now build doctor."},
        {1000, &citystate::tavernmsg, 4, 3,
         " Congratulations, your settlement  has more than 1000 inhabitants,    you can now build tavern."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.threshold);
        s = newtown();
        screen = fakescreen();
        for (const auto &earlier : cases) // the town has passed the lower thresholds already
            if (earlier.threshold < c.threshold) {
                (*s).*earlier.flag = 1;
                s->unlocked(earlier.slot) = 1;
            }
        s->population = s->maxpopulation = c.threshold - 1;
        tick();
        EXPECT_EQ((*s).*c.flag, 0);
        EXPECT_TRUE(screen.buttons.empty());

        s->population = s->maxpopulation = c.threshold;
        tick();
        EXPECT_EQ((*s).*c.flag, 1);
        for (int slot = 1; slot <= 4; ++slot) EXPECT_EQ(s->unlocked(slot), slot <= c.slot ? 1 : 0) << slot;
        EXPECT_EQ(screen.buttons, std::vector<int>{c.button});
        EXPECT_EQ(screen.messages, std::vector<std::string>{c.message});
    }
}

// Modes 4 and 5 receive 100 food at each month end, and modes 7 and 8 receive 200 food and 150
// gold, each with its news. Modes 6 and 15 receive nothing and leave the last news empty.
TEST_F(Clock, TheKingsSuppliesArriveAtEveryMonthEndOfTheirMissions)
{
    struct supplycase { int mode; double food, gold; const char *news; };
    const supplycase cases[] = {
        {4, 100, 0, "The king has sent you 100 units of food"},
        {5, 100, 0, "The king has sent you 100 units of food"},
        {7, 200, 150, "The king has sent you foods and golds"},
        {8, 200, 150, "The king has sent you foods and golds"},
        {6, 0, 0, ""}, {15, 0, 0, ""},
    };
    for (const auto &c : cases) {
        s = newtown();
        screen = fakescreen();
        g = newsetup(c.mode, 1720);
        s->gold = 1000;
        s->faminestate = 2;
        tomonthend();
        tick();
        EXPECT_EQ(s->food, c.food) << c.mode;
        EXPECT_EQ(s->gold, 1000 + c.gold) << c.mode;
        EXPECT_EQ(screen.lastnews(), c.news) << c.mode;
    }
}

// In mission 2, the first month end of 1718 shows Int(gold / 4) as stolen and leaves Int(gold -
// gold / 4). So 1001 shows 250 and keeps 750, while -101 shows -26 and keeps Int(-75.75), which is
// -76.
TEST_F(Clock, TheTheftTakesAQuarterAtTheStartOfFebruary1718InMissionTwo)
{
    g = newsetup(2, 1718);
    s->gold = 1001;
    s->faminestate = 2;
    tomonthend();
    tick();
    EXPECT_EQ(screen.lastmessage(), "Theft! 250 golds are stolen from your treasury.");
    EXPECT_EQ(s->gold, 750);
    // A negative treasury ends lower still.
    s = newtown();
    screen = fakescreen();
    s->gold = -101;
    s->faminestate = 2;
    tomonthend();
    tick();
    EXPECT_EQ(screen.lastmessage(), "Theft! -26 golds are stolen from your treasury.");
    EXPECT_EQ(s->gold, -76);
    // Another year: nothing.
    s = newtown();
    screen = fakescreen();
    g = newsetup(2, 1719);
    s->faminestate = 2;
    tomonthend();
    tick();
    EXPECT_TRUE(screen.messages.empty());
}

// Mode 15 never counts a goal check. Modes 1, 16, 22 and 11 count none during the first 30 ticks
// and exactly one at the first month end.
TEST_F(Clock, TheGoalTestRunsAtEveryMonthEndOutsideOpenPlay)
{
    struct goalcase { int mode; int checks; };
    for (const auto &c : {goalcase{15, 0}, {1, 1}, {16, 1}, {22, 1}, {11, 1}}) {
        s = newtown();
        screen = fakescreen();
        g = newsetup(c.mode);
        s->faminestate = 2;
        tick(30);
        EXPECT_EQ(screen.missionchecks, 0);
        tick();
        EXPECT_EQ(screen.missionchecks, c.checks) << c.mode;
    }
}

// In mission 10, 1249 inhabitants change nothing. Reaching 1250 switches gamemode to 11 and counts
// one goal check, and the tick after it adds no further check.
TEST_F(Clock, TheCampaignEndsInMissionTenAt1250Inhabitants)
{
    g = newsetup(10, 1731);
    s->population = 1249;
    s->maxpopulation = 1249;
    tick();
    EXPECT_EQ(g.gamemode, 10);
    EXPECT_EQ(screen.missionchecks, 0);
    s->population = 1250;
    s->maxpopulation = 1250;
    tick();
    EXPECT_EQ(g.gamemode, 11);
    EXPECT_EQ(screen.missionchecks, 1);
    tick();
    EXPECT_EQ(screen.missionchecks, 1);
}

// Each rating is read from the share of residence cells (kinds 11 to 14) that have access to its
// service. No residences or no access gives 0, and 4 of 4 gives 100.
TEST_F(Clock, RatingsCountResidenceCellsWithAccess)
{
    struct ratingcase { int with, of; double rating; };
    for (const auto &c : {ratingcase{29, 50, 57}, {90, 100, 90}, {0, 0, 0}, {0, 8, 0}, {4, 4, 100}}) {
        s = newtown();
        int n = 0;
        // Cells are filled column by column with kinds cycling through 11 to 14, and only the
        // first `with` of them get access to service 2.
        for (int x = 0; x <= 30 && n < c.of; ++x)
            for (int y = 0; y <= 30 && n < c.of; ++y, ++n) {
                s->kind(x, y) = 11 + n % 4;
                if (n < c.with) s->access(2, x, y) = 1;
            }
        serviceratings(*s);
        EXPECT_EQ(s->educationrating, c.rating) << c.with << " of " << c.of;
        EXPECT_EQ(s->marketrating, 0);
        EXPECT_EQ(s->servicekind, 6);
    }
    // Each rating reads its own service.
    s = newtown();
    residence(*s, 4, 4);
    // Access to services 3 and 5 raises only the recreation and health ratings; the other three
    // stay at 0.
    giveaccess(*s, 4, 4, {3, 5});
    serviceratings(*s);
    EXPECT_EQ(s->recreationrating, 100);
    EXPECT_EQ(s->healthrating, 100);
    EXPECT_EQ(s->religionrating + s->marketrating + s->educationrating, 0);
    EXPECT_EQ(s->accesscount, 4); // the doctor's counts are left behind
}

// A farm's picture changes at monthtick 1 (to 13), after the floored first third of the month (to
// 54) and after the floored two thirds (to 55). A month of 25 gives 8 and 16, and 34 gives 11 and
// 22. Each change repaints with "32" and "2", so three changes make six draws.
TEST_F(Clock, FarmStagesFallOnTheThirdsOfTheMonth)
{
    struct stagecase { int length; int growing, ripe; };
    for (const auto &c : {stagecase{30, 10, 20}, {16, 5, 10}, {25, 8, 16}, {34, 11, 22}}) {
        s = newtown();
        screen = fakescreen();
        farm(*s, 5, 5);
        s->monthlength = c.length;
        s->speed = c.length;
        s->monthtick = 1;
        tick();
        EXPECT_EQ(s->tilepic(6, 6).get(), 13);
        EXPECT_EQ(screen.draws, (std::vector<std::string>{"32", "2"}));
        // Clearing the cell proves that nothing rewrites it before the first third.
        s->tilepic(6, 6) = 0;
        while (s->monthtick < c.growing) tick();
        EXPECT_EQ(s->tilepic(6, 6).get(), 0) << c.length;
        tick();
        EXPECT_EQ(s->tilepic(7, 7).get(), 54) << c.length;
        while (s->monthtick < c.ripe) tick();
        tick();
        EXPECT_EQ(s->tilepic(5, 7).get(), 55) << c.length;
        EXPECT_EQ(s->redraw(5, 7), 1) << "the marks stay set";
        EXPECT_EQ(screen.draws.size(), 6u);
    }
    // Switched off, or in an access view (changed, not painted).
    s = newtown();
    screen = fakescreen();
    farm(*s, 5, 5);
    s->monthtick = 1;
    s->viewmode = 2;
    tick();
    EXPECT_EQ(s->tilepic(5, 5).get(), 13);
    EXPECT_TRUE(screen.draws.empty());
    // With farmanimation at 0, the stage change that would fall at monthtick 10 leaves the picture
    // at 13.
    s->farmanimation = 0;
    s->monthtick = 10;
    tick();
    EXPECT_EQ(s->tilepic(5, 5).get(), 13);
}

// Gold and food are floored for display, so -0.5 reads -1, and drawcount is reset to 0. A caption
// is rewritten only when its shown text changes: -0.25 still floors to -1, so the write count
// stays at 2 until 2.7 changes it.
TEST_F(Clock, TopBarShowsTheFlooredFiguresAndRewritesOnlyOnChange)
{
    s->gold = -0.5;
    s->food = 12;
    s->drawcount = 140;
    topbartick(*s, screen);
    EXPECT_EQ(screen.caption(caption::para1), "Gold:-1");
    EXPECT_EQ(screen.caption(caption::FoodS), "Food:12");
    EXPECT_EQ(s->drawcount, 0);
    EXPECT_EQ(screen.captionwrites, 2);
    s->gold = -0.25;
    topbartick(*s, screen);
    EXPECT_EQ(screen.captionwrites, 2);
    s->gold = 2.7;
    topbartick(*s, screen);
    EXPECT_EQ(screen.caption(caption::para1), "Gold:2");
    EXPECT_EQ(screen.captionwrites, 3);
}

// NaN in either figure, signed or not, is shown as 0.
TEST_F(Clock, TheTopBarShowsATreasuryThatIsNoNumberAsZero)
{
    s->gold = std::nan("");
    s->food = -std::nan("");
    topbartick(*s, screen);
    EXPECT_EQ(screen.caption(caption::para1), "Gold:0");
    EXPECT_EQ(screen.caption(caption::FoodS), "Food:0");
}

// The caption is written before growth: it shows 10, while the population ends at 10 + a fifth of
// 30 = 16.
TEST_F(Clock, ThePopulationCaptionShowsTheFigureBeforeThisTicksGrowth)
{
    s->population = 10;
    s->maxpopulation = 40;
    tick();
    EXPECT_EQ(screen.caption(caption::pop1), "Population:10");
    EXPECT_EQ(s->population, 16);
}

// Speeds step among 16, 25 and 34. Plus moves one step toward 16 and minus toward 34, and a press
// at either end changes nothing and writes no caption. The new speed becomes monthlength only at
// the next month end, so after a plus the first month still lasts 30 ticks before monthlength
// becomes 16.
TEST_F(Clock, GameSpeedStepsOnceAndTakesEffectAtTheNextMonthEnd)
{
    struct speedcase { int from; bool plus; int to; const char *caption; };
    for (const auto &c : {speedcase{25, true, 16, "Fast"}, {16, true, 16, ""}, {34, true, 25, "Normal"},
                          {25, false, 34, "Slow"}, {34, false, 34, ""}, {16, false, 25, "Normal"}}) {
        s = newtown();
        screen = fakescreen();
        s->speed = c.from;
        c.plus ? gamespeedplus(*s, screen) : gamespeedminus(*s, screen);
        EXPECT_EQ(s->speed, c.to);
        EXPECT_EQ(screen.caption(caption::gamespeed), c.caption);
    }
    s = newtown();
    gamespeedplus(*s, screen);
    tick(10);
    EXPECT_EQ(s->monthlength, 30);
    tick(21);
    EXPECT_EQ(s->month, 2);
    EXPECT_EQ(s->monthlength, 16);
}

// statusfills rises by one per tick, but only while screen.statusopen is true.
TEST_F(Clock, TheStatusFrameIsRefilledEveryTickWhileItIsOpen)
{
    tick();
    EXPECT_EQ(screen.statusfills, 0);
    screen.statusopen = true;
    tick(3);
    EXPECT_EQ(screen.statusfills, 3);
}

// The expected column is for one farm at fertility 1.2 and 101 people. Row 6 is -33, the sum of
// rows 3 to 5 (10 - 3 - 40), and rows 10 to 14 copy the five ratings in the order they were set.
TEST_F(Clock, StatusRecordWritesTheMonthsColumn)
{
    g.fertility = 1.2;
    farm(*s, 2, 2);
    s->historycol = 5;
    s->statushistory(4, 1) = 90;
    s->population = 101;
    s->taxcollected = 10.9;
    s->maintpaid = 3.2;
    s->constcost = 40;
    s->food = 77;
    s->marketrating = 1, s->educationrating = 2, s->religionrating = 3, s->healthrating = 4, s->recreationrating = 5;
    statusrecord(*s, g);
    const double expected[15] = {0, 101, 11, 10, -3, -40, -33, 40, -25, 77, 1, 2, 3, 4, 5};
    for (int row = 1; row <= 14; ++row) EXPECT_EQ(s->statushistory(5, row), expected[row]) << "row " << row;
}
