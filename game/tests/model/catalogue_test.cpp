// What the catalogue works out rather than writes down.
#include "model/catalogue.h"

#include <gtest/gtest.h>

using namespace qv;

TEST(Catalogue, EachModeHasTheSceneryOfItsPart)
{
    const struct {
        double mode;
        scenery around;
    } rows[] = {
        {-3, scenery::hills},   {0, scenery::hills},    {1, scenery::hills},   {3, scenery::hills},
        {3.5, scenery::none},   {4, scenery::coast},    {5.5, scenery::coast}, {6, scenery::coast},
        {7, scenery::none},     {8, scenery::none},     {9, scenery::castle},  {10, scenery::castle},
        {10.5, scenery::none},  {11, scenery::none},    {15, scenery::none},   {16, scenery::none},
        {20, scenery::none},    {29, scenery::none},
    };
    for (const auto &r : rows) EXPECT_EQ(sceneryfor(r.mode), r.around) << r.mode;
}
