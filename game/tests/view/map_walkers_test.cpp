/*
 * Tests the walkers that move along straight roads. walkstep advances each active slot, draws its
 * frame through the buffer, and redraws tall pieces in front. At the end it ends the walk one move
 * past the last straight cell with a patch blit. spawnwalker picks candidate road cells with draws
 * from scriptedrandom. removewalkers and togglewalkers clear the slots. Walker state is kept in
 * parallel arrays indexed by slot 1..10. The fakes record blits, buffer frames, refreshes and
 * control state.
 */
#include "map_fakes.h"
#include "testsupport/scriptedrandom.h"

#include <gtest/gtest.h>

using namespace qv;
using namespace qvtest;

namespace {

// A north-south road on column x from row y0 to y1 (both included).
void roadns(citystate &s, int x, int y0, int y1)
{
    // Sets both the kind and the straight north-south picture, so spawner and walker see a
    // straight road.
    for (int y = y0; y <= y1; ++y) s.kind(x, y) = kinds::road, s.tilepic(x, y) = walkers::roadns;
}

void roadwe(citystate &s, int y, int x0, int x1)
{
    for (int x = x0; x <= x1; ++x) s.kind(x, y) = kinds::road, s.tilepic(x, y) = walkers::roadwe;
}

// Only position, direction and walkeron are set; offsets, frame and steps keep newstate's values.
void placewalker(citystate &s, int k, int x, int y, int dir)
{
    s.walkerx(k) = x, s.walkery(k) = y, s.walkerdir(k) = dir, s.walkeron(k) = 1;
}

// A slot counts as free only when all ten fields are zero, so ending or removing a walk must reset
// every field, not just walkeron.
bool slotfree(const citystate &s, int k)
{
    for (const walkerarray *a : {&s.walkerx, &s.walkery, &s.walkerdir, &s.walkerframe, &s.walkeroffx,
                                 &s.walkeroffy, &s.walkerstepx, &s.walkerstepy, &s.walkeron, &s.walkerdone})
        if ((*a)(k) != 0) return false;
    return true;
}

int activewalkers(const citystate &s)
{
    int n = 0;
    for (int k = 1; k <= 10; ++k) n += s.walkeron(k) == 1;
    return n;
}

// Population 20 is the lowest the spawner accepts in the gate test.
std::unique_ptr<citystate> busytown()
{
    auto s = newstate();
    s->population = 20;
    return s;
}

} // namespace

TEST(Walkers, ANorthboundWalkerStepsThroughItsFramesAndEndsAtTheRoadsEnd)
{
    auto s = newstate();
    fakecanvas canvas;
    roadns(*s, 12, 9, 11);
    placewalker(*s, 1, 12, 10, walkers::north);
    // The walker's blit origin is 32(x - y) + 980 across and 16(x + y) + 38 down; (12, 10) gives
    // (1044, 390).
    const int startleft = 32 * (12 - 10) + 980, starttop = 16 * (12 + 10) + 38;
    const int expectedframes[] = {23, 22, 24, 22};
    for (int tick = 1; tick <= 16; ++tick) {
        // Each tick moves 2 across and 1 up and cycles frames 23, 22, 24, 22. After 16 ticks the
        // offset is (32, -16), one full cell, and stepy -1 records the move onto (12, 9).
        walkstep(*s, canvas);
        ASSERT_EQ(s->walkeron(1), 1) << tick;
        EXPECT_EQ(canvas.bufferframes.back(), expectedframes[(tick - 1) % 4]) << tick;
        EXPECT_EQ(canvas.blits.back(), (blit{21, startleft + 2 * tick, starttop - tick, 12, 17})) << tick;
    }
    EXPECT_EQ(s->walkeroffx(1), 32);
    EXPECT_EQ(s->walkeroffy(1), -16);
    EXPECT_EQ(s->walkerstepy(1), -1) << "reached (12, 9)";
    canvas.blits.clear();
    // Tick 17 draws the walker at (+34, -17) and then patchns over it, and frees the slot. That
    // gives 17 refreshes, one per tick.
    walkstep(*s, canvas);
    ASSERT_EQ(canvas.blits.size(), 2u);
    EXPECT_EQ(canvas.blits[0], (blit{21, startleft + 34, starttop - 17, 12, 17}));
    EXPECT_EQ(canvas.blits[1], (blit{walkers::patchns, startleft + 34, starttop - 17, 12, 17}));
    EXPECT_TRUE(slotfree(*s, 1));
    EXPECT_EQ(canvas.refreshes, 17);
}

struct endcase { const char *name; int dir; int endoffx, endoffy, patch; };

TEST(Walkers, EachDirectionEndsOneMoveBeyondItsLastStraightCell)
{
    // Each walk lasts 17 ticks: sixteen moves over the middle cell and one past the last. East and
    // west walkers use origin offsets 984 and 34 instead of 980 and 38.
    const endcase cases[] = {
        {"south", walkers::south, -34, 17, walkers::patchns},
        {"east", walkers::east, 34, 17, walkers::patchwe},
        {"west", walkers::west, -34, -17, walkers::patchwe},
    };
    for (const endcase &c : cases) {
        auto s = newstate();
        fakecanvas canvas;
        if (c.dir == walkers::south) roadns(*s, 12, 9, 11);
        else roadwe(*s, 10, 11, 13);
        placewalker(*s, 1, 12, 10, c.dir);
        int ticks = 0;
        while (s->walkeron(1) == 1 && ticks < 100) {
            canvas.blits.clear();
            walkstep(*s, canvas);
            ++ticks;
        }
        EXPECT_EQ(ticks, 17) << c.name;
        const int left = 32 * 2 + (c.dir == walkers::south ? 980 : 984);
        const int top = 16 * 22 + (c.dir == walkers::south ? 38 : 34);
        EXPECT_EQ(canvas.blits.back(), (blit{c.patch, left + c.endoffx, top + c.endoffy, 12, 17})) << c.name;
    }
}

TEST(Walkers, AJunctionBuiltAheadEndsTheWalkBeforeIt)
{
    auto s = newstate();
    fakecanvas canvas;
    roadns(*s, 12, 2, 20);
    placewalker(*s, 1, 12, 18, walkers::north);
    for (int tick = 0; tick < 20; ++tick) walkstep(*s, canvas);
    ASSERT_EQ(s->walkeron(1), 1);
    // Twenty ticks are one full cell of 16 plus 4.
    ASSERT_EQ(s->walkerstepy(1), -1); // on (12, 17), four ticks into it
    s->tilepic(12, 15) = 37;          // a side road turns (12, 15) into a junction
    s->tilepic(12, 18) = 37;          // behind the walker: no effect
    int ticks = 0;
    while (s->walkeron(1) == 1 && ticks < 100) {
        walkstep(*s, canvas);
        ++ticks;
    }
    // The rest of the way to (12, 16), the last straight cell, and one move past it.
    EXPECT_EQ(ticks, 12 + 1);
    // The walk ends 33 ticks after the start: an offset of 66 across and 33 up from (12, 18),
    // whose x - y is -6.
    EXPECT_EQ(canvas.blits.back(), (blit{walkers::patchns, 32 * -6 + 980 + 66, 16 * 30 + 38 - 33, 12, 17}));
}

// After one north tick the walker blit comes first, then each tall piece in front at 64 by 64 with
// origin 32(x - y) + 960, 16(x + y). (13, 11) gives (1024, 384) and (20, 25) gives (800, 720).
// drawcount ends at 4.
TEST(Walkers, TallPiecesInFrontAreDrawnAgainOverAWalker)
{
    auto s = newstate();
    fakecanvas canvas;
    roadns(*s, 12, 9, 12);
    placewalker(*s, 1, 12, 11, walkers::north);
    s->talltile(13, 11) = 1, s->tilepic(13, 11) = 8; // a test cell
    s->talltile(20, 25) = 1, s->tilepic(20, 25) = 25; // in the region further front
    s->talltile(5, 5) = 1, s->tilepic(5, 5) = 12;     // behind: never drawn again
    walkstep(*s, canvas);
    const std::vector<blit> expected = {
        {21, 32 * 1 + 980 + 2, 16 * 23 + 38 - 1, 12, 17},
        {8, 32 * 2 + 960, 16 * 24, 64, 64},
        {25, 32 * -5 + 960, 16 * 45, 64, 64},
    };
    EXPECT_EQ(canvas.blits, expected);
    EXPECT_EQ(s->drawcount, 4);
}

TEST(Walkers, WalkerBlitsDoNotCountAsBoardDrawing)
{
    auto s = newstate();
    fakecanvas canvas;
    roadns(*s, 12, 5, 15);
    placewalker(*s, 1, 12, 10, walkers::north);
    walkstep(*s, canvas);
    EXPECT_EQ(s->drawcount, 0);
    EXPECT_EQ(canvas.blits.size(), 1u);
}

// A walker starts only with population of at least 20 and drawcount of at most 100; walkclock
// starts with it.
TEST(Walkers, SpawnerNeedsTwentyPeopleAndAQuietBoard)
{
    struct gate { double population, drawcount; bool starts; };
    const gate gates[] = {{19, 0, false}, {20, 0, true}, {20, 100, true}, {20, 101, false}};
    for (const gate &g : gates) {
        auto s = newstate();
        fakecontrols controls;
        scriptedrandom rnd;
        roadns(*s, 12, 9, 11);
        s->population = g.population;
        s->drawcount = g.drawcount;
        spawnwalker(*s, rnd, controls);
        EXPECT_EQ(activewalkers(*s), g.starts ? 1 : 0) << g.population << " " << g.drawcount;
        EXPECT_EQ(controls.walkclock, g.starts);
    }
}

// Only the middle cell (12, 10) of a three-cell road has straight cells on both sides, so it is
// the one north-south candidate. The direction draw 2 gives south.
TEST(Walkers, ThreeCellRoadHasOneCandidateTakenEveryTick)
{
    auto s = busytown();
    fakecontrols controls;
    scriptedrandom rnd({0.9, 0.7}); // candidate draw (any value), direction draw 2
    roadns(*s, 12, 9, 11);
    spawnwalker(*s, rnd, controls);
    EXPECT_EQ(s->roadcount1, 1);
    EXPECT_EQ(s->roadcount2, 0);
    EXPECT_EQ(s->walkerx(1), 12);
    EXPECT_EQ(s->walkery(1), 10);
    EXPECT_EQ(s->walkerdir(1), walkers::south);
    EXPECT_EQ(s->walkerslot, 1);
    EXPECT_EQ(s->walkerdirroll, 2);
}

TEST(Walkers, NineWalkersHoldTheSpawnerAndEightCanBecomeTen)
{
    // Nine active walkers stop the spawner. With eight, both roads start a walker, making ten.
    // walkercount stays at the number active before spawning.
    for (int already : {9, 8}) {
        auto s = busytown();
        fakecontrols controls;
        scriptedrandom rnd;
        roadns(*s, 3, 9, 11);
        roadwe(*s, 20, 9, 11);
        for (int k = 1; k <= already; ++k) placewalker(*s, k, 3, 10, walkers::north);
        spawnwalker(*s, rnd, controls);
        EXPECT_EQ(s->walkercount, already);
        EXPECT_EQ(activewalkers(*s), already == 9 ? 9 : 10);
    }
}

TEST(Walkers, CandidatesDrawInScanOrderAndTheFirstOneWins)
{
    auto s = busytown();
    fakecontrols controls;
    // Three north-south candidates (12, 9..11) and one west-east (10, 20).
    roadns(*s, 12, 8, 12);
    roadwe(*s, 20, 9, 11);
    // North-south: the first candidate draws 3, the second draws 1; direction
    // draw 1. West-east: its only candidate, direction draw 2.
    scriptedrandom rnd({0.9, 0.1, 0.2, 0.99, 0.6});
    spawnwalker(*s, rnd, controls);
    EXPECT_EQ(s->roadcount1, 3);
    EXPECT_EQ(s->roadcount2, 1);
    EXPECT_EQ(s->walkerx(1), 12);
    EXPECT_EQ(s->walkery(1), 10);
    EXPECT_EQ(s->walkerdir(1), walkers::north);
    EXPECT_EQ(s->walkerx(2), 10);
    EXPECT_EQ(s->walkery(2), 20);
    EXPECT_EQ(s->walkerdir(2), walkers::west);
    EXPECT_EQ(s->walkerslot, 2);
}

TEST(Walkers, NoCandidateDrawingOneStartsNoWalker)
{
    auto s = busytown();
    fakecontrols controls;
    roadns(*s, 12, 8, 12);
    // An empty script whose draws all come out as 3 leaves every candidate losing. spawnx stays 0
    // and the clock stays off.
    scriptedrandom rnd({}, 0.99); // every draw is 3
    spawnwalker(*s, rnd, controls);
    EXPECT_EQ(activewalkers(*s), 0);
    EXPECT_EQ(s->spawnx, 0);
    EXPECT_FALSE(controls.walkclock);
}

TEST(Walkers, ShortStretchesBendsAndJunctionsGiveNoCandidates)
{
    auto s = busytown();
    fakecontrols controls;
    scriptedrandom rnd;
    // Each two-cell stretch ends in a junction (37) or bend (51) picture, so neither gives a
    // candidate.
    roadns(*s, 5, 5, 6);
    s->tilepic(5, 7) = 37;
    roadwe(*s, 15, 4, 5);
    s->tilepic(6, 15) = 51;
    spawnwalker(*s, rnd, controls);
    EXPECT_EQ(s->roadcount1 + s->roadcount2, 0);
    EXPECT_EQ(activewalkers(*s), 0);
}

// Each walker is patched at its current offset, with 56 for the north-south walker and 57 for the
// east-west one. Then every tall piece on the board is redrawn, including (30, 30) at (960, 960).
// All ten slots are cleared, drawcount reaches 4, and nothing is refreshed.
TEST(Walkers, RemovingWalkersPatchesThemAndRedrawsEveryTallPiece)
{
    auto s = newstate();
    fakecanvas canvas;
    roadns(*s, 12, 5, 15);
    roadwe(*s, 20, 5, 15);
    placewalker(*s, 2, 12, 10, walkers::north);
    s->walkeroffx(2) = 6, s->walkeroffy(2) = -3;
    placewalker(*s, 5, 10, 20, walkers::east);
    s->talltile(3, 4) = 1, s->tilepic(3, 4) = 44;
    s->talltile(30, 30) = 1, s->tilepic(30, 30) = 12;
    removewalkers(*s, canvas);
    const std::vector<blit> expected = {
        {56, 32 * 2 + 980 + 6, 16 * 22 + 38 - 3, 12, 17},
        {57, 32 * -10 + 984, 16 * 30 + 34, 12, 17},
        {44, 32 * -1 + 960, 16 * 7, 64, 64},
        {12, 960, 16 * 60, 64, 64},
    };
    EXPECT_EQ(canvas.blits, expected);
    for (int k = 1; k <= 10; ++k) EXPECT_TRUE(slotfree(*s, k)) << k;
    EXPECT_EQ(s->drawcount, 4);
    EXPECT_EQ(canvas.refreshes, 0);
}

// Switching from 1 to 0 patches and frees walkers, sets Off, stops the clock and spawner, and
// refreshes once. Switching from 0 back to 1 sets On and restarts both. A value of 2 is left as it
// is, with caption On.
TEST(Walkers, SpritesSwitchTurnsWalkersOffAndOn)
{
    auto s = newstate();
    fakecanvas canvas;
    fakecontrols controls;
    controls.walkclock = true;
    s->spriteson = 1;
    roadns(*s, 12, 5, 15);
    placewalker(*s, 1, 12, 10, walkers::south);
    togglewalkers(*s, canvas, controls);
    EXPECT_EQ(s->spriteson, 0);
    EXPECT_EQ(controls.caption, "Off");
    EXPECT_FALSE(controls.walkclock);
    EXPECT_FALSE(controls.spawner);
    EXPECT_TRUE(slotfree(*s, 1));
    EXPECT_EQ(canvas.blits.at(0).index, walkers::patchns);
    EXPECT_EQ(canvas.refreshes, 1);

    togglewalkers(*s, canvas, controls);
    EXPECT_EQ(s->spriteson, 1);
    EXPECT_EQ(controls.caption, "On");
    EXPECT_TRUE(controls.walkclock);
    EXPECT_TRUE(controls.spawner);

    s->spriteson = 2;
    togglewalkers(*s, canvas, controls);
    EXPECT_EQ(s->spriteson, 2);
    EXPECT_EQ(controls.caption, "On");
}

TEST(Walkers, AWalkerAtTheBoardsEdgeReadsNothingOutsideThePictureGrid)
{
    auto s = newstate();
    fakecanvas canvas;
    roadns(*s, 12, 0, 3);
    placewalker(*s, 1, 12, 1, walkers::north);
    // The walker already stands on row 0, so the next step must end the walk and free the slot.
    s->walkerstepy(1) = -1; // standing on row 0, the road running off the board
    walkstep(*s, canvas);
    EXPECT_TRUE(slotfree(*s, 1));
}
