// The areas and the full pass are computed with packed flags and window
// counts; these tests hold them to the rules stated cell by cell, on random
// towns.
#include "model/services.h"

#include "town.h"

#include <gtest/gtest.h>

#include <random>

using namespace qv;
using namespace modeltest;

namespace {

// The five services as the rules give them: the kind codes of their
// buildings' cells, how far beyond each cell the area reaches, and its grid.
struct servicerule {
    int k;
    int firstcode, lastcode;
    int radius;
    cellgrid<double> citystate::*area;
};

const servicerule servicerules[5] = {
    {1, 21, 24, 5, &citystate::marketarea}, {2, 31, 34, 6, &citystate::schoolarea},
    {3, 41, 44, 4, &citystate::tavernarea}, {4, 51, 54, 5, &citystate::churcharea},
    {5, 6, 6, 4, &citystate::doctorarea},
};

// The service whose building has a cell of this code, 0 for none.
int serviceof(double code)
{
    for (const auto &svc : servicerules)
        if (code >= svc.firstcode && code <= svc.lastcode) return svc.k;
    return 0;
}

// Every cell of every building stamps a square of its radius.
void stampedareas(citystate &s)
{
    for (const auto &svc : servicerules) {
        auto &g = s.*svc.area;
        g.fill(-5, 35, -5, 35, 0);
        for (int x = -5; x <= 35; ++x)
            for (int y = -5; y <= 35; ++y)
                if (serviceof(s.kind(x, y)) == svc.k)
                    for (int i = -svc.radius; i <= svc.radius; ++i)
                        for (int j = -svc.radius; j <= svc.radius; ++j)
                            if (x + i >= -5 && x + i <= 35 && y + j >= -5 && y + j <= 35) g(x + i, y + j) = 1;
    }
}

bool touches(const citystate &s, int k, int x, int y)
{
    auto faces = [&](int nx, int ny, int a, int b) {
        int c = static_cast<int>(s.kind(nx, ny));
        if (k == 5) return c == 6;
        return serviceof(c) == k && k != 5 && (c % 10 == a || c % 10 == b);
    };
    return faces(x - 1, y, 2, 4) || faces(x, y - 1, 3, 4) || faces(x + 1, y, 1, 3) || faces(x, y + 1, 1, 2);
}

// The full pass, one flag at a time, in place.
void literalpass(citystate &s)
{
    for (int y = 0; y <= 30; ++y)
        for (int x = 0; x <= 30; ++x)
            if (s.kind(x, y) == 7)
                for (int k = 1; k <= 5; ++k)
                    if (s.roadreach(k, x, y) == 0 && touches(s, k, x, y)) s.roadreach(k, x, y) = 1;
    for (int sweep = 1; sweep <= 12; ++sweep)
        for (int y = 0; y <= 30; ++y)
            for (int x = 0; x <= 30; ++x) {
                double c = s.kind(x, y);
                for (int k = 1; k <= 5; ++k) {
                    bool beside = s.roadreach(k, x - 1, y) == 1 || s.roadreach(k, x + 1, y) == 1 ||
                                  s.roadreach(k, x, y - 1) == 1 || s.roadreach(k, x, y + 1) == 1;
                    if (c == 7) {
                        if (s.roadreach(k, x, y) == 0 && beside) s.roadreach(k, x, y) = 1;
                    } else if (c >= 11 && c <= 14) {
                        if (s.access(k, x, y) == 0 && beside && (s.*servicerules[k - 1].area)(x, y) == 1)
                            s.access(k, x, y) = 1;
                        if (s.access(k, x, y) == 1)
                            for (int i = -1; i <= 1; ++i)
                                for (int j = -1; j <= 1; ++j)
                                    if ((i || j) && s.bldid(x + i, y + j) == s.bldid(x, y)) s.access(k, x + i, y + j) = 1;
                    }
                }
            }
}

// A random town: winding roads and buildings of every kind wherever they fit.
void randomtown(citystate &s, std::mt19937 &rng)
{
    std::uniform_int_distribution<int> cell(1, 28), pick(0, 9), len(5, 27);
    // Long straight roads, so that reach has far to travel both ways.
    for (int n = 0; n < 6; ++n) {
        int a = cell(rng), b = len(rng), at = cell(rng);
        int lo = std::max(1, a - b / 2), hi = std::min(29, lo + b);
        if (pick(rng) < 5) roadline(s, lo, at, hi, at);
        else roadline(s, at, lo, at, hi);
    }
    for (int n = 0; n < 400; ++n) {
        int x = cell(rng), y = cell(rng), what = pick(rng);
        auto freeblock = [&](int side) {
            for (int i = 0; i < side; ++i)
                for (int j = 0; j < side; ++j)
                    if (x + i > 29 || y + j > 29 || s.kind(x + i, y + j) != 0) return false;
            return true;
        };
        if (what <= 2 && freeblock(1)) road(s, x, y);
        else if (what <= 5 && freeblock(2)) residence(s, x, y);
        else if (what == 6 && freeblock(2)) market(s, x, y);
        else if (what == 7 && freeblock(2)) (pick(rng) < 5 ? school(s, x, y) : church(s, x, y));
        else if (what == 8 && freeblock(2)) tavern(s, x, y);
        else if (what == 9 && freeblock(1)) doctor(s, x, y);
    }
}

} // namespace

TEST(ServiceReference, AreasEqualAStampAroundEveryBuildingCell)
{
    std::mt19937 rng(7);
    for (int town = 0; town < 20; ++town) {
        auto fast = newtown();
        randomtown(*fast, rng);
        auto slow = std::make_unique<citystate>(*fast);
        serviceareas(*fast);
        stampedareas(*slow);
        for (const auto &svc : servicerules)
            for (int x = -5; x <= 35; ++x)
                for (int y = -5; y <= 35; ++y)
                    ASSERT_EQ(((*fast).*svc.area)(x, y), ((*slow).*svc.area)(x, y))
                        << "town " << town << " service " << svc.k << " at " << x << "," << y;
    }
}

TEST(ServiceReference, FullPassEqualsTheRulesAppliedFlagByFlag)
{
    std::mt19937 rng(11);
    for (int town = 0; town < 30; ++town) {
        auto fast = newtown();
        randomtown(*fast, rng);
        serviceareas(*fast);
        auto slow = std::make_unique<citystate>(*fast);
        // Two passes in a row: the second goes on from what the first reached.
        for (int pass = 0; pass < 2; ++pass) {
            serviceaccess(*fast, accessform::fullpass);
            literalpass(*slow);
            for (int k = 1; k <= 5; ++k)
                for (int x = -1; x <= 31; ++x)
                    for (int y = -1; y <= 31; ++y) {
                        ASSERT_EQ(fast->roadreach(k, x, y), slow->roadreach(k, x, y))
                            << "town " << town << " pass " << pass << " k " << k << " at " << x << "," << y;
                        ASSERT_EQ(fast->access(k, x, y), slow->access(k, x, y))
                            << "town " << town << " pass " << pass << " k " << k << " at " << x << "," << y;
                    }
        }
    }
}
