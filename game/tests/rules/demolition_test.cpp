/*
 * Checks the demolish tool through the town builder: each case lays roads and buildings with the
 * scripted entry, then demolishes at a cell with the player's entry and inspects the board
 * members, the recording screen and the port's recorded calls. The cases cover clearing a whole
 * footprint from any of its cells, clearing per-service reach and access planes, emptying walker
 * slots, the lost-road-access warning with its removal timer, repainting of neighbouring road
 * pieces and redraw marks near the board's edge.
 */
#include "fakes.h"

#include <gtest/gtest.h>

using namespace qv;
using namespace qvtest;

namespace {

// Sets reach and access to 1 for all five services on every cell from 0 to 30 in both axes, so any
// plane a demolition clears shows up as zeros.
void setflags(citystate &cs)
{
    for (int k = 1; k <= 5; ++k)
        for (int x = 0; x <= 30; ++x)
            for (int y = 0; y <= 30; ++y) {
                cs.roadreach(k, x, y) = 1;
                cs.access(k, x, y) = 1;
            }
}

// True only when service k has reach and access both at 0 on all 31 by 31 cells; a single nonzero
// cell makes it false.
bool serviceclear(const citystate &cs, int k)
{
    for (int x = 0; x <= 30; ++x)
        for (int y = 0; y <= 30; ++y)
            if (cs.roadreach(k, x, y) != 0 || cs.access(k, x, y) != 0) return false;
    return true;
}

} // namespace

TEST(Demolition, AnyCellOfABuildingClearsTheWholeBuildingAndKeepsItsId)
{
    // The anchor is the footprint corner that the side loops below count from; every cell in
    // clicks gets its own fresh town.
    struct target { int tool; cell anchor; std::vector<cell> clicks; };
    // Each click is a different cell of the same footprint: all four cells of the market's 2 by 2,
    // four cells of the farm's 3 by 3 including its far corner (22, 14), and the doctor's single
    // cell.
    const target cases[] = {
        {tools::market, {10, 10}, {{10, 10}, {11, 10}, {10, 11}, {11, 11}}},
        {tools::farm, {20, 12}, {{20, 12}, {22, 14}, {21, 13}, {22, 12}}},
        {tools::doctor, {8, 10}, {{8, 10}}},
    };
    for (const auto &c : cases)
        for (const auto &[cx, cy] : c.clicks) {
            town t;
            t.roadline(5, 9, 15, 9);
            t.build(c.tool, c.anchor.first, c.anchor.second);
            // Gold is zeroed so the check further down shows that demolition charges nothing.
            t.cs.gold = 0;
            // Captured before the demolition: every footprint cell must still carry this id
            // afterwards, the farm count drops by one only for a farm, and nextid is untouched.
            const double id = t.cs.bldid(cx, cy), farms = t.cs.farmcount, next = t.cs.nextid;
            // Footprint side per tool: 3 for a farm, 1 for a doctor, 2 otherwise, which here is
            // the market.
            const int side = c.tool == tools::farm ? 3 : c.tool == tools::doctor ? 1 : 2;
            t.use(tools::demolish, cx, cy);
            for (int i = 0; i < side; ++i)
                for (int j = 0; j < side; ++j) {
                    const int x = c.anchor.first + i, y = c.anchor.second + j;
                    EXPECT_EQ(t.cs.kind(x, y), 0);
                    EXPECT_EQ(t.cs.tilepic(x, y).get(), pics::grass);
                    EXPECT_EQ(t.cs.talltile(x, y), 0);
                    EXPECT_EQ(t.cs.bldid(x, y), id);
                }
            EXPECT_EQ(t.cs.farmcount, farms - (c.tool == tools::farm ? 1 : 0));
            EXPECT_EQ(t.cs.gold, 0);
            EXPECT_EQ(t.cs.nextid, next);
            EXPECT_EQ(t.cs.kind(10, 9), kinds::road); // the road beside stays
            EXPECT_EQ(t.screen.effects, std::vector<std::string>{"sound4.wav"});
            // The second recorded call must be the full access recomputation, not the
            // new-residence form.
            EXPECT_EQ(t.port.calls[1], "serviceaccess(full)");
            // The whole 7 by 7 square around the click is repainted.
            for (int i = -3; i <= 3; ++i)
                for (int j = -3; j <= 3; ++j) EXPECT_TRUE(t.screen.marked.count({cx + i, cy + j}));

            // Forgetting clears the screen's record and the port's calls, so the second demolish
            // at the now empty cell is seen on its own and must only report that the area is
            // clear.
            t.forget();
            t.use(tools::demolish, cx, cy);
            EXPECT_EQ(t.screen.news, std::vector<std::string>{"Area is already clear"});
        }
}

TEST(Demolition, ClearsTheReachAndAccessOfTheServiceItRemoved)
{
    // cleared lists the services 1 to 5 whose two planes must be all zero afterwards: one service
    // each for the five service buildings, all five for a road, none for a residence or a farm.
    struct flagcase { int tool; cell at; std::vector<int> cleared; };
    const flagcase cases[] = {
        {tools::market, {10, 10}, {1}},   {tools::school, {10, 10}, {2}},
        {tools::tavern, {10, 10}, {3}},   {tools::church, {10, 10}, {4}},
        {tools::doctor, {10, 10}, {5}},   {tools::road, {20, 20}, {1, 2, 3, 4, 5}},
        {tools::residence, {10, 10}, {}}, {tools::farm, {10, 10}, {}},
    };
    for (const auto &c : cases) {
        town t;
        t.roadline(5, 9, 15, 9);
        t.build(c.tool, c.at.first, c.at.second);
        // Flags are filled after the build, so the build's own updates cannot hide what demolition
        // clears.
        setflags(t.cs);
        t.use(tools::demolish, c.at.first, c.at.second);
        for (int k = 1; k <= 5; ++k) {
            // For the school case, service 2 must be clear while 1, 3, 4 and 5 keep their ones.
            const bool cleared = std::find(c.cleared.begin(), c.cleared.end(), k) != c.cleared.end();
            EXPECT_EQ(serviceclear(t.cs, k), cleared) << "tool " << c.tool << " service " << k;
        }
    }
}

TEST(Demolition, ANewResidenceOnADemolishedOnesCellsStartsWithItsAccessFlags)
{
    town t;
    t.roadline(5, 9, 15, 9);
    t.build(tools::residence, 10, 10);
    const double oldid = t.cs.bldid(10, 10);
    // Set by hand on the residence's cell; the checks show that neither the demolition nor the new
    // residence resets it.
    t.cs.access(services::market, 10, 10) = 1;
    t.use(tools::demolish, 10, 10);
    EXPECT_EQ(t.cs.access(services::market, 10, 10), 1);
    t.use(tools::residence, 10, 10);
    EXPECT_EQ(t.cs.access(services::market, 10, 10), 1);
    EXPECT_EQ(t.cs.bldid(10, 10), oldid + 1); // a new id, never the old one
}

TEST(Demolition, TakesEveryWalkerOffTheBoard)
{
    town t;
    t.build(tools::road, 10, 10);
    // All ten walker slots get nonzero values; one road demolition must zero every slot and call
    // removewalkers exactly once.
    for (int k = 1; k <= 10; ++k) {
        t.cs.walkeron(k) = 1;
        t.cs.walkerdir(k) = 2;
        t.cs.walkerx(k) = 10;
        t.cs.walkeroffx(k) = 7;
        t.cs.walkerdone(k) = 1;
    }
    t.use(tools::demolish, 10, 10);
    EXPECT_EQ(t.port.walkerremovals, 1);
    for (int k = 1; k <= 10; ++k) {
        EXPECT_EQ(t.cs.walkeron(k), 0);
        EXPECT_EQ(t.cs.walkerdir(k), 0);
        EXPECT_EQ(t.cs.walkerx(k), 0);
        EXPECT_EQ(t.cs.walkeroffx(k), 0);
        EXPECT_EQ(t.cs.walkerdone(k), 0);
    }
}

TEST(Demolition, ARoadRunsTheAccessCheckAndLeavesRoadremovedAtZero)
{
    town t;
    t.roadline(5, 9, 15, 9);
    t.build(tools::residence, 10, 10);
    t.use(tools::demolish, 12, 9); // the block still has (10, 9) and (11, 9)
    EXPECT_TRUE(t.screen.news.empty());
    EXPECT_FALSE(t.port.removalrunning);

    // Only when both road cells beside the residence are gone does the access check warn and start
    // the removal one-shot through the port; roadremoved ends back at 0.
    t.use(tools::demolish, 10, 9);
    t.use(tools::demolish, 11, 9);
    EXPECT_EQ(t.screen.news, std::vector<std::string>{"Some buildings lost their road access"});
    EXPECT_TRUE(t.port.removalrunning);
    EXPECT_EQ(t.cs.roadremoved, 0);
    // The warning comes before the chain of the demolition's tail.
    EXPECT_EQ(t.cs.kind(10, 10), 11);
}

TEST(Demolition, JunctionsBesideTheClearedCellArePiecedByTheirStraightArms)
{
    // One case: roads laid in order, the cell demolished, the neighbour whose picture is checked,
    // and the picture it must end with.
    struct junction {
        const char *what;
        std::vector<cell> roads; // laid in this order around the target (10, 10)
        cell removed;
        cell watched;
        int picture;
    };
    using namespace pics;
    // A neighbour left with exactly two opposite arms becomes the straight piece along them; one
    // left with two arms at a bend, or still with three arms, keeps roadcross; a neighbour that
    // was no junction keeps its piece.
    const junction cases[] = {
        {"T west, arms run N-S", {{9, 9}, {9, 10}, {9, 11}, {10, 10}}, {10, 10}, {9, 10}, roadns},
        {"T east, arms run N-S", {{11, 9}, {11, 10}, {11, 11}, {10, 10}}, {10, 10}, {11, 10}, roadns},
        {"T north, arms run W-E", {{9, 9}, {10, 9}, {11, 9}, {10, 10}}, {10, 10}, {10, 9}, roadwe},
        {"T south, arms run W-E", {{9, 11}, {10, 11}, {11, 11}, {10, 10}}, {10, 10}, {10, 11}, roadwe},
        {"T whose other arms bend keeps its junction", {{9, 9}, {9, 10}, {8, 10}, {10, 10}}, {10, 10}, {9, 10},
         roadcross},
        // A road beyond the neighbour makes it a junction of three still, on every side.
        {"four-way west keeps its junction", {{9, 9}, {9, 10}, {9, 11}, {8, 10}, {10, 10}}, {10, 10}, {9, 10},
         roadcross},
        {"four-way east keeps its junction", {{11, 9}, {11, 10}, {11, 11}, {12, 10}, {10, 10}}, {10, 10},
         {11, 10}, roadcross},
        {"four-way north keeps its junction", {{9, 9}, {10, 9}, {11, 9}, {10, 8}, {10, 10}}, {10, 10}, {10, 9},
         roadcross},
        {"four-way south keeps its junction", {{9, 11}, {10, 11}, {11, 11}, {10, 12}, {10, 10}}, {10, 10},
         {10, 11}, roadcross},
        {"bend into the cell keeps its piece", {{9, 9}, {9, 10}, {10, 10}}, {10, 10}, {9, 10}, roadne},
        {"straight into the cell keeps its piece", {{8, 10}, {9, 10}, {10, 10}}, {10, 10}, {9, 10}, roadwe},
    };
    for (const auto &c : cases) {
        town t;
        // The scripted entry paints each piece as it is laid, so the watched neighbour holds the
        // picture its arms gave it before (10, 10), laid last, is demolished.
        for (const auto &[x, y] : c.roads) t.build(tools::road, x, y);
        t.use(tools::demolish, c.removed.first, c.removed.second);
        EXPECT_EQ(t.cs.tilepic(c.watched.first, c.watched.second).get(), c.picture) << c.what;
    }

    // The rule holds when a building, not a road, is demolished.
    town b;
    b.build(tools::road, 9, 10);
    b.build(tools::road, 9, 9);
    b.build(tools::road, 9, 11);
    b.build(tools::doctor, 10, 10);
    // Set to roadcross by hand; once the doctor goes, (9, 10) must be repainted from its north and
    // south arms.
    b.cs.tilepic(9, 10) = pics::roadcross;
    b.use(tools::demolish, 10, 10);
    EXPECT_EQ(b.cs.tilepic(9, 10).get(), pics::roadns);
}

TEST(Demolition, AtTheSquaresEdgeMarksOnlyOffBoardCellsPastTheBoard)
{
    // Road at (1, 1): the 7 by 7 square repainted around it runs from -2 to 4, past the board's
    // edge; (-2, -2) must be marked while (0, 0) stays unmarked.
    town t;
    t.build(tools::road, 1, 1);
    t.cs.bldid(-1, -1) = t.cs.bldid(1, 1); // even a stray id beyond the board is left alone
    t.use(tools::demolish, 1, 1);
    EXPECT_EQ(t.cs.kind(1, 1), 0);
    EXPECT_EQ(t.cs.redraw(-2, -2), 1);
    EXPECT_EQ(t.cs.redraw(0, 0), 0);
}
