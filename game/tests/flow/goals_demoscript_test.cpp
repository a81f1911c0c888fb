// The demonstration's script: which step places what, and what every tick
// does besides, on a recording screen.
#include "rules/demonstration.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace qv;

namespace {

// Records each request a demonstration tick makes instead of drawing anything, so the tests can
// check what the tick asked for and in what number.
struct recordingscreen final : demoscreen {
    citystate *cs = nullptr;
    bool message = false;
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
    // The placement is read from the town state when the call is made, so it records the tool and
    // cell the tick set just before calling.
    void demobuild() override { built.push_back({int(cs->demotool), int(cs->cellx), int(cs->celly)}); }
    void shownews(const char *text) override { news.emplace_back(text); }
    void returntomenu() override { ++returns; }
};

// The town starts at normal speed with sound on, so each tick's effect on those two values can be
// seen.
struct demofixture {
    std::unique_ptr<citystate> cs = std::make_unique<citystate>();
    gamesetup gs;
    recordingscreen screen;
    demofixture()
    {
        // demobuild dereferences cs, so it must point at the fixture's town before the first tick;
        // the unique_ptr keeps that address fixed.
        screen.cs = cs.get();
        cs->speed = speeds::normal;
        gs.soundon = 1;
    }
    void ticks(int n)
    {
        for (int i = 0; i < n; ++i) demotick(*cs, gs, screen);
    }
};

} // namespace

TEST(DemoScript, NinetyEightPlacementsOnTheirStepsAndNoneAfter105)
{
    int placements = 0;
    std::set<int> quiet;
    // The range runs past step 135, where the demonstration returns to the menu, so late steps are
    // checked for placements too.
    for (int step = 0; step <= 140; ++step) {
        if (demoscript(step)) ++placements;
        else quiet.insert(step);
    }
    EXPECT_EQ(placements, demoplacements);
    // These steps fall between landmark placements, for example 73 lies between the placements at
    // 72 and 74.
    for (int step : {73, 75, 98, 99, 101, 102, 104, 106, 135}) EXPECT_TRUE(quiet.count(step)) << step;
    for (int step = 106; step <= 140; ++step) EXPECT_TRUE(quiet.count(step)) << step;
}

TEST(DemoScript, LandmarkStepsPlaceWhatTheTownNeeds)
{
    struct row {
        int step, tool, x, y;
    } rows[] = {
        {1, tools::road, 18, 10},      {10, tools::road, 18, 19},      {11, tools::residence, 19, 11},
        {14, tools::residence, 19, 17}, {19, tools::road, 23, 10},     {32, tools::road, 23, 18},
        {39, tools::farm, 20, 1},      {40, tools::market, 16, 13},    {49, tools::road, 15, 18},
        {54, tools::road, 15, 19},     {59, tools::road, 10, 19},      {64, tools::road, 10, 10},
        {72, tools::road, 10, 18},     {74, tools::church, 16, 15},    {79, tools::residence, 11, 17},
        {80, tools::school, 16, 11},   {82, tools::farm, 17, 4},       {84, tools::road, 17, 19},
        {86, tools::road, 17, 10},     {91, tools::residence, 20, 20}, {96, tools::residence, 20, 8},
        {97, tools::doctor, 24, 13},   {100, tools::doctor, 9, 15},    {103, tools::school, 16, 17},
        {105, tools::farm, 20, 4},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.step);
        const auto p = demoscript(r.step);
        ASSERT_TRUE(p);
        EXPECT_EQ(p->tool, r.tool);
        EXPECT_EQ(p->x, r.x);
        EXPECT_EQ(p->y, r.y);
    }
}

TEST(DemoScript, TheFinishedTownHasSixtyRoadCellsAndTwentySixResidences)
{
    std::set<std::pair<int, int>> roads;
    int residences = 0, farms = 0;
    for (int step = 1; step <= demolastplacement; ++step) {
        const auto p = demoscript(step);
        if (!p) continue;
        // Roads go into a set, so a cell that is placed twice counts once towards the 60.
        if (p->tool == tools::road) roads.insert({p->x, p->y});
        residences += p->tool == tools::residence;
        farms += p->tool == tools::farm;
    }
    EXPECT_EQ(roads.size(), 60u);
    EXPECT_EQ(residences, 26);
    EXPECT_EQ(farms, 6);
    // The rows y=10 and y=19 hold road on each of x=10..23, so 28 of the 60 road cells lie on
    // these two rows.
    for (int x = 10; x <= 23; ++x) EXPECT_TRUE(roads.count({x, 10}) && roads.count({x, 19})) << x;
}

TEST(DemoTick, EachTickCountsHidesTheMessageSilencesAndKeepsTheNormalSpeed)
{
    demofixture f;
    f.screen.message = true;
    f.cs->speed = speeds::fast;
    // One tick moves demostep from 0 to 1 and makes step 1's placement, the road at 18,10.
    f.ticks(1);
    EXPECT_EQ(f.cs->demostep, 1);
    EXPECT_FALSE(f.screen.message);
    EXPECT_EQ(f.gs.soundon, 0);
    EXPECT_EQ(f.cs->speed, speeds::normal);
    ASSERT_EQ(f.screen.built.size(), 1u);
    EXPECT_EQ(f.screen.built[0].tool, tools::road);
    EXPECT_EQ(f.screen.built[0].x, 18);
    EXPECT_EQ(f.screen.built[0].y, 10);

    f.gs.soundon = 1;
    f.cs->speed = speeds::slow;
    // The message is already hidden here, so hides stays at 1: the tick hides a message only when
    // one is shown.
    f.ticks(1);
    EXPECT_EQ(f.gs.soundon, 0);
    EXPECT_EQ(f.cs->speed, speeds::normal);
    EXPECT_EQ(f.screen.hides, 1); // a box that is not shown is left alone
}

TEST(DemoTick, TheScriptBuildsThenSaysGoodbyeAndReturnsAtStep135)
{
    demofixture f;
    // 114 ticks reach step 114, past the last placement at 105, so every placement has been made
    // and no news has come yet.
    f.ticks(114);
    EXPECT_EQ(int(f.screen.built.size()), demoplacements);
    EXPECT_TRUE(f.screen.news.empty());
    f.ticks(1);
    ASSERT_EQ(f.screen.news.size(), 1u);
    EXPECT_EQ(f.screen.news[0], "End of demonstration");
    // Nineteen more ticks reach step 134, one short of the return at step 135.
    f.ticks(19);
    EXPECT_EQ(f.screen.returns, 0);
    f.ticks(1);
    EXPECT_EQ(f.cs->demostep, 135);
    EXPECT_EQ(f.screen.returns, 1);
    EXPECT_EQ(int(f.screen.built.size()), demoplacements);
}
