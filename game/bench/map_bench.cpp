// The map view's costs: a view change on a dense town (rebuild and repaint),
// one walker tick with ten walkers, measured against a plain copy of the
// board picture.
#include "platform/picture.h"
#include "view/pictures.h"
#include "view/renderer.h"
#include "view/viewmodes.h"
#include "view/walkerdrawing.h"
#include "view/walkers.h"

#include <benchmark/benchmark.h>
#include <memory>

using namespace qv;

namespace {

// The board picture, off screen.
class benchsurface final : public boardsurface {
public:
    picture board{1984, 1056};
    picture &canvas() override { return board; }
    void placeboard(int, int, int width, int height) override { board.resize(width, height); }
    int clientwidth() const override { return 800; }
    int clientheight() const override { return 600; }
    void present() override {}
};

// The game screen's drawing passes over blank pictures of the right sizes.
class benchscreen final : public viewscreen {
public:
    benchscreen(citystate &s, const gamesetup &g) : s_(s), render_(s, g, pictures_, surface_) {}
    void houselevels() override
    {
        // Every residence an apartment: a tall back piece and three flat ones,
        // the heaviest residence to repaint.
        static const int pics[4] = {3, 5, 6, 7};
        for (int y = 0; y <= 30; ++y)
            for (int x = 0; x <= 30; ++x) {
                const int code = whole(s_.kind(x, y));
                if (code < 11 || code > 14) continue;
                s_.tilepic(x, y) = pics[code - 11];
                s_.talltile(x, y) = code == 11;
                if (code != 11) s_.redraw(x, y) = 1;
            }
    }
    void DrawTiles32(int w, int h, int o, int n) override { render_.DrawTiles32(w, h, o, n); }
    void DrawTiles2(int w, int h, int o, int n) override { render_.DrawTiles2(w, h, o, n); }
    void setcurrentview(const std::string &) override {}
    void playeffect(const std::string &) override {}
    bool statusvisible() const override { return false; }
    void placelegend(int, int) override {}
    void setlegendvisible(bool) override {}
    bool bannervisible() const override { return false; }
    void setbannervisible(bool) override {}

    picture &board() { return surface_.board; }
    const picturestore &pictures() const { return pictures_; }

private:
    citystate &s_;
    picturestore pictures_;
    benchsurface surface_;
    renderer render_;
};

// Every cell of the playable square built: rows of 2 by 2 buildings of every
// kind between west-east roads, with a farm now and then.
std::unique_ptr<citystate> densetown()
{
    auto s = std::make_unique<citystate>();
    const int anchors[] = {11, 21, 11, 31, 11, 41, 11, 51};
    int n = 0;
    for (int y = 1; y + 2 <= 29; y += 3) {
        for (int x = 1; x <= 29; ++x) s->kind(x, y) = 7, s->tilepic(x, y) = 2;
        for (int x = 1; x + 1 <= 29; x += 2) {
            const int a = anchors[n++ % 8];
            s->kind(x, y + 1) = a, s->kind(x + 1, y + 1) = a + 1;
            s->kind(x, y + 2) = a + 2, s->kind(x + 1, y + 2) = a + 3;
            for (int k = 1; k <= 5; ++k)
                for (int j = 1; j <= 2; ++j) s->access(k, x, y + j) = s->access(k, x + 1, y + j) = (x / 2) % 2;
        }
        s->kind(29, y + 1) = 6;
    }
    s->tilewidth = 64, s->tileheight = 64, s->boardsize = 31, s->tileoffsety = 16;
    return s;
}

void BM_PlainBoardCopy(benchmark::State &state)
{
    picture board(1984, 1056), other(1984, 1056, 0x102030);
    for (auto _ : state) {
        blit(board, 0, 0, 1984, 1056, other, 0, 0, rop::srccopy);
        benchmark::DoNotOptimize(board.row(0));
    }
}
BENCHMARK(BM_PlainBoardCopy)->Unit(benchmark::kMicrosecond);

// Both ways: into an access view from the normal view (nearly every building
// cell turns into a flat diamond) and back (every building drawn again). The
// view left is set up outside the timing.
void BM_ViewChangeDenseTown(benchmark::State &state)
{
    auto s = densetown();
    gamesetup g;
    g.gamemode = modes::openplay; // no scenery over the board
    benchscreen screen(*s, g);
    const bool toaccess = state.range(0) == 1;
    int access = 0;
    for (auto _ : state) {
        state.PauseTiming();
        access = access % 5 + 1;
        chooseview(*s, g, screen, toaccess ? 0 : access);
        state.ResumeTiming();
        chooseview(*s, g, screen, toaccess ? access : 0);
        benchmark::DoNotOptimize(screen.board().row(0));
    }
}
BENCHMARK(BM_ViewChangeDenseTown)->ArgName("toaccess")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// The view's own share of a view change: the scan that rebuilds pictures,
// tall flags and marks, without the drawing passes.
void BM_ViewRebuildOnly(benchmark::State &state)
{
    auto s = densetown();
    int view = 0;
    for (auto _ : state) {
        view = view == 0 ? 1 + (view + 1) % 5 : 0;
        s->viewmode = view;
        rebuildpictures(*s);
        s->redraw.fill(0, 31, 0, 31, 0);
        benchmark::DoNotOptimize(s->tilepic(3, 3));
    }
}
BENCHMARK(BM_ViewRebuildOnly)->Unit(benchmark::kMicrosecond);

void BM_WalkerTickTenWalkers(benchmark::State &state)
{
    auto s = densetown();
    gamesetup g;
    benchscreen screen(*s, g);
    screen.houselevels();
    const picturestore &pics = screen.pictures();
    picturewalkercanvas canvas(
        screen.board(), [&](int i) -> const picture & { return pics.picTile[i]; },
        [&](int i) -> const picture & { return pics.picMask[i]; }, nullptr);
    // Ten walkers on the west-east roads, among tall pieces.
    auto place = [&] {
        for (int k = 1; k <= 10; ++k) {
            s->walkerx(k) = 2 + (k % 5) * 5;
            s->walkery(k) = 1 + 3 * (k % 9);
            s->walkerdir(k) = k % 2 ? walkers::east : walkers::west;
            s->walkeron(k) = 1;
            s->walkeroffx(k) = s->walkeroffy(k) = s->walkerstepx(k) = s->walkerstepy(k) = 0;
            s->walkerdone(k) = 0;
        }
    };
    place();
    int ticks = 0;
    for (auto _ : state) {
        walkstep(*s, canvas);
        if (++ticks % 8 == 0) {
            state.PauseTiming();
            place();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_WalkerTickTenWalkers)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
