#include "model/services.h"
#include "model/housing.h"

#include "testsupport/developmentchain.h"
#include "town.h"

#include <gtest/gtest.h>

#include <functional>

using namespace qv;
using namespace modeltest;
using qvtest::developmentchain;

namespace {

// The extent of the cells holding 1 in an area grid over -10..39.
struct extent { int x0, x1, y0, y1, count; };

extent areaextent(const cellgrid<double> &g)
{
    extent e{99, -99, 99, -99, 0};
    for (int x = -10; x <= 39; ++x)
        for (int y = -10; y <= 39; ++y)
            if (g(x, y) == 1) {
                e.x0 = std::min(e.x0, x), e.x1 = std::max(e.x1, x);
                e.y0 = std::min(e.y0, y), e.y1 = std::max(e.y1, y);
                ++e.count;
            }
    return e;
}

int reached(const citystate &s, int k, int x0, int x1, int y)
{
    int n = 0;
    for (int x = std::min(x0, x1); x <= std::max(x0, x1); ++x) n += s.roadreach(k, x, y) == 1;
    return n;
}

bool hasaccess(const citystate &s, int k, int x, int y)
{
    return s.access(k, x, y) == 1 && s.access(k, x + 1, y) == 1 && s.access(k, x, y + 1) == 1 &&
           s.access(k, x + 1, y + 1) == 1;
}

bool noaccess(const citystate &s, int k, int x, int y)
{
    return s.access(k, x, y) == 0 && s.access(k, x + 1, y) == 0 && s.access(k, x, y + 1) == 0 &&
           s.access(k, x + 1, y + 1) == 0;
}

} // namespace

struct AreaCase {
    const char *what;
    std::function<void(citystate &)> build;
    cellgrid<double> citystate::*grid;
    extent expected;
};

TEST(ServiceAreas, EachBuildingCoversItsRadiusBeyondEveryOneOfItsCells)
{
    const AreaCase cases[] = {
        {"market at (10,10)", [](citystate &s) { market(s, 10, 10); }, &citystate::marketarea, {5, 16, 5, 16, 144}},
        {"doctor at (10,10)", [](citystate &s) { doctor(s, 10, 10); }, &citystate::doctorarea, {6, 14, 6, 14, 81}},
        {"tavern at (10,10)", [](citystate &s) { tavern(s, 10, 10); }, &citystate::tavernarea, {6, 15, 6, 15, 100}},
        {"church at (10,10)", [](citystate &s) { church(s, 10, 10); }, &citystate::churcharea, {5, 16, 5, 16, 144}},
        {"school at (28,28) reaches into the margin", [](citystate &s) { school(s, 28, 28); },
         &citystate::schoolarea, {22, 35, 22, 35, 196}},
        {"school at (1,1) reaches -5", [](citystate &s) { school(s, 1, 1); }, &citystate::schoolarea,
         {-5, 8, -5, 8, 196}},
        {"two overlapping markets stay 1", [](citystate &s) { market(s, 10, 10), market(s, 13, 10); },
         &citystate::marketarea, {5, 19, 5, 16, 15 * 12}},
    };
    for (const auto &c : cases) {
        auto s = newtown();
        c.build(*s);
        serviceareas(*s);
        extent e = areaextent((*s).*c.grid);
        EXPECT_EQ(e.x0, c.expected.x0) << c.what;
        EXPECT_EQ(e.x1, c.expected.x1) << c.what;
        EXPECT_EQ(e.y0, c.expected.y0) << c.what;
        EXPECT_EQ(e.y1, c.expected.y1) << c.what;
        EXPECT_EQ(e.count, c.expected.count) << c.what;
        // The other services stay clear.
        int others = 0;
        for (auto g : {&citystate::marketarea, &citystate::schoolarea, &citystate::tavernarea,
                       &citystate::churcharea, &citystate::doctorarea})
            if (g != c.grid) others += areaextent((*s).*g).count;
        EXPECT_EQ(others, 0) << c.what;
    }
}

TEST(ServiceAreas, AnEmptyBoardLeavesEverythingClearAndRebuildsFromScratch)
{
    auto s = newtown();
    market(*s, 10, 10);
    serviceareas(*s);
    // Stale scores and areas from before are cleared, the margins included.
    s->kind.fill(0);
    s->housescore(-5, 35) = 3;
    s->servicecount(12, 12) = 2;
    s->maxpopulation = 50;
    serviceareas(*s);
    for (auto g : {&citystate::marketarea, &citystate::schoolarea, &citystate::tavernarea, &citystate::churcharea,
                   &citystate::doctorarea})
        EXPECT_EQ(areaextent((*s).*g).count, 0);
    EXPECT_EQ(s->housescore(-5, 35), 0);
    EXPECT_EQ(s->servicecount(12, 12), 0);
    EXPECT_EQ(s->maxpopulation, 0);
    serviceaccess(*s, accessform::fullpass);
    for (int k = 1; k <= 5; ++k)
        for (int x = 0; x <= 30; ++x)
            for (int y = 0; y <= 30; ++y) ASSERT_EQ(s->roadreach(k, x, y) + s->access(k, x, y), 0);
}

TEST(RoadReach, ARoadIsSeededOnlyBesideASideOfTheBuilding)
{
    // Market at (10,10): cells 10..11 x 10..11.
    struct seedcase { int x, y; bool seed; };
    const seedcase cases[] = {
        {9, 10, true},   {9, 11, true},   {12, 10, true},  {12, 11, true},  {10, 9, true},
        {11, 9, true},   {10, 12, true},  {11, 12, true},  {9, 9, false},   {12, 9, false},
        {9, 12, false},  {12, 12, false}, {8, 10, false},
    };
    for (const auto &c : cases) {
        auto s = newtown();
        market(*s, 10, 10);
        road(*s, c.x, c.y);
        developmentchain(*s, accessform::fullpass);
        EXPECT_EQ(s->roadreach(services::market, c.x, c.y), c.seed ? 1 : 0) << c.x << "," << c.y;
    }
    // A doctor faces a road on every side, never at a corner.
    for (const auto &c : {seedcase{9, 10, true}, {11, 10, true}, {10, 9, true}, {10, 11, true}, {9, 9, false}}) {
        auto s = newtown();
        doctor(*s, 10, 10);
        road(*s, c.x, c.y);
        developmentchain(*s, accessform::fullpass);
        EXPECT_EQ(s->roadreach(services::doctor, c.x, c.y), c.seed ? 1 : 0) << "doctor " << c.x << "," << c.y;
    }
}

TEST(RoadReach, TravelsOneCellPerSweepTowardLowerXButToTheEndTowardHigherX)
{
    // Twenty road cells leading from a market toward lower x.
    auto down = newtown();
    market(*down, 25, 10);
    roadline(*down, 24, 10, 5, 10);
    developmentchain(*down, accessform::fullpass);
    EXPECT_EQ(reached(*down, 1, 12, 24, 10), 13) << "the cell beside the market and the next 12";
    EXPECT_EQ(reached(*down, 1, 5, 11, 10), 0) << "the last 7 wait for the next pass";
    developmentchain(*down, accessform::fullpass);
    EXPECT_EQ(reached(*down, 1, 5, 24, 10), 20);

    // The same road toward lower y.
    auto north = newtown();
    market(*north, 10, 25);
    roadline(*north, 10, 24, 10, 5);
    developmentchain(*north, accessform::fullpass);
    int n = 0;
    for (int y = 5; y <= 24; ++y) n += north->roadreach(1, 10, y) == 1;
    EXPECT_EQ(n, 13);

    // Toward higher x it is reached to its end in one pass.
    auto up = newtown();
    market(*up, 3, 10);
    roadline(*up, 5, 10, 24, 10);
    developmentchain(*up, accessform::fullpass);
    EXPECT_EQ(reached(*up, 1, 5, 24, 10), 20);
}

TEST(ResidenceAccess, NeedsTheAreaAndAConnectedReachedRoadOnItself)
{
    // Inside the area, beside a road that does not join the market's road.
    auto apart = newtown();
    market(*apart, 10, 10);
    roadline(*apart, 12, 10, 14, 10);
    roadline(*apart, 12, 14, 14, 14);
    residence(*apart, 12, 15);
    developmentchain(*apart, accessform::fullpass);
    EXPECT_TRUE(noaccess(*apart, 1, 12, 15));

    // Beside a reached road but outside the area (market area ends at 16).
    auto far = newtown();
    market(*far, 10, 10);
    roadline(*far, 12, 10, 20, 10);
    residence(*far, 18, 11);
    developmentchain(*far, accessform::fullpass);
    EXPECT_EQ(far->roadreach(1, 18, 10), 1);
    EXPECT_TRUE(noaccess(*far, 1, 18, 11));

    // Inside and beside: the flag found on one cell is set on all four.
    auto near = newtown();
    market(*near, 10, 10);
    roadline(*near, 12, 10, 14, 10);
    residence(*near, 13, 11);
    developmentchain(*near, accessform::fullpass);
    EXPECT_TRUE(hasaccess(*near, 1, 13, 11));
    EXPECT_TRUE(noaccess(*near, 2, 13, 11));
}

TEST(ResidenceAccess, ARoadToTheEastFirstReachedInTheTwelfthSweepCountsOnlyInTheNextPass)
{
    // A road toward lower x from a market at (30-ish): the cell 12 steps away
    // is reached in the 12th sweep; a residence west of it sees that cell as
    // the eleventh sweep left it.
    auto s = newtown();
    market(*s, 27, 10);   // road seed at (26,10)
    roadline(*s, 26, 10, 14, 10); // (14,10) is 12 steps from the seed
    residence(*s, 12, 10);        // its right cells (13,10),(13,11) touch (14,10) on the east
    // Move the market area over the residence: a second market nearby without roads.
    market(*s, 12, 13);
    developmentchain(*s, accessform::fullpass);
    EXPECT_EQ(s->roadreach(1, 14, 10), 1);
    EXPECT_TRUE(noaccess(*s, 1, 12, 10));
    developmentchain(*s, accessform::fullpass);
    EXPECT_TRUE(hasaccess(*s, 1, 12, 10));
}

TEST(NewResidence, TheBlockAsAWholeCountsWhereAFullPassLooksAtEachCell)
{
    // Market at (10,10): area x 5..16. The block at (16,12) straddles its
    // edge; the reached road runs only beside its cells at x = 17.
    auto build = [](citystate &s) {
        market(s, 10, 10);
        roadline(s, 12, 10, 18, 10);
        roadline(s, 18, 11, 18, 13);
    };
    auto placed = newtown();
    build(*placed);
    developmentchain(*placed, accessform::fullpass);
    residence(*placed, 16, 12);
    placed->cellx = 16;
    placed->celly = 12;
    developmentchain(*placed, accessform::newresidence);
    EXPECT_TRUE(hasaccess(*placed, 1, 16, 12)) << "placed by the player";

    auto rebuilt = newtown();
    build(*rebuilt);
    residence(*rebuilt, 16, 12);
    developmentchain(*rebuilt, accessform::fullpass);
    EXPECT_TRUE(noaccess(*rebuilt, 1, 16, 12)) << "the same board by a full pass";

    // Once given, the flag stays through later full passes.
    developmentchain(*placed, accessform::fullpass);
    EXPECT_TRUE(hasaccess(*placed, 1, 16, 12));
}

TEST(NewResidence, ACornerRoadOrARoadTheLastPassLeftUnreachedGivesNothing)
{
    auto corner = newtown();
    market(*corner, 10, 10);
    roadline(*corner, 12, 10, 14, 10);
    developmentchain(*corner, accessform::fullpass);
    residence(*corner, 15, 11); // (14,10) is the corner (x-1, y-1)
    corner->cellx = 15, corner->celly = 11;
    developmentchain(*corner, accessform::newresidence);
    EXPECT_TRUE(noaccess(*corner, 1, 15, 11));

    // A road toward lower x, long enough that the last full pass stopped
    // short of the cell beside the new block.
    auto unreached = newtown();
    market(*unreached, 27, 6);
    roadline(*unreached, 26, 6, 10, 6);
    developmentchain(*unreached, accessform::fullpass);
    ASSERT_EQ(unreached->roadreach(1, 12, 6), 0);
    // Another market's area covers the block without a road of its own.
    market(*unreached, 14, 10);
    developmentchain(*unreached, accessform::fullpass); // reach now 12 cells further
    ASSERT_EQ(unreached->roadreach(1, 11, 6), 1);
    ASSERT_EQ(unreached->roadreach(1, 10, 6), 1);
    // Fresh board: only one pass, then the residence beside (11,6).
    auto fresh = newtown();
    market(*fresh, 27, 6);
    roadline(*fresh, 26, 6, 10, 6);
    market(*fresh, 14, 10);
    developmentchain(*fresh, accessform::fullpass);
    ASSERT_EQ(fresh->roadreach(1, 11, 6), 0);
    residence(*fresh, 10, 7); // north edge cells (10,6) and (11,6), both unreached
    fresh->cellx = 10, fresh->celly = 7;
    developmentchain(*fresh, accessform::newresidence);
    EXPECT_TRUE(noaccess(*fresh, 1, 10, 7));
    // The next full pass reaches the road and the residence with it.
    developmentchain(*fresh, accessform::fullpass);
    EXPECT_TRUE(hasaccess(*fresh, 1, 10, 7));
}

TEST(ResidenceAccess, KeptWhileRoadsAreLaidElsewhereAndRebuiltAfterAClear)
{
    auto s = newtown();
    market(*s, 10, 10);
    roadline(*s, 12, 10, 14, 10);
    residence(*s, 13, 11);
    developmentchain(*s, accessform::fullpass);
    ASSERT_TRUE(hasaccess(*s, 1, 13, 11));
    roadline(*s, 20, 20, 25, 20);
    developmentchain(*s, accessform::fullpass);
    EXPECT_TRUE(hasaccess(*s, 1, 13, 11));
    // A demolition clears the service's flags; the full pass sets them again.
    s->roadreach.plane(1).fill(0, 30, 0, 30, 0);
    s->access.plane(1).fill(0, 30, 0, 30, 0);
    developmentchain(*s, accessform::fullpass);
    EXPECT_TRUE(hasaccess(*s, 1, 13, 11));
}
