// The five themes: General MIDI pieces in a baroque manner. Each is written
// out here as a tune and a bass in a compact note language, with a chord to
// each span of the bass; the inner parts are realised from those chords the
// way a continuo player fills them in, note by note away from parallel fifths
// and octaves, and the repeats come back ornamented (passing notes, turns,
// anticipations, cadential trills), so no section is heard twice alike.
#include "assets/picturefiles.h"
#include "gen/audio.h"

#include <QFile>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace qv::gen {

namespace {

constexpr int ppq = 480;
constexpr int q = ppq, e = ppq / 2, s16 = ppq / 4;

// Practical sounding ranges of the instruments as a baroque player would use
// them: low enough to keep the tone and clear of the strained top notes.
constexpr instrumentrange instrumentranges[] = {
    {6, "harpsichord", 29, 89},       // F1 to F6, the five-octave baroque keyboard
    {40, "violin", 55, 93},           // G3 to A6, the top of the third position and a little above
    {42, "cello", 36, 76},            // C2 to E5
    {47, "timpani", 38, 57},          // a pair of kettles, tuned between D2 and A3
    {48, "string ensemble", 40, 88},  // violas and second violins for the inner parts
    {56, "trumpet", 55, 84},          // natural trumpet, G3 to the clarino C6
    {60, "French horn", 41, 77},      // F2 to F5 sounding, the hunting horn's useful span
    {68, "oboe", 58, 91},             // Bb3 to G6
    {70, "bassoon", 34, 75},          // Bb1 to Eb5
    {73, "flute", 60, 93},            // C4 to A6, the traverso's two and a half octaves
};

// A natural trumpet in C sounds only its harmonics: G3, C4, E4, G4 and from
// C5 the clarino's scale, whose eleventh and thirteenth harmonics players
// lip to F or F# and to A. The seventh, a flat Bb4, is left out.
constexpr int trumpetprogram = 56;
constexpr int naturaltrumpet[] = {55, 60, 64, 67, 72, 74, 76, 77, 78, 79, 81, 82, 83, 84};

// Whether an instrument plays `pitch`: inside its range and, for the
// trumpet, among its harmonics.
bool playable(const instrumentrange *r, int pitch)
{
    if (!r)
        return true;
    if (pitch < r->low || pitch > r->high)
        return false;
    return r->program != trumpetprogram || std::find(std::begin(naturaltrumpet), std::end(naturaltrumpet), pitch) != std::end(naturaltrumpet);
}

int mod(int a, int m) { return (a % m + m) % m; }

[[noreturn]] void writtenwrong(const char *what, const std::string &where)
{
    // the themes are fixed text in this file: a slip in it is a programming error
    std::fprintf(stderr, "music: %s at \"%s\"\n", what, where.c_str());
    std::abort();
}

std::vector<std::string> tokens(const std::string &text)
{
    std::istringstream in(text);
    std::vector<std::string> out;
    for (std::string t; in >> t;)
        out.push_back(t);
    return out;
}

// ---- the note language ---------------------------------------------------------------
//
// A line is a list of tokens: "=d5" sets the reference pitch (D5, MIDI 74)
// without playing; a note is a letter, "#" or "b", octave marks "'" (up) or
// "," (down) and a length: 1 whole, 2 half, 4 quarter, 8 eighth, 16
// sixteenth, each with an optional dot; "~" ties it to the next note. Without
// marks a note lands within a fourth of the one before, as a player reads a
// melodic line; without a length it keeps the last one. "r" is a rest, "|" a
// bar line, checked against the metre.

struct pnote {
    int tick, dur, pitch;
};
using line = std::vector<pnote>;

constexpr int lettersemitones[7] = {0, 2, 4, 5, 7, 9, 11};

int letterindex(char c)
{
    static const char letters[] = "cdefgab";
    for (int i = 0; i < 7; ++i)
        if (letters[i] == c)
            return i;
    return -1;
}

struct reader {
    int barticks;
    int step = 35;  // diatonic step of the last note: octave * 7 + letter (C5 = 35)
    int dur = ppq;
    int at = 0;

    // The length at `t[i]` onward, if one is written there.
    void length(const std::string &t, size_t &i)
    {
        if (i >= t.size() || !std::isdigit(static_cast<unsigned char>(t[i])))
            return;
        int n = 0;
        while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i])))
            n = n * 10 + (t[i++] - '0');
        if (n <= 0 || 4 * ppq % n)
            writtenwrong("no such length", t);
        int base = 4 * ppq / n, add = base;
        dur = base;
        while (i < t.size() && t[i] == '.')
            dur += (add /= 2), ++i;
    }

    line read(const std::string &text)
    {
        line out;
        bool tie = false;
        for (const std::string &t : tokens(text)) {
            if (t == "|") {
                if (at % barticks)
                    writtenwrong("bar line off the bar", text.substr(0, 60));
                continue;
            }
            size_t i = 1;
            if (t[0] == '=') {
                const int l = t.size() > 1 ? letterindex(t[1]) : -1;
                if (l < 0 || t.size() < 3)
                    writtenwrong("bad reference", t);
                step = (t.back() - '0') * 7 + l;
                continue;
            }
            if (t[0] == 'r') {
                length(t, i);
                at += dur;
                tie = false;
                continue;
            }
            const int l = letterindex(t[0]);
            if (l < 0)
                writtenwrong("no such note", t);
            int acc = 0;
            if (i < t.size() && (t[i] == '#' || t[i] == 'b'))
                acc = t[i++] == '#' ? 1 : -1;
            int st = step + mod(l - mod(step, 7) + 3, 7) - 3;
            for (; i < t.size() && (t[i] == '\'' || t[i] == ','); ++i)
                st += t[i] == '\'' ? 7 : -7;
            step = st;
            const int pitch = 12 * (st / 7 + 1) + lettersemitones[l] + acc;
            length(t, i);
            if (tie && !out.empty() && out.back().pitch == pitch)
                out.back().dur += dur;
            else
                out.push_back({at, dur, pitch});
            at += dur;
            tie = i < t.size() && t[i] == '~';
        }
        return out;
    }
};

// ---- chords ------------------------------------------------------------------------
//
// A chord line gives one chord a span: root, quality and length, as "D:2."
// (D major for a dotted half), "F#m:4", "A7:8", "C#d:4" (diminished),
// "C#d7" (diminished seventh), "Bh7" (half-diminished); "-" is a span
// without chord, where the inner parts rest. The bass decides the inversion.

struct chordspan {
    int tick, dur;
    std::vector<int> tones;  // pitch classes: root, third, fifth, seventh
    bool seventh() const { return tones.size() > 3; }
    bool majorthird() const { return !tones.empty() && mod(tones[1] - tones[0], 12) == 4; }
};

std::vector<chordspan> readchords(const std::string &text, int barticks)
{
    std::vector<chordspan> out;
    reader r{barticks};
    for (const std::string &t : tokens(text)) {
        if (t == "|") {
            if (r.at % barticks)
                writtenwrong("chord bar line off the bar", text.substr(0, 60));
            continue;
        }
        const size_t colon = t.find(':');
        std::string name = t.substr(0, colon);
        if (colon != std::string::npos) {
            size_t i = colon + 1;
            r.length(t, i);
        }
        chordspan c{r.at, r.dur, {}};
        r.at += r.dur;
        if (name == "-") {
            out.push_back(c);
            continue;
        }
        const int l = letterindex(char(std::tolower(static_cast<unsigned char>(name[0]))));
        if (l < 0)
            writtenwrong("no such chord", t);
        size_t i = 1;
        int root = lettersemitones[l];
        if (i < name.size() && (name[i] == '#' || name[i] == 'b'))
            root += name[i++] == '#' ? 1 : -1;
        const std::string quality = name.substr(i);
        std::vector<int> shape;
        if (quality.empty())
            shape = {0, 4, 7};
        else if (quality == "m")
            shape = {0, 3, 7};
        else if (quality == "7")
            shape = {0, 4, 7, 10};
        else if (quality == "m7")
            shape = {0, 3, 7, 10};
        else if (quality == "d")
            shape = {0, 3, 6};
        else if (quality == "d7")
            shape = {0, 3, 6, 9};
        else if (quality == "h7")
            shape = {0, 3, 6, 10};
        else
            writtenwrong("no such chord quality", t);
        for (int s : shape)
            c.tones.push_back(mod(root + s, 12));
        out.push_back(c);
    }
    return out;
}

// ---- listening to lines ------------------------------------------------------------

// The pitch a single line sounds at `tick`: the note held there, or after a
// short breath the note last begun; -1 where it rests.
int soundingat(const line &l, int tick, int breath)
{
    int found = -1;
    for (const pnote &n : l) {
        if (n.tick > tick)
            break;
        if (tick < n.tick + n.dur)
            return n.pitch;
        if (n.tick + n.dur + breath >= tick)
            found = n.pitch;
    }
    return found;
}

bool semitone(int a, int b) { return mod(a - b, 12) == 1 || mod(a - b, 12) == 11; }

bool perfect(int a, int b) { return std::abs(a - b) % 12 == 0 || std::abs(a - b) % 12 == 7; }

// Two voices going the same way from a perfect fifth or octave to another of
// the same kind: the sound of two parts melting into one.
bool parallelmove(int a1, int a2, int b1, int b2)
{
    if (a1 < 0 || a2 < 0 || b1 < 0 || b2 < 0 || a1 == a2 || b1 == b2 || (a2 > a1) != (b2 > b1))
        return false;
    return perfect(a1, b1) && std::abs(a1 - b1) % 12 == std::abs(a2 - b2) % 12;
}

// Parallel perfect intervals between two single lines inside [from, to),
// counted from onset to onset of either, and from beat to beat between the
// notes sounding on the beats: what the ear follows through the notes
// passing between.
int parallels(const line &a, const line &b, int from, int to, int beat)
{
    std::vector<int> onsets, beats;
    for (const line *l : {&a, &b})
        for (const pnote &n : *l)
            if (n.tick >= from && n.tick < to)
                onsets.push_back(n.tick);
    std::sort(onsets.begin(), onsets.end());
    onsets.erase(std::unique(onsets.begin(), onsets.end()), onsets.end());
    for (int t = (from + beat - 1) / beat * beat; t < to; t += beat)
        beats.push_back(t);
    int count = 0;
    for (auto [ticks, breath] : {std::pair{&onsets, beat / 2}, {&beats, 0}}) {
        int pa = -1, pb = -1;
        for (int t : *ticks) {
            const int na = soundingat(a, t, breath), nb = soundingat(b, t, breath);
            count += parallelmove(pa, na, pb, nb);
            pa = na, pb = nb;
        }
    }
    return count;
}

// ---- the continuo: inner parts from the chords ---------------------------------------

struct texture {
    int voices;  // how many inner parts
    int lo, hi;  // their range
};

// The pitch of the last note begun before `tick`, however long ago: the
// note a line moves on from, even across a rest.
int lastbefore(const line &l, int tick)
{
    int found = -1;
    for (const pnote &n : l) {
        if (n.tick >= tick)
            break;
        found = n.pitch;
    }
    return found;
}

// Where a chord begins, a line the inner parts move against: the note it
// sounds there, the note it moves on from, and the note it sounded a beat
// earlier, against the chord before: what the ear takes as the step to this
// chord, whatever passes between.
struct outernote {
    int at, before, beatbefore;
};

outernote outerat(const line &l, int tick, int beat)
{
    return {soundingat(l, tick, beat / 2), lastbefore(l, tick), soundingat(l, tick - beat, beat / 2)};
}

// What the inner parts must fit around while one chord sounds.
struct chordcontext {
    outernote mel, bass;
    std::vector<outernote> others;  // the tune's doubling, the kettledrums, where they play
    bool downbeat = false;
    std::array<bool, 12> barred{};  // pitch classes a semitone off the tune on a beat or off the bass
};

chordcontext contextof(const chordspan &c, const line &melody, const line &bass, const std::vector<const line *> &others, int beat, int barticks)
{
    chordcontext x{outerat(melody, c.tick, beat), outerat(bass, c.tick, beat), {}, c.tick % barticks == 0};
    for (const line *l : others)
        x.others.push_back(outerat(*l, c.tick, beat));
    auto bar = [&](int pitch) {
        if (pitch >= 0) {
            x.barred[size_t(mod(pitch + 1, 12))] = true;
            x.barred[size_t(mod(pitch - 1, 12))] = true;
        }
    };
    for (int t = c.tick; t < c.tick + c.dur; t += beat)
        bar(soundingat(melody, t, 0));
    bar(x.mel.at);
    for (const pnote &n : bass)
        if (n.tick < c.tick + c.dur && n.tick + n.dur > c.tick)
            bar(n.pitch);
    return x;
}

// Each voice of one chord with the voice it moves to in the next: by place
// when both have as many, else the nearest.
std::vector<std::pair<int, int>> pairvoices(const std::vector<int> &from, const std::vector<int> &to)
{
    std::vector<std::pair<int, int>> moves;
    if (from.size() == to.size()) {
        for (size_t i = 0; i < from.size(); ++i)
            moves.push_back({from[i], to[i]});
        return moves;
    }
    const bool fewer = from.size() < to.size();
    for (int p : fewer ? from : to) {
        int best = -1000;
        for (int o : fewer ? to : from)
            if (std::abs(o - p) < std::abs(best - p))
                best = o;
        moves.push_back(fewer ? std::pair{p, best} : std::pair{best, p});
    }
    return moves;
}

// Every spacing of `voices` chord tones inside the texture's range that keeps
// below the tune, above the bass and clear of a semitone against either.
std::vector<std::vector<int>> spacings(const chordspan &c, const chordcontext &x, const texture &tx, int voices)
{
    std::vector<int> pitches;
    for (int p = tx.lo; p <= tx.hi; ++p)
        if (std::find(c.tones.begin(), c.tones.end(), mod(p, 12)) != c.tones.end() && !x.barred[size_t(mod(p, 12))] &&
            (x.mel.at < 0 || p < x.mel.at) && (x.bass.at < 0 || p > x.bass.at))
            pitches.push_back(p);
    std::vector<std::vector<int>> out;
    std::vector<int> pick;
    auto grow = [&](auto &&self, size_t from) -> void {
        if (int(pick.size()) == voices) {
            out.push_back(pick);
            return;
        }
        for (size_t i = from; i < pitches.size(); ++i) {
            if (!pick.empty() && pitches[i] - pick.back() > 12)
                break;
            pick.push_back(pitches[i]);
            self(self, i + 1);
            pick.pop_back();
        }
    };
    grow(grow, 0);
    return out;
}

// How well a spacing sounds on its own: a full chord, with its third under
// the tune on a downbeat rather than left to the tune, no doubled third of a
// major chord (the leading tone; least of all inside the accompaniment) or
// seventh, no unison with the outer parts, and near the middle of the range.
int spacingcost(const chordspan &c, const chordcontext &x, const texture &tx, const std::vector<int> &v)
{
    std::array<int, 12> count{}, accompaniment{};
    for (int p : v)
        ++accompaniment[size_t(mod(p, 12))];
    if (x.bass.at >= 0)
        ++accompaniment[size_t(mod(x.bass.at, 12))];
    count = accompaniment;
    if (x.mel.at >= 0)
        ++count[size_t(mod(x.mel.at, 12))];
    int cost = 0;
    if (!count[size_t(c.tones[0])])
        cost += 40;
    if (!(x.downbeat ? accompaniment : count)[size_t(c.tones[1])])
        cost += x.downbeat ? 60 : 40;
    if (!count[size_t(c.tones[2])])
        cost += 4;
    if (c.seventh() && !count[size_t(c.tones[3])])
        cost += 10;
    if (c.majorthird() && count[size_t(c.tones[1])] > 1)
        cost += accompaniment[size_t(c.tones[1])] > 1 ? 25 : 10;
    if (c.seventh() && count[size_t(c.tones[3])] > 1)
        cost += 40;
    for (int p : v)
        if (p == x.mel.at || p == x.bass.at)
            cost += 15;
    int sum = 0;
    for (int p : v)
        sum += p;
    return cost + std::abs(sum / int(v.size()) - (tx.lo + tx.hi) / 2) / 3;
}

// The cost of moving from one spacing to the next: the distance travelled,
// wide leaps, and above all parallel fifths or octaves against the tune, the
// bass, the lines doubling them or another inner part.
int movecost(const std::vector<int> &from, const std::vector<int> &to, const chordcontext &x)
{
    if (from.empty())
        return 0;
    const auto moves = pairvoices(from, to);
    auto against = [](int a, int b, const outernote &o) { return parallelmove(a, b, o.before, o.at) || parallelmove(a, b, o.beatbefore, o.at); };
    int cost = 0;
    for (size_t i = 0; i < moves.size(); ++i) {
        const auto [a, b] = moves[i];
        cost += std::abs(b - a) + (std::abs(b - a) > 7 ? 8 : 0);
        if (against(a, b, x.mel) || against(a, b, x.bass) ||
            std::any_of(x.others.begin(), x.others.end(), [&](const outernote &o) { return against(a, b, o); }))
            cost += 1000;
        for (size_t j = i + 1; j < moves.size(); ++j)
            if (parallelmove(a, b, moves[j].first, moves[j].second))
                cost += 1000;
    }
    return cost;
}

// A part fewer than the texture asks for costs a little; a single note
// where two would fit leaves the chord bare, only better than a parallel.
int missingvoicescost(const texture &tx, const std::vector<int> &v)
{
    return 30 * (tx.voices - int(v.size())) + (v.size() < 2 && tx.voices >= 2 ? 400 : 0);
}

// The inner parts for a run of chords, chosen together so that the whole
// succession moves smoothly: the cheapest path through every chord's spacings.
std::vector<std::vector<int>> realise(const std::vector<chordspan> &chords, const line &melody, const line &bass,
                                      const std::vector<const line *> &others, const texture &tx, int beat, int barticks)
{
    std::vector<std::vector<std::vector<int>>> options(chords.size());
    std::vector<chordcontext> ctx;
    for (size_t i = 0; i < chords.size(); ++i) {
        ctx.push_back(contextof(chords[i], melody, bass, others, beat, barticks));
        // the full number of parts where it fits, one fewer where it must
        // (a part may rest rather than move in parallel), none only where
        // nothing fits
        if (!chords[i].tones.empty())
            for (int v = tx.voices; v >= 1; --v)
                for (auto &o : spacings(chords[i], ctx[i], tx, v))
                    options[i].push_back(std::move(o));
        if (options[i].empty())
            options[i] = {{}};
    }
    std::vector<std::vector<int>> cost(chords.size()), from(chords.size());
    for (size_t i = 0; i < chords.size(); ++i) {
        cost[i].assign(options[i].size(), 0);
        from[i].assign(options[i].size(), -1);
        for (size_t k = 0; k < options[i].size(); ++k) {
            const int own = options[i][k].empty() ? 0 : spacingcost(chords[i], ctx[i], tx, options[i][k]) + missingvoicescost(tx, options[i][k]);
            if (i == 0) {
                cost[i][k] = own;
                continue;
            }
            int best = -1, bestcost = 0;
            for (size_t p = 0; p < options[i - 1].size(); ++p) {
                const int c = cost[i - 1][p] + movecost(options[i - 1][p], options[i][k], ctx[i]);
                if (best < 0 || c < bestcost)
                    best = int(p), bestcost = c;
            }
            cost[i][k] = bestcost + own;
            from[i][k] = best;
        }
    }
    std::vector<std::vector<int>> out(chords.size());
    if (chords.empty())
        return out;
    int k = int(std::min_element(cost.back().begin(), cost.back().end()) - cost.back().begin());
    for (size_t i = chords.size(); i-- > 0;) {
        out[i] = options[i][size_t(k)];
        k = from[i][size_t(k)];
    }
    return out;
}

// ---- ornamented repeats ----------------------------------------------------------------

// The scale a passage moves in: the key's, with every note the chord of the
// moment alters.
using scale = std::array<bool, 12>;

scale scaleof(int tonic, bool minor)
{
    static const int major[7] = {0, 2, 4, 5, 7, 9, 11}, harmonic[7] = {0, 2, 3, 5, 7, 8, 11};
    scale s{};
    for (int d : minor ? harmonic : major)
        s[size_t(mod(tonic + d, 12))] = true;
    return s;
}

const chordspan *chordat(const std::vector<chordspan> &chords, int tick)
{
    for (const chordspan &c : chords)
        if (c.tick <= tick && tick < c.tick + c.dur)
            return &c;
    return nullptr;
}

scale scaleat(scale s, const std::vector<chordspan> &chords, int tick)
{
    if (const chordspan *c = chordat(chords, tick))
        for (int t : c->tones) {
            // a chord tone pushes out the scale note a semitone from it
            s[size_t(mod(t + 1, 12))] = s[size_t(mod(t + 1, 12))] && !s[size_t(t)];
            s[size_t(mod(t - 1, 12))] = s[size_t(mod(t - 1, 12))] && !s[size_t(t)];
            s[size_t(t)] = true;
        }
    return s;
}

// The next note of the scale from `pitch` in direction `dir`.
int scalestep(int pitch, int dir, const scale &s)
{
    for (int p = pitch + dir; std::abs(p - pitch) <= 3; p += dir)
        if (s[size_t(mod(p, 12))])
            return p;
    return pitch + dir;
}

// One way of dividing a note: the notes that replace it, or nothing where
// the figure does not fit.
line ornament(int kind, const pnote &n, int next, bool last, const scale &s)
{
    const int d = n.dur, p = n.pitch, iv = next - p;
    const int dir = iv > 0 ? 1 : -1;
    switch (kind) {
    case 0:  // a passing note through a third
        if (std::abs(iv) >= 3 && std::abs(iv) <= 4 && d >= e && !last) {
            const int u = d >= 3 * e ? e : d / 2;
            const int mid = scalestep(p, dir, s);
            if (mid != next)
                return {{n.tick, d - u, p}, {n.tick + d - u, u, mid}};
        }
        break;
    case 1:  // two passing notes through a fourth
        if (std::abs(iv) == 5 && d >= q && !last) {
            const int u = d >= 3 * e ? e : d / 4;
            const int a = scalestep(p, dir, s), b = scalestep(a, dir, s);
            if (b != next && a != next)
                return {{n.tick, d - 2 * u, p}, {n.tick + d - 2 * u, u, a}, {n.tick + d - u, u, b}};
        }
        break;
    case 2:  // an upper neighbour turning back
        if (d >= q && d % 4 == 0 && std::abs(iv) <= 2) {
            const int up = scalestep(p, 1, s);
            return {{n.tick, d / 2, p}, {n.tick + d / 2, d / 4, up}, {n.tick + 3 * d / 4, d / 4, p}};
        }
        break;
    case 3:  // anticipating the next note
        if (d >= q && std::abs(iv) >= 1 && std::abs(iv) <= 2 && !last)
            return {{n.tick, d - d / 4, p}, {n.tick + d - d / 4, d / 4, next}};
        break;
    case 4:  // a turn into a step: the note, above, the note, below
        if (d >= q && d % 4 == 0 && std::abs(iv) <= 2 && iv != 0 && !last) {
            const int u = d == q ? s16 : d / 4;
            const int up = scalestep(p, 1, s), down = scalestep(p, -1, s);
            return {{n.tick, d - 3 * u, p}, {n.tick + d - 3 * u, u, up}, {n.tick + d - 2 * u, u, p}, {n.tick + d - u, u, down}};
        }
        break;
    case 5:  // a leap filled by a run of sixteenths
        if (d == q && std::abs(iv) >= 5 && std::abs(iv) <= 7 && !last) {
            line out{{n.tick, s16, p}};
            int at = p;
            for (int i = 1; i < 4; ++i)
                out.push_back({n.tick + i * s16, s16, at = scalestep(at, dir, s)});
            if (std::abs(next - at) <= 2 && at != next)
                return out;
        }
        break;
    }
    return {};
}

// A note on a beat that is new to the tune must be a consonance over the
// bass, and no division may bring a parallel with it.
bool divisionfits(const line &before, const line &after, const line &bass, int from, int to, int beat)
{
    for (const pnote &n : after) {
        if (n.tick < from || n.tick >= to || n.tick % beat)
            continue;
        const bool old = std::any_of(before.begin(), before.end(), [&](const pnote &o) { return o.tick == n.tick && o.pitch == n.pitch; });
        const int b = soundingat(bass, n.tick, beat / 2);
        if (!old && b >= 0 && (semitone(n.pitch, b) || mod(n.pitch - b, 12) == 5 || mod(n.pitch - b, 12) == 6 || mod(n.pitch - b, 12) == 2 ||
                               mod(n.pitch - b, 12) == 10))
            return false;
    }
    return parallels(after, bass, from - beat, to + beat, beat) <= parallels(before, bass, from - beat, to + beat, beat);
}

// A cadential trill on the note before the close: from the note above, in
// notes of `speed` ticks, ending on the note itself.
line trill(const pnote &n, int speed, const scale &s)
{
    const int up = scalestep(n.pitch, 1, s);
    line out;
    const int count = n.dur / speed;
    for (int i = 0; i < count; ++i)
        out.push_back({n.tick + i * speed, i + 1 == count ? n.dur - i * speed : speed, i % 2 == 0 && i + 1 < count ? up : n.pitch});
    return out;
}

struct section {
    int bars = 0;
    line melody, bass;
    std::vector<chordspan> chords;
    scale keyscale{};
};

section write(int barticks, const scale &key, const std::string &melody, const std::string &bass, const std::string &chords)
{
    section s;
    s.melody = reader{barticks}.read(melody);
    s.bass = reader{barticks}.read(bass);
    s.chords = readchords(chords, barticks);
    s.keyscale = key;
    const int length = s.chords.empty() ? 0 : s.chords.back().tick + s.chords.back().dur;
    if (length % barticks || s.melody.empty() || s.bass.empty() || s.melody.back().tick + s.melody.back().dur > length ||
        s.bass.back().tick + s.bass.back().dur > length)
        writtenwrong("lines of unequal length", melody.substr(0, 60));
    s.bars = length / barticks;
    return s;
}

// The tune of a section as played again: in each bar one note divided, by a
// figure that `variant` picks, wherever a figure fits and the instrument
// plays it; a trill on the note before the close. The last bar stays as
// written.
line vary(const section &sec, int variant, int barticks, int beat, int trillspeed, const instrumentrange *range)
{
    auto playableline = [&](const line &l) { return std::all_of(l.begin(), l.end(), [&](const pnote &n) { return playable(range, n.pitch); }); };
    line mel = sec.melody;
    const int lastbar = (sec.bars - 1) * barticks;
    for (int bar = 0; bar < sec.bars - 1; ++bar) {
        const int from = bar * barticks, to = from + barticks;
        std::vector<size_t> inbar;
        for (size_t i = 0; i + 1 < mel.size(); ++i)
            if (mel[i].tick >= from && mel[i].tick < to)
                inbar.push_back(i);
        // later repeats divide more: one figure a bar, then two
        const int wanted = variant >= 2 ? 2 : 1;
        int made = 0;
        bool done = false;
        for (size_t k = 0; k < inbar.size() && made < wanted; ++k) {
            done = false;
            const size_t i = inbar[(k + size_t(variant) + size_t(bar)) % inbar.size()];
            const scale s = scaleat(sec.keyscale, sec.chords, mel[i].tick);
            for (int f = 0; f < 6 && !done; ++f) {
                const line div = ornament((f + variant * 2 + bar) % 6, mel[i], mel[i + 1].pitch, mel[i + 1].tick >= lastbar, s);
                if (div.empty() || !playableline(div))
                    continue;
                line trial(mel.begin(), mel.begin() + long(i));
                trial.insert(trial.end(), div.begin(), div.end());
                trial.insert(trial.end(), mel.begin() + long(i) + 1, mel.end());
                if (divisionfits(mel, trial, sec.bass, from, to, beat)) {
                    // the notes after the divided one keep their places in `inbar`
                    for (size_t &j : inbar)
                        if (j > i)
                            j += div.size() - 1;
                    mel = trial;
                    done = true;
                    ++made;
                }
            }
        }
    }
    // the trill: the last note before the closing bar, when it steps to the close
    for (size_t i = mel.size(); i-- > 1;)
        if (mel[i].tick == lastbar && mel[i - 1].dur >= q && std::abs(mel[i].pitch - mel[i - 1].pitch) <= 2) {
            const line t = trill(mel[i - 1], trillspeed, scaleat(sec.keyscale, sec.chords, mel[i - 1].tick));
            line trial(mel.begin(), mel.begin() + long(i) - 1);
            trial.insert(trial.end(), t.begin(), t.end());
            trial.insert(trial.end(), mel.begin() + long(i), mel.end());
            if (playableline(t) && parallels(trial, sec.bass, 0, lastbar + barticks, beat) <= parallels(mel, sec.bass, 0, lastbar + barticks, beat))
                mel = trial;
            break;
        }
    return mel;
}

// ---- the score -------------------------------------------------------------------------

struct instrument {
    int chan, program, volume, pan;
    partrole role;
    int doubles = -1;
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
    double gain = 1.0;  // on every channel volume: brings the themes to one loudness
    int folded = 0;     // notes moved by octaves into their instrument's range

    int barticks() const { return num * ppq * 4 / den; }
    const instrumentrange *rangeof(int chan) const
    {
        for (const instrument &i : instruments)
            if (i.chan == chan)
                return instrumentrangeof(i.program);
        return nullptr;
    }
    int beat() const { return den == 8 ? 3 * ppq / 2 : ppq; }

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

// How a piece's parts share the music: which channel plays the tune, which
// doubles it (and where), the bass and its doublings, the inner parts.
struct arrangement {
    int melody = 0;
    int doubling = -1, doublingshift = 0;  // a second instrument on the tune, on the entries that ask for it
    int bass = -1;
    std::vector<std::pair<int, int>> bassdoublings;  // channel, semitones: always with the bass
    int inner = -1;
    texture innertexture{3, 55, 72};
    bool innerstruck = false;  // a keyboard strikes its chords on every beat; strings hold them
    int timpani = -1, tonic = 0;  // kettledrums on the tonic and the dominant of `tonic`
    int drums = -1;
    int tunevelocity = 80, bassvelocity = 72, innervelocity = 56;
    int trillspeed = s16;
};

// One entry of the form: a section, played plain (variant 0) or ornamented,
// how loud (0 forte, about -10 mezzo, -20 piano), and whether the doubling
// instrument joins the tune.
struct entry {
    const section *sec;
    int variant, dynamic;
    bool doubled;
};

// The rise and fall of a phrase over its bars, and the weight of a note's place
// in the bar: a phrase grows toward its third bar and relaxes into the close.
int phraseshape(int bar) { return std::array{0, 5, 9, 2, 2, 7, 11, 0}[size_t(bar % 8)]; }

int metricweight(int at, int barticks, int beat)
{
    if (at % barticks == 0)
        return 8;
    return at % beat == 0 ? 2 : -4;
}

// Plays the form from `start`: the tune (ornamented where the entry asks),
// the bass and its doublings, the inner parts realised over the whole piece
// at once so that no join between sections brings a parallel, the drums; a
// broadening of the tempo into the last chord.
void perform(midiscore &score, const std::vector<entry> &form, const arrangement &arr, int start)
{
    const int bt = score.barticks(), beat = score.beat();
    line tune, doubling, bass, kettles;
    std::vector<chordspan> chords;
    struct placed {
        int from, to, dynamic;
    };
    std::vector<placed> spans;
    int at = start;
    for (const entry &en : form) {
        const section &sec = *en.sec;
        const line mel = en.variant ? vary(sec, en.variant, bt, beat, arr.trillspeed, score.rangeof(arr.melody)) : sec.melody;
        score.sectionstarts.push_back(at);
        score.sectiondynamics.push_back(en.dynamic);
        spans.push_back({at, at + sec.bars * bt, en.dynamic});
        for (size_t i = 0; i < mel.size(); ++i) {
            const pnote &n = mel[i];
            const int tick = at + n.tick, bar = n.tick / bt;
            // legato inside the phrase; a breath before the next section
            int dur = n.dur - (n.dur >= q ? 30 : 10);
            if (i + 1 == mel.size())
                dur = std::min(dur, sec.bars * bt - n.tick - beat / 3);
            const int vel = arr.tunevelocity + en.dynamic + phraseshape(bar) + metricweight(n.tick, bt, beat);
            score.add(tick, dur, n.pitch, vel, arr.melody);
            if (en.doubled && arr.doubling >= 0) {
                score.add(tick, dur, n.pitch + arr.doublingshift, vel - 10, arr.doubling);
                doubling.push_back({tick, n.dur, n.pitch + arr.doublingshift});
            }
            tune.push_back({tick, n.dur, n.pitch});
        }
        for (const pnote &n : sec.bass) {
            const int tick = at + n.tick;
            const int vel = arr.bassvelocity + en.dynamic + phraseshape(n.tick / bt) / 2 + metricweight(n.tick, bt, beat);
            const int dur = n.dur - (n.dur >= q ? 40 : 20);
            score.add(tick, dur, n.pitch, vel, arr.bass);
            for (auto [ch, shift] : arr.bassdoublings)
                score.add(tick, dur, n.pitch + shift, vel - 6, ch);
            if (arr.timpani >= 0 && n.tick % beat == 0 && (mod(n.pitch - arr.tonic, 12) == 0 || mod(n.pitch - arr.tonic, 12) == 7)) {
                int drum = n.pitch;
                while (drum > 55)
                    drum -= 12;
                while (drum < 43)
                    drum += 12;
                score.add(tick, std::min(n.dur, q) - 20, drum, vel - 4, arr.timpani);
                kettles.push_back({tick, std::min(n.dur, q), drum});
            }
            bass.push_back({tick, n.dur, n.pitch});
        }
        for (chordspan c : sec.chords) {
            c.tick += at;
            chords.push_back(c);
        }
        if (arr.drums >= 0)
            for (int bar = 0; bar < sec.bars; ++bar) {
                // side drum: two eighths and a quarter, a roll into the close
                const int b0 = at + bar * bt;
                const bool roll = bar == sec.bars - 2;
                for (int i = 0; i < bt / e; ++i) {
                    if (roll && i >= 4)
                        for (int s = 0; s < 2; ++s)
                            score.add(b0 + i * e + s * s16, s16 - 10, 38, 46 + 8 * s + en.dynamic, arr.drums);
                    else if (i % 4 != 3 && bar + 1 < sec.bars)
                        score.add(b0 + i * e, s16, 38, (i % 2 ? 48 : 70) + en.dynamic, arr.drums);
                }
                score.add(b0, e, 36, 74 + en.dynamic, arr.drums);
            }
        at += sec.bars * bt;
    }
    if (arr.inner >= 0) {
        const std::vector<std::vector<int>> voicing = realise(chords, tune, bass, {&doubling, &kettles}, arr.innertexture, beat, bt);
        for (size_t i = 0; i < chords.size(); ++i) {
            const chordspan &c = chords[i];
            int dynamic = 0;
            for (const placed &p : spans)
                if (c.tick >= p.from && c.tick < p.to)
                    dynamic = p.dynamic;
            // strings hold the chord; a keyboard strikes it again on each beat
            // for as long as it lasts
            const int strikes = arr.innerstruck ? std::max(1, c.dur / beat) : 1;
            const int len = c.dur / strikes;
            for (int k = 0; k < strikes; ++k)
                for (int p : voicing[i])
                    score.add(c.tick + k * len, len - (arr.innerstruck ? 40 : 20), p,
                              arr.innervelocity + dynamic + (k == 0 && c.tick % bt == 0 ? 6 : 0), arr.inner);
        }
    }
    // the last bar broadens
    score.tempo.push_back({at - 2 * bt, score.bpm * 9 / 10});
    score.tempo.push_back({at - bt, score.bpm * 3 / 4});
}

// ---- the five pieces ------------------------------------------------------------------

// Theme 1, a minuet in D major: flute over a walking cello bass with the
// harpsichord's continuo (its left hand on the bass, its right hand in
// chords). A modulates to the dominant, B passes through B minor and closes
// with a hemiola; both halves repeat ornamented.
midiscore minuet()
{
    midiscore s{114, 3, 4, {{0, 73, 92, 44, partrole::melody}, {1, 6, 120, 84, partrole::harmony}, {2, 42, 76, 64, partrole::bass},
                            {3, 6, 110, 80, partrole::bass, 2}}};
    s.gain = 1.024;
    const scale d = scaleof(2, false);
    const int bt = s.barticks();
    const section a = write(bt, d,
        "=a5 f#4 d8 e f# g | a4 d, d | b'4 g8 a b c# | d4 a g | f#8 g a4 d, | e8 f# g#4 a | b8 a g# f# e d | d4 c#2",
        "=d3 d4 f# a | f#4 g f# | g4 b g | f#4 e c# | d4 b f# | g#4 e a | e'4 d e | a2 r4",
        "D:2. | D:4 G:4 D:4 | G:2. | D:4 A7:4 A7:4 | D:4 Bm:4 D:4 | E:4 E:4 A:4 | E7:2. | A:2.");
    const section b = write(bt, d,
        "=c#6 c#4 e8 d c# b | a4 e' e | b4 d8 c# b a | g#4 e' e | f#8 e d c# b a | g#4 a b | c#8 b a g# f# e# | f#2 r4 |"
        " b8 a g f# e d | c#'8 b a e f# e | d4 b8 c# d e | c#4 a b | f#'4 d8 e f# g | a4 b g | e2 d4~ | d4 c#2 | d2 r4",
        "=a3 a4 c#, e | a4 g# a | d,4 b d | e4 d c# | d4 e f# | b,4 a g# | c#4 b c# | f#,2 r4 |"
        " g4 a b | a4 g f# | b4 a g | a4 f# g | d'4 f# a | f#4 g e | g2 a4~ | a4 a,2 | d2 r4",
        "A:2. | A:4 E:4 A:4 | Bm:2. | E:4 E7:4 A:4 | D:4 C#7:4 F#m:4 | Bm:4 F#m:4 C#7:4 | F#m:4 C#7:2 | F#m:2. |"
        " G:4 A7:4 Bm:4 | A:4 A7:4 D:4 | G:4 A:4 G:4 | A:4 D:4 Em:4 | D:2. | D:4 G:4 Em:4 | G:2 D:4 | D:4 A7:2 | D:2.");
    arrangement arr;
    arr.melody = 0, arr.inner = 1, arr.bass = 2, arr.bassdoublings = {{3, 0}};
    arr.innertexture = {3, 57, 74};
    arr.innerstruck = true;
    perform(s, {{&a, 0, 0, false}, {&a, 1, -10, false}, {&b, 0, -2, false}, {&b, 1, 0, false}}, arr, 0);
    return s;
}

// Theme 2, a march in C major: trumpet, strings, cello, kettledrums on the tonic
// and the dominant, side drum, and a horn an octave under the trumpet on the
// repeats. A turns to the dominant, B to A minor and home, each repeated
// ornamented; a softer trio in F major, and the march again with new
// ornaments; the closes lean on 9-8 suspensions.
midiscore march()
{
    midiscore s{116, 4, 4, {{0, 56, 92, 64, partrole::melody}, {1, 48, 84, 54, partrole::harmony}, {2, 42, 80, 70, partrole::bass},
                            {3, 47, 90, 60, partrole::bass, 2}, {4, 60, 70, 40, partrole::doubling, 0}, {9, 0, 80, 64, partrole::percussion}}};
    s.gain = 0.785;
    const scale c = scaleof(0, false), f = scaleof(5, false);
    const int bt = s.barticks();
    const section a = write(bt, c,
        "=c5 c4. d8 e4 g | c4 g8 e c4 g' | d4. e8 f4 a | g2 r4 g | e4. f8 g4 c | b4 a8 g f#4 d | e8 f# g a b4 a | a4 g r2",
        "=c3 c4 e g e | e4 d c e | f4 g a f | e4 c b g | c4 d e c | g'4 e d c | c4 b a d | g,2 r2",
        "C:1 | C:2 C:4 C:4 | Dm:2 F:4 Dm:4 | C:4 C:4 G:4 G:4 | C:1 | G:2 D7:4 D7:4 | C:4 G:4 Am:4 D7:4 | G:2 G:2");
    const section b = write(bt, c,
        "=g5 g4. f8 e4 c | d4 e8 d c4 e | a4. g8 f4 d | c2 r4 e | f4. e8 d4 g | e4 f8 e c4 e | a8 g f e d4 d | d4 c r2",
        "=e3 e4 d c a | g4 g# a c | f4 g a b | a4 g e c | d4 c b g | a4 f e c | f4 d g2 | c2 r2",
        "C:2 C:4 Am:4 | G:4 E:4 Am:4 Am:4 | F:2 F:4 G:4 | Am:2 Am:2 | Dm:2 G:4 G:4 | Am:4 F:4 C:2 | F:4 Dm:4 G:2 | C:1");
    const section trio = write(bt, f,
        "=a5 a4. g8 f4 c | d4 f8 e d4 f | e4. f8 g4 c, | f2 r4 c | d4. e8 f4 a | g4 e8 f g4 c, | a'8 bb c bb a4 g | f2 r2",
        "=f3 f4 e d c | bb4 c d bb | c4 d e g | f4 g a f | bb4 a g f | e4 d c e | f4 g a c, | f,2 r2",
        "F:1 | Bb:2 Bb:4 Bb:4 | C:2 C:4 C:4 | F:2 F:2 | Bb:2 Gm:4 Dm:4 | C:2 C:4 C:4 | F:2 F:4 C7:4 | F:1");
    // two bars of side drum alone, then the tune
    for (int i = 0; i < 16; ++i)
        s.add(i * e, s16, 38, i % 4 == 0 ? 78 : 50, 9);
    arrangement arr;
    arr.melody = 0, arr.doubling = 4, arr.doublingshift = -12, arr.inner = 1, arr.bass = 2, arr.timpani = 3, arr.tonic = 0, arr.drums = 9;
    arr.innertexture = {3, 55, 72};
    perform(s,
            {{&a, 0, 0, false}, {&a, 1, -4, true}, {&b, 0, -10, false}, {&b, 1, -4, true}, {&trio, 0, -18, false},
             {&a, 2, -2, true}, {&b, 2, 0, true}},
            arr, 2 * bt);
    return s;
}

// Theme 3, a pastoral air in F major, 6/8: flute (with the oboe in unison on some
// repeats) over sustained strings and a bassoon that holds the tonic as a
// pedal through the outer sections; the middle strain walks through D minor,
// the last one is a musette in D minor over its own pedal.
midiscore pastoral()
{
    midiscore s{74, 6, 8, {{0, 73, 96, 64, partrole::melody}, {1, 48, 80, 54, partrole::harmony}, {2, 70, 92, 74, partrole::bass},
                           {3, 68, 72, 40, partrole::doubling, 0}}};
    s.gain = 0.807;
    const scale f = scaleof(5, false), dm = scaleof(2, true);
    const int bt = s.barticks();
    const section a = write(bt, f,
        "=c6 c4 d8 c4 a8 | bb4 c8 bb4 g8 | a4 bb8 a4 f8 | g4. c,4. | f4 g8 a4 bb8 | c4. a4. | bb8 a g a4 g8 | f4. r4.",
        "=f2 f2.~ | f2.~ | f2.~ | f2. | f2.~ | f2. | c'2. | f,2.",
        "F:2. | C7:2. | F:2. | C:2. | F:2. | F:2. | C7:2. | F:2.");
    const section b = write(bt, f,
        "=d6 d4 c8 d4 f8 | c4 bb8 c4 e8 | d4 c8 bb4 d8 | c4. a4. | bb4 a8 g4 bb8 | a4 g8 f4 a8 | g8 f e f4 e8 | f4. r4.",
        "=d2 d2. | e2. | f2. | f2. | g2. | f4. a | c,2. | f2.",
        "Dm:2. | C:2. | Bb:2. | F:2. | Gm:2. | F:4. F:4. | C7:2. | F:2.");
    const section c = write(bt, dm,
        "=a5 a4 bb8 a4 f8 | g4 a8 g4 e8 | f4 g8 f4 d8 | e4. a,4. | d4 e8 f4 g8 | a4 bb8 a4 g8 | f8 e d e4 d8 | d4. r4.",
        "=d3 d2.~ | d2.~ | d2.~ | d2. | bb2. | f2. | a2. | d2.",
        "Dm:2. | A7:2. | Dm:2. | A:2. | Gm:2. | Dm:2. | A7:2. | Dm:2.");
    arrangement arr;
    arr.melody = 0, arr.doubling = 3, arr.inner = 1, arr.bass = 2;
    arr.innertexture = {3, 53, 72};
    perform(s,
            {{&a, 0, -2, false}, {&a, 1, 0, true}, {&b, 0, -8, false}, {&b, 1, -4, false}, {&a, 2, -6, false}, {&c, 0, -16, false},
             {&c, 1, -12, false}, {&a, 3, 0, true}},
            arr, 0);
    return s;
}

// Theme 4, a gigue in G major, 6/8: oboe over a running cello bass and the
// harpsichord's continuo. The first half (G, then to D) and the second (E
// minor, then home) each repeat ornamented, and the whole is played once more
// with other ornaments.
midiscore gigue()
{
    midiscore s{116, 6, 8, {{0, 68, 96, 54, partrole::melody}, {1, 6, 118, 74, partrole::harmony}, {2, 42, 76, 64, partrole::bass},
                            {3, 6, 104, 80, partrole::bass, 2}}};
    s.gain = 1.050;
    const scale g = scaleof(7, false), em = scaleof(4, true);
    const int bt = s.barticks();
    const section a = write(bt, g,
        "=g4 g8 b d g4 d8 | e8 c a' f#4 d8 | g8 b, d g4 b8 | a8 f# d c4 a8 | b8 g d' e d c | b8 a g a4 d8 | g8 f# e d f# a | g4. r4.",
        "=g2 g4. b | c4. d | e4. b | f#4. d | g4. c | d4. d, | e4. f# | g4. r4.",
        "G:2. | C:4. D:4. | Em:4. G:4. | D:4. D:4. | G:4. C:4. | G:4. D:4. | Em:4. D:4. | G:2.");
    const section b = write(bt, g,
        "=d5 d8 f# a d4 a8 | b8 g e c#4 a8 | d8 f# a d4 f#,8 | e8 c# a g4 e'8 | f#8 d a' b a g | f#8 e d e4 a8 | d,8 c# b c# d e | d4. r4.",
        "=d3 f#,4. d' | g4. a | b4. f# | c#4. a | d4. g | a4. a, | b4. a | d,4. r4.",
        "D:2. | G:4. A:4. | Bm:4. D:4. | A:4. A:4. | D:4. G:4. | D:4. A:4. | Bm:4. A:4. | D:2.");
    const section c = write(bt, em,
        "=b4 b8 e g b4 g8 | a8 f# d# b4 b8 | e8 g b e4 g,8 | f#8 d# b a4 f#8 | g8 e b' c b a | g8 f# e f#4 b8 | e8 d# e b' a f# | e4. r4.",
        "=e3 e4. g | c,4. b | c4. g' | b4. b, | e4. a, | b4. b | c4. b | e4. r4.",
        "Em:2. | Am:4. B:4. | C:4. Em:4. | B:4. B7:4. | Em:4. Am:4. | Em:4. B:4. | C:4. B:4. | Em:2.");
    const section d = write(bt, g,
        "=c5 c8 e g c4 e,8 | a8 f# d b4 d8 | g8 e c a4 c8 | f#8 d a g4 b8 | e8 c g' a g f# | e8 d c d4 g,8 | c8 b a g a f# | g4. r4.",
        "=c3 e4. c | d4. g, | e'4. a, | d4. g, | c4. c | d4. b | a4. d | g,4. r4.",
        "C:2. | D:4. G:4. | C:4. Am:4. | D:4. G:4. | C:4. Am:4. | D:4. G:4. | Am:4. D7:4. | G:2.");
    arrangement arr;
    arr.melody = 0, arr.inner = 1, arr.bass = 2, arr.bassdoublings = {{3, 0}};
    arr.innertexture = {3, 50, 71};
    arr.innerstruck = true;
    perform(s,
            {{&a, 0, 0, false}, {&b, 0, -2, false}, {&a, 1, -8, false}, {&b, 1, -6, false}, {&c, 0, -12, false}, {&d, 0, -8, false},
             {&c, 1, -18, false}, {&d, 1, -12, false}, {&a, 2, -4, false}, {&b, 2, -6, false}, {&c, 2, -4, false}, {&d, 2, 0, false}},
            arr, 0);
    return s;
}

// Theme 5, a chaconne in D minor on a descending ground (i - v6 - iv6 - V and its
// relatives: a walking form, the chromatic descent, a major strain):
// variations for violin over strings and cello that grow from a sarabande
// step to running sixteenths, turn to D major and quiet, and come home to a
// suspension on the dominant and a major tonic chord.
midiscore chaconne()
{
    midiscore s{76, 3, 4, {{0, 40, 96, 74, partrole::melody}, {1, 48, 84, 54, partrole::harmony}, {2, 42, 84, 64, partrole::bass}}};
    s.gain = 0.76;
    const scale dm = scaleof(2, true), dmaj = scaleof(2, false);
    const int bt = s.barticks();
    const std::string plain = "=d3 d2. | c2. | bb2. | a2.", plainchords = "Dm:2. | Am:2. | Gm:2. | A:2.";
    const std::string walking = "=d3 d4 e f | c4 d e | bb4 c d | a4 e' a,", walkingchords = "Dm:4 C:4 Dm:4 | Am:4 Dm:4 C:4 | Gm:4 C:4 Dm:4 | A:4 A:4 A:4";
    const std::string chromatic = "=d3 d2 c#4 | c2 b4 | bb2 a4 | a2.", chromaticchords = "Dm:2 A:4 | Am:2 G:4 | Gm:2 A:4 | A:2.";
    const std::string major = "=d3 d2 c#4 | b2 a4 | g2 a4 | d2.", majorchords = "D:2 A:4 | Bm:2 F#m:4 | G:2 A:4 | D:2.";
    const std::vector<section> v = {
        write(bt, dm, "=a5 a4 f2 | e4 c2 | d4 bb2 | c#2.", plain, plainchords),
        write(bt, dm, "=d5 d4 f2 | e4 a2 | d,4 g2 | e4 c#2", plain, plainchords),
        write(bt, dm, "=a5 a8 g e f d f | e8 f g f e d | d8 e f g f bb | a8 g e g e4", walking, walkingchords),
        write(bt, dm, "=f5 f8 g a bb a f | g8 a g f e c | d8 c bb a bb g | a8 b c# d c#4", walking, walkingchords),
        write(bt, dm, "=d6 d16 c bb a bb a g f e f g e | f16 g a g f e d c d c b c | d16 c bb a bb c d e f e d c | c#4. b8 a4",
              chromatic, chromaticchords),
        write(bt, dm, "=f5 f16 g a bb a g f e f g a f | e16 f g a g f e d e f g e | d16 e f g f e d c d e f d | e4. d8 c#4",
              chromatic, chromaticchords),
        write(bt, dm, "=a5 a8. f16 d8. f16 a8. e'16 | c8. a16 e8. c16 a8. e'16 | bb8. d16 g8. bb16 d8. g,16 | a8. g16 f8. e16 d4",
              plain, "Dm:2. | Am:2. | Gm:2. | A:4 Dm:2"),
        write(bt, dmaj, "=f#5 f#4 a2 | g4 d2 | b4 d2 | f#2.", major, majorchords),
        write(bt, dmaj, "=a5 a8 f# d f# a d | b8 a g a f# d | b8 d g b g e | f#4 e d", major, majorchords),
        write(bt, dm, "=f5 f4 e d | e4 f g | g4 f e | e2.", walking, walkingchords),
        write(bt, dm, "=d5 d16 e f g a8 d, f a | c16 b a g a8 e d e | bb16 a g f g8 d' c# e | a4 e c#",
              chromatic, chromaticchords),
        write(bt, dm, "=a5 a16 g f e g f e c# d c bb a | e'16 f g a g f e d c# d e c# | d16 c bb a g a bb c f e f g | a2 g4",
              walking, walkingchords),
        write(bt, dm, "=a5 a4 f2 | e4 c2 | d4 bb d | d4 c#2 | d2.", plain + " | d2.", plainchords + " | D:2."),
    };
    arrangement arr;
    arr.melody = 0, arr.inner = 1, arr.bass = 2;
    arr.innertexture = {3, 55, 72};
    arr.trillspeed = s16 / 2;
    const int dynamics[13] = {-8, -6, -4, -2, 0, 2, 0, -12, -16, -10, -2, 2, 0};
    std::vector<entry> form;
    for (size_t i = 0; i < v.size(); ++i)
        form.push_back({&v[i], 0, dynamics[i], false});
    perform(s, form, arr, 0);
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
        t.parts.push_back({i.chan, i.program, i.role, i.doubles});
    t.notes = s.notes;
    t.tempo.push_back({0, s.bpm});
    for (auto [tick, bpm] : s.tempo)
        t.tempo.push_back({tick, bpm});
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
        if (score.seconds() > assets::themeendseconds[i] - 0.5) {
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
