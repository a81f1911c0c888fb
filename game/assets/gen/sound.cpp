// The four sound effects, synthesised: a click, a soft choice, a building set
// down and a demolition. 16-bit mono PCM, short, peaks well below full scale.
#include "assets/picturefiles.h"
#include "gen/audio.h"
#include "gen/canvas.h"

#include <QFile>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace qv::gen {

namespace {

constexpr int rate = 22050;
constexpr double pi = 3.14159265358979323846;

using Samples = std::vector<double>;

Samples silence(double seconds) { return Samples(size_t(seconds * rate), 0.0); }

// Adds a decaying sine, optionally gliding from f0 to f1.
void tone(Samples &s, double at, double f0, double f1, double amp, double decay, double attack = 0.002)
{
    double phase = 0;
    const size_t start = size_t(at * rate);
    for (size_t i = start; i < s.size(); ++i) {
        const double t = double(i - start) / rate;
        const double env = std::min(1.0, t / attack) * std::exp(-t / decay);
        if (env < 1e-4 && t > attack)
            break;
        const double f = f1 + (f0 - f1) * std::exp(-t / (decay * 0.6));
        phase += 2 * pi * f / rate;
        s[i] += amp * env * std::sin(phase);
    }
}

// Adds low-passed noise with an exponential decay.
void noise(Samples &s, double at, double amp, double decay, double smooth, unsigned seed)
{
    double y = 0;
    const size_t start = size_t(at * rate);
    for (size_t i = start; i < s.size(); ++i) {
        const double t = double(i - start) / rate;
        const double env = std::exp(-t / decay);
        if (env < 1e-4)
            break;
        const double white = hashUnit(int(i), 0, int(seed)) * 2 - 1;
        y += (white - y) * smooth;
        s[i] += amp * env * y;
    }
}

// Scales to the given peak and fades the last few milliseconds so nothing clicks.
void finish(Samples &s, double peak)
{
    double m = 0;
    for (double v : s)
        m = std::max(m, std::abs(v));
    if (m > 0)
        for (double &v : s)
            v *= peak / m;
    const size_t fade = std::min<size_t>(s.size(), rate / 200);
    for (size_t i = 0; i < fade; ++i)
        s[s.size() - 1 - i] *= double(i) / fade;
}

bool writeWave(const QString &path, const Samples &s)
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

Samples click()
{
    Samples s = silence(0.06);
    noise(s, 0, 0.5, 0.004, 0.6, 1);
    tone(s, 0, 2400, 2000, 0.5, 0.012);
    tone(s, 0, 700, 600, 0.4, 0.02);
    finish(s, 0.6);
    return s;
}

Samples softChoice()
{
    Samples s = silence(0.14);
    tone(s, 0, 1320, 1320, 0.6, 0.045, 0.006);
    tone(s, 0, 1980, 1980, 0.2, 0.03, 0.006);
    finish(s, 0.35);
    return s;
}

Samples placed()
{
    Samples s = silence(0.5);
    // two knocks of a mallet on timber, then a bright two-note chime
    for (double at : {0.0, 0.11}) {
        tone(s, at, 220, 110, 0.8, 0.05);
        noise(s, at, 0.35, 0.01, 0.35, unsigned(at * 1000) + 3);
    }
    tone(s, 0.2, 880, 880, 0.28, 0.12, 0.004);
    tone(s, 0.26, 1318.5, 1318.5, 0.24, 0.1, 0.004);
    finish(s, 0.7);
    return s;
}

Samples demolition()
{
    Samples s = silence(0.8);
    noise(s, 0, 1.0, 0.22, 0.05, 7);      // rumble
    tone(s, 0, 90, 45, 0.8, 0.15);        // thud
    for (int i = 0; i < 14; ++i) {        // falling debris
        const double at = 0.05 + 0.5 * hashUnit(i, 1, 9) * hashUnit(i, 2, 9) + 0.03 * i;
        if (at < 0.75)
            noise(s, at, 0.5 * (1 - at), 0.012, 0.4, unsigned(20 + i));
    }
    finish(s, 0.75);
    return s;
}

}  // namespace

bool writeSounds(const QString &dir)
{
    const Samples sounds[] = {click(), softChoice(), placed(), demolition()};
    bool ok = true;
    for (size_t i = 0; i < assets::soundFiles.size(); ++i)
        ok = writeWave(dir + "/" + assets::soundFiles[i], sounds[i]) && ok;
    return ok;
}

}  // namespace qv::gen
