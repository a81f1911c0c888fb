// The settlement model's costs on the densest town a map of size 28 can hold
// (roads and buildings on every cell of the playable square): the
// development chain in both forms of serviceaccess, and one clock tick.
#include "model/clock.h"
#include "model/housing.h"
#include "model/services.h"
#include "nullscreen.h"
#include "testsupport/developmentchain.h"

#include <benchmark/benchmark.h>
#include <memory>

using namespace qv;

namespace {

using qvbench::nullscreen;
using qvtest::developmentchain;

void block(citystate &s, int x, int y, int base)
{
    const int id = static_cast<int>(s.nextid);
    s.nextid = s.nextid + 1;
    const int cells[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    for (int n = 0; n < 4; ++n) {
        s.kind(x + cells[n][0], y + cells[n][1]) = base + n + 1;
        s.bldid(x + cells[n][0], y + cells[n][1]) = id;
        s.tilepic(x + cells[n][0], y + cells[n][1]) = 4;
    }
}

// Cells 1..29: a road along every third row and down the first and last
// columns, the two rows between filled with 2 by 2 blocks: mostly
// residences, every fourth a service building, a doctor at each row end.
std::unique_ptr<citystate> densetown()
{
    auto s = std::make_unique<citystate>();
    s->nextid = 1;
    s->taxrate = 15;
    s->food = 500;
    s->speed = 25;
    s->monthlength = 25;
    s->monthtick = 2;
    s->month = 1;
    s->historycol = 1;
    s->farmanimation = 1;
    s->population = 2000;
    s->gold = 5000;
    auto road = [&](int x, int y) {
        s->kind(x, y) = kinds::road;
        s->bldid(x, y) = s->nextid;
        s->nextid = s->nextid + 1;
    };
    for (int y = 1; y <= 29; ++y) {
        road(1, y);
        road(29, y);
    }
    int n = 0;
    for (int y = 1; y <= 29; y += 3) {
        for (int x = 2; x <= 28; ++x) road(x, y);
        if (y + 2 > 29) break;
        for (int x = 2; x + 1 <= 27; x += 2) {
            const int kindbase[4] = {20, 30, 40, 50};
            block(*s, x, y + 1, (n % 4 == 3) ? kindbase[(n / 4) % 4] : 10);
            ++n;
        }
        s->kind(28, y + 1) = kinds::doctor;
        s->bldid(28, y + 1) = s->nextid;
        s->nextid = s->nextid + 1;
    }
    return s;
}

void BM_ChainFullPass(benchmark::State &st)
{
    auto s = densetown();
    for (auto _ : st) {
        developmentchain(*s, accessform::fullpass);
        benchmark::DoNotOptimize(s->maxpopulation);
    }
}
BENCHMARK(BM_ChainFullPass)->Unit(benchmark::kMicrosecond);

void BM_ChainNewResidence(benchmark::State &st)
{
    auto s = densetown();
    developmentchain(*s, accessform::fullpass);
    s->cellx = 10;
    s->celly = 2;
    for (auto _ : st) {
        developmentchain(*s, accessform::newresidence);
        benchmark::DoNotOptimize(s->maxpopulation);
    }
}
BENCHMARK(BM_ChainNewResidence)->Unit(benchmark::kMicrosecond);

// The steps on their own, to see what bounds the chain.
void BM_ServiceAreas(benchmark::State &st)
{
    auto s = densetown();
    for (auto _ : st) serviceareas(*s);
}
BENCHMARK(BM_ServiceAreas)->Unit(benchmark::kMicrosecond);

void BM_FullPassFromClearedFlags(benchmark::State &st)
{
    auto s = densetown();
    serviceareas(*s);
    for (auto _ : st) {
        st.PauseTiming();
        s->roadreach.fill(0);
        s->access.fill(0);
        st.ResumeTiming();
        serviceaccess(*s, accessform::fullpass);
    }
}
BENCHMARK(BM_FullPassFromClearedFlags)->Unit(benchmark::kMicrosecond);

void BM_ScoresAndLevels(benchmark::State &st)
{
    auto s = densetown();
    developmentchain(*s, accessform::fullpass);
    for (auto _ : st) {
        s->maxpopulation = 0;
        housescores(*s);
        houselevels(*s);
    }
}
BENCHMARK(BM_ScoresAndLevels)->Unit(benchmark::kMicrosecond);

// The dense town in open play, developed, with a screen that shows nothing.
struct tickingtown {
    std::unique_ptr<citystate> s = densetown();
    gamesetup g;
    nullscreen screen;
    tickingtown()
    {
        developmentchain(*s, accessform::fullpass);
        g.gamemode = 15;
        g.year = 1715;
        g.fertility = 1;
    }
};

// An ordinary tick: no month end and no farm stage.
void BM_ClockTick(benchmark::State &st)
{
    tickingtown t;
    for (auto _ : st) {
        t.s->monthtick = 2;
        clocktick(*t.s, t.g, t.screen);
    }
}
BENCHMARK(BM_ClockTick)->Unit(benchmark::kMicrosecond);

// A month end that reruns the scores (the famine step's chain).
void BM_ClockMonthEndWithChain(benchmark::State &st)
{
    tickingtown t;
    for (auto _ : st) {
        t.s->monthtick = 25;
        t.s->faminestate = 1;
        t.s->month = 5;
        clocktick(*t.s, t.g, t.screen);
    }
}
BENCHMARK(BM_ClockMonthEndWithChain)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
