// The game's own files read whole: config.dat, the saved games and campaign
// files, the pictures, sounds and music.
//
// Only a plain file of a size the game could have written is read. A named
// pipe would keep the game waiting for a writer that never comes, a device
// such as /dev/zero never ends, a folder cannot be read at all, and a file of
// gigabytes would fill the memory; each is refused before any of it is read.
// The file is opened without waiting (a pipe put there between the look and
// the opening is refused too) and looked at once more through the opened
// descriptor, so what is read is what was checked.
#pragma once

#include <cstddef>
#include <string>

namespace qv {

// No picture, sound or theme of the game comes anywhere near this size.
inline constexpr std::size_t largestassetfile = std::size_t(32) << 20;

enum class plainfilestate {
    ok,
    missing,    // no such file
    notafile,   // a folder, a pipe, a device, a socket
    toolarge,   // beyond the size the caller allows
    unreadable, // the system refused to open or read it
};

struct plainfile {
    plainfilestate state = plainfilestate::ok;
    int error = 0;       // the system's error number when missing or unreadable
    std::string content; // the whole file when it was read

    bool ok() const { return state == plainfilestate::ok; }
    // Why it could not be read, to go into a sentence for the player: the
    // system's words ("Permission denied"), "it is not a file" or "it is far
    // too large". Empty when it was read.
    std::string reason() const;
};

// Whether `path` names a plain file of at most `largest` bytes, found without
// opening it (for the list of the game's files that are missing).
plainfilestate plainfilecheck(const std::string &path, std::size_t largest);

// The whole file at `path`, when it is a plain file of at most `largest` bytes.
plainfile readplainfile(const std::string &path, std::size_t largest);

} // namespace qv
