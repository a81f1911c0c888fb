// The progress file config.dat in the program folder: one line of twelve
// whole numbers separated by commas and ended by CR LF:
//   item 1      the next campaign mission to play (1..10, 11 once all are won)
//   item 2      a number every writer copies back unchanged
//   items 3-12  1 where puzzle 1..10 is solved, else 0
// It is the only place where the player's progress outlives the program, so a
// reader never trusts it blindly and a writer never leaves it half written.
#pragma once

#include "rules/safewrite.h"
#include "model/citystate.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace qv {

inline constexpr const char *progressfilename = "config.dat";
inline constexpr int progressitemcount = 12;

// The twelve items. The defaults are those of a player who has won nothing.
struct progress {
    std::int32_t mission = 1;                    // item 1
    std::int32_t item2 = 0;                      // item 2
    std::array<std::int32_t, 10> puzzlesolved{}; // items 3..12, puzzle 1 first

    bool operator==(const progress &) const = default;
};

enum class progressstate {
    ok,         // all twelve items read and in range
    missing,    // no such file
    unreadable, // the file exists but could not be read, or is no plain file
                // of a size a progress file could have
    damaged,    // short, malformed or out of range: see `items`
};

struct progressread {
    progressstate state = progressstate::ok;
    // What the file says. A damaged file keeps every item that reads well and
    // gives the others the value of a fresh file; a missing or unreadable file
    // gives a fresh file's items throughout.
    progress items;
    // Empty when the file was sound; otherwise a sentence for the player.
    std::string problem;

    bool ok() const { return state == progressstate::ok; }
};

struct progresswrite {
    bool ok = true;
    std::string problem; // a sentence for the player when the write failed
};

// The line a writer puts into the file, CR LF included.
std::string progresstext(const progress &p);

// Reads the items from the text of a file. Only the first line counts, and
// of it only the first 4096 bytes; more than twelve items are allowed and the
// extra ones ignored.
progressread parseprogress(std::string_view text);

// Reads the file at `path`: what parseprogress reads from its text. A file
// that is no plain file (a pipe, a folder, a device) or is far larger than
// any progress file is unreadable and is not read at all.
progressread readprogress(const std::string &path);

// Replaces the file at `path` with the twelve items: the line goes to a
// temporary file in the same folder first, which then takes the file's name,
// so a failed or interrupted write leaves the old file as it was.
// `ops` are the system calls of the write (tests make them fail).
progresswrite writeprogress(const std::string &path, const progress &p, const fileops &ops = systemfileops());

// Keeps a copy of a damaged file beside it (config.dat.bak) before a writer
// replaces it, so that nothing the player had is lost for good. Returns false
// when the copy could not be made.
bool keepdamagedcopy(const std::string &path);
std::string damagedcopypath(const std::string &path);

// The items as the menu and the result steps hold them in `gamesetup`:
// item 1 in `gamemode`, item 2 in `configitem2`, items 3..12 in
// `puzzlesolved(1..10)`.
void setprogress(gamesetup &gs, const progress &p);

} // namespace qv
