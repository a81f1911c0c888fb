// One press on the board of the real game screen, from the pointer handler to
// the board picture: hit test, rules, the model's development chain and the
// renderer's two passes with the game's own pictures. A dense town of the
// largest map; the platform is faked and the window never shown.
// Goal: a placement well inside one 25 ms pointer tick.
//
// Beside them, the drawing of the game screen against a plain copy of its
// board picture in the same run: the first full paint (goal: at most three
// copies) and the repaint after a placement on the dense town, a flat pass
// over the 2 by 2 block and the whole tall pass with the mission's scenery
// (goal: at most one copy).
#include "rules/geometry.h"
#include "tests/picturestoreprobe.h"
#include "tests/screenprobe.h"
#include "testsupport/fakes.h"
#include "densetown.h"
#include "ratioreport.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

using namespace qv;
using qvtest::fakeplatform;

namespace {

std::string assetfolder()
{
    // The benchmarks sit in bench/ beside game/, where the build writes the pictures.
    return (std::filesystem::canonical("/proc/self/exe").parent_path().parent_path() / "game").string();
}

struct densescreen {
    fakeplatform fake{assetfolder()};
    std::unique_ptr<citystate> cs = std::make_unique<citystate>();
    gamesetup gs;
    seededrandom rnd{7};
    std::unique_ptr<picturestore> pics = std::make_unique<picturestore>();
    std::unique_ptr<frmMain> screen;
    int missing = 0; // pictures that could not be read

    densescreen()
    {
        gs.mapsize = 28, gs.startmoney = 3, gs.fertility = 1, gs.loadonstart = 0, gs.soundon = 0;
        gs.gamemode = modes::openplay, gs.year = 1715, gs.campaignstart = 0, gs.newmap = 1;
        missing = picturestoreprobe::readatonce(*pics, fake.services().folder);
        screen = std::make_unique<frmMain>(gamecontext{*cs, gs, fake.services(), rnd, *pics}, [] {});
        screen->Form_Load();
        gs.soundon = 0;
        cs->food = 5000;
        auto put = [&](int tool, int x, int y) {
            cs->demotool = tool, cs->cellx = x, cs->celly = y;
            qvtest::ui(*screen).hand.rules.demobuild();
        };
        qvbench::builddensetown(put);
        cs->gold = 100000;
    }

    void unplace(int x, int y, int side)
    {
        cs->gold = 100000;
        for (int i = 0; i < side; ++i)
            for (int j = 0; j < side; ++j) {
                cs->kind(x + i, y + j) = 0;
                cs->tilepic(x + i, y + j) = 0;
                cs->talltile(x + i, y + j) = 0;
            }
    }
};

// A tent beside the last road of the dense town, through the game screen's handler.
void BM_GameScreenResidencePress(benchmark::State &state)
{
    densescreen d;
    if (d.missing) state.SkipWithError("the game's pictures are missing beside the benchmark");
    qvtest::ui(*d.screen).Command1_Click(0);
    const int x = 26, y = 26;
    for (auto _ : state) {
        qvtest::ui(*d.screen).picScroll_MouseDown(1, 0, centrex(x, y), centrey(x, y));
        if (d.cs->kind(x, y) != 11) {
            state.SkipWithError("the residence was refused");
            break;
        }
        d.unplace(x, y, 2);
    }
}
BENCHMARK(BM_GameScreenResidencePress)->Unit(benchmark::kMicrosecond);

// A road at the open end of the long network (the chain's full pass).
void BM_GameScreenRoadPress(benchmark::State &state)
{
    densescreen d;
    if (d.missing) state.SkipWithError("the game's pictures are missing beside the benchmark");
    qvtest::ui(*d.screen).Command1_Click(7);
    const int x = 22, y = 28;
    for (auto _ : state) {
        qvtest::ui(*d.screen).picScroll_MouseDown(1, 0, centrex(x, y), centrey(x, y));
        if (d.cs->kind(x, y) != 7) {
            state.SkipWithError("the road was refused");
            break;
        }
        d.unplace(x, y, 1);
        d.cs->tilepic(x + 1, y) = 2;
    }
}
BENCHMARK(BM_GameScreenRoadPress)->Unit(benchmark::kMicrosecond);

// A plain copy of the whole board picture of the game screen: the yardstick
// of the drawing benchmarks below.
void BM_GameScreenBoardCopy(benchmark::State &state)
{
    densescreen d;
    const picture &board = qvtest::ui(*d.screen).picScroll->canvas();
    picture target(board.width(), board.height(), rgbblack);
    for (auto _ : state) {
        blit(target, 0, 0, board.width(), board.height(), board, 0, 0, rop::srccopy);
        benchmark::DoNotOptimize(target.row(0));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_GameScreenBoardCopy)->Unit(benchmark::kMicrosecond);

// The first full paint of the game screen with the game's pictures: every
// cell of the dense town (its tall pieces too) by masked pairs.
void BM_GameScreenFirstFullPaint(benchmark::State &state)
{
    densescreen d;
    if (d.missing) state.SkipWithError("the game's pictures are missing beside the benchmark");
    for (auto _ : state) {
        qvtest::ui(*d.screen).DrawTiles(64, 64, 16, 31);
        benchmark::DoNotOptimize(qvtest::ui(*d.screen).picScroll->canvas().row(0));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_GameScreenFirstFullPaint)->Unit(benchmark::kMicrosecond);

// The repaint of a placement alone on the game screen's renderer: the 2 by 2
// block flagged, the flat pass, then the scenery of the game mode and the
// tall pass. Mode 15 draws no scenery, mode 1 the hills, mode 4 the river
// and the sea (the most scenery of any mode), mode 9 the city wall.
void BM_GameScreenRepaintOnly(benchmark::State &state)
{
    densescreen d;
    if (d.missing) state.SkipWithError("the game's pictures are missing beside the benchmark");
    d.gs.gamemode = double(state.range(0));
    for (auto _ : state) {
        for (int i = 0; i < 2; ++i)
            for (int j = 0; j < 2; ++j) d.cs->redraw(26 + i, 26 + j) = 1;
        qvtest::ui(*d.screen).DrawTiles32(64, 32, 8, 31);
        qvtest::ui(*d.screen).DrawTiles3(64, 64, 16, 31);
        d.cs->redraw.fill(0, 30, 0, 30, 0);
    }
    int tall = 0;
    for (int y = 0; y <= 30; ++y)
        for (int x = 0; x <= 30; ++x) tall += d.cs->talltile(x, y) == 1;
    state.counters["tallcells"] = tall;
}
BENCHMARK(BM_GameScreenRepaintOnly)->ArgName("gamemode")->Arg(15)->Arg(1)->Arg(4)->Arg(9)->Unit(benchmark::kMicrosecond);

// A pointer move over the town: the hit test and the footprint read.
void BM_GameScreenPointerMove(benchmark::State &state)
{
    densescreen d;
    qvtest::ui(*d.screen).Command1_Click(8);
    int i = 0;
    for (auto _ : state) {
        const int x = 1 + i % 27, y = 1 + (i / 27) % 27;
        qvtest::ui(*d.screen).picScroll_MouseMove(0, 0, centrex(x, y), centrey(x, y));
        ++i;
    }
}
BENCHMARK(BM_GameScreenPointerMove)->Unit(benchmark::kNanosecond);

} // namespace

int main(int argc, char **argv)
{
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    return qvbench::runwithratios(argc, argv, {
        {"BM_GameScreenFirstFullPaint", "BM_GameScreenBoardCopy", 3},
        {"BM_GameScreenRepaintOnly", "BM_GameScreenBoardCopy", 1},
    });
}
