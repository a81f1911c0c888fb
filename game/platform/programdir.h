// The program folder: where the game's pictures, sounds, music and
// config.dat live, beside the executable.
#pragma once

#include <string>

namespace qv {

class programfolder {
public:
    // The folder of the running executable.
    programfolder();
    // A chosen folder (tests, tools).
    explicit programfolder(std::string dir);

    const std::string &dir() const { return dir_; }
    // The full path of a file of the folder, joined with the platform's separator.
    std::string file(const std::string &name) const;

private:
    std::string dir_;
};

} // namespace qv
