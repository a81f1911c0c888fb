/*
 * Checks the numeric wrappers and the citystate grids. Int floors, and halfeven rounds ties to the
 * even neighbour. num remembers whether it was ever given a value, and the int16 and int32 members
 * round when assigned. The grid accessors read zero beyond the board's margins, and in debug
 * builds they stop the program past their declared bounds.
 */
#include "model/citystate.h"

#include <gtest/gtest.h>
#include <memory>

using namespace qv;

struct RoundCase { double in; double intpart; double whole; };

// In the cases, 2.5 floors to 2 and rounds to 2, 3.5 rounds to 4, and -2.5 floors to -3 but rounds
// to -2; -0.5 rounds to negative zero, which compares equal to the expected -0.
TEST(Numbers, IntIsFloorAndWholeRoundsHalvesToEven)
{
    const RoundCase cases[] = {
        {-0.5, -1, -0},  {2.7, 2, 3},   {2.5, 2, 2},   {3.5, 3, 4},  {-2.5, -3, -2},
        {-3.5, -4, -4},  {0.49, 0, 0},  {1.5, 1, 2},   {-1.2, -2, -1}, {7, 7, 7},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(Int(c.in), c.intpart) << c.in;
        EXPECT_EQ(halfeven(c.in), c.whole) << c.in;
    }
}

// An unset num adds like 0 (tally + 1 is 1) yet equals nothing, so comparing it with 1 is false;
// clear makes it unset again, while assigning 0 counts as a value.
TEST(Numbers, NoValueReadsZeroButIsDistinguishable)
{
    num tally;
    EXPECT_FALSE(tally.hasvalue());
    EXPECT_FALSE(tally == 1);
    EXPECT_EQ(tally + 1, 1);
    tally += 1;
    EXPECT_TRUE(tally.hasvalue());
    EXPECT_EQ(tally, 1);
    tally.clear();
    EXPECT_FALSE(tally.hasvalue());
    num zero = 0;
    EXPECT_TRUE(zero.hasvalue());
}

// A fractional value given to a fixed-width member is rounded half to even, so 2.5 stores 2 and
// -0.5 stores 0; a default-constructed member reads 0.
TEST(Numbers, FixedWidthMembersHoldWholeNumbersRoundedHalfEven)
{
    int16 a = 2.5;
    int16 b = 3.5;
    int32 c = -0.5;
    EXPECT_EQ(a.get(), 2);
    EXPECT_EQ(b.get(), 4);
    EXPECT_EQ(c.get(), 0);
    int16 fresh;
    EXPECT_EQ(fresh.get(), 0);
}

// Only cells 0 to 30 are filled with kind 7, yet coordinates such as -1, 31 or 39 still read 0
// from every grid, including through the tilepic wrapper.
TEST(StateRecord, MarginsBeyondTheBoardReadEmptyLand)
{
    auto s = std::make_unique<citystate>();
    s->kind.fill(0, 30, 0, 30, 7);
    EXPECT_EQ(s->kind(-1, 5), 0);
    EXPECT_EQ(s->kind(31, 0), 0);
    EXPECT_EQ(s->kind(-10, -10), 0);
    EXPECT_EQ(s->kind(39, 39), 0);
    EXPECT_EQ(s->bldid(32, 5), 0);
    EXPECT_EQ(s->talltile(5, -2), 0);
    EXPECT_EQ(s->redraw(31, 31), 0);
    EXPECT_EQ(s->tilepic(31, 3).get(), 0);
    EXPECT_EQ(s->tilepic(4, 35).get(), 0);
}

// access takes the service before the cell, so (3,4,5) and (3,5,4) are different entries;
// statushistory accepts both the negative and the large column indices shown.
TEST(StateRecord, ServiceGridsAreIndexedByServiceThenCell)
{
    auto s = std::make_unique<citystate>();
    s->access(3, 4, 5) = 1;
    EXPECT_EQ(s->access(3, 4, 5), 1);
    EXPECT_EQ(s->access(2, 4, 5), 0);
    EXPECT_EQ(s->access(3, 5, 4), 0);
    s->statushistory(-14, -4) = 9;
    s->statushistory(100, 28) = 8;
    EXPECT_EQ(s->statushistory(-14, -4), 9);
    EXPECT_EQ(s->statushistory(100, 28), 8);
}

#ifndef NDEBUG
// The threadsafe style runs each death check in a fresh process. The indices just past each
// declared range (kind x 40, tilepic x 36, service 6, walker 11, history row 29) must end the
// program with a message naming the declared bounds.
TEST(StateRecordDeathTest, IndexOutsideTheDeclaredBoundsIsCaught)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    auto s = std::make_unique<citystate>();
    EXPECT_DEATH(s->kind(40, 0) = 1, "declared bounds");
    EXPECT_DEATH((void)s->tilepic(36, 0), "declared bounds");
    EXPECT_DEATH((void)s->access(6, 0, 0), "declared bounds");
    EXPECT_DEATH((void)s->walkerx(11), "declared bounds");
    EXPECT_DEATH((void)s->statushistory(0, 29), "declared bounds");
}
#endif
