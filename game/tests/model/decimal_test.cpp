// The one number formatter in each of its forms.
#include "model/decimal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace qv;

TEST(Decimal, EachFormWritesWhatItsCallerShows)
{
    const double nan = std::nan(""), inf = std::numeric_limits<double>::infinity();
    const struct {
        double v;
        numberform form;
        const char *text;
    } rows[] = {
        {600, numberform::caption, "600"},        {2.5, numberform::caption, "2.5"},
        {-0.0, numberform::caption, "0"},         {nan, numberform::caption, "0"},
        {1e20, numberform::caption, "1e+20"},     {0.00001, numberform::caption, "1e-05"},
        {inf, numberform::caption, "inf"},
        {44.199999999999996, numberform::plain, "44.2"}, {1e20, numberform::plain, "100000000000000000000"},
        {0.00001, numberform::plain, "0.00001"},  {nan, numberform::plain, "0"},
        {inf, numberform::plain, "0"},
        {7.9, numberform::wholepart, "7"},        {22, numberform::wholepart, "22"},
        {-0.5, numberform::wholepart, "-1"},      {-0.0, numberform::wholepart, "0"},
        {1e15 + 0.5, numberform::wholepart, "1000000000000000"},
    };
    for (const auto &r : rows) EXPECT_EQ(decimaltext(r.v, r.form), r.text) << r.v << " form " << int(r.form);
    EXPECT_EQ(decimaltext(nan, numberform::caption, nantext::spelled), "nan");
}
