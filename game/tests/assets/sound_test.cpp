// The four sound effects as synthesised: each dies away by itself, keeps its
// energy where small speakers play, and leaves headroom over the music.
#include "gen/audio.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace qv::gen;

namespace {

double peakOf(const std::vector<double> &s, size_t from = 0)
{
    double m = 0;
    for (size_t i = from; i < s.size(); ++i)
        m = std::max(m, std::abs(s[i]));
    return m;
}

double dB(double ratio) { return 20 * std::log10(std::max(ratio, 1e-12)); }

// Share of the energy above `hz`: a second-order Butterworth high-pass.
double shareAbove(const std::vector<double> &s, int rate, double hz)
{
    const double w = std::tan(3.14159265358979323846 * hz / rate), k = std::sqrt(2.0);
    const double n = 1 / (1 + k * w + w * w);
    const double b0 = n, b1 = -2 * n, b2 = n, a1 = 2 * (w * w - 1) * n, a2 = (1 - k * w + w * w) * n;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0, all = 0, high = 0;
    for (double x : s) {
        const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1, x1 = x, y2 = y1, y1 = y;
        all += x * x;
        high += y * y;
    }
    return all > 0 ? high / all : 0;
}

}  // namespace

TEST(SoundEffects, DecayToSilenceCarryAbove150HzAndLeaveHeadroom)
{
    const char *names[] = {"click", "choice", "placed", "demolition"};
    for (int number = 1; number <= 4; ++number) {
        SCOPED_TRACE(names[number - 1]);
        const effect e = synthesiseeffect(number);
        ASSERT_GT(e.rate, 0);
        ASSERT_GT(e.samples.size(), size_t(e.rate / 50));
        const double peak = peakOf(e.samples);
        EXPECT_LE(dB(peak), -6.0) << "room for the music under it";
        EXPECT_GE(dB(peak), -12.0) << "still heard over the music";
        // the sound dies away by itself before its end, not cut off by a fade
        const auto tail = [&](int ms) { return dB(peakOf(e.samples, e.samples.size() - size_t(e.rate * ms / 1000)) / peak); };
        EXPECT_LE(tail(50), -45.0) << "50 ms before the end";
        EXPECT_LE(tail(10), -55.0) << "in the last 10 ms";
        EXPECT_GE(shareAbove(e.samples, e.rate, 150), 0.6) << "small speakers play it";
    }
}
