// A small town run for two game years through the clock's handlers, read
// back through the status report.
#include "model/clock.h"
#include "model/housing.h"
#include "model/status.h"

#include "tests/fakescreen.h"
#include "testsupport/developmentchain.h"
#include "town.h"

#include <gtest/gtest.h>

using namespace qv;
using namespace modeltest;
using qvtest::developmentchain;
using qvtest::fakescreen;

namespace {

// A market and a church on a road, nine residences in both their areas, and
// three farms.
void buildtown(citystate &s)
{
    roadline(s, 2, 10, 20, 10);
    roadline(s, 2, 11, 2, 15);
    roadline(s, 3, 15, 20, 15);
    market(s, 8, 8);
    residence(s, 10, 8);
    church(s, 12, 8);
    for (int x = 7; x <= 13; x += 2) {
        residence(s, x, 11);
        residence(s, x, 13);
    }
    for (int x = 2; x <= 10; x += 4) farm(s, x, 20);
    developmentchain(s, accessform::fullpass);
}

struct monthfigures { double population, capacity, food, gold; };

} // namespace

TEST(Scenario, ASmallTownGrowsForTwoYearsAndTheReportShowsIt)
{
    auto s = newtown();
    gamesetup g = newsetup(15, 1715, 1);
    fakescreen screen;
    s->gold = 1000;
    buildtown(*s);
    ASSERT_EQ(s->maxpopulation, 9 * 16) << "no food yet: every residence a tent";
    gamespeedplus(*s, screen); // "Fast" from the first month end on

    std::vector<monthfigures> ends; // as each month closes
    while (!(s->month == 12 && g.year == 1716 && s->monthtick >= s->monthlength)) {
        const bool closing = s->monthtick >= s->monthlength;
        if (closing) ends.push_back({s->population, s->maxpopulation, s->food, s->gold});
        clocktick(*s, g, screen);
        for (int i = 0; i < 5; ++i) topbartick(*s, screen);
    }
    ends.push_back({s->population, s->maxpopulation, s->food, s->gold}); // month 12 of 1716
    ASSERT_EQ(ends.size(), 24u);

    // Month 1: tents fill up; its end brings food, houses and a larger capacity.
    EXPECT_EQ(ends[0].population, 144);
    EXPECT_EQ(ends[1].capacity, 216);
    EXPECT_EQ(ends[1].food, 64); // 100 grown, 144 / 4 eaten
    EXPECT_GT(ends[1].population, 144);
    EXPECT_LT(ends[1].population, 216);
    EXPECT_EQ(s->tilepic(7, 11).get(), 19);
    for (size_t m = 3; m < ends.size(); ++m) {
        EXPECT_EQ(ends[m].population, 216) << "month " << m + 1;
        EXPECT_EQ(ends[m].food - ends[m - 1].food, 46) << "month " << m + 1; // 100 - 54
        EXPECT_DOUBLE_EQ(ends[m].gold - ends[m - 1].gold, 2) << "month " << m + 1; // 162 - 160
    }
    // The church came with the hundredth inhabitant, once.
    EXPECT_EQ(screen.messages,
              std::vector<std::string>{
                  " Congratulations, your settlement  has more than 100 inhabitants,    you can now build church."});
    EXPECT_EQ(screen.buttons, std::vector<int>{4});
    EXPECT_EQ(screen.missionchecks, 0) << "open play has no goal test";
    EXPECT_TRUE(screen.news.empty());
    EXPECT_EQ(screen.caption(caption::para1), "Gold:" + std::to_string(static_cast<int>(Int(s->gold))));
    EXPECT_EQ(screen.caption(caption::FoodS), "Food:" + std::to_string(static_cast<int>(s->food)));
    EXPECT_EQ(screen.caption(caption::tarih), "Date: 12 / 1716");
    EXPECT_EQ(screen.caption(caption::pop1), "Population:216");

    // The report: the last four months, each one whole.
    auto f = statusreport(*s, g);
    ASSERT_EQ(f.filled, 4);
    const char *months[4] = {"9/1716", "10/1716", "11/1716", "12/1716"};
    for (int j = 0; j < 4; ++j) {
        const auto &v = f.columns[j].values;
        EXPECT_EQ(f.columns[j].month, months[j]);
        const std::vector<std::string> fixed = {v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]};
        EXPECT_EQ(fixed, (std::vector<std::string>{"216", "0", "162", "-160", "0", "2", "100", "-54"})) << months[j];
        EXPECT_EQ(v[8], std::to_string(static_cast<int>(ends[20 + j].food))) << months[j];
        const std::vector<std::string> ratings = {v[9], v[10], v[11], v[12], v[13]};
        EXPECT_EQ(ratings, (std::vector<std::string>{"100", "0", "100", "0", "0"})) << months[j];
    }

    // Into the new year: the report's months carry the year before.
    clocktick(*s, g, screen);
    f = statusreport(*s, g);
    EXPECT_EQ(f.columns[0].month, "10/1716");
    EXPECT_EQ(f.columns[3].month, "1/1717");
    EXPECT_EQ(f.columns[3].values[2], "10"); // one tick of 10.125
    EXPECT_EQ(screen.caption(caption::tarih), "Date: 1 / 1717");
}
