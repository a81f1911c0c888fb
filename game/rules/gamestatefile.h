// The game-state file: a game in progress as plain text, used for the saved
// games the player names ("*.sav") and for the campaign files that carry a won
// mission's town into the next mission ("mission2.dat" to "mission10.dat").
//
// The layout is fixed: 11 header lines, then the cell records, the status
// history, the unlock flags and the road and access flags, 11,917 lines in
// all, every line ended by CR LF, items separated by single commas. A member
// that never got a value is an empty item.
//
// The reader takes the items one after another, a comma and a line end
// alike ending an item, so it does not mind how the items are spread over
// lines.
//
// A file is outside input. The reader checks the whole file (the item count,
// numbers, the codes and ranges the game relies on) before it changes
// anything, and changes nothing when the file is refused. The writer writes a
// temporary file beside the target and renames it over the target, so an
// interrupted save never leaves a half-written game behind.
#pragma once

#include "rules/safewrite.h"
#include "model/citystate.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace qv {

namespace gamestate {
inline constexpr int linecount = 11917;
inline constexpr int headerlines = 11;
// Items in all: 97 in the header, 11 for each of the 1,296 cells, and one on
// each line of the three other bodies.
inline constexpr int itemcount = 97 + 11 * 1296 + 990 + 10 + 9610;
// No saved game comes anywhere near this; a bigger file is not read at all.
inline constexpr std::size_t largestfile = 4 * 1024 * 1024;
// The extension of the saved games the player names.
inline constexpr const char *extension = ".sav";
} // namespace gamestate

// What a file operation came to: done, or a message for the player.
struct fileoutcome {
    bool ok = true;
    std::string message;

    static fileoutcome done() { return {}; }
    static fileoutcome failed(std::string why) { return {false, std::move(why)}; }
};

// One item as the file writes it: a whole value without a decimal point, a
// fraction to 15 significant digits without a zero before the point (.5,
// -.25), very large or small magnitudes with an exponent (1.5E-20).
std::string gamestateitem(double v);
// The same, and nothing at all for a member that holds no value.
std::string gamestateitem(const num &v);

// The whole file for the current state; false (and `text` untouched) when a
// member holds something that is not a number.
bool gamestatetext(const citystate &cs, const gamesetup &gs, std::string &text);

// Reads a whole file's text into the carried members of `cs` and `gs`. When
// `requiredmode` is not 0 the file must be a game of that mode. On refusal
// neither record changes and the outcome says why.
fileoutcome parsegamestate(std::string_view text, citystate &cs, gamesetup &gs, int requiredmode = 0);

// `writegamestate`: the file at `path` from the current state, replacing a
// file of that name. The records never change. `ops` are the system calls
// of the write (tests make them fail).
fileoutcome writegamestate(const std::string &path, const citystate &cs, const gamesetup &gs,
                           const fileops &ops = systemfileops());
// `readgamestate`: the file at `path`, as parsegamestate.
fileoutcome readgamestate(const std::string &path, citystate &cs, gamesetup &gs, int requiredmode = 0);

// A game name typed by the player becomes a file of the saved-games folder
// and nothing else: not blanks alone, no folder separators, no "..", no
// leading point (such a file would never show in the lists), no control
// characters, and short enough for the file system. Blanks among other
// characters stay as they are.
fileoutcome checksavename(std::string_view name);

} // namespace qv
