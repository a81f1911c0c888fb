// The four sound effects, synthesised: a click, a soft choice, a building set
// down and a demolition. 16-bit mono PCM at the mixer's own rate. Each one
// dies away by itself to 60 dB below its peak, keeps its weight above 150 Hz
// where small speakers still play, and peaks at -7 dBFS so that it can sit on
// top of a loud bar of music without the mix clipping.
#include "assets/picturefiles.h"
#include "gen/audio.h"

#include <QFile>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace qv::gen {

namespace {

constexpr int rate = 44100;
constexpr double pi = 3.14159265358979323846;
constexpr double effectpeak = 0.45;  // -6.9 dBFS

using samplebuffer = std::vector<double>;

samplebuffer silence(double seconds) { return samplebuffer(size_t(seconds * rate), 0.0); }

// White noise in [-1, 1) from a sample index and a seed, the same at every build.
double white(uint32_t i, uint32_t seed)
{
    uint32_t h = i * 0x9E3779B1u ^ (seed + 0x7F4A7C15u) * 0x85EBCA77u;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return h / 2147483648.0 - 1.0;
}

// Adds a decaying sine with a few partials, optionally gliding from f0 to f1.
void tone(samplebuffer &s, double at, double f0, double f1, double amp, double decay, double attack = 0.002,
          std::initializer_list<double> partials = {1.0})
{
    double phase = 0;
    const size_t start = size_t(at * rate);
    for (size_t i = start; i < s.size(); ++i) {
        const double t = double(i - start) / rate;
        const double env = std::min(1.0, t / attack) * std::exp(-t / decay);
        if (env < 1e-5 && t > attack)
            break;
        const double f = f1 + (f0 - f1) * std::exp(-t / (decay * 0.6));
        phase += 2 * pi * f / rate;
        double v = 0;
        int k = 1;
        for (double p : partials)
            v += p * std::sin(k++ * phase);
        s[i] += amp * env * v;
    }
}

// Adds band-passed noise (between about `low` and `high` Hz) with an
// exponential decay.
void noise(samplebuffer &s, double at, double amp, double decay, double low, double high, uint32_t seed)
{
    const double ahigh = 1 - std::exp(-2 * pi * high / rate);
    const double alow = 1 - std::exp(-2 * pi * low / rate);
    double y1 = 0, y2 = 0;
    const size_t start = size_t(at * rate);
    for (size_t i = start; i < s.size(); ++i) {
        const double t = double(i - start) / rate;
        const double env = std::min(1.0, t / 0.001) * std::exp(-t / decay);
        if (env < 1e-5 && t > 0.001)
            break;
        y1 += (white(uint32_t(i), seed) - y1) * ahigh;
        y2 += (y1 - y2) * alow;
        s[i] += amp * env * (y1 - y2);
    }
}

// Scales to the common peak; the last 40 ms close with a raised-cosine fade
// on a sound that has already decayed, so it ends without a click.
samplebuffer finish(samplebuffer s)
{
    double m = 0;
    for (double v : s)
        m = std::max(m, std::abs(v));
    if (m > 0)
        for (double &v : s)
            v *= effectpeak / m;
    const size_t fade = std::min<size_t>(s.size(), rate / 25);
    for (size_t i = 0; i < fade; ++i)
        s[s.size() - 1 - i] *= 0.5 - 0.5 * std::cos(pi * double(i) / fade);
    return s;
}

bool writewave(const QString &path, const samplebuffer &s)
{
    QByteArray data;
    auto u32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) data.append(char((v >> (8 * i)) & 0xff)); };
    auto u16 = [&](uint16_t v) { data.append(char(v & 0xff)); data.append(char(v >> 8)); };
    const uint32_t bytes = uint32_t(s.size() * 2);
    data.append("RIFF");
    u32(36 + bytes);
    data.append("WAVEfmt ");
    u32(16);
    u16(1);             // PCM
    u16(1);             // mono
    u32(rate);
    u32(rate * 2);      // byte rate
    u16(2);             // block align
    u16(16);            // bits per sample
    data.append("data");
    u32(bytes);
    for (double v : s)
        u16(uint16_t(int16_t(std::lround(std::clamp(v, -1.0, 1.0) * 32767))));
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(data) == data.size();
}

// A dry wooden tick with a short ring.
samplebuffer click()
{
    samplebuffer s = silence(0.16);
    noise(s, 0, 0.6, 0.003, 800, 6000, 1);
    tone(s, 0, 2400, 2000, 0.45, 0.008);
    tone(s, 0, 760, 640, 0.4, 0.014, 0.001, {1.0, 0.3});
    return finish(s);
}

// A soft bell-like tap for choosing: a fifth, quickly fading.
samplebuffer softchoice()
{
    samplebuffer s = silence(0.36);
    tone(s, 0, 1320, 1320, 0.6, 0.04, 0.006);
    tone(s, 0, 1980, 1980, 0.2, 0.028, 0.006);
    tone(s, 0, 660, 660, 0.12, 0.035, 0.006);
    return finish(s);
}

// Two knocks of a mallet on timber, then a bright two-note chime that rings out.
samplebuffer placed()
{
    samplebuffer s = silence(0.9);
    for (double at : {0.0, 0.11}) {
        tone(s, at, 420, 240, 0.7, 0.035, 0.001, {1.0, 0.5, 0.25});
        noise(s, at, 0.5, 0.008, 300, 4000, uint32_t(at * 1000) + 3);
    }
    tone(s, 0.2, 880, 880, 0.28, 0.09, 0.004, {1.0, 0.15, 0.05});
    tone(s, 0.26, 1318.5, 1318.5, 0.24, 0.08, 0.004, {1.0, 0.12});
    return finish(s);
}

// A heavy fall: a thud with a body that small speakers can play, crunching
// masonry and debris pattering down as the dust settles.
samplebuffer demolition()
{
    samplebuffer s = silence(0.9);
    tone(s, 0, 190, 95, 0.8, 0.07, 0.002, {1.0, 0.7, 0.45, 0.25});  // thud, its partials carry it
    noise(s, 0, 1.1, 0.09, 150, 2500, 7);                            // crunch
    noise(s, 0.02, 0.7, 0.12, 80, 600, 8);                           // rumble
    for (int i = 0; i < 14; ++i) {                                   // falling debris
        const double at = 0.05 + 0.035 * i + 0.02 * white(uint32_t(i), 9);
        noise(s, at, 0.6 * std::exp(-at / 0.25), 0.01, 600, 5000, uint32_t(20 + i));
    }
    return finish(s);
}

}  // namespace

effect synthesiseeffect(int number)
{
    switch (number) {
    case 1: return {rate, click()};
    case 2: return {rate, softchoice()};
    case 3: return {rate, placed()};
    default: return {rate, demolition()};
    }
}

bool writesounds(const QString &dir)
{
    bool ok = true;
    for (size_t i = 0; i < assets::soundfiles.size(); ++i)
        ok = writewave(dir + "/" + assets::soundfiles[i], synthesiseeffect(int(i) + 1).samples) && ok;
    return ok;
}

}  // namespace qv::gen
