// The five themes as the generator composes them: consonant on the beat,
// every part inside its instrument's range and register, built on a motif
// that comes back, phrased with dynamics rather than played at one level,
// free of parallel fifths and octaves, varied when they repeat, without a
// hole, over full chords and a walking bass, and, as FluidSynth plays the
// files with the game's soundfont, balanced and equally loud.
#include "assets/picturefiles.h"
#include "gen/audio.h"

#include <fluidsynth.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <vector>

using namespace qv::gen;

namespace {

struct Theme {
    int number;
    const char *name;
};

const Theme themes[] = {{1, "minuet"}, {2, "march"}, {3, "pastoral"}, {4, "gigue"}, {5, "chaconne"}};

std::map<int, partrole> roles(const themescore &s)
{
    std::map<int, partrole> r;
    for (const themepart &p : s.parts)
        r[p.channel] = p.role;
    return r;
}

bool pitched(partrole r) { return r != partrole::percussion; }

bool semitoneApart(int a, int b)
{
    const int d = ((a - b) % 12 + 12) % 12;
    return d == 1 || d == 11;
}

// Pairs of notes a semitone apart (in any octave) that both sound at `tick`,
// among the notes whose role `among` accepts.
template <typename Pred>
int clashesAt(const themescore &s, const std::map<int, partrole> &role, int tick, Pred among)
{
    std::vector<int> sounding;
    for (const themenote &n : s.notes)
        if (n.tick <= tick && tick < n.tick + n.dur && among(role.at(n.channel)))
            sounding.push_back(n.pitch);
    int clashes = 0;
    for (size_t i = 0; i < sounding.size(); ++i)
        for (size_t j = i + 1; j < sounding.size(); ++j)
            clashes += semitoneApart(sounding[i], sounding[j]);
    return clashes;
}

// The channels of the parts in `roles` that play a line of their own rather
// than doubling another part's.
std::set<int> channelsPlaying(const themescore &s, std::initializer_list<partrole> roles)
{
    std::set<int> channels;
    for (const themepart &p : s.parts)
        if (std::find(roles.begin(), roles.end(), p.role) != roles.end() && p.doubles < 0)
            channels.insert(p.channel);
    return channels;
}

// The notes of `channels` in the order they begin.
std::vector<themenote> notesOf(const themescore &s, const std::set<int> &channels)
{
    std::vector<themenote> notes;
    for (const themenote &n : s.notes)
        if (channels.count(n.channel))
            notes.push_back(n);
    std::stable_sort(notes.begin(), notes.end(), [](const themenote &a, const themenote &b) { return a.tick < b.tick; });
    return notes;
}

std::vector<themenote> melody(const themescore &s) { return notesOf(s, channelsPlaying(s, {partrole::melody})); }

}  // namespace

TEST(Themes, NoTwoNotesASemitoneApartSoundOnABeatAndTheAccompanimentNeverClashes)
{
    for (const Theme &t : themes) {
        SCOPED_TRACE(t.name);
        const themescore s = composetheme(t.number);
        const std::map<int, partrole> role = roles(s);
        int end = 0;
        for (const themenote &n : s.notes)
            end = std::max(end, n.tick + n.dur);
        ASSERT_GT(s.beatticks, 0);
        int onBeat = 0;
        std::string where;
        for (int tick = 0; tick < end; tick += s.beatticks)
            if (const int c = clashesAt(s, role, tick, pitched)) {
                onBeat += c;
                where += " bar " + std::to_string(tick / s.barticks + 1) + "+" + std::to_string(tick % s.barticks);
            }
        EXPECT_EQ(onBeat, 0) << "semitone clashes on the beat:" << where;
        // chords and bass move together: between the beats too, only the tune
        // may pass through a note outside the chord
        std::set<int> onsets;
        for (const themenote &n : s.notes)
            onsets.insert(n.tick);
        int accompaniment = 0;
        for (int tick : onsets)
            accompaniment += clashesAt(s, role, tick, [](partrole r) { return r == partrole::harmony || r == partrole::bass; });
        EXPECT_EQ(accompaniment, 0) << "semitone clashes between the chords and the bass";
    }
}

TEST(Themes, EveryPartStaysInsideItsInstrumentsPracticalRange)
{
    for (const Theme &t : themes) {
        SCOPED_TRACE(t.name);
        const themescore s = composetheme(t.number);
        for (const themepart &p : s.parts) {
            if (!pitched(p.role))
                continue;
            SCOPED_TRACE("program " + std::to_string(p.program));
            const instrumentrange *r = instrumentrangeof(p.program);
            ASSERT_NE(r, nullptr) << "every instrument has a range";
            int lo = 127, hi = 0, count = 0;
            for (const themenote &n : s.notes)
                if (n.channel == p.channel) {
                    lo = std::min(lo, n.pitch);
                    hi = std::max(hi, n.pitch);
                    ++count;
                }
            ASSERT_GT(count, 0) << r->name << " plays";
            EXPECT_GE(lo, r->low) << r->name;
            EXPECT_LE(hi, r->high) << r->name;
        }
    }
}

TEST(Themes, TheOpeningMotifReturnsRepeatedInSequenceAndUpsideDown)
{
    for (const Theme &t : themes) {
        SCOPED_TRACE(t.name);
        const themescore s = composetheme(t.number);
        // each bar of the tune as its rhythm, its contour and its first pitch
        struct Shape {
            std::vector<int> rhythm, contour;
            int first = 0, last = 0;
        };
        std::map<int, Shape> bars;
        for (const themenote &n : melody(s)) {
            Shape &b = bars[n.tick / s.barticks];
            if (b.rhythm.empty())
                b.first = n.pitch;
            else  // up, down or the same from note to note
                b.contour.push_back(n.pitch > b.last ? 1 : n.pitch < b.last ? -1 : 0);
            b.rhythm.push_back(n.tick % s.barticks);
            b.last = n.pitch;
        }
        const Shape motif = bars.at(s.sectionstarts.front() / s.barticks);
        ASSERT_GE(motif.rhythm.size(), 2u);
        std::vector<int> inverted = motif.contour;
        for (int &c : inverted)
            c = -c;
        int returns = 0, transposed = 0, upsideDown = 0;
        for (const auto &[bar, shape] : bars) {
            if (shape.rhythm != motif.rhythm)
                continue;
            if (shape.contour == motif.contour) {
                ++returns;
                transposed += shape.first != motif.first;
            }
            upsideDown += shape.contour == inverted;
        }
        EXPECT_GE(returns, 4) << "the motif is stated and repeated";
        EXPECT_GE(transposed, 2) << "the motif is sequenced on other degrees";
        EXPECT_GE(upsideDown, 2) << "the motif is answered by its inversion";
    }
}

TEST(Themes, PhrasesSwellAndBreatheAndTheMiddleIsSofter)
{
    for (const Theme &t : themes) {
        SCOPED_TRACE(t.name);
        const themescore s = composetheme(t.number);
        const std::vector<themenote> tune = melody(s);
        std::set<int> levels;
        for (const themenote &n : tune)
            levels.insert(n.velocity);
        EXPECT_GE(levels.size(), 8u) << "not one velocity for every note";

        // mean velocity of the tune in each section of the form
        ASSERT_EQ(s.sectionstarts.size(), s.sectiondynamics.size());
        std::vector<int> bounds = s.sectionstarts;
        bounds.push_back(tune.back().tick + 1);
        std::vector<double> mean;
        for (size_t i = 0; i + 1 < bounds.size(); ++i) {
            double sum = 0;
            int count = 0;
            for (const themenote &n : tune)
                if (n.tick >= bounds[i] && n.tick < bounds[i + 1])
                    sum += n.velocity, ++count;
            ASSERT_GT(count, 0);
            mean.push_back(sum / count);
        }
        const double loudest = *std::max_element(mean.begin(), mean.end());
        const auto softest = std::min_element(mean.begin(), mean.end());
        EXPECT_GE(loudest - *softest, 10) << "a softer section for contrast";
        EXPECT_NE(softest, mean.begin()) << "the piece opens at full voice";
        EXPECT_NE(softest, mean.end() - 1) << "and ends at full voice";

        // each section's last bar sounds on its downbeat (the close, or a
        // suspension or appoggiatura resolving into it), and its last note is
        // held short of the next section: a breath
        for (size_t i = 1; i < bounds.size(); ++i) {
            const int lastBar = (bounds[i] - 1) / s.barticks * s.barticks;
            ASSERT_TRUE(std::any_of(tune.begin(), tune.end(), [&](const themenote &n) { return n.tick == lastBar; }))
                << "a note on the downbeat of bar " << lastBar / s.barticks;
            auto next = std::find_if(tune.begin(), tune.end(), [&](const themenote &n) { return n.tick >= bounds[i]; });
            if (next == tune.end())
                continue;
            const themenote &closing = *(next - 1);
            EXPECT_GE(next->tick - (closing.tick + closing.dur), s.beatticks / 4) << "bar " << lastBar / s.barticks;
        }
    }
}

// ---- counterpoint, variety and balance -----------------------------------------------

namespace {

double secondsAt(const themescore &s, int tick)
{
    double sec = 0;
    for (size_t i = 0; i < s.tempo.size(); ++i) {
        const int from = s.tempo[i].tick;
        const int to = i + 1 < s.tempo.size() ? std::min(tick, s.tempo[i + 1].tick) : tick;
        if (to > from)
            sec += (to - from) * 60.0 / (s.ticksperquarter * s.tempo[i].bpm);
    }
    return sec;
}

int endTick(const themescore &s)
{
    int end = 0;
    for (const themenote &n : s.notes)
        end = std::max(end, n.tick + n.dur);
    return end;
}

// The pitches a part sounds at `tick`, low to high: the notes held there, or
// after a short breath the notes last begun (a detached note still leads on).
std::vector<int> soundingAt(const std::vector<themenote> &part, int tick, int breath)
{
    std::vector<int> held;
    int last = -1;
    for (const themenote &n : part) {
        if (n.tick <= tick && tick < n.tick + n.dur)
            held.push_back(n.pitch);
        if (n.tick <= tick)
            last = std::max(last, n.tick);
    }
    if (held.empty() && last >= 0)
        for (const themenote &n : part)
            if (n.tick == last && n.tick + n.dur + breath >= tick)
                held.push_back(n.pitch);
    std::sort(held.begin(), held.end());
    held.erase(std::unique(held.begin(), held.end()), held.end());
    return held;
}

// Each voice of `from` paired with the voice it moves to in `to`: by place
// when both chords have as many notes, else each note of the smaller chord
// with the nearest of the larger.
std::vector<std::pair<int, int>> voiceMoves(const std::vector<int> &from, const std::vector<int> &to)
{
    std::vector<std::pair<int, int>> moves;
    if (from.size() == to.size()) {
        for (size_t i = 0; i < from.size(); ++i)
            moves.push_back({from[i], to[i]});
        return moves;
    }
    const bool fewerBefore = from.size() < to.size();
    for (int p : fewerBefore ? from : to) {
        int best = -1000;
        for (int o : fewerBefore ? to : from)
            if (std::abs(o - p) < std::abs(best - p))
                best = o;
        moves.push_back(fewerBefore ? std::pair{p, best} : std::pair{best, p});
    }
    return moves;
}

bool perfect(int a, int b) { return std::abs(a - b) % 12 == 0 || std::abs(a - b) % 12 == 7; }

// Two voices that move the same way from one perfect fifth or octave (or
// unison) to another of the same kind.
bool parallel(std::pair<int, int> a, std::pair<int, int> b)
{
    if (a.first == a.second || b.first == b.second || (a.second > a.first) != (b.second > b.first))
        return false;
    return perfect(a.first, b.first) && std::abs(a.first - b.first) % 12 == std::abs(a.second - b.second) % 12;
}

struct Parallels {
    int count = 0;
    std::string where;  // the first few, as "bar: channel/channel"
};

// Parallel fifths and octaves between independent voices: between every two
// parts that are not one the other's doubling, and between the voices of one
// part that plays chords. Compared from note to note, or from beat to beat
// (what sounds on each beat): two voices a fifth apart on one beat and on
// the next are heard as parallel whatever short notes pass between.
Parallels parallelsIn(const themescore &s, bool beatToBeat)
{
    std::map<int, std::vector<themenote>> parts;
    for (const themenote &n : s.notes)
        parts[n.channel].push_back(n);
    std::vector<themepart> pitchedParts;
    for (const themepart &p : s.parts)
        if (pitched(p.role) && parts.count(p.channel))
            pitchedParts.push_back(p);
    const int breath = beatToBeat ? 0 : s.beatticks / 2;
    Parallels found;
    auto note = [&](int tick, int a, int b, std::pair<int, int> ma, std::pair<int, int> mb) {
        if (found.count++ < 12)
            found.where += " bar " + std::to_string(tick / s.barticks + 1) + "+" + std::to_string(tick % s.barticks) + " ch" +
                           std::to_string(a) + " " + std::to_string(ma.first) + ">" + std::to_string(ma.second) + " ch" +
                           std::to_string(b) + " " + std::to_string(mb.first) + ">" + std::to_string(mb.second) + ";";
    };
    for (size_t i = 0; i < pitchedParts.size(); ++i)
        for (size_t j = i; j < pitchedParts.size(); ++j) {
            const themepart &a = pitchedParts[i], &b = pitchedParts[j];
            if (a.doubles == b.channel || b.doubles == a.channel)
                continue;
            std::set<int> ticks;
            for (const themenote &n : parts[a.channel])
                ticks.insert(n.tick);
            for (const themenote &n : parts[b.channel])
                ticks.insert(n.tick);
            if (beatToBeat) {
                const int last = *ticks.rbegin();
                ticks.clear();
                for (int beat = 0; beat <= last; beat += s.beatticks)
                    ticks.insert(beat);
            }
            std::vector<int> prevA, prevB;
            for (int t : ticks) {
                const std::vector<int> nowA = soundingAt(parts[a.channel], t, breath);
                const std::vector<int> nowB = i == j ? nowA : soundingAt(parts[b.channel], t, breath);
                const auto movesA = voiceMoves(prevA, nowA), movesB = voiceMoves(prevB, nowB);
                bool any = false;
                for (size_t x = 0; x < movesA.size() && !any; ++x)
                    for (size_t y = i == j ? x + 1 : 0; y < movesB.size() && !any; ++y)
                        if ((any = parallel(movesA[x], movesB[y])))
                            note(t, a.channel, b.channel, movesA[x], movesB[y]);
                prevA = nowA;
                prevB = nowB;
            }
        }
    return found;
}

// The share of the tune's bars that play again, note for note, a bar heard before.
double literalRepetition(const themescore &s)
{
    std::map<int, std::vector<std::pair<int, int>>> bars;
    for (const themenote &n : melody(s))
        bars[n.tick / s.barticks].push_back({n.tick % s.barticks, n.pitch});
    std::set<std::vector<std::pair<int, int>>> heard;
    int repeats = 0;
    for (const auto &[bar, notes] : bars)
        repeats += !heard.insert(notes).second;
    return bars.empty() ? 0 : double(repeats) / double(bars.size());
}

}  // namespace

TEST(Themes, IndependentPartsNeverMoveInParallelFifthsOrOctaves)
{
    for (const Theme &t : themes) {
        SCOPED_TRACE(t.name);
        const themescore s = composetheme(t.number);
        const Parallels noteToNote = parallelsIn(s, false), beatToBeat = parallelsIn(s, true);
        EXPECT_EQ(noteToNote.count, 0) << noteToNote.where;
        EXPECT_EQ(beatToBeat.count, 0) << "from beat to beat:" << beatToBeat.where;
    }
}

TEST(Themes, FewerThanFourInTenBarsOfTheTuneRepeatAnEarlierBarNoteForNote)
{
    for (const Theme &t : themes) {
        SCOPED_TRACE(t.name);
        EXPECT_LT(literalRepetition(composetheme(t.number)), 0.4);
    }
}

// ---- silences, registers and the continuo's chords ---------------------------------------

namespace {

// The pitches of the notes of `channels` held at `tick`.
std::vector<int> heldAt(const themescore &s, int tick, const std::set<int> &channels)
{
    std::vector<int> held;
    for (const themenote &n : s.notes)
        if (channels.count(n.channel) && n.tick <= tick && tick < n.tick + n.dur)
            held.push_back(n.pitch);
    std::sort(held.begin(), held.end());
    return held;
}

}  // namespace

TEST(Themes, NoSilenceOfAThirdOfASecondFallsInsideATheme)
{
    for (const Theme &t : themes) {
        SCOPED_TRACE(t.name);
        const themescore s = composetheme(t.number);
        std::set<int> channels;
        for (const themepart &p : s.parts)
            channels.insert(p.channel);
        const std::vector<themenote> notes = notesOf(s, channels);
        int soundingUntil = notes.front().tick;
        std::string silences;
        for (const themenote &n : notes) {
            const double from = secondsAt(s, soundingUntil), to = secondsAt(s, n.tick);
            if (to - from >= 0.3)
                silences += " " + std::to_string(to - from) + " s at " + std::to_string(from) + " s;";
            soundingUntil = std::max(soundingUntil, n.tick + n.dur);
        }
        EXPECT_EQ(silences, "");
    }
}

// A phrase written an octave off, as a slip of the pen puts it, sits an
// octave from the others of its part: the median pitch of every phrase (four
// bars of a section, a shorter rest of a section going with the phrase
// before) of the tune and of the bass lies within less than an octave of
// every other phrase's of the same part.
TEST(Themes, EveryPhraseOfTheTuneAndTheBassKeepsItsPartsRegister)
{
    for (const Theme &t : themes) {
        SCOPED_TRACE(t.name);
        const themescore s = composetheme(t.number);
        const std::set<int> lines = channelsPlaying(s, {partrole::melody, partrole::bass});
        std::vector<int> bounds = s.sectionstarts;
        bounds.push_back(endTick(s));
        for (int channel : lines) {
            SCOPED_TRACE("channel " + std::to_string(channel));
            std::map<int, int> medians;  // first bar of the phrase -> its median pitch
            for (size_t i = 0; i + 1 < bounds.size(); ++i)
                for (int from = bounds[i]; from < bounds[i + 1];) {
                    const int to = bounds[i + 1] - from >= 8 * s.barticks ? from + 4 * s.barticks : bounds[i + 1];
                    std::vector<int> pitches;
                    for (const themenote &n : s.notes)
                        if (n.channel == channel && n.tick >= from && n.tick < to)
                            pitches.push_back(n.pitch);
                    if (!pitches.empty()) {
                        std::nth_element(pitches.begin(), pitches.begin() + long(pitches.size() / 2), pitches.end());
                        medians[from / s.barticks + 1] = pitches[pitches.size() / 2];
                    }
                    from = to;
                }
            ASSERT_FALSE(medians.empty());
            const auto [low, high] = std::minmax_element(medians.begin(), medians.end(),
                                                         [](const auto &a, const auto &b) { return a.second < b.second; });
            EXPECT_LT(high->second - low->second, 12) << "the phrase from bar " << low->first << " at " << low->second
                                                      << ", the phrase from bar " << high->first << " at " << high->second;
        }
    }
}

// The keyboard or the strings fill in the harmony wherever the bass plays: at
// least two notes on every beat, and the last chord with its third.
TEST(Themes, TheChordsSoundOnEveryBeatOfTheBassAndTheLastChordHasItsThird)
{
    for (const Theme &t : themes) {
        SCOPED_TRACE(t.name);
        const themescore s = composetheme(t.number);
        const std::set<int> chords = channelsPlaying(s, {partrole::harmony}), bass = channelsPlaying(s, {partrole::bass});
        ASSERT_FALSE(chords.empty());
        std::string thin;
        int lastBass = 0;
        for (const themenote &n : s.notes)
            if (bass.count(n.channel))
                lastBass = std::max(lastBass, n.tick);
        for (int beat = 0; beat <= lastBass; beat += s.beatticks) {
            std::vector<int> chord = heldAt(s, beat, chords);
            chord.erase(std::unique(chord.begin(), chord.end()), chord.end());
            if (!heldAt(s, beat, bass).empty() && chord.size() < 2)
                thin += " bar " + std::to_string(beat / s.barticks + 1) + "+" + std::to_string(beat % s.barticks);
        }
        EXPECT_EQ(thin, "") << "beats of the bass with fewer than two notes of the chord";

        std::set<int> all;
        for (const themepart &p : s.parts)
            if (pitched(p.role))
                all.insert(p.channel);
        const std::vector<int> last = heldAt(s, lastBass, all);
        ASSERT_FALSE(last.empty());
        EXPECT_TRUE(std::any_of(last.begin(), last.end(), [&](int p) {
            const int above = (p - last.front()) % 12;
            return above == 3 || above == 4;
        })) << "the last chord has a third over its bass";
    }
}

// The accompaniment is a chord of its own: where the tune sings a third (or
// tenth) over the bass on a downbeat, the chords and the bass hold a third
// too, not an empty fifth under the tune.
TEST(Themes, OnEveryDownbeatTheAccompanimentHoldsAThirdOfItsOwn)
{
    for (const Theme &t : themes) {
        SCOPED_TRACE(t.name);
        const themescore s = composetheme(t.number);
        const std::set<int> accompaniment = channelsPlaying(s, {partrole::harmony, partrole::bass});
        std::string bare;
        for (int bar = 0; bar <= endTick(s); bar += s.barticks) {
            const std::vector<int> chord = heldAt(s, bar, accompaniment), tune = heldAt(s, bar, channelsPlaying(s, {partrole::melody}));
            auto third = [](int a, int b) { return (a - b + 120) % 12 == 3 || (a - b + 120) % 12 == 4; };
            if (chord.empty() || tune.empty() || !third(tune.back(), chord.front()))
                continue;
            bool own = false;
            for (int a : chord)
                for (int b : chord)
                    own = own || third(a, b);
            if (!own)
                bare += " bar " + std::to_string(bar / s.barticks + 1);
        }
        EXPECT_EQ(bare, "");
    }
}

// A bass walks: it moves by step at least as often as by a third, and never
// turns back and forth between two notes a third apart.
TEST(Themes, EveryBassWalksRatherThanChurningInBrokenThirds)
{
    for (const Theme &t : themes) {
        SCOPED_TRACE(t.name);
        const themescore s = composetheme(t.number);
        for (int channel : channelsPlaying(s, {partrole::bass})) {
            const std::vector<themenote> line = notesOf(s, {channel});
            int steps = 0, thirds = 0;
            std::string churns;
            for (size_t i = 1; i < line.size(); ++i) {
                const int move = std::abs(line[i].pitch - line[i - 1].pitch);
                steps += move == 1 || move == 2;
                thirds += move == 3 || move == 4;
                if (i >= 3 && (move == 3 || move == 4) && line[i].pitch == line[i - 2].pitch && line[i - 1].pitch == line[i - 3].pitch)
                    churns += " bar " + std::to_string(line[i].tick / s.barticks + 1);
            }
            EXPECT_GE(steps, thirds) << "channel " << channel;
            EXPECT_EQ(churns, "") << "channel " << channel;
        }
    }
}

// A natural trumpet in C sounds only its harmonics: G3, then C4, E4, G4, and
// from C5 the clarino's scale, the eleventh harmonic lipped to F or F# and
// the thirteenth to A. No A4 or B4, and not the seventh, a flat Bb4.
TEST(Themes, TheTrumpetPlaysOnlyWhatANaturalTrumpetSounds)
{
    const std::set<int> harmonics = {55, 60, 64, 67, 72, 74, 76, 77, 78, 79, 81, 82, 83, 84};
    for (const Theme &t : themes) {
        SCOPED_TRACE(t.name);
        const themescore s = composetheme(t.number);
        std::set<int> trumpets;
        for (const themepart &p : s.parts)
            if (p.program == 56)
                trumpets.insert(p.channel);
        std::string outside;
        for (const themenote &n : s.notes)
            if (trumpets.count(n.channel) && !harmonics.count(n.pitch))
                outside += " " + std::to_string(n.pitch) + " in bar " + std::to_string(n.tick / s.barticks + 1);
        EXPECT_EQ(outside, "");
    }
}

// ---- the themes as the game's synthesiser plays them ----------------------------------

namespace {

// Half the game's rate: the loudness of the parts lies well below its limit,
// and the tests stay quick.
constexpr int renderRate = 22050;

// A theme file played through FluidSynth with the game's soundfont and its
// default reverb and chorus, as the game's player does: the mix, and the
// energy of each MIDI channel in each bar, every channel on a dry output of
// its own (the effects are shared by all).
struct Rendering {
    std::vector<float> left, right;
    std::map<int, std::vector<double>> barEnergy;  // channel -> bar -> sum of squares
};

Rendering renderTheme(const themescore &s, const std::string &file)
{
    Rendering r;
    fluid_settings_t *settings = new_fluid_settings();
    fluid_settings_setnum(settings, "synth.sample-rate", renderRate);
    fluid_settings_setint(settings, "synth.audio-channels", 16);
    fluid_settings_setint(settings, "synth.audio-groups", 16);
    fluid_settings_setint(settings, "synth.lock-memory", 0);
    fluid_settings_setstr(settings, "player.timing-source", "sample");
    fluid_synth_t *synth = new_fluid_synth(settings);
    fluid_synth_set_interp_method(synth, -1, FLUID_INTERP_LINEAR);
    fluid_player_t *player = new_fluid_player(synth);
    if (fluid_synth_sfload(synth, "/usr/share/sounds/sf2/TimGM6mb.sf2", 1) != FLUID_FAILED &&
        fluid_player_add(player, file.c_str()) == FLUID_OK && fluid_player_play(player) == FLUID_OK) {
        std::vector<double> barStarts;  // in samples
        for (int tick = 0; tick <= endTick(s) + s.barticks; tick += s.barticks)
            barStarts.push_back(secondsAt(s, tick) * renderRate);
        constexpr int block = 1024;
        std::vector<float> buffers(36 * block);
        float *outs[36];  // 16 stereo channels, then reverb and chorus
        for (int i = 0; i < 36; ++i)
            outs[i] = buffers.data() + i * block;
        std::set<int> channels;
        for (const themepart &p : s.parts)
            channels.insert(p.channel);
        for (int ch : channels)
            r.barEnergy[ch].assign(barStarts.size(), 0);
        size_t done = 0, bar = 0;
        int tail = 2 * renderRate / block;  // the last notes die away
        while (fluid_player_get_status(player) == FLUID_PLAYER_PLAYING || tail-- > 0) {
            std::fill(buffers.begin(), buffers.end(), 0.f);
            fluid_synth_process(synth, block, 4, outs + 32, 32, outs);
            r.left.resize(done + block);
            r.right.resize(done + block);
            for (int i = 0; i < block; ++i) {
                r.left[done + size_t(i)] = outs[32][i] + outs[34][i];
                r.right[done + size_t(i)] = outs[33][i] + outs[35][i];
            }
            // the block in runs that lie within one bar
            for (int from = 0; from < block;) {
                while (bar + 1 < barStarts.size() && double(done + size_t(from)) >= barStarts[bar + 1])
                    ++bar;
                int to = block;
                if (bar + 1 < barStarts.size())
                    to = int(std::clamp(std::ceil(barStarts[bar + 1]) - double(done), double(from + 1), double(block)));
                for (int ch : channels) {
                    const float *cl = outs[2 * ch], *cr = outs[2 * ch + 1];
                    double sum = 0;
                    for (int i = from; i < to; ++i) {
                        sum += double(cl[i]) * cl[i] + double(cr[i]) * cr[i];
                        r.left[done + size_t(i)] += cl[i];
                        r.right[done + size_t(i)] += cr[i];
                    }
                    r.barEnergy[ch][bar] += sum;
                }
                from = to;
            }
            done += block;
        }
    }
    delete_fluid_player(player);
    delete_fluid_synth(synth);
    delete_fluid_settings(settings);
    return r;
}

// Integrated loudness in LUFS: K-weighting, 400 ms blocks overlapping by
// three quarters, the absolute gate at -70 LUFS and the relative one 10 LU
// under the blocks that pass it.
double integratedLoudness(const Rendering &r)
{
    const double pi = 3.14159265358979323846;
    struct Biquad {
        double b0, b1, b2, a1, a2, z1 = 0, z2 = 0;
        double operator()(double x)
        {
            const double y = b0 * x + z1;
            z1 = b1 * x - a1 * y + z2;
            z2 = b2 * x - a2 * y;
            return y;
        }
    };
    auto shelf = [&] {
        const double k = std::tan(pi * 1681.974450955533 / renderRate), q = 0.7071752369554196;
        const double vh = std::pow(10.0, 3.999843853973347 / 20), vb = std::pow(vh, 0.4996667741545416);
        const double a0 = 1 + k / q + k * k;
        return Biquad{(vh + vb * k / q + k * k) / a0, 2 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
                      2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0};
    };
    auto highpass = [&] {
        const double k = std::tan(pi * 38.13547087602444 / renderRate), q = 0.5003270373238773;
        const double a0 = 1 + k / q + k * k;
        return Biquad{1, -2, 1, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0};
    };
    std::vector<double> power(r.left.size());
    for (const std::vector<float> *side : {&r.left, &r.right}) {
        Biquad s1 = shelf(), s2 = highpass();
        for (size_t i = 0; i < side->size(); ++i) {
            const double y = s2(s1((*side)[i]));
            power[i] += y * y;
        }
    }
    const size_t blockLen = renderRate * 4 / 10, hop = blockLen / 4;
    std::vector<double> blocks;
    for (size_t at = 0; at + blockLen <= power.size(); at += hop) {
        double sum = 0;
        for (size_t i = at; i < at + blockLen; ++i)
            sum += power[i];
        blocks.push_back(sum / double(blockLen));
    }
    auto lufs = [](double meanPower) { return -0.691 + 10 * std::log10(std::max(meanPower, 1e-20)); };
    auto gatedMean = [&](double gate) {
        double sum = 0;
        int n = 0;
        for (double b : blocks)
            if (lufs(b) > gate)
                sum += b, ++n;
        return n ? sum / n : 0.0;
    };
    return lufs(gatedMean(lufs(gatedMean(-70)) - 10));
}

}  // namespace

TEST(Themes, EachThemeEndsWithinEightSecondsOfTheScheduleStartingTheNext)
{
    for (const Theme &t : themes) {
        SCOPED_TRACE(t.name);
        const themescore s = composetheme(t.number);
        const double length = secondsAt(s, endTick(s)), slot = qv::assets::themeendseconds[size_t(t.number - 1)];
        EXPECT_LT(length, slot) << "over before the schedule starts the next theme";
        EXPECT_GE(length, slot - 8) << "no long silence before it";
    }
}

// One test for all that needs the themes played: rendering is the slow part.
TEST(Themes, AsTheGameHearsThemEveryPartCarriesAndAllFiveAreEquallyLoud)
{
    std::vector<double> loudness;
    for (const Theme &t : themes) {
        SCOPED_TRACE(t.name);
        const themescore s = composetheme(t.number);
        const Rendering r = renderTheme(s, std::string(QV_ASSET_DIR) + "/theme" + std::to_string(t.number) + ".Mid");
        ASSERT_FALSE(r.left.empty()) << "the theme renders";
        // no part more than 20 dB under the loudest part in the bars where it plays
        for (const themepart &p : s.parts) {
            std::set<int> bars;
            for (const themenote &n : s.notes)
                if (n.channel == p.channel)
                    bars.insert(n.tick / s.barticks);
            auto energyIn = [&](int channel) {
                double sum = 0;
                if (r.barEnergy.count(channel))
                    for (int b : bars)
                        sum += r.barEnergy.at(channel)[size_t(b)];
                return sum;
            };
            double loudest = 0;
            for (const themepart &other : s.parts)
                loudest = std::max(loudest, energyIn(other.channel));
            EXPECT_GE(10 * std::log10(std::max(energyIn(p.channel), 1e-20) / loudest), -20) << "channel " << p.channel;
        }
        loudness.push_back(integratedLoudness(r));
    }
    const auto [quietest, loudest] = std::minmax_element(loudness.begin(), loudness.end());
    std::string each;
    for (double l : loudness)
        each += " " + std::to_string(l);
    EXPECT_LE(*loudest - *quietest, 1.0) << "LUFS of the themes:" << each;
}
