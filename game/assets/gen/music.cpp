// The five themes: General MIDI pieces in a baroque manner, composed here
// from chord plans. Each piece grows from one motif: a phrase states it,
// repeats it in sequence on the next chord, runs down to a cadence on the
// dominant, and the answering phrase starts with the motif again and closes
// on the tonic; contrasting sections answer with the motif upside down and
// play softer. On every beat the tune keeps clear of a semitone against the
// chord that sounds, and every part stays inside its instrument's practical
// range. Every theme ends a few seconds before the music schedule reopens it.
#include "assets/picturefiles.h"
#include "gen/audio.h"

#include <QFile>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <utility>
#include <vector>

namespace qv::gen {

namespace {

constexpr int ppq = 480;

// Practical sounding ranges of the instruments as a baroque player would use
// them: low enough to keep the tone and clear of the strained top notes.
constexpr instrumentrange instrumentranges[] = {
    {6, "harpsichord", 29, 89},       // F1 to F6, the five-octave baroque keyboard
    {19, "church organ", 36, 84},     // C2 to C6, pedal and manuals as the ground needs them
    {40, "violin", 55, 93},           // G3 to A6, the top of the third position and a little above
    {42, "cello", 36, 76},            // C2 to E5
    {47, "timpani", 38, 57},          // a pair of kettles, tuned between D2 and A3
    {48, "string ensemble", 40, 88},  // violas and second violins for the inner chords
    {56, "trumpet", 55, 84},          // natural trumpet, G3 to the clarino C6
    {60, "French horn", 41, 77},      // F2 to F5 sounding, the hunting horn's useful span
    {68, "oboe", 58, 91},             // Bb3 to G6
    {70, "bassoon", 34, 75},          // Bb1 to Eb5
    {73, "flute", 60, 93},            // C4 to A6, the traverso's two and a half octaves
};

struct instrument {
    int chan, program, volume, pan;
    partrole role;
};

struct midiscore {
    midiscore(int bpm, int num, int den, std::vector<instrument> instruments)
        : bpm(bpm), num(num), den(den), instruments(std::move(instruments))
    {
    }
    int bpm;       // quarter notes per minute at the start
    int num, den;  // time signature
    std::vector<instrument> instruments;
    std::vector<themenote> notes;
    std::vector<std::pair<int, int>> tempo;  // later changes: tick, quarter notes per minute
    std::vector<int> sectionstarts, sectiondynamics;
    int endtick = 0;
    double gain = 1.0;  // on every channel volume: keeps the loudest bar at about -6 dBFS in the game's mix
    int folded = 0;  // notes moved by octaves into their instrument's range

    // Adds a note; a pitch outside the instrument's range moves by octaves
    // into it, which keeps its place in the chord.
    void add(int tick, int dur, int pitch, int vel, int chan)
    {
        if (dur <= 0)
            return;
        for (const instrument &i : instruments)
            if (i.chan == chan)
                if (const instrumentrange *r = instrumentrangeof(i.program)) {
                    const int before = pitch;
                    while (pitch > r->high)
                        pitch -= 12;
                    while (pitch < r->low)
                        pitch += 12;
                    folded += pitch != before;
                }
        if (pitch < 0 || pitch > 127)
            return;
        notes.push_back({tick, dur, pitch, std::clamp(vel, 1, 127), chan});
        endtick = std::max(endtick, tick + dur);
    }
    double seconds() const
    {
        double s = 0;
        int at = 0, bpmnow = bpm;
        for (auto [tick, b] : tempo) {
            const int until = std::min(tick, endtick);
            if (until > at)
                s += (until - at) / double(ppq) * 60.0 / bpmnow;
            at = std::max(at, until);
            bpmnow = b;
        }
        return s + std::max(0, endtick - at) / double(ppq) * 60.0 / bpmnow;
    }
};

// ---- harmony ----------------------------------------------------------------------

struct musickey {
    int tonic;  // MIDI pitch of the tonic in the melody's octave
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

int mod(int a, int m) { return (a % m + m) % m; }

// A chord is a root degree; its tones are root, third and fifth.
struct chord {
    int root;
    bool tone(int degree) const
    {
        const int d = mod(degree - root, 7);
        return d == 0 || d == 2 || d == 4;
    }
    bool dominant() const { return mod(root, 7) == 4; }
    // Pitch of the chord tone `k` steps of a third above the root, at or above `lo`.
    int pitchabove(const musickey &key, int k, int lo) const
    {
        int p = key.pitch(root + 2 * k, dominant());
        while (p >= lo + 12)
            p -= 12;
        while (p < lo)
            p += 12;
        return p;
    }
    bool clashes(const musickey &key, int pitch) const
    {
        for (int k = 0; k < 3; ++k) {
            const int d = mod(pitch - key.pitch(root + 2 * k, dominant()), 12);
            if (d == 1 || d == 11)
                return true;
        }
        return false;
    }
};

enum class cadencekind { none, half, full };

struct barplan {
    std::vector<chord> chords;  // spread evenly over the bar
    cadencekind cadence = cadencekind::none;
};

struct barmeter {
    int barticks, beatticks;
};

chord chordat(const barplan &bar, int pos, const barmeter &m)
{
    const int n = int(bar.chords.size());
    return bar.chords[std::min(n - 1, std::max(0, pos) * n / m.barticks)];
}

// A plan of bars, one list of chord roots per bar; `half` and `full` list the
// bars that close a phrase: a half close stands on the dominant, a full close
// on the tonic. The closing note is always taken from the bar's own chord.
std::vector<barplan> plan(std::initializer_list<std::initializer_list<int>> chords, std::initializer_list<int> half,
                      std::initializer_list<int> full)
{
    std::vector<barplan> bars;
    for (auto &bar : chords) {
        barplan b;
        for (int r : bar)
            b.chords.push_back(chord{r});
        bars.push_back(b);
    }
    for (int i : half)
        bars[size_t(i)].cadence = cadencekind::half;
    for (int i : full)
        bars[size_t(i)].cadence = cadencekind::full;
    return bars;
}

// ---- melody -----------------------------------------------------------------------

// A figure: note lengths in ticks and the scale steps from each note to the next.
struct rhythmfigure {
    std::vector<int> rhythm;
    std::vector<int> steps;  // steps[i] leads from note i - 1 to note i; steps[0] is unused
};

struct style {
    barmeter meter;
    rhythmfigure motif;                    // stated, sequenced and answered
    std::vector<int> run;                  // rhythm of the bar that runs to a cadence
    std::vector<int> halfcadence;          // rhythm of a half close
    std::vector<int> fullcadence;          // rhythm of a full close
    int lo, hi;                            // melody range in scale degrees
};

struct melodynote {
    int at, dur, degree;
};

class melodywriter {
public:
    melodywriter(const musickey &key, const style &st) : key_(key), st_(st) {}

    // One melody for a section of four or eight bars: statement, sequence,
    // run, close; the second phrase answers the first.
    std::vector<std::vector<melodynote>> section(const std::vector<barplan> &bars, int anchor, int sign)
    {
        std::vector<std::vector<melodynote>> out;
        int cur = anchor, lastanchor = anchor;
        for (size_t b = 0; b < bars.size(); ++b) {
            const barplan &bar = bars[b];
            const int role = int(b % 4);
            std::vector<melodynote> notes;
            if (bar.cadence != cadencekind::none || role == 3) {
                notes = close(bar, cur, anchor);
            } else if (role == 0) {
                // the phrase opens with the motif; the answer restates it
                notes = b >= 4 && samechords(bar, bars[b - 4]) ? out[b - 4] : figure(st_.motif, anchor, bar, sign);
                lastanchor = notes.front().degree;
            } else if (role == 1) {
                // the motif again, moved with the harmony: a sequence
                const int shift = mod(bar.chords[0].root - bars[b - 1].chords[0].root + 3, 7) - 3;
                notes = figure(st_.motif, lastanchor + shift, bar, sign);
                lastanchor = notes.front().degree;
            } else {
                // a run that leads to the cadence note by step
                const bool towardfull = b + 1 < bars.size() && bars[b + 1].cadence == cadencekind::full;
                notes = run(bar, cur, towardfull ? 1 : 2);
            }
            cur = notes.back().degree;
            out.push_back(notes);
        }
        return out;
    }

private:
    const musickey &key_;
    const style &st_;

    // The tonic nearest to `from` inside the range.
    int tonicnear(int from) const
    {
        int best = from;
        for (int d = st_.lo; d <= st_.hi; ++d)
            if (mod(d, 7) == 0 && (mod(best, 7) != 0 || std::abs(d - from) < std::abs(best - from)))
                best = d;
        return best;
    }

    static bool samechords(const barplan &a, const barplan &b)
    {
        if (a.chords.size() != b.chords.size())
            return false;
        for (size_t i = 0; i < a.chords.size(); ++i)
            if (a.chords[i].root != b.chords[i].root)
                return false;
        return true;
    }

    int pitchof(const barplan &bar, int at, int degree) const
    {
        return key_.pitch(degree, chordat(bar, at, st_.meter).dominant());
    }

    // A degree may sound from `at` for `dur` when no beat inside that span
    // hears it a semitone away from the chord; on the downbeat it must be a
    // chord tone.
    bool fits(const barplan &bar, int at, int dur, int degree) const
    {
        if (degree < st_.lo || degree > st_.hi)
            return false;
        if (at == 0 && !chordat(bar, 0, st_.meter).tone(degree))
            return false;
        const int p = pitchof(bar, at, degree);
        const int beat = st_.meter.beatticks;
        for (int t = (at + beat - 1) / beat * beat; t < at + dur && t < st_.meter.barticks; t += beat)
            if (chordat(bar, t, st_.meter).clashes(key_, p))
                return false;
        return true;
    }

    // The nearest degree to `want` that fits, leaning in direction `dir`; a
    // line in motion does not stall on `repeat`, the note before, if it can help it.
    int fit(const barplan &bar, int at, int dur, int want, int dir, int repeat = -100) const
    {
        dir = dir < 0 ? -1 : 1;
        for (int pass = 0; pass < 2; ++pass)
            for (int k = 0; k <= 4; ++k)
                for (int d : {want + dir * k, want - dir * k})
                    if ((pass == 1 || d != repeat) && fits(bar, at, dur, d))
                        return d;
        return std::clamp(want, st_.lo, st_.hi);
    }

    std::vector<melodynote> figure(const rhythmfigure &f, int anchor, const barplan &bar, int sign) const
    {
        // keep the whole figure inside the range by moving its start an octave
        int lo = 0, hi = 0, run = 0;
        for (size_t i = 1; i < f.steps.size(); ++i) {
            run += sign * f.steps[i];
            lo = std::min(lo, run);
            hi = std::max(hi, run);
        }
        while (anchor + hi > st_.hi && anchor + lo - 7 >= st_.lo)
            anchor -= 7;
        while (anchor + lo < st_.lo && anchor + hi + 7 <= st_.hi)
            anchor += 7;
        std::vector<melodynote> notes;
        int at = 0, cur = anchor;
        for (size_t i = 0; i < f.rhythm.size(); ++i) {
            const int step = i == 0 ? 0 : sign * f.steps[i];
            const int d = fit(bar, at, f.rhythm[i], cur + step, step == 0 ? 1 : step, i > 0 && step != 0 ? cur : -100);
            notes.push_back({at, f.rhythm[i], d});
            cur = d;
            at += f.rhythm[i];
        }
        return notes;
    }

    // A scale run ending on `target` (its octave nearest the current note):
    // from above when the tune stands above it, from below otherwise; where
    // the range ends first, the run turns there and comes back.
    std::vector<melodynote> run(const barplan &bar, int cur, int target) const
    {
        const int n = int(st_.run.size());
        while (target + 7 <= st_.hi && std::abs(target + 7 - cur) < std::abs(target - cur))
            target += 7;
        while (target - 7 >= st_.lo && std::abs(target - 7 - cur) < std::abs(target - cur))
            target -= 7;
        int dir = cur >= target ? -1 : 1;
        const int room = dir < 0 ? st_.hi - target : target - st_.lo;
        if (room < n - 1 && (dir < 0 ? target - st_.lo : st_.hi - target) > room)
            dir = -dir;
        const int reach = std::max(1, dir < 0 ? st_.hi - target : target - st_.lo);
        std::vector<melodynote> notes;
        int at = 0, prev = cur;
        for (int i = 0; i < n; ++i) {
            const int back = n - 1 - i;                       // steps before the target
            const int k = back <= reach ? back : 2 * reach - back;  // bounce off the range's end
            const int want = target - dir * std::max(k, 0);
            const int d = fit(bar, at, st_.run[size_t(i)], want, want - prev, i > 0 ? prev : -100);
            notes.push_back({at, st_.run[size_t(i)], d});
            prev = d;
            at += st_.run[size_t(i)];
        }
        return notes;
    }

    // The closing bar of a phrase: a chord tone (the tonic at a full close)
    // on the downbeat, held, then notes that lead by step toward `next`.
    std::vector<melodynote> close(const barplan &bar, int cur, int next) const
    {
        const std::vector<int> &rhythm = bar.cadence == cadencekind::full ? st_.fullcadence : st_.halfcadence;
        std::vector<melodynote> notes;
        int d = bar.cadence == cadencekind::full ? tonicnear(cur) : cur - 1;
        d = fit(bar, 0, rhythm[0], d, -1);
        notes.push_back({0, rhythm[0], d});
        int at = rhythm[0];
        for (size_t i = 1; i < rhythm.size(); ++i) {
            // approach the next phrase's first note by step, from the side
            // that does not just repeat the note before
            const int left = int(rhythm.size() - i);
            int want = next + (d > next ? left : -left);
            if (want == notes.back().degree)
                want = next + (d > next ? -left : left);
            const int step = want - notes.back().degree;
            const int nd = fit(bar, at, rhythm[i], notes.back().degree + std::clamp(step, -2, 2), step, notes.back().degree);
            notes.push_back({at, rhythm[i], nd});
            at += rhythm[i];
        }
        return notes;
    }
};

// A section as the score sees it: its key, its bars and its melody.
struct sectionplan {
    musickey key;
    std::vector<barplan> bars;
    std::vector<std::vector<melodynote>> melody;
};

sectionplan section(const musickey &key, const std::vector<barplan> &bars, const style &st, int anchor, int sign = 1)
{
    melodywriter w(key, st);
    return {key, bars, w.section(bars, anchor, sign)};
}

// ---- voicing -----------------------------------------------------------------------

// Three chord tones inside [lo, hi], each voice moved to the octave nearest the
// previous chord so the inner parts move smoothly.
std::vector<int> voicechord(const musickey &key, const chord &c, const std::vector<int> &prev, int lo, int hi)
{
    std::vector<int> tones;
    int centre = (lo + hi) / 2;
    if (!prev.empty()) {
        centre = 0;
        for (int p : prev)
            centre += p;
        centre /= int(prev.size());
    }
    for (int k = 0; k < 3; ++k) {
        int p = c.pitchabove(key, k, lo);
        while (p + 12 <= hi && std::abs(p + 12 - centre) < std::abs(p - centre))
            p += 12;
        tones.push_back(p);
    }
    std::sort(tones.begin(), tones.end());
    return tones;
}

// How a style fills in the bass and the inner voices under a melody.
enum class accompanimentkind { minuet, march, pastoral, gigue, chaconne };

struct voices {
    int melody, doubling = -1, inner = -1, bass = -1, drums = -1, timpani = -1;
    int doublingshift = 0;   // semitones from the tune to its doubling
    bool doublealways = false;  // else only on the second playing of a section
    int innerlo = 0, innerhi = 0, basslo = 0;
};

// One entry of a dance form: the section and how loud it is played.
struct entry {
    const sectionplan *section;
    int dynamic;  // velocity offset: 0 forte, about -10 mezzo, -20 piano
};

// The rise and fall of a phrase over its bars, and the weight of a note's place
// in the bar: a phrase grows toward its third bar and relaxes into the close.
int phraseshape(size_t bar) { return std::array{0, 5, 9, 2, 2, 7, 11, 0}[bar % 8]; }

int metricweight(int at, const barmeter &m)
{
    if (at == 0)
        return 8;
    return at % m.beatticks == 0 ? 2 : -4;
}

void render(midiscore &score, const style &st, const std::vector<entry> &form, accompanimentkind acc, const voices &v,
            int starttick, bool closingchord = true)
{
    const barmeter &m = st.meter;
    int bar0 = starttick;
    std::vector<int> voicing;
    const musickey *key = nullptr;
    int lastmelodypitch = 0;
    for (size_t e = 0; e < form.size(); ++e) {
        const sectionplan *sec = form[e].section;
        key = &sec->key;
        const int dyn = form[e].dynamic;
        const bool doubled = v.doubling >= 0 && (v.doublealways || e % 2 == 1);
        score.sectionstarts.push_back(bar0);
        score.sectiondynamics.push_back(dyn);
        for (size_t b = 0; b < sec->bars.size(); ++b) {
            const barplan &bar = sec->bars[b];
            const std::vector<melodynote> &line = sec->melody[b];
            for (size_t i = 0; i < line.size(); ++i) {
                const melodynote &n = line[i];
                const int p = key->pitch(n.degree, chordat(bar, n.at, m).dominant());
                const bool closing = bar.cadence != cadencekind::none && i == 0;
                // legato inside the phrase, a breath after the closing note
                int dur = n.dur - (n.dur > ppq / 2 ? 40 : 12);
                if (closing)
                    dur = n.dur * 3 / 4;
                const int vel = 80 + dyn + phraseshape(b) + metricweight(n.at, m) - (closing && bar.cadence == cadencekind::full ? 6 : 0);
                score.add(bar0 + n.at, dur, p, vel, v.melody);
                if (doubled)
                    score.add(bar0 + n.at, dur, p + v.doublingshift, vel - 14, v.doubling);
                lastmelodypitch = p;
            }
            const int accdyn = dyn + phraseshape(b) / 2;
            const int n = int(bar.chords.size());
            for (int c = 0; c < n; ++c) {
                const chord ch = bar.chords[c];
                const int at = bar0 + c * m.barticks / n, len = m.barticks / n;
                voicing = voicechord(*key, ch, voicing, v.innerlo, v.innerhi);
                const int bass = ch.pitchabove(*key, 0, v.basslo);
                const int fifth = ch.pitchabove(*key, 2, bass);
                switch (acc) {
                case accompanimentkind::minuet:
                    // bass on the downbeat, chords on the beats after it
                    score.add(at, len - 40, bass, 74 + accdyn, v.bass);
                    for (int t = n == 1 ? ppq : len / 2; t < len; t += ppq)
                        for (int p : voicing)
                            score.add(at + t, std::min(ppq, len - t) - 60, p, 50 + accdyn, v.inner);
                    break;
                case accompanimentkind::march:
                    // root and fifth in the bass, chords on every beat
                    for (int beat = 0; beat * ppq < len; ++beat) {
                        score.add(at + beat * ppq, ppq - 80, beat % 2 ? fifth - 12 : bass, (beat % 2 ? 64 : 76) + accdyn, v.bass);
                        for (int p : voicing)
                            score.add(at + beat * ppq, ppq / 2, p, (beat % 2 ? 46 : 56) + accdyn, v.inner);
                    }
                    // kettledrums tuned to tonic and dominant sound only with those chords
                    if (v.timpani >= 0 && (mod(ch.root, 7) == 0 || ch.dominant())) {
                        const int drum = ch.pitchabove(*key, 0, 43);
                        score.add(at, ppq / 2, drum, 72 + accdyn, v.timpani);
                        if (len >= 3 * ppq)
                            score.add(at + 2 * ppq, ppq / 2, drum, 58 + accdyn, v.timpani);
                    }
                    break;
                case accompanimentkind::pastoral:
                    // a held drone of root and fifth under sustained strings
                    score.add(at, len - 20, bass, 60 + accdyn, v.bass);
                    score.add(at, len - 20, fifth, 44 + accdyn, v.bass);
                    for (int p : voicing)
                        score.add(at, len - 20, p, 42 + accdyn, v.inner);
                    break;
                case accompanimentkind::gigue:
                    // a running bass in eighths through the chord: root, third,
                    // fifth, octave, fifth, third, each as the key spells it
                    for (int i = 0; i * ppq / 2 < len; ++i) {
                        static const int shape[6] = {0, 2, 4, 7, 4, 2};
                        const int p = bass + key->pitch(ch.root + shape[i % 6], ch.dominant()) - key->pitch(ch.root, ch.dominant());
                        score.add(at + i * ppq / 2, ppq / 2 - 30, p, (i % 3 ? 58 : 68) + accdyn, v.bass);
                    }
                    for (int p : voicing)
                        score.add(at, ppq - 40, p, 44 + accdyn, v.inner);
                    break;
                case accompanimentkind::chaconne:
                    score.add(at, len - 30, bass, 76 + accdyn, v.bass);
                    for (int beat = 0; beat * ppq < len; ++beat)
                        for (int p : voicing)
                            score.add(at + beat * ppq, ppq - 40, p, (beat == 0 ? 54 : 42) + accdyn, v.inner);
                    break;
                }
            }
            if (v.drums >= 0) {
                // side drum: two eighths and a quarter, a roll into each close
                const bool roll = bar.cadence != cadencekind::none;
                for (int i = 0; i < m.barticks / (ppq / 2); ++i) {
                    if (roll && i >= 4)
                        for (int s = 0; s < 2; ++s)
                            score.add(bar0 + i * ppq / 2 + s * ppq / 4, ppq / 4 - 10, 38, 46 + 8 * s + accdyn, v.drums);
                    else if (i % 4 != 3)
                        score.add(bar0 + i * ppq / 2, ppq / 4, 38, (i % 2 ? 48 : 70) + accdyn, v.drums);
                }
                score.add(bar0, ppq / 2, 36, 74 + accdyn, v.drums);
            }
            bar0 += m.barticks;
        }
    }
    if (!closingchord || !key)
        return;
    // a closing chord on the tonic, held while the tempo broadens
    const chord tonic{0};
    for (int p : voicechord(*key, tonic, voicing, v.innerlo, v.innerhi))
        score.add(bar0, m.barticks, p, 56, v.inner);
    score.add(bar0, m.barticks, tonic.pitchabove(*key, 0, v.basslo), 68, v.bass);
    int top = key->pitch(0);
    while (top - lastmelodypitch > 6)
        top -= 12;
    while (lastmelodypitch - top > 6)
        top += 12;
    score.add(bar0, m.barticks, top, 74, v.melody);
    score.tempo.push_back({bar0 - m.barticks, score.bpm * 9 / 10});
    score.tempo.push_back({bar0, score.bpm * 3 / 4});
}

// ---- the five pieces ------------------------------------------------------------------

constexpr int q = ppq, e = ppq / 2, s16 = ppq / 4;

// 1. A minuet in D major, flute over harpsichord and cello with a violin on the
// repeats: A A' B A, a trio in B minor, and A' again.
midiscore minuet()
{
    midiscore s{126, 3, 4, {{0, 73, 96, 44, partrole::melody}, {1, 6, 88, 84, partrole::harmony}, {2, 42, 92, 64, partrole::bass}, {3, 40, 66, 74, partrole::doubling}}};
    const musickey key{74, false}, trio{71, true};
    const barmeter m{3 * q, q};
    // the motif: a long note and a turn falling back, | d'  e' f# e' |
    const style st{m, {{q, e, e, q}, {0, 1, 1, -1}}, {e, e, e, e, e, e}, {2 * q, q}, {2 * q, q}, -3, 8};
    const sectionplan a = section(key, plan({{0}, {3}, {1}, {4}, {0}, {1}, {4}, {0}}, {3}, {7}), st, 2);
    const sectionplan a2 = section(key, plan({{0}, {3}, {1}, {4}, {0}, {5}, {1, 4}, {0}}, {3}, {7}), st, 4);
    const sectionplan b = section(key, plan({{4}, {1}, {5}, {4}, {5}, {1}, {0}, {4}}, {3, 7}, {}), st, 4, -1);
    const sectionplan c = section(trio, plan({{0}, {5}, {3}, {4}, {0}, {3}, {4}, {0}}, {3}, {7}), st, 4, -1);
    const voices v{0, 3, 1, 2, -1, -1, -12, false, 62, 78, 43};
    render(s, st, {{&a, 0}, {&a2, -4}, {&b, -10}, {&a, -2}, {&c, -20}, {&a2, 0}}, accompanimentkind::minuet, v, 0);
    return s;
}

// 2. A march in C major with trumpet, strings, timpani, side drum and a horn
// an octave below the trumpet on the repeats.
midiscore march()
{
    midiscore s{108, 4, 4, {{0, 56, 96, 64, partrole::melody}, {1, 48, 80, 54, partrole::harmony}, {2, 42, 96, 70, partrole::bass}, {3, 47, 84, 60, partrole::bass}, {4, 60, 70, 40, partrole::doubling}, {9, 0, 80, 64, partrole::percussion}}};
    const musickey key{72, false};
    const barmeter m{4 * q, q};
    // the motif: a fanfare up the chord with a dotted step, | c'. d' e' g' |
    const style st{m, {{q + e, e, q, q}, {0, 1, 1, 2}}, {e, e, e, e, e, e, q}, {2 * q, q, q}, {2 * q, q, q}, -3, 7};
    const sectionplan a = section(key, plan({{0}, {0, 4}, {0}, {4}, {0}, {3, 0}, {4}, {0}}, {3}, {7}), st, 0);
    const sectionplan b = section(key, plan({{4}, {4, 0}, {1}, {4}, {0}, {3}, {1, 4}, {0}}, {3}, {7}), st, 4, -1);
    const sectionplan c = section(key, plan({{3}, {0}, {3}, {4}, {5}, {1}, {4}, {0}}, {3}, {7}), st, 3, -1);
    s.gain = 0.76;
    // two bars of side drum alone, then the tune
    for (int i = 0; i < 16; ++i)
        s.add(i * e, s16, 38, i % 4 == 0 ? 78 : 50, 9);
    const voices v{0, 4, 1, 2, 9, 3, -12, false, 55, 72, 41};
    render(s, st, {{&a, 0}, {&a, -4}, {&b, -12}, {&a, -4}, {&c, -18}, {&a, 0}}, accompanimentkind::march, v, 2 * m.barticks);
    return s;
}

// 3. A pastoral air in F major, 6/8, flute and oboe in unison over a drone of
// bassoon and strings.
midiscore pastoral()
{
    midiscore s{80, 6, 8, {{0, 73, 96, 64, partrole::melody}, {1, 48, 74, 54, partrole::harmony}, {2, 70, 84, 74, partrole::bass}, {3, 68, 60, 40, partrole::doubling}}};
    s.gain = 0.93;
    const musickey key{77, false};
    const barmeter m{6 * e, 3 * e};
    // the motif: a lilting rise and a gentle fall, | c'' d'' c'' a' |
    const style st{m, {{2 * e, e, 2 * e, e}, {0, 1, -1, -2}}, {3 * e, e, e, e}, {4 * e, 2 * e}, {4 * e, 2 * e}, -4, 6};
    const sectionplan a = section(key, plan({{0}, {5}, {3}, {4}, {0}, {5}, {1, 4}, {0}}, {3}, {7}), st, 4);
    const sectionplan b = section(key, plan({{5}, {1}, {0}, {4}, {3}, {1}, {4}, {4}}, {3, 7}, {}), st, 2, -1);
    const sectionplan c = section(key, plan({{3}, {0}, {3}, {4}, {5}, {3}, {4}, {0}}, {3}, {7}), st, 5, -1);
    const voices v{0, 3, 1, 2, -1, -1, 0, false, 60, 76, 41};
    render(s, st, {{&a, -4}, {&a, 0}, {&b, -12}, {&a, -4}, {&c, -20}, {&c, -16}, {&b, -10}, {&a, 0}}, accompanimentkind::pastoral, v, 0);
    return s;
}

// 4. A gigue in G major, 6/8, oboe with the harpsichord an octave below, a
// running cello bass.
midiscore gigue()
{
    midiscore s{150, 6, 8, {{0, 68, 96, 54, partrole::melody}, {1, 6, 84, 74, partrole::doubling}, {2, 42, 88, 64, partrole::bass}, {3, 48, 58, 44, partrole::harmony}}};
    const musickey key{67, false};
    const barmeter m{6 * e, 3 * e};
    // the motif: a leap up and a skipping fall, | d'' b' c'' d'' g' a' |
    const style st{m, {{2 * e, e, e, e, e}, {0, 2, -1, -1, -2}}, {e, e, e, e, e, e}, {3 * e, 3 * e}, {3 * e, 3 * e}, 0, 11};
    const sectionplan a = section(key, plan({{0}, {4}, {0}, {4}, {0}, {3}, {4}, {0}}, {3}, {7}), st, 4);
    const sectionplan b = section(key, plan({{4}, {1}, {5}, {4}, {5}, {1}, {0}, {4}}, {3, 7}, {}), st, 8, -1);
    const sectionplan a2 = section(key, plan({{0}, {3}, {1}, {4}, {5}, {1}, {4}, {0}}, {3}, {7}), st, 7);
    const sectionplan c = section(key, plan({{5}, {2}, {5}, {4}, {3}, {0}, {1}, {4}}, {3, 7}, {}), st, 5, -1);
    const voices v{0, 1, 3, 2, -1, -1, -12, true, 55, 71, 43};
    render(s, st,
           {{&a, 0}, {&a, -4}, {&b, -8}, {&a2, -2}, {&c, -16}, {&c, -20}, {&a, -8}, {&a2, -4}, {&b, -6}, {&b, -10},
            {&a, -2}, {&a2, 0}, {&c, -12}, {&a2, 0}},
           accompanimentkind::gigue, v, 0);
    return s;
}

// 5. A chaconne in D minor over a descending ground bass, variations that
// grow busier and louder, fall quiet, and end as they began.
midiscore chaconne()
{
    midiscore s{78, 3, 4, {{0, 40, 96, 74, partrole::melody}, {1, 48, 80, 54, partrole::harmony}, {2, 42, 96, 64, partrole::bass}, {3, 19, 46, 44, partrole::bass}}};
    s.gain = 0.76;
    const musickey key{74, true};
    const barmeter m{3 * q, q};
    // D - C - Bb - A in the bass: i, VII, VI, V
    const std::vector<barplan> ground = plan({{0}, {6}, {5}, {4}}, {3}, {});
    // each pair of variations has its own figure, from a sarabande step to running sixteenths
    const std::vector<style> styles = {
        {m, {{2 * q, q}, {0, -1}}, {2 * q, q}, {3 * q}, {3 * q}, 0, 7},
        {m, {{q, q, q}, {0, 1, -2}}, {q, e, e, q}, {2 * q, q}, {2 * q, q}, 0, 8},
        {m, {{e, e, q, q}, {0, 1, 1, -2}}, {e, e, e, e, q}, {2 * q, q}, {2 * q, q}, -1, 9},
        {m, {{s16, s16, s16, s16, e, e, q}, {0, 1, 1, -1, -1, 2, -1}}, {e, e, e, e, e, e}, {2 * q, q}, {2 * q, q}, -2, 10},
    };
    // busier and louder to the running sixteenths, a quiet turn back, and the
    // opening pair again at full voice; the second of each pair answers the
    // first with its figure upside down
    const int order[12] = {0, 0, 1, 1, 2, 2, 3, 3, 2, 1, 0, 0};
    const int dynamics[12] = {-8, -6, -4, -2, 0, 2, 2, 0, -14, -18, -6, 0};
    std::vector<sectionplan> sections;
    for (int i = 0; i < 12; ++i)
        sections.push_back(section(key, ground, styles[size_t(order[i])], 4 - (i % 3), i % 2 ? -1 : 1));
    const voices v{0, -1, 1, 2, -1, -1, 0, false, 57, 74, 43};
    for (int i = 0; i < 12; ++i)
        render(s, styles[size_t(order[i])], {{&sections[size_t(i)], dynamics[i]}}, accompanimentkind::chaconne, v, 4 * i * m.barticks, i == 11);
    // the organ joins the ground in the last three variations
    for (int i = 9; i < 12; ++i)
        for (int b = 0; b < 4; ++b)
            s.add((4 * i + b) * m.barticks, m.barticks - 30, ground[size_t(b)].chords[0].pitchabove(key, 0, 43), 48, 3);
    return s;
}

midiscore compose(int number)
{
    switch (number) {
    case 1: return minuet();
    case 2: return march();
    case 3: return pastoral();
    case 4: return gigue();
    default: return chaconne();
    }
}

// ---- Standard MIDI File writer -----------------------------------------------------------

void varlen(QByteArray &out, uint32_t v)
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

struct event {
    int tick, order;
    QByteArray bytes;
};

QByteArray trackchunk(std::vector<event> events)
{
    std::stable_sort(events.begin(), events.end(), [](const event &a, const event &b) {
        return a.tick != b.tick ? a.tick < b.tick : a.order < b.order;
    });
    QByteArray body;
    int last = 0;
    for (const event &e : events) {
        varlen(body, uint32_t(e.tick - last));
        body.append(e.bytes);
        last = e.tick;
    }
    varlen(body, 0);
    body.append("\xff\x2f\x00", 3);
    QByteArray chunk("MTrk");
    be32(chunk, uint32_t(body.size()));
    chunk.append(body);
    return chunk;
}

QByteArray tempoevent(int bpm)
{
    const uint32_t usperquarter = uint32_t(60000000 / bpm);
    QByteArray tempo("\xff\x51\x03", 3);
    return tempo.append(char(usperquarter >> 16)).append(char((usperquarter >> 8) & 0xff)).append(char(usperquarter & 0xff));
}

QByteArray smf(const midiscore &s)
{
    QByteArray out("MThd");
    be32(out, 6);
    be16(out, 1);  // one tempo track, then one track per channel
    std::vector<int> chans;
    for (const instrument &i : s.instruments)
        chans.push_back(i.chan);
    for (const themenote &n : s.notes)
        if (std::find(chans.begin(), chans.end(), n.channel) == chans.end())
            chans.push_back(n.channel);
    be16(out, uint16_t(1 + chans.size()));
    be16(out, ppq);

    std::vector<event> meta;
    meta.push_back({0, 0, tempoevent(s.bpm)});
    QByteArray ts("\xff\x58\x04", 3);
    ts.append(char(s.num)).append(char(s.den == 8 ? 3 : 2)).append(char(24)).append(char(8));
    meta.push_back({0, 1, ts});
    for (auto [tick, bpm] : s.tempo)
        meta.push_back({tick, 2, tempoevent(bpm)});
    out.append(trackchunk(meta));

    for (int ch : chans) {
        std::vector<event> ev;
        for (const instrument &i : s.instruments)
            if (i.chan == ch) {
                if (ch != 9)
                    ev.push_back({0, 0, QByteArray().append(char(0xC0 | ch)).append(char(i.program))});
                ev.push_back({0, 1, QByteArray().append(char(0xB0 | ch)).append(char(7)).append(char(std::clamp(int(std::lround(i.volume * s.gain)), 0, 127)))});
                ev.push_back({0, 2, QByteArray().append(char(0xB0 | ch)).append(char(10)).append(char(i.pan))});
                ev.push_back({0, 3, QByteArray().append(char(0xB0 | ch)).append(char(91)).append(char(40))});
            }
        for (const themenote &n : s.notes)
            if (n.channel == ch) {
                ev.push_back({n.tick + n.dur, 4, QByteArray().append(char(0x80 | ch)).append(char(n.pitch)).append(char(0))});
                ev.push_back({n.tick, 5, QByteArray().append(char(0x90 | ch)).append(char(n.pitch)).append(char(n.velocity))});
            }
        out.append(trackchunk(ev));
    }
    return out;
}

}  // namespace

const instrumentrange *instrumentrangeof(int program)
{
    for (const instrumentrange &r : instrumentranges)
        if (r.program == program)
            return &r;
    return nullptr;
}

themescore composetheme(int number)
{
    const midiscore s = compose(number);
    themescore t;
    t.ticksperquarter = ppq;
    t.beatticks = s.den == 8 ? 3 * ppq / 2 : ppq;
    t.barticks = s.num * ppq * 4 / s.den;
    for (const instrument &i : s.instruments)
        t.parts.push_back({i.chan, i.program, i.role});
    t.notes = s.notes;
    t.sectionstarts = s.sectionstarts;
    t.sectiondynamics = s.sectiondynamics;
    return t;
}

bool writethemes(const QString &dir)
{
    bool ok = true;
    for (size_t i = 0; i < assets::themefiles.size(); ++i) {
        const midiscore score = compose(int(i) + 1);
        if (score.folded)
            std::fprintf(stderr, "asset generator: theme %zu: %d notes moved into their instrument's range\n", i + 1, score.folded);
        // A theme must be over before the schedule starts it again.
        if (score.seconds() > assets::themeendseconds[i] - 3) {
            std::fprintf(stderr, "asset generator: theme %zu lasts %.1f s\n", i + 1, score.seconds());
            ok = false;
        }
        QFile f(dir + "/" + assets::themefiles[i]);
        const QByteArray data = smf(score);
        ok = f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(data) == data.size() && ok;
    }
    return ok;
}

}  // namespace qv::gen
