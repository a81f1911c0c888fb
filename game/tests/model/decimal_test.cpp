// The one number formatter in each of its forms.
#include "model/decimal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace qv;

// caption uses the shortest general form with exponents (1e+20, 1e-05, inf). plain writes fixed
// notation without binary noise or trailing zeros, and turns NaN and infinity into 0. wholepart
// floors, so -0.5 gives -1 and 1e15 + 0.5 drops its half. Negative zero prints as 0 in both
// caption and wholepart.
TEST(Decimal, EachStyleWritesWhatItsCallerShows)
{
    const double nan = std::nan(""), inf = std::numeric_limits<double>::infinity();
    const struct {
        double v;
        numberstyle form;
        const char *text;
    } rows[] = {
        {600, numberstyle::caption, "600"},
        {2.5, numberstyle::caption, "2.5"},
        {-0.0, numberstyle::caption, "0"},
        {nan, numberstyle::caption, "0"},
        {1e20, numberstyle::caption, "1e+20"},
        {0.00001, numberstyle::caption, "1e-05"},
        {inf, numberstyle::caption, "inf"},
        {44.199999999999996, numberstyle::plain, "44.2"},
        {1e20, numberstyle::plain, "100000000000000000000"},
        {0.00001, numberstyle::plain, "0.00001"},
        {nan, numberstyle::plain, "0"},
        {inf, numberstyle::plain, "0"},
        {7.9, numberstyle::wholepart, "7"},
        {22, numberstyle::wholepart, "22"},
        {-0.5, numberstyle::wholepart, "-1"},
        {-0.0, numberstyle::wholepart, "0"},
        {1e15 + 0.5, numberstyle::wholepart, "1000000000000000"},
    };
    for (const auto &r : rows) EXPECT_EQ(decimaltext(r.v, r.form), r.text) << r.v << " style " << int(r.form);
    // With nantext::spelled, caption writes NaN as "nan" instead of 0.
    EXPECT_EQ(decimaltext(nan, numberstyle::caption, nantext::spelled), "nan");
}
