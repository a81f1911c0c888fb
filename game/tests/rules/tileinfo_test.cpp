/*
 * Checks the info panel that showtileinfo fills for the cell at cs.cellx, cs.celly. Cells other
 * than residences get a name, an effect area and a maintenance line, with dashes for the rest.
 * Residences get the housing sum of their cells' housescore, one access line per service read from
 * access, and a total grade from how many effect-area grids cover the clicked cell. Each test
 * fills the state directly and compares the labels, which lines flattens in panel order.
 */
#include "fakes.h"

#include <gtest/gtest.h>

using namespace qv;
using namespace qvtest;

namespace {

std::vector<std::string> lines(const tileinfotext &t)
{
    // Same order as the want vectors below, so one comparison checks every line and its place.
    return {t.namlbl, t.buildsize, t.poplbl, t.mailbl, t.marlbl, t.schlbl, t.tavlbl, t.chulbl, t.doclbl, t.totlbl};
}

// The six lines that every cell other than a residence shows empty.
const std::vector<std::string> dashes = {"Market access:-", "School access:-", "Tavern access:-",
                                         "Church access:-", "Doctor access:-", "Total:-"};

// Takes the first four lines by value and returns them with the six dashes appended.
std::vector<std::string> withdashes(std::vector<std::string> head)
{
    head.insert(head.end(), dashes.begin(), dashes.end());
    return head;
}

} // namespace

TEST(InfoPanel, NamesWhatStandsOnTheCell)
{
    struct infocase { const char *what; int tool; cell at; cell click; std::vector<std::string> want; };
    // The click need not be the building's first cell: the farm at (20,20) is read from (22,22)
    // and the market at (10,10) from (11,11). Tool 0 builds nothing, which leaves empty land or
    // the road laid on row 9.
    const infocase cases[] = {
        {"empty land", 0, {0, 0}, {3, 3},
         withdashes({"EMPTY LAND", "Effect area:-", "Max. housing:-", "Maintenance:-"})},
        {"road", 0, {0, 0}, {10, 9}, withdashes({"ROAD", "Effect area:-", "Max. housing:-", "Maintenance:0"})},
        {"farm corner", tools::farm, {20, 20}, {22, 22},
         withdashes({"FARM", "Effect area:-", "Max. housing:-", "Maintenance:20"})},
        {"market front", tools::market, {10, 10}, {11, 11},
         withdashes({"MARKET", "Effect area:5x5", "Max. housing:-", "Maintenance:50"})},
        {"school", tools::school, {10, 10}, {11, 10},
         withdashes({"SCHOOL", "Effect area:6x6", "Max. housing:-", "Maintenance:50"})},
        {"tavern", tools::tavern, {10, 10}, {10, 11},
         withdashes({"TAVERN", "Effect area:4x4", "Max. housing:-", "Maintenance:50"})},
        {"church", tools::church, {10, 10}, {10, 10},
         withdashes({"CHURCH", "Effect area:5x5", "Max. housing:-", "Maintenance:50"})},
        {"doctor", tools::doctor, {10, 10}, {10, 10},
         withdashes({"DOCTOR", "Effect area:4x4", "Max. housing:-", "Maintenance:50"})},
    };
    for (const auto &c : cases) {
        town t;
        // Lays road along row 9 from x 5 to 15, beside the buildings placed on row 10; (10,9) is
        // itself the road case.
        t.roadline(5, 9, 15, 9);
        if (c.tool) t.build(c.tool, c.at.first, c.at.second);
        t.cs.cellx = c.click.first;
        t.cs.celly = c.click.second;
        t.hand.showtileinfo();
        EXPECT_EQ(lines(t.hand.labels()), c.want) << c.what;
        // The panel only rewrites labels: no screen or port call is recorded.
        EXPECT_TRUE(t.screen.calls.empty());
        EXPECT_TRUE(t.port.calls.empty());
    }
}

TEST(InfoPanel, AResidenceShowsItsHousingAccessAndGrade)
{
    struct homecase {
        const char *what;
        int picture;
        double scores[4]; // back, right, left, front
        // Service numbers 1 to 5 marked in access at (10,10); these alone decide the Yes lines.
        std::vector<int> access;
        // Service numbers whose area grid covers (10,10); these decide the grade, separately from
        // access.
        std::vector<int> areas;
        std::vector<std::string> want;
    };
    // Worked: the tent takes only the clicked cell, so 2.6 is shown as 2; the house sums 4 × 6 =
    // 24; the apartment sums 10.5 + 10.5 + 10.25 + 10.5 = 41.75, shown as 41. The grades count
    // areas: none gives Very bad, two Neutral, three Good and five Perfect.
    const homecase cases[] = {
        {"tent: the clicked cell alone", pics::tent, {2.6, 9, 9, 9}, {}, {},
         {"TENT", "Effect area:-", "Max. housing:2", "Maintenance:0", "Market access:No", "School access:No",
          "Tavern access:No", "Church access:No", "Doctor access:No", "Total:Very bad"}},
        {"house: the four cells", pics::house2, {6, 6, 6, 6}, {1, 4}, {1, 2, 3},
         {"HOUSE", "Effect area:-", "Max. housing:24", "Maintenance:0", "Market access:Yes", "School access:No",
          "Tavern access:No", "Church access:Yes", "Doctor access:No", "Total:Good"}},
        {"apartment", pics::apartment1, {10.5, 10.5, 10.25, 10.5}, {1, 2, 3, 4, 5}, {1, 2, 3, 4, 5},
         {"APARTMENT", "Effect area:-", "Max. housing:41", "Maintenance:0", "Market access:Yes",
          "School access:Yes", "Tavern access:Yes", "Church access:Yes", "Doctor access:Yes", "Total:Perfect"}},
        {"areas without road access", pics::tent, {4, 4, 4, 4}, {}, {1, 2},
         {"TENT", "Effect area:-", "Max. housing:4", "Maintenance:0", "Market access:No", "School access:No",
          "Tavern access:No", "Church access:No", "Doctor access:No", "Total:Neutral"}},
    };
    for (const auto &c : cases) {
        town t;
        t.build(tools::road, 10, 9);
        t.build(tools::residence, 10, 10);
        const cell cells[] = {{10, 10}, {11, 10}, {10, 11}, {11, 11}};
        for (int i = 0; i < 4; ++i) {
            t.cs.tilepic(cells[i].first, cells[i].second) = c.picture;
            t.cs.housescore(cells[i].first, cells[i].second) = c.scores[i];
        }
        t.cs.housescore(12, 10) = 50; // a neighbour's score is not summed
        for (int k : c.access) t.cs.access(k, 10, 10) = 1;
        for (int k : c.areas) {
            // Slot 0 is null so that service numbers 1 (market) to 5 (doctor) index directly; an
            // areas entry of 0 would dereference it.
            cellgrid<double> *grids[] = {nullptr, &t.cs.marketarea, &t.cs.schoolarea, &t.cs.tavernarea,
                                         &t.cs.churcharea, &t.cs.doctorarea};
            (*grids[k])(10, 10) = 1;
        }
        t.cs.cellx = 10;
        t.cs.celly = 10;
        t.hand.showtileinfo();
        EXPECT_EQ(lines(t.hand.labels()), c.want) << c.what;
    }
}

TEST(InfoPanel, GradesFollowTheNumberOfEffectAreasOverTheCell)
{
    const char *grades[] = {"Total:Very bad", "Total:Bad", "Total:Neutral", "Total:Good", "Total:Very good",
                            "Total:Perfect"};
    // n grids, from 0 to 5, are set on the clicked cell (11,11) only, and each n must give
    // grades[n].
    for (int n = 0; n <= 5; ++n) {
        town t;
        t.build(tools::road, 10, 9);
        t.build(tools::residence, 10, 10);
        cellgrid<double> *grids[] = {&t.cs.doctorarea, &t.cs.churcharea, &t.cs.tavernarea, &t.cs.schoolarea,
                                     &t.cs.marketarea};
        for (int i = 0; i < n; ++i) (*grids[i])(11, 11) = 1;
        t.cs.cellx = 11;
        t.cs.celly = 11;
        t.hand.showtileinfo();
        EXPECT_EQ(t.hand.labels().totlbl, grades[n]);
    }
}

TEST(InfoPanel, EveryLineIsRewrittenExceptTheNamesOfAnOverlaidResidence)
{
    town t;
    t.roadline(5, 9, 15, 9);
    t.build(tools::market, 12, 10);
    t.build(tools::residence, 10, 10);
    t.cs.housescore(10, 10) = 3;
    t.cs.cellx = 12;
    t.cs.celly = 10;
    // Fills the panel from the market first, so there is something for the next call to keep.
    t.hand.showtileinfo();
    // In an access view the residence shows an overlay picture: the name lines stay.
    t.cs.tilepic(10, 10) = 16;
    t.cs.cellx = 10;
    t.cs.celly = 10;
    t.hand.showtileinfo();
    // The name, maintenance and effect-area lines still show the market, while the housing and
    // access lines are rewritten from the residence; only (10,10) was given a score, so housing
    // reads 3.
    EXPECT_EQ(t.hand.labels().namlbl, "MARKET");
    EXPECT_EQ(t.hand.labels().mailbl, "Maintenance:50");
    EXPECT_EQ(t.hand.labels().buildsize, "Effect area:5x5");
    EXPECT_EQ(t.hand.labels().poplbl, "Max. housing:3");
    EXPECT_EQ(t.hand.labels().marlbl, "Market access:No");
    // Empty land afterwards leaves no trace of either.
    t.cs.cellx = 3;
    t.cs.celly = 3;
    t.hand.showtileinfo();
    // Every line goes back to the empty-land text.
    EXPECT_EQ(lines(t.hand.labels()), withdashes({"EMPTY LAND", "Effect area:-", "Max. housing:-", "Maintenance:-"}));
}

TEST(InfoPanel, TheHousingSumIsKeptInTheStateRecord)
{
    town t;
    t.build(tools::road, 10, 9);
    t.build(tools::residence, 10, 10);
    for (int x = 10; x <= 11; ++x)
        for (int y = 10; y <= 11; ++y) {
            t.cs.tilepic(x, y) = pics::house1;
            t.cs.housescore(x, y) = 5.5;
        }
    t.cs.cellx = 11;
    t.cs.celly = 11;
    t.hand.showtileinfo();
    // 4 cells × 5.5 = 22, stored in cs.housingsum as well as shown.
    EXPECT_EQ(t.cs.housingsum, 22);
    EXPECT_EQ(t.hand.labels().poplbl, "Max. housing:22");
}
