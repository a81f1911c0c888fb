// Sound effects (16-bit PCM wave files) and the five themes (Standard MIDI Files).
#pragma once

#include <QString>

#include <vector>

namespace qv::gen {

bool writesounds(const QString &dir);
bool writethemes(const QString &dir);

// ---- the themes as the generator composes them, before they become files ----

struct themenote {
    int tick, dur, pitch, velocity, channel;
};

// What a channel does in the piece: the tune, a second instrument on the
// tune, the chords, the bass line or the drums.
enum class partrole { melody, doubling, harmony, bass, percussion };

struct themepart {
    int channel, program;  // General MIDI channel (0-based) and program
    partrole role;
    int doubles = -1;  // the channel whose line this part plays again an octave off, or -1
};

struct tempochange {
    int tick, bpm;  // quarter notes per minute from `tick` on
};

struct themescore {
    int ticksperquarter = 0;
    int beatticks = 0;                 // a quarter, or a dotted quarter in 6/8
    int barticks = 0;
    std::vector<themepart> parts;
    std::vector<themenote> notes;
    std::vector<tempochange> tempo;    // from tick 0 on, in order
    std::vector<int> sectionstarts;    // tick where each section of the dance form begins
    std::vector<int> sectiondynamics;  // velocity offset of each section: 0 loud, below 0 softer
};

// Theme 1 to 5, note for note as it is written to theme1.Mid to theme5.Mid.
themescore composetheme(int number);

// The practical range of an instrument (sounding MIDI pitches), by General
// MIDI program; nullptr for a program the themes do not use.
struct instrumentrange {
    int program;
    const char *name;
    int low, high;
};
const instrumentrange *instrumentrangeof(int program);

// ---- the sound effects as samples in [-1, 1] ----

struct effect {
    int rate = 0;
    std::vector<double> samples;
};

// Effect 1 to 4 (sound1.wav to sound4.wav), as written before quantising.
effect synthesiseeffect(int number);

}  // namespace qv::gen
