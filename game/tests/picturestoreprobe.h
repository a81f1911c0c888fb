// The tests' hand on the picture store: a read of every picture before it
// returns, as the game never reads them, the reference the reading on helper
// threads is held to and what the screen's tests open their screens on.
#pragma once

#include "view/pictures.h"

namespace qv {

class picturestoreprobe {
public:
    // The number of files that could not be read.
    static int readatonce(picturestore &p, const programfolder &folder) { return p.read(folder, false); }
};

} // namespace qv
