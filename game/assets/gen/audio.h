// Sound effects (16-bit PCM wave files) and the five themes (Standard MIDI Files).
#pragma once

#include <QString>

#include <vector>

namespace qv::gen {

bool writeSounds(const QString &dir);
bool writeThemes(const QString &dir);

// ---- the themes as the generator composes them, before they become files ----

struct ThemeNote {
    int tick, dur, pitch, velocity, channel;
};

// What a channel does in the piece: the tune, a second instrument on the
// tune, the chords, the bass line or the drums.
enum class PartRole { melody, doubling, harmony, bass, percussion };

struct ThemePart {
    int channel, program;  // General MIDI channel (0-based) and program
    PartRole role;
};

struct ThemeScore {
    int ticksPerQuarter = 0;
    int beatTicks = 0;                 // a quarter, or a dotted quarter in 6/8
    int barTicks = 0;
    std::vector<ThemePart> parts;
    std::vector<ThemeNote> notes;
    std::vector<int> sectionStarts;    // tick where each section of the dance form begins
    std::vector<int> sectionDynamics;  // velocity offset of each section: 0 loud, below 0 softer
};

// Theme 1 to 5, note for note as it is written to theme1.Mid to theme5.Mid.
ThemeScore composeTheme(int number);

// The practical range of an instrument (sounding MIDI pitches), by General
// MIDI program; nullptr for a program the themes do not use.
struct InstrumentRange {
    int program;
    const char *name;
    int low, high;
};
const InstrumentRange *instrumentRange(int program);

// ---- the sound effects as samples in [-1, 1] ----

struct Effect {
    int rate = 0;
    std::vector<double> samples;
};

// Effect 1 to 4 (sound1.wav to sound4.wav), as written before quantising.
Effect synthesiseEffect(int number);

}  // namespace qv::gen
