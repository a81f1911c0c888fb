/*
 * Checks the status report built from the history grid: which months it captions, which history
 * columns it copies, how clock ticks advance and wrap the history column, and how a recorded month
 * sits beside zeroed ones. Each case starts from newtown and newsetup, then either sets the clock
 * fields directly or drives clocktick with a fakescreen before calling statusreport.
 */
#include "model/status.h"
#include "model/clock.h"

#include "tests/fakescreen.h"
#include "town.h"

#include <gtest/gtest.h>

using namespace qv;
using namespace modeltest;
using qvtest::fakescreen;

namespace {

// Returns the month captions of the filled report columns only, so columns past f.filled never
// enter the comparison.
std::vector<std::string> captions(const statusfigures &f)
{
    std::vector<std::string> m;
    for (int j = 0; j < f.filled; ++j) m.push_back(f.columns[j].month);
    return m;
}

} // namespace

TEST(StatusReport, FillsUpToFourColumnsWithTheCurrentMonthOnTheRight)
{
    struct capcase { int historycol, month, year; std::vector<std::string> captions; };
    const capcase cases[] = {
        {1, 1, 1715, {"1/1715"}},
        {2, 2, 1715, {"1/1715", "2/1715"}},
        {3, 3, 1715, {"1/1715", "2/1715", "3/1715"}},
        {13, 1, 1716, {"10/1715", "11/1715", "12/1715", "1/1716"}},
        {15, 2, 1717, {"11/1716", "12/1716", "1/1717", "2/1717"}},
        {4, 7, 1718, {"4/1718", "5/1718", "6/1718", "7/1718"}},
    };
    for (const auto &c : cases) {
        auto s = newtown();
        gamesetup g = newsetup(15, c.year);
        s->historycol = c.historycol;
        s->month = c.month;
        // Each history cell holds col*100+row so every report value names its source; for
        // historycol 13 with four filled columns, report column 1 must show history column 10, row
        // 1, as "1001".
        for (int col = 0; col <= 43; ++col)
            for (int row = 1; row <= 14; ++row) s->statushistory(col, row) = col * 100 + row;
        auto f = statusreport(*s, g);
        EXPECT_EQ(captions(f), c.captions) << c.historycol;
        // Report column j shows history column c - n + j, rows 1..14.
        const int n = f.filled;
        for (int j = 1; j <= n; ++j)
            for (int i = 0; i < 14; ++i)
                EXPECT_EQ(f.columns[j - 1].values[i], std::to_string((c.historycol - n + j) * 100 + i + 1));
    }
}

TEST(StatusReport, TheFirstMonthsNetImmigrationIsItsPopulation)
{
    auto s = newtown();
    gamesetup g = newsetup();
    fakescreen screen;
    s->population = 12;
    s->maxpopulation = 12;
    // After one tick the report has a single column, 1/1715, and its first two values both read
    // 12.
    clocktick(*s, g, screen);
    auto f = statusreport(*s, g);
    ASSERT_EQ(f.filled, 1);
    EXPECT_EQ(f.columns[0].month, "1/1715");
    EXPECT_EQ(f.columns[0].values[0], "12");
    EXPECT_EQ(f.columns[0].values[1], "12");
}

TEST(StatusReport, AfterThe42ndMonthEndTheColumnsCycleAndKeepShowingTheLatestMonths)
{
    auto s = newtown();
    gamesetup g = newsetup();
    fakescreen screen;
    s->speed = 16;
    // Population 10 more at each month: net immigration stays 10.
    int ends = 0;
    // Up to the last tick of the month after the 46th month end.
    while (ends < 46 || s->monthtick < s->monthlength) {
        const double before = s->month;
        // Raising maxpopulation by 10 before each month end keeps the month-to-month difference at
        // 10, the value expected in the second row.
        s->maxpopulation = (ends + 1) * 10;
        clocktick(*s, g, screen);
        ASSERT_GE(s->historycol, 1);
        ASSERT_LE(s->historycol, 43);
        // A change of month counts one month end; the history column must reach its last slot, 43,
        // exactly at the 42nd.
        if (s->month != before && ++ends == 42) {
            EXPECT_EQ(s->historycol, 43);
        }
    }
    // 46 month ends after 1/1715: month 11 of 1718.
    EXPECT_EQ(s->month, 11);
    EXPECT_EQ(g.year, 1718);
    auto f = statusreport(*s, g);
    EXPECT_EQ(captions(f), (std::vector<std::string>{"8/1718", "9/1718", "10/1718", "11/1718"}));
    // After wrapping, the history column stands at 8 while the captions still run in calendar
    // order up to the current month.
    EXPECT_EQ(s->historycol, 8);
    for (int j = 0; j < 4; ++j) {
        EXPECT_EQ(f.columns[j].values[0], std::to_string(440 + 10 * j)) << j;
        EXPECT_EQ(f.columns[j].values[1], "10") << j;
    }
}

TEST(StatusReport, ColumnsOfAContinuedCampaignShowZerosUnderTheirMonths)
{
    auto s = newtown();
    gamesetup g = newsetup(2, 1717);
    s->historycol = 25;
    s->month = 1;
    s->population = 300;
    // Only the current column is written, by statusrecord; the three earlier columns keep their
    // month captions but show 0.
    s->statushistory.fill(0);
    statusrecord(*s, g);
    auto f = statusreport(*s, g);
    EXPECT_EQ(captions(f), (std::vector<std::string>{"10/1716", "11/1716", "12/1716", "1/1717"}));
    EXPECT_EQ(f.columns[0].values[0], "0");
    EXPECT_EQ(f.columns[3].values[1], "300");
}
