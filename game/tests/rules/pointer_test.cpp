#include "fakes.h"
#include "rules/geometry.h"

#include <gtest/gtest.h>

using namespace qv;
using namespace qvtest;

TEST(HitTest, TheCentreOfEveryFlatPieceMapsBackToItsCell)
{
    town t;
    for (int x = 0; x <= 30; ++x)
        for (int y = 0; y <= 30; ++y) {
            hittest(t.cs, centrex(x, y), centrey(x, y));
            ASSERT_EQ(t.cs.cellx, x) << x << "," << y;
            ASSERT_EQ(t.cs.celly, y) << x << "," << y;
        }
}

TEST(HitTest, BandEdgesBelongToTheBandTheyOpen)
{
    struct band { double X, Y; double cellx, celly; };
    // X = 0 makes Y + X/2 and Y - X/2 both equal Y; X = 1 checks the exact half.
    const band cases[] = {
        {0, 525, 0, 30},     // Y + X/2 = 525 opens cellx 0; Y - X/2 = 525 closes celly 30
        {0, 557, 1, -7},     // 557 opens cellx 1; Y - X/2 = 557 lies above every celly band
        {1, 524.5, 0, 30},   // 525 exactly with a half pixel
        {0, 493, -7, 29},    // Y + X/2 = 493 matches no cellx band; 493 ends celly 29
    };
    for (const auto &c : cases) {
        town t;
        t.cs.cellx = -7;
        t.cs.celly = -7;
        hittest(t.cs, c.X, c.Y);
        EXPECT_EQ(t.cs.cellx, c.cellx) << c.X << "," << c.Y;
        EXPECT_EQ(t.cs.celly, c.celly) << c.X << "," << c.Y;
    }
}

TEST(HitTest, TheMarginKeepsThePreviousCoordinateAndTheFarEdgesNameNoCell)
{
    town t;
    t.cs.cellx = 12;
    t.cs.celly = 9;
    hittest(t.cs, 1000, 0); // above the diamond's top corner: neither family matches
    EXPECT_EQ(t.cs.cellx, 12);
    EXPECT_EQ(t.cs.celly, 9);
    // Just past the last diamond on both axes: cellx 31, celly -1.
    hittest(t.cs, 0, 525 + 32 * 31);
    EXPECT_EQ(t.cs.cellx, 31);
    hittest(t.cs, 960, 0); // Y - X/2 = -480, band of i = 31
    EXPECT_EQ(t.cs.celly, -1);
}

TEST(Clamp, KeepsTheWholeFootprintInsideThePlayableSquare)
{
    struct clampcase { int mapsize, footprint; double inx, iny, outx, outy; };
    const clampcase cases[] = {
        {28, 1, 29, 29, 29, 29}, {28, 2, 29, 29, 28, 28}, {28, 3, 29, 29, 27, 27},
        {28, 1, 0, 0, 1, 1},     {28, 3, 31, -1, 27, 1},  {28, 2, 0, 30, 1, 28},
        {4, 1, 0, 30, 13, 17},   {4, 2, 30, 0, 16, 13},   {4, 3, 30, 30, 15, 15},
        {4, 3, 0, 0, 13, 13},    {4, 3, 14, 14, 14, 14},  {4, 1, 17, 13, 17, 13},
    };
    for (const auto &c : cases) {
        town t;
        t.setup.mapsize = c.mapsize;
        t.cs.footprint = c.footprint;
        t.cs.cellx = c.inx;
        t.cs.celly = c.iny;
        clampcell(t.cs, t.setup);
        EXPECT_EQ(t.cs.cellx, c.outx) << "map " << c.mapsize << " f " << c.footprint;
        EXPECT_EQ(t.cs.celly, c.outy) << "map " << c.mapsize << " f " << c.footprint;
    }
}

TEST(PointerMove, InfoModeReadsAndWritesNothing)
{
    town t;
    t.cs.tool = tools::info;
    t.cs.cellx = 3;
    t.cs.outlineoff = 1;
    t.hand.followpointer(centrex(10, 10), centrey(10, 10));
    EXPECT_EQ(t.cs.cellx, 3);
    EXPECT_EQ(t.cs.outlineoff, 1);
}

TEST(PointerMove, RequestsAColourOnlyWhenTheOutlineMustChange)
{
    struct movecase {
        int tool, footprint, colour;
        cell target;
        double off, red, green;
    };
    // A road stands at (11, 11); the map is 28 wide (square 1..29).
    const movecase cases[] = {
        {8, 1, outlinecolours::green, {10, 10}, 0, 0, 0}, // free under green: nothing
        {8, 1, outlinecolours::red, {10, 10}, 0, 0, 1},   // free under red: green
        {8, 1, outlinecolours::green, {11, 11}, 0, 1, 0}, // occupied under green: red
        {8, 1, outlinecolours::red, {11, 11}, 0, 0, 0},   // occupied under red: nothing
        {1, 2, outlinecolours::green, {10, 10}, 0, 1, 0}, // only the front cell occupied
        {9, 3, outlinecolours::green, {28, 10}, 1, 0, 0}, // farm past the edge: off
        {7, 1, outlinecolours::red, {10, 10}, 0, 0, 0},   // demolish: no colour
        {7, 1, outlinecolours::red, {30, 10}, 1, 0, 0},
        {8, 1, outlinecolours::red, {0, 5}, 1, 0, 0},
    };
    for (const auto &c : cases) {
        town t;
        t.build(tools::road, 11, 11);
        t.cs.tool = c.tool;
        t.cs.footprint = c.footprint;
        t.port.colour = c.colour;
        t.cs.outlineoff = 1 - c.off;
        t.hand.followpointer(centrex(c.target.first, c.target.second),
                                   centrey(c.target.first, c.target.second));
        EXPECT_EQ(t.cs.outlineoff, c.off) << c.tool << " at " << c.target.first;
        EXPECT_EQ(t.cs.outlinered, c.red) << c.tool << " at " << c.target.first;
        EXPECT_EQ(t.cs.outlinegreen, c.green) << c.tool << " at " << c.target.first;
    }
}

TEST(PointerMove, CellsPastTheBoardHideTheOutline)
{
    town t;
    t.port.colour = outlinecolours::red;
    t.hand.followpointer(0, 525 + 32 * 31 + 1); // cellx 31
    EXPECT_EQ(t.cs.outlineoff, 1);
    EXPECT_EQ(t.cs.outlinegreen, 0);
}

TEST(PointerDown, AClickOverTheMarginActsOnTheLastCellClamped)
{
    town t;
    t.setup.mapsize = 4; // square 13..17
    t.cs.tool = tools::road;
    t.cs.footprint = 1;
    t.cs.cellx = 20;
    t.cs.celly = 14;
    t.hand.press(0, 0);
    EXPECT_EQ(t.cs.cellx, 17);
    EXPECT_EQ(t.cs.celly, 14);
    EXPECT_EQ(t.cs.kind(17, 14), kinds::road);
}

TEST(PointerDown, InfoModeInspectsTheClampedCellAndBuildsNothing)
{
    town t;
    t.setup.mapsize = 28;
    t.build(tools::road, 29, 29);
    t.cs.tool = tools::info;
    t.cs.footprint = 1;
    t.hand.press(centrex(30, 30), centrey(30, 30));
    EXPECT_EQ(t.cs.cellx, 29);
    EXPECT_EQ(t.hand.labels().namlbl, "ROAD");
    EXPECT_TRUE(t.port.calls.empty());
    EXPECT_TRUE(t.screen.calls.empty());
}
