/*
 * Tests map generation by readmap: the fixture owns a citystate and a gamesetup, sets map size and
 * game mode, and reads the resulting tile pictures as ints. Scripted draws pin every random choice
 * to a known value, while seeded draws check properties that must hold for any outcome: the offmap
 * margin around the square, the grass3 and grass2 rings at its edge, grass3 clusters standing in
 * clearings of grass2, a castle wall in modes 9 and 10, and cells and grids outside the board left
 * unchanged.
 */
#include "model/terrain.h"
#include "testsupport/scriptedrandom.h"

#include <gtest/gtest.h>
#include <memory>

using namespace qv;
using namespace qv::pics;
using qvtest::scriptedrandom;

namespace {

struct terrainfixture {
    std::unique_ptr<citystate> cs = std::make_unique<citystate>();
    gamesetup gs;

    void generate(double mapsize, double gamemode, randomsource &rnd)
    {
        gs.mapsize = mapsize;
        gs.gamemode = gamemode;
        readmap(*cs, gs, rnd);
    }
    // Converts the stored picture so it compares directly with the pics constants.
    int pic(int x, int y) const { return int(cs->tilepic(x, y)); }
};

// Accepts any of the three grass pictures, for interior cells whose texture depends on the draws.
bool isgrass(int p) { return p == grass || p == grass2 || p == grass3; }

} // namespace

TEST(Terrain, SmallestSquareHasTwoRingsAndOnlyItsCentreKeepsItsTexture)
{
    terrainfixture t;
    scriptedrandom allgrass({}, 0.0); // every draw gives plain grass
    // Map size 4 puts the square on cells 13..17; its outer ring is grass3, the next ring grass2,
    // and only (15,15) keeps plain grass.
    t.generate(4, 20, allgrass);
    for (int y = 0; y <= 30; ++y)
        for (int x = 0; x <= 30; ++x) {
            const bool inside = x >= 13 && x <= 17 && y >= 13 && y <= 17;
            const bool border = inside && (x == 13 || x == 17 || y == 13 || y == 17);
            const bool innerring = inside && !border && (x == 14 || x == 16 || y == 14 || y == 16);
            int expected = !inside ? offmap : border ? grass3 : innerring ? grass2 : grass;
            ASSERT_EQ(t.pic(x, y), expected) << x << "," << y;
        }
    EXPECT_EQ(t.pic(15, 15), grass);
    EXPECT_EQ(t.cs->tally, 0);
}

TEST(Terrain, LargestSquareLeavesOnlyTheOutermostCellsOffTheMap)
{
    terrainfixture t;
    seededrandom rnd(7);
    t.generate(28, 16, rnd);
    for (int i = 0; i <= 30; ++i) {
        EXPECT_EQ(t.pic(0, i), offmap);
        EXPECT_EQ(t.pic(30, i), offmap);
        EXPECT_EQ(t.pic(i, 0), offmap);
        EXPECT_EQ(t.pic(i, 30), offmap);
    }
    // Cells 1 and 29 form the grass3 ring; cells 2 and 28 form the grass2 ring, checked here on
    // the two vertical sides only.
    for (int i = 1; i <= 29; ++i) {
        EXPECT_EQ(t.pic(1, i), grass3);
        EXPECT_EQ(t.pic(29, i), grass3);
        EXPECT_EQ(t.pic(i, 1), grass3);
        EXPECT_EQ(t.pic(i, 29), grass3);
    }
    for (int i = 2; i <= 28; ++i) {
        EXPECT_EQ(t.pic(2, i), grass2);
        EXPECT_EQ(t.pic(28, i), grass2);
    }
    for (int y = 3; y <= 27; ++y)
        for (int x = 3; x <= 27; ++x) EXPECT_TRUE(isgrass(t.pic(x, y)));
}

TEST(Terrain, OddMapSizeHasNoRings)
{
    terrainfixture t;
    scriptedrandom allgrass({}, 0.0);
    t.generate(5, 15, allgrass); // margin 12.5, far edge 17.5
    for (int y = 0; y <= 30; ++y)
        for (int x = 0; x <= 30; ++x) {
            const bool inside = x >= 13 && x <= 17 && y >= 13 && y <= 17;
            ASSERT_EQ(t.pic(x, y), inside ? grass : offmap) << x << "," << y;
        }
}

TEST(Terrain, SurvivingClustersStandAloneInAClearingOfGrass2)
{
    for (unsigned seed : {1u, 2u, 3u, 42u}) {
        terrainfixture t;
        seededrandom rnd(seed);
        t.generate(28, 15, rnd);
        int clusters = 0;
        // Scans the interior 3..27; each grass3 cell found must be ringed on all eight sides by
        // grass2.
        for (int y = 3; y <= 27; ++y)
            for (int x = 3; x <= 27; ++x) {
                if (t.pic(x, y) != grass3) continue;
                ++clusters;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx)
                        if (dx || dy) {
                            EXPECT_EQ(t.pic(x + dx, y + dy), grass2) << seed;
                        }
            }
        EXPECT_GT(clusters, 0) << "seed " << seed << " grew no cluster";
    }
}

TEST(Terrain, CrowdedGrass2BecomesAClusterWithItsClearing)
{
    // Draws in scan order: plain grass everywhere but a 3 by 3 block of grass2
    // around (10, 10), whose centre has eight grass2 neighbours.
    std::deque<double> draws;
    // One draw per cell, rows outer and columns inner, 31 by 31 draws in all; 0.5 marks the nine
    // cells from (9,9) to (11,11).
    for (int y = 0; y <= 30; ++y)
        for (int x = 0; x <= 30; ++x) draws.push_back(x >= 9 && x <= 11 && y >= 9 && y <= 11 ? 0.5 : 0.0);
    terrainfixture t;
    scriptedrandom rnd(draws);
    t.generate(28, 15, rnd);
    EXPECT_EQ(t.pic(10, 10), grass3);
    EXPECT_EQ(t.pic(9, 9), grass2);
    EXPECT_EQ(t.pic(11, 11), grass2);
    // (12,10) lies just outside the block, so the clearing does not spread past the cells that
    // were drawn as grass2.
    EXPECT_EQ(t.pic(12, 10), grass);
    EXPECT_EQ(t.cs->roll, 1); // the last draw, cell (30, 30)
}

TEST(Terrain, CastleWallOnlyInTheLastTwoMissions)
{
    for (int mode : {9, 10}) {
        terrainfixture t;
        seededrandom rnd(mode);
        t.generate(12, mode, rnd);
        // For i in 9..21 the wall runs along row 22 and column 22, tall and with kind 0, with a
        // tower where i is 15; the corner (22,22) is a tower too.
        for (int i = 9; i <= 21; ++i) {
            const bool towerx = i == 15, towery = i == 15;
            EXPECT_EQ(t.pic(i, 22), towerx ? walltower : wallx) << i;
            EXPECT_EQ(t.pic(22, i), towery ? walltower : wally) << i;
            EXPECT_EQ(t.cs->talltile(i, 22), 1);
            EXPECT_EQ(t.cs->talltile(22, i), 1);
            EXPECT_EQ(t.cs->kind(i, 22), 0);
        }
        EXPECT_EQ(t.pic(22, 22), walltower);
        EXPECT_EQ(t.cs->talltile(23, 22), 0);
        EXPECT_EQ(t.pic(21, 21), grass3); // the front corner of the square itself
    }
    for (int mode : {1, 8, 11, 15}) {
        terrainfixture t;
        seededrandom rnd(mode);
        t.generate(12, mode, rnd);
        // Without the wall, (15,22) lies outside a size-12 square and stays offmap and not tall.
        EXPECT_EQ(t.pic(15, 22), offmap) << mode;
        EXPECT_EQ(t.cs->talltile(15, 22), 0) << mode;
    }
}

TEST(Terrain, LeavesTheCellsBeyondTheBoardAndOtherGridsAlone)
{
    terrainfixture t;
    // Column 31 and row 35 lie beyond the 0..30 board; readmap must leave them, and the kind and
    // talltile grids, as they were.
    t.cs->tilepic(31, 4) = 0;
    t.cs->kind(5, 5) = 7;
    t.cs->talltile(5, 5) = 1;
    seededrandom rnd(3);
    t.generate(24, 15, rnd);
    for (int i = 0; i <= 35; ++i) {
        EXPECT_EQ(t.pic(31, i), 0);
        EXPECT_EQ(t.pic(i, 35), 0);
    }
    EXPECT_EQ(t.cs->kind(5, 5), 7);
    EXPECT_EQ(t.cs->talltile(5, 5), 1);
    // Both generation counters are expected to finish at 30, the board's last index.
    EXPECT_EQ(t.cs->geny, 30);
    EXPECT_EQ(t.cs->genx, 30);
}
