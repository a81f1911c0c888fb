/*
 * Tests what happens when demolishing a road leaves buildings without road access. The demolition
 * starts a removal in the port fake (`removalrunning`), and `port.advance` moves its clock in
 * milliseconds. When the deadline comes, every building without a road beside one of its edge
 * cells is cleared, and the services and house scores are recomputed before the board is
 * repainted. Farms are exempt, and a road rebuilt before the deadline saves the building.
 */
#include "fakes.h"

#include <gtest/gtest.h>

using namespace qv;
using namespace qvtest;

// Each case places a building, adds extra roads, then removes the road it was built by, and checks
// whether the removal starts and whether the building is gone 7500 ms later.
TEST(RoadAccess, OnlyEdgeRoadsKeepABuildingAndFarmsNeverCount)
{
    struct accesscase { const char *what; int tool; cell at; std::vector<cell> roads; bool removed; };
    const accesscase cases[] = {
        {"residence, road at its back corner only", tools::residence, {10, 10}, {{9, 9}}, true},
        {"residence, road at an edge", tools::residence, {10, 10}, {{12, 11}}, false},
        {"doctor, road at a diagonal", tools::doctor, {10, 10}, {{11, 11}}, true},
        {"doctor, road beside", tools::doctor, {10, 10}, {{11, 10}}, false},
        {"farm without roads", tools::farm, {10, 10}, {}, false},
    };
    for (const auto &c : cases) {
        town t;
        t.build(tools::road, 10, 9); // the road the building was placed by
        // This road is far from every tested building, so it gives none of them access.
        t.build(tools::road, 10, 20);
        t.build(c.tool, c.at.first, c.at.second);
        for (const auto &[x, y] : c.roads) t.build(tools::road, x, y);
        t.use(tools::demolish, 10, 9);
        EXPECT_EQ(t.port.removalrunning, c.removed) << c.what;
        t.port.advance(7500);
        EXPECT_EQ(t.cs.kind(c.at.first, c.at.second) == 0, c.removed) << c.what;
    }
}

// The residence at (20, 10) keeps its own road at (20, 9). The other two buildings lose the whole
// road along y = 9.
TEST(RoadAccess, TheRemovalFiresOnceAfterSevenAndAHalfSecondsAndClearsEveryCutOffBuilding)
{
    town t;
    t.roadline(5, 9, 15, 9);
    t.build(tools::residence, 6, 10);
    t.build(tools::market, 12, 10);
    t.build(tools::road, 20, 9);
    t.build(tools::residence, 20, 10);
    for (int x = 5; x <= 15; ++x) t.use(tools::demolish, x, 9);
    EXPECT_EQ(t.screen.news.back(), "Some buildings lost their road access");
    // Forgets the calls recorded so far, so the checks below see only what the timed removal does.
    t.forget();

    // The removal fires at exactly 7500 ms: 7499 ms leaves the residence standing, and one more
    // millisecond clears it.
    t.port.advance(7499);
    EXPECT_EQ(t.cs.kind(6, 10), 11);
    t.port.advance(1);
    for (const cell &c : {cell{6, 10}, cell{7, 11}, cell{12, 10}, cell{13, 11}}) {
        EXPECT_EQ(t.cs.kind(c.first, c.second), 0);
        EXPECT_EQ(t.cs.tilepic(c.first, c.second).get(), 0);
        EXPECT_EQ(t.cs.talltile(c.first, c.second), 0);
        EXPECT_EQ(t.cs.redraw(c.first, c.second), 1); // the marks stay for the next repaint
    }
    EXPECT_EQ(t.cs.kind(20, 10), 11);
    // The anchor (6, 10) marks x 3..9 and y 7..13, so the corner (9, 13) is marked.
    EXPECT_EQ(t.cs.redraw(9, 13), 1); // the whole 7 by 7 square around an anchor
    EXPECT_FALSE(t.port.removalrunning);
    EXPECT_EQ(t.port.calls, (std::vector<std::string>{"serviceareas", "housescores"}));
    EXPECT_EQ(t.screen.calls, (std::vector<std::string>{"DrawTiles32(64,32,8,31)", "DrawTiles2(64,64,16,31)"}));
    EXPECT_TRUE(t.screen.news.empty());
    EXPECT_TRUE(t.screen.effects.empty());
}

TEST(RoadAccess, ARoadRebuiltInTimeSavesTheBuilding)
{
    town t;
    t.build(tools::road, 10, 9);
    t.build(tools::residence, 10, 10);
    t.use(tools::demolish, 10, 9);
    t.port.advance(5000);
    // The road at (12, 10) lies beside the block's edge cell (11, 10).
    t.use(tools::road, 12, 10);
    t.forget();
    t.port.advance(2500);
    EXPECT_EQ(t.cs.kind(10, 10), 11);
    EXPECT_FALSE(t.port.removalrunning);
    // It still recomputes and repaints.
    EXPECT_EQ(t.port.calls, (std::vector<std::string>{"serviceareas", "housescores"}));
    // Even though nothing is removed, the timer still runs the two recomputation calls and both
    // repaints.
    EXPECT_EQ(t.screen.calls.size(), 2u);
}

TEST(RoadAccess, ASecondCheckDoesNotPutTheDeadlineOff)
{
    town t;
    t.build(tools::road, 10, 9);
    t.build(tools::road, 20, 9);
    t.build(tools::residence, 10, 10);
    t.build(tools::residence, 20, 10);
    t.use(tools::demolish, 10, 9);
    t.port.advance(5000);
    t.use(tools::demolish, 20, 9);
    // The second demolition does not restart the timer. Both buildings fall at the first deadline.
    t.port.advance(2500); // 7.5 s after the first check
    EXPECT_EQ(t.cs.kind(10, 10), 0);
    EXPECT_EQ(t.cs.kind(20, 10), 0);
    EXPECT_FALSE(t.port.removalrunning);
}

// In access view, the board is cleared without any screen call, and the redraw mark remains set
// for a later repaint.
TEST(RoadAccess, InAnAccessViewTheBoardChangesButNothingIsRepainted)
{
    town t;
    t.build(tools::road, 10, 9);
    t.build(tools::residence, 10, 10);
    t.use(tools::demolish, 10, 9);
    t.cs.viewmode = 1;
    t.forget();
    t.port.advance(7500);
    EXPECT_EQ(t.cs.kind(10, 10), 0);
    EXPECT_TRUE(t.screen.calls.empty());
    EXPECT_EQ(t.cs.redraw(10, 10), 1);
}
