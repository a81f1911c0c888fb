// What one press on the board costs on a dense town: the hit test and the
// placement rules, the development chain, and the repaint of the board picture,
// each alone and together; and a road laid at the end of a long network.
// Goal: a placement well inside one 25 ms pointer tick.
#include "model/housing.h"
#include "model/services.h"
#include "rules/geometry.h"
#include "rules/placement.h"
#include "platform/picture.h"
#include "densetown.h"
#include "nullscreen.h"

#include <benchmark/benchmark.h>
#include <array>
#include <memory>

using namespace qv;

namespace {

bool istall(int i)
{
    return i == 3 || i == 8 || i == 9 || i == 10 || i == 12 || i == 14 || i == 18 || i == 25 || i == 26 ||
           i == 31 || i == 32 || i == 44 || i == 45 || i == 46 || (i >= 59 && i <= 61);
}

// Piece pairs of the right sizes: a shape on white and on black.
struct piecestore {
    std::array<picture, 63> first, second;
    piecestore()
    {
        for (int i = 0; i < 63; ++i) {
            const int h = istall(i) ? 64 : 32;
            first[i] = picture(64, h, rgbwhite);
            second[i] = picture(64, h, rgbblack);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < 64; ++x)
                    if ((x + y) % 3) {
                        first[i].setpixel(x, y, 0x304050 + i);
                        second[i].setpixel(x, y, 0x304050 + i);
                    }
        }
    }
};

// The screen: the flat pass over marked cells and the tall pass over every
// tall piece, onto a board picture, as the game draws them; or nothing.
class benchscreen final : public qvbench::nullscreen {
public:
    benchscreen(const citystate &cs, const piecestore *pieces) : cs_(cs), pieces_(pieces), board(1984, 1056) {}
    void shownews(const std::string &t) override { lastnews = t; }
    std::string lastnews;
    void showmessage(const std::string &) override {}
    void DrawTiles32(int, int, int, int) override
    {
        if (!pieces_) return;
        for (int y = 0; y <= 30; ++y)
            for (int x = 0; x <= 30; ++x) {
                if (cs_.redraw(x, y) != 1 || cs_.talltile(x, y) == 1) continue;
                const int i = cs_.tilepic(x, y).get();
                blit(board, flatleft(x, y), flattop(x, y), 64, 32, pieces_->first[i], 0, 0, rop::srcand);
                blit(board, flatleft(x, y), flattop(x, y), 64, 32, pieces_->second[i], 0, 0, rop::srcpaint);
            }
    }
    void DrawTiles2(int, int, int, int) override
    {
        if (!pieces_) return;
        for (int y = 0; y <= 30; ++y)
            for (int x = 0; x <= 30; ++x) {
                if (cs_.talltile(x, y) != 1) continue;
                const int i = cs_.tilepic(x, y).get();
                const int left = 32 * (x - y) + 960, top = 16 * (x + y);
                stretchblit(board, left, top, 64, 64, pieces_->first[i], 0, 0, 64, 64, rop::srcand);
                stretchblit(board, left, top, 64, 64, pieces_->second[i], 0, 0, 64, 64, rop::srcpaint);
            }
    }
    void DrawTiles3(int w, int h, int o, int b) override { DrawTiles2(w, h, o, b); }

private:
    const citystate &cs_;
    const piecestore *pieces_;

public:
    picture board;
};

// The development chain left out.
class nosteps final : public developmentsteps {
public:
    void serviceareas() override {}
    void serviceaccess(accessform) override {}
    void housescores() override {}
    void houselevels() override {}
};

// The development chain: the model's own passes, or none.
class benchsteps {
public:
    benchsteps(citystate &cs, bool chain) : model_(cs), chain_(chain) {}
    operator developmentsteps &() { return chain_ ? static_cast<developmentsteps &>(model_) : none_; }

private:
    modelsteps model_;
    nosteps none_;
    bool chain_;
};

// The neighbours of the hand on the board, doing nothing.
class benchport final : public placementport {
public:
    void removewalkers() override {}
    int outlinecolour() const override { return outlinecolours::green; }
    void hideoutline() override {}
    void startremoval() override {}
    void stopremoval() override {}
};

// A town over the whole square of the largest map, built by the placement
// rules themselves: long west-east roads every third row joined by a north-south
// road, rows of residences and every service between them, farms in the south.
// The slot (26, 26) beside the last road is left free for the placement measured.
struct densetown {
    std::unique_ptr<citystate> state = std::make_unique<citystate>();
    citystate &cs = *state;
    gamesetup setup;
    benchscreen silent{cs, nullptr};
    nosteps nochain;
    benchport quiet;

    densetown()
    {
        setup.mapsize = 28;
        setup.soundon = 0;
        cs.gold = 100000;
        cs.nextid = 1;
        cs.taxrate = 15;
        cs.food = 5000;
        placement hand(cs, setup, silent, nochain, quiet);
        auto put = [&](int tool, int x, int y) {
            cs.demotool = tool;
            cs.cellx = x;
            cs.celly = y;
            hand.demobuild();
        };
        qvbench::builddensetown(put);
        // Bring every residence to its level with a full chain.
        qv::serviceareas(cs);
        for (int i = 0; i < 3; ++i) qv::serviceaccess(cs, accessform::fullpass);
        qv::housescores(cs);
        qv::houselevels(cs);
        cs.redraw.fill(0, 30, 0, 30, 0);
    }

    // Takes the building at the free slot away again, as if never placed.
    void unplace(int x, int y, int side)
    {
        cs.gold = 100000;
        for (int i = 0; i < side; ++i)
            for (int j = 0; j < side; ++j) {
                cs.kind(x + i, y + j) = 0;
                cs.tilepic(x + i, y + j) = 0;
                cs.talltile(x + i, y + j) = 0;
            }
    }
};

constexpr int slotx = 26, sloty = 26;

void residencepress(benchmark::State &state, bool chain, bool draw)
{
    piecestore pieces;
    densetown t;
    benchscreen screen(t.cs, draw ? &pieces : nullptr);
    benchsteps steps(t.cs, chain);
    benchport port;
    placement hand(t.cs, t.setup, screen, steps, port);
    t.cs.tool = tools::residence;
    t.cs.footprint = 2;
    for (auto _ : state) {
        hand.press(centrex(slotx, sloty), centrey(slotx, sloty));
        if (t.cs.kind(slotx, sloty) != 11) {
            state.SkipWithError(("the residence was refused: " + screen.lastnews).c_str());
            break;
        }
        t.unplace(slotx, sloty, 2);
        benchmark::DoNotOptimize(screen.board.row(0));
    }
}

// Hit test, clamp, rules and the tail's marks, without the chain and the repaint.
void BM_ResidenceRules(benchmark::State &state) { residencepress(state, false, false); }
BENCHMARK(BM_ResidenceRules)->Unit(benchmark::kMicrosecond);

// The same with the development chain.
void BM_ResidenceRulesAndChain(benchmark::State &state) { residencepress(state, true, false); }
BENCHMARK(BM_ResidenceRulesAndChain)->Unit(benchmark::kMicrosecond);

// End to end: rules, chain and the repaint of the board picture.
void BM_ResidenceEndToEnd(benchmark::State &state) { residencepress(state, true, true); }
BENCHMARK(BM_ResidenceEndToEnd)->Unit(benchmark::kMicrosecond);

// The repaint of a placement alone: the four cells of the tail, the cells the
// residence levels mark (every house and apartment with the cells behind it)
// and every tall piece.
void BM_ResidenceRepaintOnly(benchmark::State &state)
{
    piecestore pieces;
    densetown t;
    benchscreen screen(t.cs, &pieces);
    for (auto _ : state) {
        state.PauseTiming();
        qv::houselevels(t.cs);
        state.ResumeTiming();
        for (int i = 0; i < 2; ++i)
            for (int j = 0; j < 2; ++j) t.cs.redraw(slotx + i, sloty + j) = 1;
        screen.DrawTiles32(64, 32, 8, 31);
        screen.DrawTiles3(64, 64, 16, 31);
        t.cs.redraw.fill(0, 30, 0, 30, 0);
        benchmark::DoNotOptimize(screen.board.row(0));
    }
}
BENCHMARK(BM_ResidenceRepaintOnly)->Unit(benchmark::kMicrosecond);

// A road laid at the open end of the long network (the full pass of the chain).
void roadpress(benchmark::State &state, bool chain, bool draw)
{
    piecestore pieces;
    densetown t;
    benchscreen screen(t.cs, draw ? &pieces : nullptr);
    benchsteps steps(t.cs, chain);
    benchport port;
    placement hand(t.cs, t.setup, screen, steps, port);
    t.cs.tool = tools::road;
    t.cs.footprint = 1;
    const int x = 22, y = 28; // west of the road along the south edge
    for (auto _ : state) {
        hand.press(centrex(x, y), centrey(x, y));
        if (t.cs.kind(x, y) != 7) {
            state.SkipWithError(("the road was refused: " + screen.lastnews).c_str());
            break;
        }
        t.unplace(x, y, 1);
        t.cs.tilepic(x + 1, y) = 2;
        benchmark::DoNotOptimize(screen.board.row(0));
    }
}

void BM_RoadRules(benchmark::State &state) { roadpress(state, false, false); }
BENCHMARK(BM_RoadRules)->Unit(benchmark::kMicrosecond);
void BM_RoadRulesAndChain(benchmark::State &state) { roadpress(state, true, false); }
BENCHMARK(BM_RoadRulesAndChain)->Unit(benchmark::kMicrosecond);
void BM_RoadEndToEnd(benchmark::State &state) { roadpress(state, true, true); }
BENCHMARK(BM_RoadEndToEnd)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
