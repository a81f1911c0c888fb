// The cost of painting the board: the 1,922 masked-pair transfers of a first
// full paint (an AND of the first picture and an OR of the second for each of
// the 961 cells) against one plain copy of the whole 1984 by 1056 board
// picture. Goal: the full paint costs at most three plain copies.
#include "platform/picture.h"
#include "ratioreport.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <string>

using namespace qv;

namespace {

constexpr int boardwidth = 1984, boardheight = 1056, cells = 31;

// A grass-like piece: a diamond on white (first) and on black (second).
struct piece {
    picture first{64, 32, rgbwhite};
    picture second{64, 32, rgbblack};
    piece()
    {
        for (int y = 0; y < 32; ++y) {
            const int half = y < 16 ? 2 * y + 2 : 2 * (31 - y) + 2;
            for (int x = 32 - half; x < 32 + half; ++x) {
                const rgb c = 0x3C8C28 + static_cast<rgb>((x ^ y) & 7);
                first.setpixel(x, y, c);
                second.setpixel(x, y, c);
            }
        }
    }
};

void fullpaint(picture &board, const piece &p)
{
    for (int y = 0; y < cells; ++y)
        for (int x = 0; x < cells; ++x) {
            const int left = 32 * (x - y) + 960, top = 16 * (x + y) + 32;
            blit(board, left, top, 64, 32, p.first, 0, 0, rop::srcand);
            blit(board, left, top, 64, 32, p.second, 0, 0, rop::srcpaint);
        }
}

// The board picture lives as long as the game screen, so the runs share one
// (fresh memory would add the cost of its first touches to the first run).
picture &boardpicture()
{
    static picture board(boardwidth, boardheight, rgbblack);
    return board;
}

void BM_FullPaintMaskedPairs(benchmark::State &state)
{
    const piece p;
    picture &board = boardpicture();
    for (auto _ : state) {
        fullpaint(board, p);
        benchmark::DoNotOptimize(board.row(0));
        benchmark::ClobberMemory();
    }
    state.counters["transfers"] = 2 * cells * cells;
}
BENCHMARK(BM_FullPaintMaskedPairs)->Unit(benchmark::kMicrosecond);

void BM_PlainCopyOfTheBoard(benchmark::State &state)
{
    const picture &board = boardpicture();
    static picture target(boardwidth, boardheight, rgbblack);
    for (auto _ : state) {
        blit(target, 0, 0, boardwidth, boardheight, board, 0, 0, rop::srccopy);
        benchmark::DoNotOptimize(target.row(0));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PlainCopyOfTheBoard)->Unit(benchmark::kMicrosecond);

// The tall pass's scaled transfer of a 64 by 64 piece, for comparison.
void BM_TallPassScaledPairs(benchmark::State &state)
{
    const picture first(64, 64, rgbwhite), second(64, 64, rgbblack);
    picture &board = boardpicture();
    for (auto _ : state) {
        for (int y = 0; y < cells; ++y)
            for (int x = 0; x < cells; ++x) {
                const int left = 32 * (x - y) + 960, top = 16 * (x + y);
                stretchblit(board, left, top, 64, 64, first, 0, 0, 64, 64, rop::srcand);
                stretchblit(board, left, top, 64, 64, second, 0, 0, 64, 64, rop::srcpaint);
            }
        benchmark::DoNotOptimize(board.row(0));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_TallPassScaledPairs)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    return qvbench::runwithratios(argc, argv, {
        {"BM_FullPaintMaskedPairs", "BM_PlainCopyOfTheBoard", 3},
    });
}
