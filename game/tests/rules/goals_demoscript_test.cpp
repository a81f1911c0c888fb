// The demonstration's script: which step places what, and what every tick
// does besides, on a recording screen.
#include "rules/demonstration.h"

#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace qv;

namespace {

// Records every call demotick makes on the screen so a test can inspect them afterwards.
// messageshown reports the message flag, and each hidemessage call clears it and adds to hides.
struct recordingscreen final : demoscreen {
    // demobuild reads the tool and cell through this pointer, so it must be set before the first
    // tick. The fixture sets it in its constructor.
    citystate *cs = nullptr;
    bool message = false;
    // Counts only the calls to hidemessage. This lets a test tell a box that was hidden apart from
    // one that was left alone because it was not shown.
    int hides = 0;
    std::vector<demoplacement> built;
    std::vector<std::string> news;
    int returns = 0;

    bool messageshown() const override { return message; }
    void hidemessage() override
    {
        message = false;
        ++hides;
    }
    // Records the tool and cell that demotool, cellx and celly hold at the moment of the call. A
    // placement therefore shows up here only if demotick filled those fields before calling
    // demobuild.
    void demobuild() override { built.push_back({int(cs->demotool), int(cs->cellx), int(cs->celly)}); }
    void shownews(const char *text) override { news.emplace_back(text); }
    void returntomenu() override { ++returns; }
};

struct demofixture {
    std::unique_ptr<citystate> cs = std::make_unique<citystate>();
    gamesetup gs;
    recordingscreen screen;
    demofixture()
    {
        screen.cs = cs.get();
        // The speed starts at 25, the value a tick is expected to restore, and sound starts on so
        // that a tick's silencing can be seen.
        cs->speed = 25;
        gs.soundon = 1;
    }
    void ticks(int n)
    {
        // Each call advances the same state, so after n ticks demostep stands at n. For example,
        // one tick leaves demostep at 1.
        for (int i = 0; i < n; ++i) demotick(*cs, gs, screen);
    }
};

// The whole script, step by step: tool code and anchor (1 residence,
// 2 market, 3 school, 5 church, 6 doctor, 8 road, 9 farm). No other step
// places anything.
struct scriptedstep {
    // step is the demostep value that demoscript is asked for, and tool, x and y mirror the fields
    // of demoplacement.
    int step, tool, x, y;
};
// Listed in ascending step order, which the first test relies on when it walks one pointer
// forward. Steps 73, 75, 98, 99, 101, 102 and 104, and every step after 105, place nothing. That
// leaves 98 entries.
const scriptedstep script[] = {
    {1, 8, 18, 10}, {2, 8, 18, 11}, {3, 8, 18, 12}, {4, 8, 18, 13}, {5, 8, 18, 14},
    {6, 8, 18, 15}, {7, 8, 18, 16}, {8, 8, 18, 17}, {9, 8, 18, 18}, {10, 8, 18, 19},
    {11, 1, 19, 11}, {12, 1, 19, 13}, {13, 1, 19, 15}, {14, 1, 19, 17},
    {15, 8, 19, 10}, {16, 8, 20, 10}, {17, 8, 21, 10}, {18, 8, 22, 10}, {19, 8, 23, 10},
    {20, 8, 19, 19}, {21, 8, 20, 19}, {22, 8, 21, 19}, {23, 8, 22, 19}, {24, 8, 23, 19},
    {25, 8, 23, 11}, {26, 8, 23, 12}, {27, 8, 23, 13}, {28, 8, 23, 14},
    {29, 8, 23, 15}, {30, 8, 23, 16}, {31, 8, 23, 17}, {32, 8, 23, 18},
    {33, 1, 21, 11}, {34, 1, 21, 13}, {35, 1, 21, 15}, {36, 1, 21, 17},
    {37, 9, 14, 1}, {38, 9, 17, 1}, {39, 9, 20, 1},
    {40, 2, 16, 13},
    {41, 8, 15, 10}, {42, 8, 15, 11}, {43, 8, 15, 12}, {44, 8, 15, 13}, {45, 8, 15, 14},
    {46, 8, 15, 15}, {47, 8, 15, 16}, {48, 8, 15, 17}, {49, 8, 15, 18},
    {50, 1, 13, 11}, {51, 1, 13, 13}, {52, 1, 13, 15}, {53, 1, 13, 17},
    {54, 8, 15, 19}, {55, 8, 14, 19}, {56, 8, 13, 19}, {57, 8, 12, 19}, {58, 8, 11, 19}, {59, 8, 10, 19},
    {60, 8, 14, 10}, {61, 8, 13, 10}, {62, 8, 12, 10}, {63, 8, 11, 10}, {64, 8, 10, 10},
    {65, 8, 10, 11}, {66, 8, 10, 12}, {67, 8, 10, 13}, {68, 8, 10, 14},
    {69, 8, 10, 15}, {70, 8, 10, 16}, {71, 8, 10, 17}, {72, 8, 10, 18},
    {74, 5, 16, 15},
    {76, 1, 11, 11}, {77, 1, 11, 13}, {78, 1, 11, 15}, {79, 1, 11, 17},
    {80, 3, 16, 11},
    {81, 9, 14, 4}, {82, 9, 17, 4},
    {83, 8, 16, 19}, {84, 8, 17, 19}, {85, 8, 16, 10}, {86, 8, 17, 10},
    {87, 1, 12, 20}, {88, 1, 14, 20}, {89, 1, 16, 20}, {90, 1, 18, 20}, {91, 1, 20, 20},
    {92, 1, 12, 8}, {93, 1, 14, 8}, {94, 1, 16, 8}, {95, 1, 18, 8}, {96, 1, 20, 8},
    {97, 6, 24, 13}, {100, 6, 9, 15}, {103, 3, 16, 17}, {105, 9, 20, 4},
};

} // namespace

TEST(DemoScript, EveryStepPlacesWhatTheScriptSaysAndNoOtherStepPlacesAnything)
{
    const scriptedstep *next = std::begin(script);
    int placements = 0;
    // Step 0 and the steps up to 140, well past the last placement at 105, are checked too. This
    // makes sure nothing is placed before the first step or after the script ends.
    for (int step = 0; step <= 140; ++step) {
        SCOPED_TRACE(step);
        const auto p = demoscript(step);
        // Counted before the branch, so an unexpected placement also raises the total and the
        // final count of 98 fails as well.
        placements += p.has_value();
        if (next == std::end(script) || next->step != step) {
            // gtest evaluates the streamed message only when the expectation fails. p is therefore
            // dereferenced only when it holds a placement.
            EXPECT_FALSE(p) << "tool " << p->tool << " at " << p->x << "," << p->y;
            continue;
        }
        // ASSERT stops the test here, so an empty result is never dereferenced in the checks
        // below.
        ASSERT_TRUE(p);
        EXPECT_EQ(p->tool, next->tool);
        EXPECT_EQ(p->x, next->x);
        EXPECT_EQ(p->y, next->y);
        ++next;
    }
    EXPECT_EQ(placements, 98);
}

TEST(DemoScript, TheFinishedTownHasSixtyRoadCellsAndTwentySixResidences)
{
    std::set<std::pair<int, int>> roads;
    int residences = 0, farms = 0;
    for (int step = 1; step <= 140; ++step) {
        const auto p = demoscript(step);
        if (!p) continue;
        // Road cells go into a set. Because the set reaches 60 and there are 60 road steps, no
        // road cell is placed twice.
        if (p->tool == 8) roads.insert({p->x, p->y});
        residences += p->tool == 1;
        farms += p->tool == 9;
    }
    EXPECT_EQ(roads.size(), 60u);
    EXPECT_EQ(residences, 26);
    EXPECT_EQ(farms, 6);
    // Rows y=10 and y=19 must be unbroken from x=10 to 23. For row 10 that comes from step 1 at
    // x=18, steps 15–19 at x=19–23, step 41 at x=15, steps 60–64 at x=14–10 and steps 85–86 at
    // x=16–17.
    for (int x = 10; x <= 23; ++x) EXPECT_TRUE(roads.count({x, 10}) && roads.count({x, 19})) << x;
}

TEST(DemoTick, EachTickCountsHidesTheMessageSilencesAndKeepsTheNormalSpeed)
{
    demofixture f;
    f.screen.message = true;
    // Set to 16, away from 25, so that the tick's reset of the speed can be seen.
    f.cs->speed = 16;
    f.ticks(1);
    EXPECT_EQ(f.cs->demostep, 1);
    EXPECT_FALSE(f.screen.message);
    EXPECT_EQ(f.gs.soundon, 0);
    EXPECT_EQ(f.cs->speed, 25);
    // The first tick places step 1's road at 18,10. The tick advances demostep to 1 before asking
    // the script.
    ASSERT_EQ(f.screen.built.size(), 1u);
    EXPECT_EQ(f.screen.built[0].tool, 8);
    EXPECT_EQ(f.screen.built[0].x, 18);
    EXPECT_EQ(f.screen.built[0].y, 10);

    f.gs.soundon = 1;
    f.cs->speed = 34;
    f.ticks(1);
    EXPECT_EQ(f.gs.soundon, 0);
    EXPECT_EQ(f.cs->speed, 25);
    // On the second tick the message was already hidden. hides stays at 1, so hidemessage is
    // called only while messageshown is true.
    EXPECT_EQ(f.screen.hides, 1); // a box that is not shown is left alone
}

TEST(DemoTick, TheScriptBuildsThenSaysGoodbyeAndReturnsAtStep135)
{
    demofixture f;
    // 114 ticks run past the last placement at step 105, so all 98 placements have been built, in
    // script order.
    f.ticks(114);
    ASSERT_EQ(f.screen.built.size(), 98u);
    for (std::size_t i = 0; i < std::size(script); ++i) {
        SCOPED_TRACE(script[i].step);
        EXPECT_EQ(f.screen.built[i].tool, script[i].tool);
        EXPECT_EQ(f.screen.built[i].x, script[i].x);
        EXPECT_EQ(f.screen.built[i].y, script[i].y);
    }
    EXPECT_TRUE(f.screen.news.empty());
    // Tick 115 shows the goodbye news exactly once.
    f.ticks(1);
    ASSERT_EQ(f.screen.news.size(), 1u);
    EXPECT_EQ(f.screen.news[0], "End of demonstration");
    // Ticks 116 to 134 only wait. The return to the menu comes on tick 135.
    f.ticks(19);
    EXPECT_EQ(f.screen.returns, 0);
    f.ticks(1);
    EXPECT_EQ(f.cs->demostep, 135);
    EXPECT_EQ(f.screen.returns, 1);
    // No placement is made after the script ends.
    EXPECT_EQ(f.screen.built.size(), 98u);
}
