// The five themes: General MIDI pieces in a baroque manner, composed here
// from chord plans. Each piece is built of eight-bar sections (a phrase that
// stops on the dominant and an answer that closes on the tonic), repeated and
// contrasted in a dance form, with a melody that moves by step between chord
// tones, a bass on the chord roots and inner voices led to the nearest note.
// Every theme ends a few seconds before the music schedule reopens it.
#include "assets/picturefiles.h"
#include "gen/audio.h"

#include <QFile>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

namespace qv::gen {

namespace {

constexpr int ppq = 480;

struct Note {
    int tick, dur, pitch, vel, chan;
};

struct Instrument {
    int chan, program, volume, pan;
};

struct Score {
    int bpm;              // quarter notes per minute
    int num, den;         // time signature
    std::vector<Instrument> instruments;
    std::vector<Note> notes;
    int endTick = 0;

    void add(int tick, int dur, int pitch, int vel, int chan)
    {
        if (pitch < 0 || pitch > 127 || dur <= 0)
            return;
        notes.push_back({tick, dur, pitch, std::clamp(vel, 1, 127), chan});
        endTick = std::max(endTick, tick + dur);
    }
    double seconds() const { return endTick / double(ppq) * 60.0 / bpm; }
};

// ---- harmony ----------------------------------------------------------------------

struct Key {
    int tonic;   // MIDI pitch of the tonic in the melody's octave
    bool minor;
    // Pitch of a scale degree (0 = tonic, may be negative or beyond 6). In
    // minor the leading tone is raised where `leading` asks for it.
    int pitch(int degree, bool leading = false) const
    {
        static const int major[7] = {0, 2, 4, 5, 7, 9, 11};
        static const int natural[7] = {0, 2, 3, 5, 7, 8, 10};
        const int oct = int(std::floor(degree / 7.0));
        const int idx = degree - oct * 7;
        int semis = minor ? natural[idx] : major[idx];
        if (minor && leading && idx == 6)
            semis = 11;
        return tonic + 12 * oct + semis;
    }
};

// A chord is a root degree; its tones are root, third and fifth (and seventh).
struct Chord {
    int root;
    bool seventh = false;
    bool tone(int degree) const
    {
        const int d = ((degree - root) % 7 + 7) % 7;
        return d == 0 || d == 2 || d == 4 || (seventh && d == 6);
    }
    bool dominant() const { return ((root % 7) + 7) % 7 == 4; }
};

enum class Cadence { none, half, full };

struct Bar {
    std::vector<Chord> chords;  // spread evenly over the bar
    Cadence cadence = Cadence::none;
};

// ---- melody -----------------------------------------------------------------------

struct Style {
    int barTicks;
    std::vector<std::vector<int>> rhythms;    // note lengths in ticks, each summing to a bar
    std::vector<int> cadenceRhythm;           // the closing bar of a phrase
    int lo, hi;                               // melody range in degrees
};

struct MelodyNote {
    int at, dur, degree;
};

Chord chordAt(const Bar &bar, int pos, int barTicks)
{
    const int n = int(bar.chords.size());
    return bar.chords[std::min(n - 1, pos * n / barTicks)];
}

int nearestChordTone(const Chord &c, int from, const Style &st, std::mt19937 &rng, int avoid = -99)
{
    std::vector<int> cands;
    for (int d = st.lo; d <= st.hi; ++d)
        if (c.tone(d) && d != avoid)
            cands.push_back(d);
    std::sort(cands.begin(), cands.end(), [from](int a, int b) { return std::abs(a - from) < std::abs(b - from); });
    if (cands.size() > 1 && rng() % 3 == 0)
        return cands[1];
    return cands.empty() ? from : cands[0];
}

// One melody for a whole section: bars 4 and 5 answer bars 0 and 1 with the
// same notes where the harmony allows, which gives the phrase its shape.
std::vector<std::vector<MelodyNote>> composeSection(const std::vector<Bar> &bars, const Style &st,
                                                    int startDegree, std::mt19937 &rng)
{
    std::vector<std::vector<MelodyNote>> out;
    std::vector<int> rhythmOf(bars.size());
    int cur = startDegree;
    for (size_t b = 0; b < bars.size(); ++b) {
        const Bar &bar = bars[b];
        if (b >= 4 && b <= 5 && bars.size() >= 8 && bar.cadence == Cadence::none) {
            bool same = true;
            for (size_t i = 0; i < bar.chords.size() && i < bars[b - 4].chords.size(); ++i)
                same = same && bar.chords[i].root == bars[b - 4].chords[i].root;
            if (same && bar.chords.size() == bars[b - 4].chords.size()) {
                out.push_back(out[b - 4]);
                cur = out.back().back().degree;
                continue;
            }
        }
        std::vector<int> rhythm;
        if (bar.cadence != Cadence::none)
            rhythm = st.cadenceRhythm;
        else
            rhythm = st.rhythms[(b % 4 == 3 ? rng() : (b % 2 ? rng() : b / 2)) % st.rhythms.size()];
        std::vector<MelodyNote> notes;
        int pos = 0;
        // a gentle contour: rise through the first half of a phrase, fall to the cadence
        const int phrasePos = int(b % 4);
        const int dir0 = phrasePos < 2 ? 1 : -1;
        for (size_t i = 0; i < rhythm.size(); ++i) {
            const Chord c = chordAt(bar, pos, st.barTicks);
            const bool last = i + 1 == rhythm.size();
            const bool strong = pos == 0 || (st.barTicks % 2 == 0 && pos == st.barTicks / 2) || rhythm[i] >= st.barTicks / 3;
            int d;
            if (last && bar.cadence == Cadence::full) {
                d = (std::abs(cur - 7) < std::abs(cur - 0)) ? 7 : 0;
                if (std::abs(cur - 14) < std::abs(cur - d) && 14 <= st.hi)
                    d = 14;
            } else if (last && bar.cadence == Cadence::half) {
                d = nearestChordTone(Chord{4}, cur, st, rng);
            } else if (strong) {
                d = nearestChordTone(c, cur + dir0, st, rng, rng() % 4 ? cur : -99);
            } else {
                int step = (rng() % 5 == 0) ? -dir0 : dir0;
                d = cur + step;
                if (d > st.hi || d < st.lo)
                    d = cur - step;
            }
            d = std::clamp(d, st.lo, st.hi);
            notes.push_back({pos, rhythm[i], d});
            cur = d;
            pos += rhythm[i];
        }
        out.push_back(notes);
    }
    return out;
}

// ---- voicing -----------------------------------------------------------------------

std::vector<int> voiceChord(const Key &key, const Chord &c, const std::vector<int> &prev, int lo, int hi)
{
    std::vector<int> tones;
    for (int k = 0; k < 3; ++k) {
        const int deg = c.root + 2 * k;
        int p = key.pitch(deg, c.dominant());
        while (p < lo) p += 12;
        while (p > hi) p -= 12;
        tones.push_back(p);
    }
    if (!prev.empty()) {
        // move each voice to the octave nearest the previous chord's middle
        int centre = 0;
        for (int p : prev) centre += p;
        centre /= int(prev.size());
        for (int &p : tones) {
            while (p - centre > 6 && p - 12 >= lo) p -= 12;
            while (centre - p > 6 && p + 12 <= hi) p += 12;
        }
    }
    std::sort(tones.begin(), tones.end());
    return tones;
}

int bassPitch(const Key &key, const Chord &c, int lo)
{
    int p = key.pitch(c.root, c.dominant());
    while (p >= lo + 12) p -= 12;
    while (p < lo) p += 12;
    return p;
}

// ---- building blocks for the plans ----------------------------------------------------

std::vector<Bar> plan(std::initializer_list<std::initializer_list<int>> chords, int halfAt, int fullAt)
{
    std::vector<Bar> bars;
    int i = 0;
    for (auto &bar : chords) {
        Bar b;
        for (int r : bar)
            b.chords.push_back(Chord{r, r == 4});
        if (i == halfAt)
            b.cadence = Cadence::half;
        if (i == fullAt)
            b.cadence = Cadence::full;
        bars.push_back(b);
        ++i;
    }
    return bars;
}

// A section as the score sees it: its bars and its melody.
struct Section {
    std::vector<Bar> bars;
    std::vector<std::vector<MelodyNote>> melody;
};

Section section(const std::vector<Bar> &bars, const Style &st, int start, std::mt19937 &rng)
{
    return {bars, composeSection(bars, st, start, rng)};
}

// How a style fills in the bass and the inner voices under a melody.
enum class Accompaniment { minuet, march, pastoral, gigue, chaconne };

struct Voices {
    int melody, melody2 = -1, inner, bass, drums = -1, timpani = -1;
};

void render(Score &score, const Key &key, const Style &st, const std::vector<const Section *> &form,
            Accompaniment acc, const Voices &v, int startTick)
{
    int bar0 = startTick;
    std::vector<int> voicing;
    int sectionIndex = 0;
    for (const Section *sec : form) {
        const bool second = sectionIndex % 2 == 1;
        for (size_t b = 0; b < sec->bars.size(); ++b) {
            const Bar &bar = sec->bars[b];
            // melody (with the second voice an octave higher on a repeat)
            for (const MelodyNote &n : sec->melody[b]) {
                const bool leading = chordAt(bar, n.at, st.barTicks).dominant();
                const int p = key.pitch(n.degree, leading);
                const int accent = n.at == 0 ? 12 : 0;
                const int dur = n.dur - (n.dur > 120 ? 30 : 10);
                score.add(bar0 + n.at, dur, p, 84 + accent, v.melody);
                if (v.melody2 >= 0 && (second || acc == Accompaniment::gigue))
                    score.add(bar0 + n.at, dur, p + (acc == Accompaniment::gigue ? -12 : 12), 60 + accent, v.melody2);
            }
            const int n = int(bar.chords.size());
            for (int c = 0; c < n; ++c) {
                const Chord ch = bar.chords[c];
                const int at = bar0 + c * st.barTicks / n, len = st.barTicks / n;
                voicing = voiceChord(key, ch, voicing, key.tonic - 10, key.tonic + 5);
                const int bass = bassPitch(key, ch, key.tonic - 29);
                const int fifth = bass + 7;
                switch (acc) {
                case Accompaniment::minuet:
                    // bass on the downbeat, chords on beats two and three
                    score.add(at, len - 40, bass, 78, v.bass);
                    for (int beat = 1; beat < 3 && n == 1; ++beat)
                        for (int p : voicing)
                            score.add(at + beat * ppq, ppq - 60, p, 52, v.inner);
                    if (n > 1)
                        for (int p : voicing)
                            score.add(at + len / 2, len / 2 - 40, p, 52, v.inner);
                    break;
                case Accompaniment::march:
                    // root and fifth on the strong beats, chords on every beat
                    for (int beat = 0; beat * ppq < len; ++beat) {
                        score.add(at + beat * ppq, ppq - 80, beat % 2 ? fifth - 12 : bass, beat % 2 ? 66 : 80, v.bass);
                        for (int p : voicing)
                            score.add(at + beat * ppq, ppq / 2, p, beat % 2 ? 48 : 60, v.inner);
                    }
                    if (v.timpani >= 0) {
                        score.add(at, ppq / 2, bassPitch(key, ch, key.tonic - 24), 80, v.timpani);
                        if (len >= 3 * ppq)
                            score.add(at + 2 * ppq, ppq / 2, bassPitch(key, Chord{4}, key.tonic - 24), 64, v.timpani);
                    }
                    break;
                case Accompaniment::pastoral:
                    // a held drone of root and fifth under sustained strings
                    score.add(at, len - 20, bass, 62, v.bass);
                    score.add(at, len - 20, fifth, 46, v.bass);
                    for (int p : voicing)
                        score.add(at, len - 20, p, 44, v.inner);
                    break;
                case Accompaniment::gigue:
                    // a running bass in eighths: root, third, fifth, octave
                    for (int e = 0; e * ppq / 2 < len; ++e) {
                        static const int shape[6] = {0, 4, 7, 12, 7, 4};
                        score.add(at + e * ppq / 2, ppq / 2 - 30, bass + shape[e % 6] - (key.minor && shape[e % 6] == 4 ? 1 : 0) * 0, 66, v.bass);
                    }
                    for (int p : voicing)
                        score.add(at, ppq - 40, p, 46, v.inner);
                    break;
                case Accompaniment::chaconne:
                    score.add(at, len - 30, bass, 80, v.bass);
                    score.add(at, len - 30, bass - 12, 60, v.bass);
                    for (int beat = 0; beat * ppq < len; ++beat)
                        for (int p : voicing)
                            score.add(at + beat * ppq, ppq - 40, p, beat == 0 ? 58 : 44, v.inner);
                    break;
                }
            }
            if (v.drums >= 0 && acc == Accompaniment::march) {
                // snare: two eighths and a quarter, a roll at the phrase ends
                const bool roll = bar.cadence != Cadence::none;
                for (int e = 0; e < st.barTicks / (ppq / 2); ++e) {
                    if (roll && e >= 4)
                        for (int s = 0; s < 2; ++s)
                            score.add(bar0 + e * ppq / 2 + s * ppq / 4, ppq / 4 - 10, 38, 50 + 10 * s, v.drums);
                    else if (e % 4 != 3)
                        score.add(bar0 + e * ppq / 2, ppq / 4, 38, e % 2 ? 52 : 76, v.drums);
                }
                score.add(bar0, ppq / 2, 36, 80, v.drums);
            }
            bar0 += st.barTicks;
        }
        ++sectionIndex;
    }
    // a closing chord on the tonic
    for (int p : voiceChord(key, Chord{0}, voicing, key.tonic - 10, key.tonic + 5))
        score.add(bar0, st.barTicks, p, 60, v.inner);
    score.add(bar0, st.barTicks, key.pitch(0) - 24, 72, v.bass);
    score.add(bar0, st.barTicks, key.pitch(7), 70, v.melody);
}

// ---- the five pieces ------------------------------------------------------------------

// 1. A minuet in D major: A A B A, a trio-like episode in B minor, and A again.
Score minuet()
{
    Score s{126, 3, 4, {{0, 73, 100, 44}, {1, 6, 90, 84}, {2, 42, 96, 64}, {3, 40, 70, 74}}, {}};
    const Key key{74, false};
    std::mt19937 rng(1);
    const int bar = 3 * ppq;
    const Style st{bar, {{ppq, ppq, ppq}, {2 * ppq, ppq}, {ppq / 2, ppq / 2, ppq, ppq}, {ppq + ppq / 2, ppq / 2, ppq}, {ppq, ppq / 2, ppq / 2, ppq}}, {2 * ppq, ppq}, -3, 9};
    const Section a = section(plan({{0}, {3}, {4}, {0}, {0}, {1}, {4}, {0}}, 3, 7), st, 4, rng);
    const Section a2 = section(plan({{0}, {3}, {4}, {0}, {0}, {1}, {4, 4}, {0}}, 3, 7), st, 2, rng);
    const Section b = section(plan({{4}, {1}, {4}, {4}, {5}, {1}, {4}, {4}}, 3, 7), st, 4, rng);
    const Section c = section(plan({{5}, {1}, {2}, {5}, {3}, {1}, {2}, {5}}, 3, 7), st, 5, rng);
    // Voices: melody flute, harpsichord inner voices, cello bass, violin doubling.
    render(s, key, st, {&a, &a2, &b, &a, &c, &a2}, Accompaniment::minuet, {0, 3, 1, 2}, 0);
    return s;
}

// 2. A march in C major with trumpet, strings, timpani and side drum.
Score march()
{
    Score s{108, 4, 4, {{0, 56, 100, 64}, {1, 48, 84, 54}, {2, 43, 100, 70}, {3, 47, 90, 60}, {4, 60, 70, 40}}, {}};
    const Key key{72, false};
    std::mt19937 rng(2);
    const int bar = 4 * ppq;
    const Style st{bar, {{ppq, ppq, ppq, ppq}, {ppq + ppq / 2, ppq / 2, ppq, ppq}, {ppq, ppq / 2, ppq / 2, ppq, ppq}, {2 * ppq, ppq, ppq}}, {ppq, ppq, 2 * ppq}, -1, 9};
    const Section a = section(plan({{0}, {0, 4}, {0}, {4}, {0}, {3, 0}, {4}, {0}}, 3, 7), st, 4, rng);
    const Section b = section(plan({{4}, {4, 0}, {1}, {4}, {0}, {3}, {1, 4}, {0}}, 3, 7), st, 2, rng);
    const Section c = section(plan({{3}, {0}, {3}, {4}, {5}, {1}, {4}, {0}}, 3, 7), st, 3, rng);
    // two bars of drums alone, then the tune
    for (int e = 0; e < 16; ++e)
        s.add(e * ppq / 2, ppq / 4, 38, e % 4 == 0 ? 84 : 56, 9);
    render(s, key, st, {&a, &a, &b, &a, &c, &a}, Accompaniment::march, {0, 4, 1, 2, 9, 3}, 2 * bar);
    return s;
}

// 3. A pastoral air in F major, 6/8, flute over a drone.
Score pastoral()
{
    Score s{80, 6, 8, {{0, 73, 100, 64}, {1, 48, 76, 54}, {2, 70, 84, 74}, {3, 68, 64, 40}}, {}};
    const Key key{77, false};
    std::mt19937 rng(3);
    const int e = ppq / 2, bar = 6 * e;
    const Style st{bar, {{3 * e, 2 * e, e}, {2 * e, e, 2 * e, e}, {e + e / 2, e / 2, e, 3 * e}, {3 * e, 3 * e}, {e, e, e, 3 * e}}, {4 * e, 2 * e}, -2, 9};
    const Section a = section(plan({{0}, {0}, {3}, {4}, {0}, {0}, {4}, {0}}, 3, 7), st, 4, rng);
    const Section b = section(plan({{5}, {1}, {4}, {0}, {3}, {1}, {4}, {4}}, 3, 7), st, 2, rng);
    const Section c = section(plan({{3}, {0}, {3}, {4}, {5}, {3}, {4}, {0}}, 3, 7), st, 5, rng);
    render(s, key, st, {&a, &a, &b, &a, &c, &c, &b, &a}, Accompaniment::pastoral, {0, 3, 1, 2}, 0);
    return s;
}

// 4. A gigue in G major, 6/8, oboe and harpsichord.
Score gigue()
{
    Score s{150, 6, 8, {{0, 68, 100, 54}, {1, 6, 84, 74}, {2, 42, 90, 64}, {3, 48, 60, 44}}, {}};
    const Key key{79, false};
    std::mt19937 rng(4);
    const int e = ppq / 2, bar = 6 * e;
    const Style st{bar, {{2 * e, e, 2 * e, e}, {e, e, e, e, e, e}, {2 * e, e, e, e, e}, {e, e, e, 2 * e, e}, {3 * e, 2 * e, e}}, {3 * e, 3 * e}, -3, 8};
    const Section a = section(plan({{0}, {4}, {0}, {4}, {0}, {3}, {4}, {0}}, 3, 7), st, 4, rng);
    const Section b = section(plan({{4}, {1}, {4}, {4}, {5}, {1}, {4}, {4}}, 3, 7), st, 4, rng);
    const Section a2 = section(plan({{0}, {3}, {1}, {4}, {5}, {1}, {4}, {0}}, 3, 7), st, 2, rng);
    const Section c = section(plan({{5}, {2}, {5}, {4}, {3}, {0}, {1}, {4}}, 3, 7), st, 5, rng);
    render(s, key, st, {&a, &a, &b, &a2, &c, &c, &a, &a2, &b, &b, &a, &a2, &c, &a2}, Accompaniment::gigue, {0, 1, 3, 2}, 0);
    return s;
}

// 5. A chaconne in D minor over a descending ground bass, variations that
// grow busier and then settle.
Score chaconne()
{
    Score s{78, 3, 4, {{0, 40, 100, 74}, {1, 48, 84, 54}, {2, 42, 100, 64}, {3, 19, 50, 44}}, {}};
    const Key key{74, true};
    std::mt19937 rng(5);
    const int bar = 3 * ppq;
    // D - C - Bb - A in the bass: i, v6 (C major over C), VI, V
    const std::vector<Bar> ground = plan({{0}, {6}, {5}, {4}}, 3, -1);
    std::vector<Style> styles = {
        {bar, {{2 * ppq, ppq}, {3 * ppq}}, {3 * ppq}, 0, 7},
        {bar, {{ppq, ppq, ppq}, {2 * ppq, ppq}}, {2 * ppq, ppq}, 0, 9},
        {bar, {{ppq / 2, ppq / 2, ppq, ppq}, {ppq, ppq / 2, ppq / 2, ppq}}, {2 * ppq, ppq}, -1, 9},
        {bar, {{ppq / 2, ppq / 2, ppq / 2, ppq / 2, ppq / 2, ppq / 2}, {ppq, ppq / 2, ppq / 2, ppq / 2, ppq / 2}}, {2 * ppq, ppq}, -2, 10},
    };
    std::vector<Section> sections;
    const int order[12] = {0, 0, 1, 1, 2, 2, 3, 3, 2, 1, 1, 0};
    for (int i = 0; i < 12; ++i)
        sections.push_back(section(ground, styles[order[i]], 4 - (i % 3), rng));
    int at = 0;
    std::vector<const Section *> one(1);
    for (int i = 0; i < 12; ++i) {
        one[0] = &sections[i];
        // render each variation on its own so each can take its own rhythm
        Score tmp = s;
        tmp.notes.clear();
        tmp.endTick = 0;
        render(tmp, key, styles[order[i]], one, Accompaniment::chaconne, {0, -1, 1, 2}, at);
        // drop the closing chord that render adds after every variation but the last
        for (const Note &n : tmp.notes)
            if (n.tick < at + 4 * bar || i == 11)
                s.add(n.tick, n.dur, n.pitch, n.vel, n.chan);
        at += 4 * bar;
    }
    // organ doubling of the ground in the last three variations
    for (int i = 9; i < 12; ++i)
        for (int b = 0; b < 4; ++b)
            s.add((4 * i + b) * bar, bar - 30, bassPitch(key, ground[b].chords[0], key.tonic - 29) + 12, 50, 3);
    return s;
}

// ---- Standard MIDI File writer -----------------------------------------------------------

void varLen(QByteArray &out, uint32_t v)
{
    uint8_t bytes[5];
    int n = 0;
    bytes[n++] = v & 0x7f;
    while ((v >>= 7))
        bytes[n++] = uint8_t(0x80 | (v & 0x7f));
    while (n)
        out.append(char(bytes[--n]));
}

void be32(QByteArray &out, uint32_t v)
{
    for (int i = 3; i >= 0; --i)
        out.append(char((v >> (8 * i)) & 0xff));
}

void be16(QByteArray &out, uint16_t v)
{
    out.append(char(v >> 8));
    out.append(char(v & 0xff));
}

struct Event {
    int tick, order;
    QByteArray bytes;
};

QByteArray trackChunk(std::vector<Event> events)
{
    std::stable_sort(events.begin(), events.end(), [](const Event &a, const Event &b) {
        return a.tick != b.tick ? a.tick < b.tick : a.order < b.order;
    });
    QByteArray body;
    int last = 0;
    for (const Event &e : events) {
        varLen(body, uint32_t(e.tick - last));
        body.append(e.bytes);
        last = e.tick;
    }
    varLen(body, 0);
    body.append("\xff\x2f\x00", 3);
    QByteArray chunk("MTrk");
    be32(chunk, uint32_t(body.size()));
    chunk.append(body);
    return chunk;
}

QByteArray smf(const Score &s)
{
    QByteArray out("MThd");
    be32(out, 6);
    be16(out, 1);  // one tempo track, then one track per channel
    std::vector<int> chans;
    for (const Instrument &i : s.instruments)
        chans.push_back(i.chan);
    for (const Note &n : s.notes)
        if (std::find(chans.begin(), chans.end(), n.chan) == chans.end())
            chans.push_back(n.chan);
    be16(out, uint16_t(1 + chans.size()));
    be16(out, ppq);

    std::vector<Event> meta;
    const uint32_t usPerQuarter = uint32_t(60000000 / s.bpm);
    QByteArray tempo("\xff\x51\x03", 3);
    tempo.append(char(usPerQuarter >> 16)).append(char((usPerQuarter >> 8) & 0xff)).append(char(usPerQuarter & 0xff));
    meta.push_back({0, 0, tempo});
    QByteArray ts("\xff\x58\x04", 3);
    ts.append(char(s.num)).append(char(s.den == 8 ? 3 : 2)).append(char(24)).append(char(8));
    meta.push_back({0, 1, ts});
    out.append(trackChunk(meta));

    for (int ch : chans) {
        std::vector<Event> ev;
        for (const Instrument &i : s.instruments)
            if (i.chan == ch) {
                ev.push_back({0, 0, QByteArray().append(char(0xC0 | ch)).append(char(i.program))});
                ev.push_back({0, 1, QByteArray().append(char(0xB0 | ch)).append(char(7)).append(char(i.volume))});
                ev.push_back({0, 2, QByteArray().append(char(0xB0 | ch)).append(char(10)).append(char(i.pan))});
                ev.push_back({0, 3, QByteArray().append(char(0xB0 | ch)).append(char(91)).append(char(40))});
            }
        for (const Note &n : s.notes)
            if (n.chan == ch) {
                ev.push_back({n.tick + n.dur, 4, QByteArray().append(char(0x80 | ch)).append(char(n.pitch)).append(char(0))});
                ev.push_back({n.tick, 5, QByteArray().append(char(0x90 | ch)).append(char(n.pitch)).append(char(n.vel))});
            }
        out.append(trackChunk(ev));
    }
    return out;
}

}  // namespace

bool writeThemes(const QString &dir)
{
    const Score scores[] = {minuet(), march(), pastoral(), gigue(), chaconne()};
    bool ok = true;
    for (size_t i = 0; i < assets::themeFiles.size(); ++i) {
        // A theme must be over before the schedule starts it again.
        if (scores[i].seconds() > assets::themeEndSeconds[i] - 3) {
            std::fprintf(stderr, "asset generator: theme %zu lasts %.1f s\n", i + 1, scores[i].seconds());
            ok = false;
        }
        QFile f(dir + "/" + assets::themeFiles[i]);
        const QByteArray data = smf(scores[i]);
        ok = f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(data) == data.size() && ok;
    }
    return ok;
}

}  // namespace qv::gen
