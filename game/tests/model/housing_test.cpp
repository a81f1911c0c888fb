/*
 * Checks how residences are scored and leveled: housescores turns a residence's services, the tax
 * rate and the food into a score per cell and a summed capacity in maxpopulation, and houselevels
 * turns those scores into tent, house or apartment pictures and marks the cells to redraw. Each
 * test builds a fresh town with the town helpers, sets taxrate, food and maxpopulation, then calls
 * housescores before houselevels, because the level is read from the score. The tax-rate tests
 * drive the same pair through taxrateplus and taxrateminus with a fake screen that records
 * captions and drawing passes.
 */
#include "model/housing.h"

#include "tests/fakescreen.h"
#include "town.h"

#include <gtest/gtest.h>

using namespace qv;
using namespace modeltest;
using qvtest::fakescreen;

namespace {

enum level { tent, house, apartment };

// Classifies by the top-left picture alone: 3 is an apartment, 19 a house, and any other value a
// tent, an overlay picture included.
level levelof(const citystate &s, int x, int y)
{
    int p = s.tilepic(x, y).get();
    return p == 3 ? apartment : p == 19 ? house : tent;
}

// Used only to make failure messages readable.
const char *name(level l) { return l == tent ? "tent" : l == house ? "house" : "apartment"; }

// A residence at (10,10) with the first n services, scored and leveled.
std::unique_ptr<citystate> scored(int taxrate, int n, double food = 100)
{
    auto s = newtown();
    residence(*s, 10, 10);
    givefirst(*s, 10, 10, n);
    s->taxrate = taxrate;
    s->food = food;
    // Zeroed before scoring, as in every test here, so the capacity read afterwards starts from a
    // known value.
    s->maxpopulation = 0;
    housescores(*s);
    houselevels(*s);
    return s;
}

} // namespace

TEST(HouseScores, LevelsFollowTheServicesAndTheTaxRate)
{
    struct levelcase { int taxrate, services; double score; level expected; };
    // The expected scores fit (2 + 2 per service) × (1 + (15 − taxrate) / 50): at 30 % with five
    // services that is 12 × 0.7 = 8.4, and at 0 % with three it is 8 × 1.3 = 10.4. A score above 4
    // makes a house (4.2 does, 4 does not), and 9.6 already makes an apartment while 9 does not.
    const levelcase cases[] = {
        {15, 0, 2, tent},   {15, 1, 4, tent},       {15, 2, 6, house},  {15, 3, 8, house},
        {15, 4, 10, apartment}, {15, 5, 12, apartment}, {20, 4, 9, house}, {30, 5, 8.4, house},
        {0, 3, 10.4, apartment}, {5, 3, 9.6, apartment}, {30, 2, 4.2, house}, {10, 1, 4.4, house},
    };
    for (const auto &c : cases) {
        auto s = scored(c.taxrate, c.services);
        EXPECT_NEAR(s->housescore(10, 10), c.score, 1e-9) << c.taxrate << "% " << c.services;
        // Read at the opposite corner of the two-by-two residence, so the services given at
        // (10,10) must count there too.
        EXPECT_EQ(s->servicecount(11, 11), c.services);
        EXPECT_EQ(levelof(*s, 10, 10), c.expected)
            << c.taxrate << "% with " << c.services << " services: " << name(levelof(*s, 10, 10));
    }
}

TEST(HouseScores, WithoutFoodEveryScoreStopsAtFour)
{
    // Without food the score is capped at 4, which is still a tent, and four cells at 4 give a
    // capacity of 16.
    for (int n : {1, 2, 5}) {
        auto s = scored(15, n, 0);
        EXPECT_EQ(s->housescore(10, 10), 4) << n;
        EXPECT_EQ(s->maxpopulation, 16) << n;
        EXPECT_EQ(levelof(*s, 10, 10), tent) << n;
    }
    // Below four the score stays as it is.
    auto bare = scored(15, 0, 0);
    EXPECT_EQ(bare->housescore(10, 10), 2);
}

TEST(HouseScores, CapacityIsFlooredAfterTheSum)
{
    // Twenty cells at 30 % with no service: 1.4 each sums to just under 28.
    auto s = newtown();
    for (int i = 0; i < 5; ++i) residence(*s, 2 + 3 * i, 5);
    s->taxrate = 30;
    s->food = 10;
    s->maxpopulation = 0;
    housescores(*s);
    // Flooring each residence on its own (5.6 becomes 5) would give 25; 27 shows the floor is
    // taken once, after the whole sum.
    EXPECT_EQ(s->maxpopulation, 27);

    auto none = newtown();
    none->maxpopulation = 0;
    housescores(*none);
    // A town without residences gets a capacity of 0.
    EXPECT_EQ(none->maxpopulation, 0);
}

TEST(HouseLevels, MarkTheCellsBehindThatTheOldPicturesCovered)
{
    struct markcase { const char *what; int fromservices, toservices; bool nearmarked, farmarked; };
    const markcase cases[] = {
        {"house falls to a tent", 2, 0, true, false},
        {"apartment falls to a tent", 5, 0, true, true},
        {"tent grows to a house", 0, 2, true, true},
        {"house stays a house, rewritten", 2, 2, true, true},
        {"tent grows to an apartment", 0, 5, true, true},
        {"tent stays a tent", 0, 0, false, false},
    };
    for (const auto &c : cases) {
        auto s = scored(15, c.fromservices);
        // Both grids are cleared so that only this second leveling's marks are seen and the second
        // givefirst's services replace the first's instead of adding to them.
        s->redraw.fill(0);
        s->access.fill(0);
        givefirst(*s, 10, 10, c.toservices);
        s->maxpopulation = 0;
        housescores(*s);
        houselevels(*s);
        // The five neighbours to the left of and above the top-left cell; the loop below checks
        // three cells two steps out, which only an apartment's taller picture or a growth to a
        // larger building reaches.
        for (auto d : {std::pair{-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}})
            EXPECT_EQ(s->redraw(10 + d.first, 10 + d.second), c.nearmarked ? 1 : 0) << c.what;
        for (auto d : {std::pair{-2, -1}, {-2, -2}, {-1, -2}})
            EXPECT_EQ(s->redraw(10 + d.first, 10 + d.second), c.farmarked ? 1 : 0) << c.what;
        // Every case except a tent that stays a tent rewrites the residence, which marks its
        // bottom-right cell.
        const bool rewritten = !(c.fromservices == 0 && c.toservices == 0);
        EXPECT_EQ(s->redraw(11, 11), rewritten ? 1 : 0) << c.what;
    }
}

TEST(HouseLevels, PiecesAndTallFlagsOfEachLevel)
{
    // An apartment uses pictures 3, 5, 6 and 7, and only its top-left cell is flagged tall.
    auto apt = scored(15, 5);
    EXPECT_EQ(apt->tilepic(10, 10).get(), 3);
    EXPECT_EQ(apt->tilepic(11, 10).get(), 5);
    EXPECT_EQ(apt->tilepic(10, 11).get(), 6);
    EXPECT_EQ(apt->tilepic(11, 11).get(), 7);
    EXPECT_EQ(apt->talltile(10, 10), 1);
    EXPECT_EQ(apt->talltile(11, 10) + apt->talltile(10, 11) + apt->talltile(11, 11), 0);

    auto home = scored(15, 2);
    const int pics[4] = {home->tilepic(10, 10).get(), home->tilepic(11, 10).get(), home->tilepic(10, 11).get(),
                         home->tilepic(11, 11).get()};
    EXPECT_EQ(pics[0], 19);
    EXPECT_EQ(pics[1], 35);
    EXPECT_EQ(pics[2], 33);
    EXPECT_EQ(pics[3], 34);

    // A tent that stays a tent is not written: its tall flags stay as they were.
    auto t = newtown();
    residence(*t, 10, 10);
    // Set by hand on a tent to show that houselevels leaves a tent which stays a tent untouched.
    t->talltile(11, 10) = 1;
    t->food = 5;
    t->maxpopulation = 0;
    housescores(*t);
    houselevels(*t);
    EXPECT_EQ(t->talltile(11, 10), 1);
    // In an access view an overlay is replaced by the building's picture.
    t->tilepic(10, 10) = 17;
    houselevels(*t);
    // The tent's own top-left picture is 4; the rewrite also clears the stray tall flag at
    // (11,10).
    EXPECT_EQ(t->tilepic(10, 10).get(), 4);
    EXPECT_EQ(t->talltile(11, 10), 0);
}

TEST(TaxRate, ButtonsStepByFiveWithinZeroToThirty)
{
    struct taxcase { int from; bool plus; int to; };
    // Steps of five, clamped to 0 and 30; 5 falls to 0 and 25 rises to 30.
    const taxcase cases[] = {{15, false, 10}, {15, true, 20}, {0, false, 0}, {30, true, 30}, {5, false, 0},
                             {25, true, 30}};
    for (const auto &c : cases) {
        auto s = newtown();
        fakescreen screen;
        s->taxrate = c.from;
        c.plus ? taxrateplus(*s, screen) : taxrateminus(*s, screen);
        EXPECT_EQ(s->taxrate, c.to) << c.from << (c.plus ? " >" : " <");
        // The caption shows the resulting rate, including when the button could not move it.
        EXPECT_EQ(screen.caption(caption::showtaxrate), std::to_string(c.to));
    }
}

TEST(TaxRate, RescoresTheResidencesAndRepaintsOnlyInTheNormalView)
{
    auto s = newtown();
    fakescreen screen;
    residence(*s, 10, 10);
    // Three services at 15 % with food score 8, a house.
    giveaccess(*s, 10, 10, {1, 2, 3});
    s->food = 50;
    s->maxpopulation = 0;
    housescores(*s);
    houselevels(*s);
    s->redraw.fill(0);
    ASSERT_EQ(levelof(*s, 10, 10), house);
    taxrateminus(*s, screen); // 10 %
    taxrateminus(*s, screen); // 5 %: three services make an apartment
    EXPECT_EQ(levelof(*s, 10, 10), apartment);
    EXPECT_EQ(s->maxpopulation, 38); // 4 x 9.6 = 38.4
    // Each step repaints with a "32" pass and then a "2" pass, both with the fixed parameters the
    // fake screen checks.
    EXPECT_EQ(screen.draws, (std::vector<std::string>{"32", "2", "32", "2"}));
    EXPECT_FALSE(screen.badparameters);
    // After the repaint the mark reads 0, while in the access view below it stays 1.
    EXPECT_EQ(s->redraw(11, 11), 0);
    EXPECT_TRUE(screen.effects.empty());

    // In an access view: pictures written over the overlays, nothing painted,
    // the marks kept for the next refresh.
    s->viewmode = 1;
    s->tilepic.fill(0, 1, 0, 1, 0);
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 2; ++j) s->tilepic(10 + i, 10 + j) = 16;
    screen.draws.clear();
    taxrateplus(*s, screen); // 10 %: a house again
    EXPECT_TRUE(screen.draws.empty());
    // levelof reads 19 here, so the overlay was replaced by the house picture.
    EXPECT_EQ(levelof(*s, 10, 10), house);
    EXPECT_EQ(s->redraw(11, 11), 1);
}
