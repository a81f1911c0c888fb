/*
 * Checks how roads pick and keep their pictures. roadpiece chooses a picture from which of a
 * cell's four side neighbours are roads. Laying a road through the town fixture's use (the
 * player's tool, with cost, sound and repainting) or its build (the scripted entry) must leave
 * every road showing what roadpiece asks for. Single layouts are traced case by case, and then
 * random networks check the same rule after every step.
 */
#include "fakes.h"
#include "model/random.h"
#include "rules/roads.h"

#include <gtest/gtest.h>

using namespace qv;
using namespace qvtest;

namespace {

// The road pieces by picture index, each named by the directions it joins.
constexpr int roadns = 1, roadwe = 2, roadcross = 37, roadnw = 49, roadne = 50, roadsw = 51, roadse = 52;

// Every road on the board shows the piece its road neighbours call for.
::testing::AssertionResult roadsfollowthetable(const citystate &cs)
{
    // Scans the 31 by 31 cells from 0 to 30 and compares each road's stored picture with
    // roadpiece's current answer, so it checks agreement with the rule rather than a fixed layout;
    // the first mismatch fails with its coordinates and both pictures.
    for (int x = 0; x <= 30; ++x)
        for (int y = 0; y <= 30; ++y)
            if (cs.kind(x, y) == kinds::road && cs.tilepic(x, y).get() != roadpiece(cs, x, y))
                return ::testing::AssertionFailure()
                       << "road at " << x << "," << y << " shows " << cs.tilepic(x, y).get() << " not "
                       << roadpiece(cs, x, y);
    // Also reached on a board with no road at all.
    return ::testing::AssertionSuccess();
}

} // namespace

TEST(RoadTable, PiecesByTheirRoadNeighbours)
{
    struct piece { std::vector<cell> around; int picture; };
    // Read from the cases: no neighbour, or only north and south neighbours, give roadns; a lone
    // west or an east-west pair give roadwe; two sides meeting at a corner give the matching bend;
    // three or four give roadcross.
    const piece cases[] = {
        {{}, roadns},
        {{{0, -1}}, roadns},
        {{{0, 1}}, roadns},
        {{{0, -1}, {0, 1}}, roadns},
        {{{-1, 0}}, roadwe},
        {{{1, 0}, {-1, 0}}, roadwe},
        {{{0, -1}, {-1, 0}}, roadnw},
        {{{0, -1}, {1, 0}}, roadne},
        {{{0, 1}, {-1, 0}}, roadsw},
        {{{0, 1}, {1, 0}}, roadse},
        {{{0, 1}, {1, 0}, {-1, 0}}, roadcross},
        {{{0, 1}, {1, 0}, {-1, 0}, {0, -1}}, roadcross},
        {{{1, 1}, {-1, -1}}, roadns}, // diagonals do not join
    };
    for (const auto &c : cases) {
        // A fresh town per case, so no road of an earlier case counts as a neighbour; (10,10)
        // keeps every offset well inside the board.
        town t;
        t.cs.kind(10, 10) = kinds::road;
        for (const auto &[dx, dy] : c.around) t.cs.kind(10 + dx, 10 + dy) = kinds::road;
        EXPECT_EQ(roadpiece(t.cs, 10, 10), c.picture);
    }
    town edge;
    edge.cs.kind(0, 5) = kinds::road;
    // (-1,5) lies left of the 0..30 range; the expected roadns shows that roadpiece does not take
    // it as a west neighbour.
    edge.cs.kind(-1, 5) = kinds::road; // only a damaged game could put one there
    EXPECT_EQ(roadpiece(edge.cs, 0, 5), roadns);
}

TEST(Roads, AFirstRoadIsAStraightPieceOfItsOwnAndLeavesRoadlinks)
{
    town t;
    // Set to 3 before and expected 3 after: a road with no road neighbour leaves roadlinks alone.
    t.cs.roadlinks = 3;
    // The new road takes nextid 9 as its building id, and nextid moves on to 10.
    t.cs.nextid = 9;
    t.cs.constcost = 0;
    t.use(tools::road, 12, 12);
    EXPECT_EQ(t.cs.kind(12, 12), 7);
    EXPECT_EQ(t.cs.tilepic(12, 12).get(), roadns);
    EXPECT_EQ(t.cs.bldid(12, 12), 9);
    EXPECT_EQ(t.cs.nextid, 10);
    // The road's cost of 5 appears twice: gold drops to 995 and constcost rises from 0 to 5.
    EXPECT_EQ(t.cs.gold, 995);
    EXPECT_EQ(t.cs.constcost, 5);
    EXPECT_EQ(t.cs.roadlinks, 3);
    EXPECT_EQ(t.screen.marked, (std::set<cell>{{12, 12}}));
    EXPECT_EQ(t.screen.effects, std::vector<std::string>{"sound3.wav"});
    EXPECT_EQ(t.port.calls[1], "serviceaccess(full)");
}

TEST(Roads, JoinedNeighboursTurnAndOnlyChangedOnesAreRepainted)
{
    struct joincase {
        const char *what;
        std::vector<cell> before; // laid in this order
        cell laid;
        // Expected pictures after the new road is laid; cells not listed are still checked by
        // roadsfollowthetable.
        std::vector<std::pair<cell, int>> pictures;
        // Cells repainted besides the laid one, which the loop adds itself; a neighbour whose
        // picture does not change must not appear here.
        std::set<cell> marked;
        double roadlinks;
    };
    // Worked case "between N and E": (10,9) and (11,10) first stand alone as roadns. Laying
    // (10,10) gives it roadne; (10,9) stays roadns and is not repainted, while (11,10) turns to
    // roadwe and is. roadlinks becomes the number of joined neighbours for one or two, and 0 for
    // three or four.
    const joincase cases[] = {
        {"east of a lone road", {{10, 10}}, {11, 10}, {{{10, 10}, roadwe}, {{11, 10}, roadwe}},
         {{10, 10}, {11, 10}}, 1},
        {"south of a lone road", {{10, 10}}, {10, 11}, {{{10, 10}, roadns}, {{10, 11}, roadns}},
         {{10, 11}}, 1},
        {"west of the middle of a straight road", {{10, 9}, {10, 10}, {10, 11}}, {9, 10},
         {{{10, 10}, roadcross}, {{9, 10}, roadwe}}, {{9, 10}, {10, 10}}, 1},
        {"east of a bend joining N and W", {{10, 9}, {10, 10}, {9, 10}}, {11, 10},
         {{{10, 10}, roadcross}, {{11, 10}, roadwe}}, {{10, 10}, {11, 10}}, 1},
        {"between N and E", {{10, 9}, {11, 10}}, {10, 10},
         {{{10, 10}, roadne}, {{10, 9}, roadns}, {{11, 10}, roadwe}}, {{10, 10}, {11, 10}}, 2},
        {"between N and S", {{10, 9}, {10, 11}}, {10, 10}, {{{10, 10}, roadns}}, {{10, 10}}, 2},
        {"three ways", {{10, 9}, {10, 11}, {11, 10}}, {10, 10}, {{{10, 10}, roadcross}, {{11, 10}, roadwe}}, {{11, 10}}, 0},
        {"four ways", {{10, 9}, {10, 11}, {11, 10}, {9, 10}}, {10, 10}, {{{10, 10}, roadcross}},
         {{11, 10}, {9, 10}}, 0},
        {"dead end joined from the side", {{10, 8}, {10, 9}}, {11, 9},
         {{{10, 9}, roadne}, {{11, 9}, roadwe}}, {{10, 9}, {11, 9}}, 1},
    };
    for (const auto &c : cases) {
        town t;
        for (const auto &[x, y] : c.before) t.build(tools::road, x, y);
        // Set after the build calls, so only the tool use under test can change it; the 9 never
        // survives in any case.
        t.cs.roadlinks = 9;
        t.use(tools::road, c.laid.first, c.laid.second);
        for (const auto &[where, picture] : c.pictures)
            EXPECT_EQ(t.cs.tilepic(where.first, where.second).get(), picture)
                << c.what << " at " << where.first << "," << where.second;
        std::set<cell> marked = c.marked;
        marked.insert(c.laid);
        EXPECT_EQ(t.screen.marked, marked) << c.what;
        EXPECT_EQ(t.cs.roadlinks, c.roadlinks) << c.what;
        EXPECT_TRUE(roadsfollowthetable(t.cs)) << c.what;
    }
}

TEST(Roads, RandomNetworksKeepEveryRoadAtItsTablePiece)
{
    // 40 seeds: odd ones on a 28 map (lo 1, side 29) and even ones on a 10 map (lo 10, side 11),
    // with 150 random lays each; the same cell can be drawn twice.
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        seededrandom rnd(seed);
        town t;
        t.setup.mapsize = seed % 2 ? 28 : 10;
        const int lo = (30 - int(t.setup.mapsize)) / 2, side = int(t.setup.mapsize) + 1;
        for (int n = 0; n < 150; ++n) {
            t.use(tools::road, lo + rnd.draw(side) - 1, lo + rnd.draw(side) - 1);
            // ASSERT ends the whole test at the first broken step and names the seed and step, so
            // the run can be repeated.
            ASSERT_TRUE(roadsfollowthetable(t.cs)) << "seed " << seed << " step " << n;
        }
    }
}

TEST(Roads, TheScriptedEntryLaysTheSameRoadWithoutGuards)
{
    town player, script;
    for (town *t : {&player, &script}) {
        t->build(tools::road, 10, 9);
        t->build(tools::road, 10, 10);
    }
    player.use(tools::road, 11, 10);
    // With no gold and a non-zero viewmode, the scripted build still lays the road and charges it,
    // which leaves gold at -5.
    script.cs.gold = 0;
    script.cs.viewmode = 3;
    script.build(tools::road, 11, 10);
    for (int x = 8; x <= 12; ++x)
        for (int y = 8; y <= 12; ++y)
            EXPECT_EQ(player.cs.tilepic(x, y).get(), script.cs.tilepic(x, y).get());
    EXPECT_EQ(player.cs.nextid, script.cs.nextid);
    EXPECT_EQ(script.cs.gold, -5);
}
