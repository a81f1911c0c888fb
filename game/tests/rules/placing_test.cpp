/*
 * Tests placing buildings through the town fake: `use` acts as a player's click with a tool at a
 * cell, `build` places directly, and `hand.demobuild` places `cs.demotool` at
 * `cs.cellx`/`cs.celly` as a scripted placement. The tests check the tile codes, pictures, tall
 * flags, ids, gold and construction cost written for each tool, and the refusal messages. They
 * also check the common tail that follows a placement: recomputation calls recorded in
 * `port.calls`, repaint calls recorded in `screen.calls`, and the cells marked for redraw.
 * `snapshot` copies the whole city state before an action so a refusal can be shown to have
 * changed nothing.
 */
#include "fakes.h"

#include <gtest/gtest.h>

using namespace qv;
using namespace qvtest;

namespace {

// What a refusal must leave alone.
struct snapshot {
    // The copy is taken at construction and never updated, so `same` compares the live state with
    // the state as it was when the snapshot was built.
    explicit snapshot(const citystate &cs) : copy(std::make_unique<citystate>(cs)) {}
    std::unique_ptr<citystate> copy;
    bool same(const citystate &cs) const
    {
        const citystate &a = *copy;
        // Scans -10 to 39 on both axes, so writes just outside the board are caught as well as
        // writes on it.
        for (int x = -10; x <= 39; ++x)
            for (int y = -10; y <= 39; ++y) {
                if (a.kind(x, y) != cs.kind(x, y) || a.bldid(x, y) != cs.bldid(x, y) ||
                    a.talltile(x, y) != cs.talltile(x, y) || a.redraw(x, y) != cs.redraw(x, y))
                    return false;
                // Road reach and access are compared for each of the five layers at every cell.
                for (int k = 1; k <= 5; ++k)
                    if (a.roadreach(k, x, y) != cs.roadreach(k, x, y) || a.access(k, x, y) != cs.access(k, x, y))
                        return false;
            }
        // Pictures are compared only over 0..35, by the value `get()` returns.
        for (int x = 0; x <= 35; ++x)
            for (int y = 0; y <= 35; ++y)
                if (a.tilepic(x, y).get() != cs.tilepic(x, y).get()) return false;
        // Besides the grid, a refusal must leave the money, the running cost, the id counter, the
        // farm count, the road links and walker 1's flag untouched.
        return a.gold == cs.gold && a.constcost == cs.constcost && a.nextid == cs.nextid &&
               a.farmcount == cs.farmcount && a.roadlinks == cs.roadlinks && a.walkeron(1) == cs.walkeron(1);
    }
};

} // namespace

TEST(Placing, EveryToolWritesItsCodesPicturesTallFlagsPriceAndId)
{
    struct toolcase {
        int tool;
        // For each cell of the footprint, the offset from the clicked cell maps to the expected
        // kind code, picture number and tall flag. Farms (tool 9) cover three by three cells,
        // doctors (tool 6) one, and the rest two by two.
        std::vector<std::pair<cell, std::array<int, 3>>> cells; // offset -> code, picture, tall
        double price;
    };
    const std::vector<toolcase> cases = {
        {1, {{{0, 0}, {11, 4, 0}}, {{1, 0}, {12, 4, 0}}, {{0, 1}, {13, 4, 0}}, {{1, 1}, {14, 4, 0}}}, 10},
        {2, {{{0, 0}, {21, 8, 1}}, {{1, 0}, {22, 9, 1}}, {{0, 1}, {23, 10, 1}}, {{1, 1}, {24, 11, 0}}}, 40},
        {3, {{{0, 0}, {31, 25, 1}}, {{1, 0}, {32, 31, 1}}, {{0, 1}, {33, 26, 1}}, {{1, 1}, {34, 30, 0}}}, 75},
        {4, {{{0, 0}, {41, 44, 1}}, {{1, 0}, {42, 46, 1}}, {{0, 1}, {43, 45, 1}}, {{1, 1}, {44, 47, 0}}}, 50},
        {5, {{{0, 0}, {51, 14, 1}}, {{1, 0}, {52, 32, 1}}, {{0, 1}, {53, 18, 1}}, {{1, 1}, {54, 15, 0}}}, 60},
        {6, {{{0, 0}, {6, 12, 1}}}, 40},
        {9, {{{0, 0}, {81, 13, 0}}, {{0, 1}, {82, 13, 0}}, {{0, 2}, {83, 13, 0}},
             {{1, 0}, {84, 13, 0}}, {{1, 1}, {85, 13, 0}}, {{1, 2}, {86, 13, 0}},
             {{2, 0}, {87, 13, 0}}, {{2, 1}, {88, 13, 0}}, {{2, 2}, {89, 13, 0}}}, 30},
    };
    for (const auto &c : cases) {
        town t;
        // The road is eleven cells long, which is where `5 * 11` in the expected gold comes from.
        t.roadline(5, 9, 15, 9); // a road along the north side of the blocks at y = 10
        t.cs.nextid = 50;
        // A nonzero starting cost shows that the price is added to `constcost`, not assigned to
        // it.
        t.cs.constcost = 7;
        t.cs.farmcount = 2;
        t.use(c.tool, 10, 10);
        for (const auto &[off, want] : c.cells) {
            const int x = 10 + off.first, y = 10 + off.second;
            EXPECT_EQ(t.cs.kind(x, y), want[0]) << "tool " << c.tool;
            EXPECT_EQ(t.cs.tilepic(x, y).get(), want[1]) << "tool " << c.tool;
            EXPECT_EQ(t.cs.talltile(x, y), want[2]) << "tool " << c.tool;
            // Every cell of one building carries the same id, taken from `nextid` before it rises.
            EXPECT_EQ(t.cs.bldid(x, y), 50) << "tool " << c.tool;
        }
        EXPECT_EQ(t.cs.nextid, 51);
        // For example, a residence leaves 1000 - 55 - 10 = 935 gold.
        EXPECT_EQ(t.cs.gold, 1000 - 5 * 11 - c.price) << "tool " << c.tool;
        EXPECT_EQ(t.cs.constcost, 7 + c.price);
        // Only the farm tool raises `farmcount`.
        EXPECT_EQ(t.cs.farmcount, c.tool == 9 ? 3 : 2);
        EXPECT_EQ(t.screen.effects, std::vector<std::string>{"sound3.wav"});
        EXPECT_TRUE(t.screen.news.empty());
    }
}

// Each refusal must post exactly one news text and nothing else. There is no sound, no
// recomputation, no walker removal and no state change.
TEST(Placing, EachRefusalShowsItsTextAndChangesNothing)
{
    struct refusal {
        const char *what;
        int tool;
        cell target;
        double gold, viewmode;
        std::string text;
    };
    // The town: a road along y = 9 from x = 5 to 15, and a farm at (20, 20).
    const refusal cases[] = {
        {"access view, any tool", 1, {10, 10}, 1000, 2, "Switch to normal view first"},
        {"access view before money", 7, {10, 9}, 0, 1, "Switch to normal view first"},
        {"money below one gold", 8, {12, 12}, 0.5, 0, "You don't have enough money"},
        {"money, residence", 1, {10, 10}, 0.99, 0, "You don't have enough money"},
        {"block on a road", 1, {10, 8}, 1000, 0, "Area is not empty"},
        {"block far from roads", 2, {10, 20}, 1000, 0, "Area is not empty"},
        {"block with road at a corner only", 1, {16, 10}, 1000, 0, "Must be close to a road!"},
        {"doctor with diagonal roads only", 6, {16, 10}, 1000, 0, "Must be close to a road!"},
        {"farm over a road", 9, {9, 7}, 1000, 0, "Area is not empty"},
        {"road on a road", 8, {5, 9}, 1000, 0, "Area is not empty"},
        {"road on a farm", 8, {22, 22}, 1000, 0, "Area is not empty"},
        {"demolish empty land", 7, {3, 3}, 1000, 0, "Area is already clear"},
        {"block cut off", 3, {2, 2}, 1000, 0, "Must be close to a road!"},
    };
    for (const auto &c : cases) {
        town t;
        t.roadline(5, 9, 15, 9);
        t.build(tools::farm, 20, 20);
        // This farm covers (9..11, 19..21), so it fills part of the block the "far from roads"
        // case targets at (10, 20).
        t.build(tools::farm, 9, 19); // covers (10..11, 20..21) for the occupied block
        t.cs.gold = c.gold;
        t.cs.viewmode = c.viewmode;
        // Setting walker 1's flag lets the snapshot prove that a refusal does not clear it.
        t.cs.walkeron(1) = 1;
        snapshot before(t.cs);
        t.use(c.tool, c.target.first, c.target.second);
        EXPECT_EQ(t.screen.news, std::vector<std::string>{c.text}) << c.what;
        EXPECT_TRUE(t.screen.effects.empty()) << c.what;
        EXPECT_TRUE(t.port.calls.empty()) << c.what;
        EXPECT_EQ(t.screen.calls, std::vector<std::string>{"news"}) << c.what;
        EXPECT_EQ(t.port.walkerremovals, 0) << c.what;
        EXPECT_TRUE(before.same(t.cs)) << c.what;
    }
}

// Money is checked only against one gold, not against the price, so a school costing 75 bought
// with 1 gold leaves 1 - 75 = -74.
TEST(Placing, OneGoldBuysAnythingAndTheTreasuryMayGoNegative)
{
    town t;
    t.roadline(5, 9, 15, 9);
    t.cs.gold = 1;
    t.cs.constcost = 0;
    t.use(tools::school, 10, 10);
    EXPECT_EQ(t.cs.kind(10, 10), 31);
    EXPECT_EQ(t.cs.gold, -74);
    EXPECT_EQ(t.cs.constcost, 75);
    // Below one gold only demolition still works.
    t.use(tools::demolish, 11, 11);
    EXPECT_EQ(t.cs.kind(10, 10), 0);
    EXPECT_EQ(t.cs.gold, -74);
}

// The edges are the eight cells that share a side with the two by two block at (10..11, 10..11).
// The corners touch it only diagonally.
TEST(Placing, ARoadBesideAnyEdgeCellIsEnoughAndCornersNeverCount)
{
    const cell edges[] = {{-1, 0}, {-1, 1}, {0, -1}, {1, -1}, {0, 2}, {1, 2}, {2, 1}, {2, 0}};
    const cell corners[] = {{-1, -1}, {2, -1}, {-1, 2}, {2, 2}};
    for (const auto &[dx, dy] : edges) {
        town t;
        t.build(tools::road, 10 + dx, 10 + dy);
        t.use(tools::residence, 10, 10);
        EXPECT_EQ(t.cs.kind(10, 10), 11) << dx << "," << dy;
    }
    for (const auto &[dx, dy] : corners) {
        town t;
        t.build(tools::road, 10 + dx, 10 + dy);
        t.use(tools::market, 10, 10);
        EXPECT_EQ(t.screen.news, std::vector<std::string>{"Must be close to a road!"});
    }
    // A doctor needs only one road beside its single cell.
    town d;
    d.build(tools::road, 10, 11);
    d.use(tools::doctor, 10, 10);
    EXPECT_EQ(d.cs.kind(10, 10), kinds::doctor);
}

// Ids follow placement order, one per building and not one per cell: the market takes 5, the farm
// takes 6.
TEST(Placing, IdsRiseByOnePerBuildingAndSilenceFollowsTheSoundSwitch)
{
    town t;
    t.roadline(5, 9, 15, 9);
    t.cs.nextid = 5;
    t.setup.soundon = 0;
    t.use(tools::market, 10, 10);
    t.use(tools::farm, 20, 20);
    EXPECT_EQ(t.cs.bldid(11, 11), 5);
    EXPECT_EQ(t.cs.bldid(22, 22), 6);
    EXPECT_EQ(t.cs.nextid, 7);
    EXPECT_TRUE(t.screen.effects.empty());
}

// After a player's placement, the tail runs the four recomputation calls in this order. It then
// plays the effect, issues both tile draws, repaints every marked cell, including the stale mark
// at (3, 3), and clears all marks.
TEST(CommonTail, RunsTheChainThenRepaintsTheMarkedCellsAndClearsEveryMark)
{
    town t;
    t.roadline(5, 9, 15, 9);
    t.cs.redraw(3, 3) = 1; // a stale mark from elsewhere goes with the rest
    t.use(tools::residence, 10, 10);
    const std::vector<std::string> chain = {"serviceareas", "serviceaccess(new residence)", "housescores",
                                            "houselevels"};
    EXPECT_EQ(t.port.calls, chain);
    EXPECT_EQ(t.screen.calls,
              (std::vector<std::string>{"effect", "DrawTiles32(64,32,8,31)", "DrawTiles3(64,64,16,31)"}));
    EXPECT_EQ(t.screen.marked, (std::set<cell>{{3, 3}, {10, 10}, {11, 10}, {10, 11}, {11, 11}}));
    for (int x = 0; x <= 30; ++x)
        for (int y = 0; y <= 30; ++y) ASSERT_EQ(t.cs.redraw(x, y), 0);
}

// The scripted placement of a residence still gets the full access evaluation. Only the player's
// own residence gets the "new residence" form.
TEST(CommonTail, OnlyAPlayersResidenceTakesTheNewResidenceEvaluation)
{
    struct tailcase { int tool; bool scripted; const char *access; };
    const tailcase cases[] = {
        {1, false, "serviceaccess(new residence)"}, {1, true, "serviceaccess(full)"},
        {2, false, "serviceaccess(full)"},          {8, false, "serviceaccess(full)"},
        {9, false, "serviceaccess(full)"},          {6, false, "serviceaccess(full)"},
    };
    for (const auto &c : cases) {
        town t;
        t.roadline(5, 9, 15, 9);
        if (c.scripted) {
            t.cs.demotool = c.tool;
            t.cs.cellx = 10;
            t.cs.celly = 10;
            t.hand.demobuild();
        } else {
            t.use(c.tool, 10, 10);
        }
        // The chain always has four calls here, and the access call is the second.
        ASSERT_EQ(t.port.calls.size(), 4u) << c.tool;
        EXPECT_EQ(t.port.calls[1], c.access) << c.tool;
    }
}

// A farm marks all nine of its cells. A doctor marks the two by two square from its anchor,
// although it occupies one cell.
TEST(CommonTail, AFarmMarksItsNineCellsAndADoctorTheTwoByTwoAroundIt)
{
    town t;
    t.use(tools::farm, 10, 10);
    std::set<cell> nine;
    for (int i = 0; i <= 2; ++i)
        for (int j = 0; j <= 2; ++j) nine.insert({10 + i, 10 + j});
    EXPECT_EQ(t.screen.marked, nine);

    town d;
    d.build(tools::road, 4, 5);
    d.use(tools::doctor, 5, 5);
    EXPECT_EQ(d.screen.marked, (std::set<cell>{{5, 5}, {6, 5}, {5, 6}, {6, 6}}));
}

// A scripted placement ignores the view mode, the money threshold and the player's tool, yet it
// still charges the price and adds it to the running cost.
TEST(Demobuild, BuildsWithoutGuardsAndChargesAllTheSame)
{
    town t;
    t.roadline(5, 9, 15, 9);
    t.cs.viewmode = 2;
    t.cs.gold = 0;
    t.cs.constcost = 0;
    t.cs.tool = 7; // the player's tool is not read
    t.setup.soundon = 0;
    t.cs.demotool = tools::residence;
    t.cs.cellx = 10;
    t.cs.celly = 10;
    t.hand.demobuild();
    EXPECT_EQ(t.cs.kind(10, 10), 11);
    EXPECT_EQ(t.cs.gold, -10);
    EXPECT_EQ(t.cs.constcost, 10);
    EXPECT_TRUE(t.screen.news.empty());
    EXPECT_TRUE(t.screen.effects.empty());

    // The same refusals as a click.
    t.cs.demotool = tools::market;
    // The market overlaps the residence just placed at (10, 10), so the occupancy refusal applies
    // here just as it does for a click.
    t.hand.demobuild();
    EXPECT_EQ(t.screen.news, std::vector<std::string>{"Area is not empty"});
}

// The town is reused across cases, and each footprint (a three by three farm) runs off the board.
// The placement leaves the state unchanged and makes no screen call at all, not even a news
// message.
TEST(Demobuild, ACellWhoseFootprintLeavesTheBoardIsIgnored)
{
    town t;
    const cell bad[] = {{30, 10}, {-1, 4}, {29, 29}};
    for (const auto &[x, y] : bad) {
        t.cs.demotool = tools::farm;
        t.cs.cellx = x;
        t.cs.celly = y;
        snapshot before(t.cs);
        t.hand.demobuild();
        EXPECT_TRUE(before.same(t.cs));
        EXPECT_TRUE(t.screen.calls.empty());
    }
}
