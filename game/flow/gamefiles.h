// The files the game reads from its folder: its pictures, sounds and music.
// Without them it still runs, with a black board, blank panels or silence;
// the player is told once, at the start, which are missing and where.
#pragma once

#include "platform/programdir.h"

#include <string>
#include <vector>

namespace qv {

// The game's files that the folder lacks, as paths relative to it
// ("pictures/0a.png", "theme3.Mid"), in the order the game knows them.
std::vector<std::string> missinggamefiles(const programfolder &folder);

// The notice for the player, or nothing when no file is missing. It names
// the folder and the missing files (the first few, and how many more).
std::string missingfilesnotice(const programfolder &folder, const std::vector<std::string> &missing);

} // namespace qv
