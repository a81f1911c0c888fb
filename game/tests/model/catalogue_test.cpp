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

TEST(Catalogue, EachKindCodeBelongsToItsBuildingAndService)
{
    const struct {
        double code;
        int tool; // 0: no building
        int service;
    } rows[] = {
        {0, 0, 0},  {6, 6, 5},  {7, 8, 0},  {10, 0, 0}, {11, 1, 0}, {14, 1, 0},  {15, 0, 0},
        {20, 0, 0}, {21, 2, 1}, {24, 2, 1}, {25, 0, 0}, {31, 3, 2}, {34, 3, 2},  {41, 4, 3},
        {44, 4, 3}, {51, 5, 4}, {54, 5, 4}, {55, 0, 0}, {80, 0, 0}, {81, 9, 0},  {89, 9, 0},
        {90, 0, 0}, {21.5, 0, 0}, {-21, 0, 0},
    };
    for (const auto &r : rows) {
        const buildinginfo *b = buildingatkind(r.code);
        EXPECT_EQ(b ? b->tool : 0, r.tool) << r.code;
        EXPECT_EQ(serviceofkind(r.code), r.service) << r.code;
        EXPECT_EQ(isresidence(r.code), r.tool == 1) << r.code;
        EXPECT_EQ(kinds::isfarm(r.code), r.tool == 9) << r.code;
    }
    for (int k = 1; k <= 5; ++k) EXPECT_EQ(servicebuilding(k).service, k);
    EXPECT_EQ(servicebuilding(1).kind, 21);
    EXPECT_EQ(servicebuilding(5).kind, 6);
}
