// The five themes as the generator composes them: consonant on the beat,
// every part inside its instrument's range, built on a motif that comes back,
// and phrased with dynamics rather than played at one level.
#include "gen/audio.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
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

std::vector<themenote> melody(const themescore &s)
{
    const std::map<int, partrole> role = roles(s);
    std::vector<themenote> m;
    for (const themenote &n : s.notes)
        if (role.at(n.channel) == partrole::melody)
            m.push_back(n);
    std::sort(m.begin(), m.end(), [](const themenote &a, const themenote &b) { return a.tick < b.tick; });
    return m;
}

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
        for (int tick = 0; tick < end; tick += s.beatticks)
            onBeat += clashesAt(s, role, tick, pitched);
        EXPECT_EQ(onBeat, 0) << "semitone clashes on the beat";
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

        // each section's closing note is held short of the next note: a breath
        for (size_t i = 1; i < bounds.size(); ++i) {
            const int lastBar = (bounds[i] - 1) / s.barticks * s.barticks;
            auto closing = std::find_if(tune.begin(), tune.end(), [&](const themenote &n) { return n.tick == lastBar; });
            ASSERT_NE(closing, tune.end()) << "a closing note on the downbeat of bar " << lastBar / s.barticks;
            if (closing + 1 == tune.end())
                continue;
            EXPECT_GE((closing + 1)->tick - (closing->tick + closing->dur), s.beatticks / 4) << "bar " << lastBar / s.barticks;
        }
    }
}
