// Sound effects (16-bit PCM wave files) and the five themes (Standard MIDI Files).
#pragma once

#include <QString>

namespace qv::gen {

bool writeSounds(const QString &dir);
bool writeThemes(const QString &dir);

}  // namespace qv::gen
