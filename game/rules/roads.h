// Road pieces: the picture a road calls for from its road neighbours, and the
// piecing of a newly laid road into the network around it.
#pragma once

#include "model/citystate.h"

namespace qv {

// A road cell of the board; cells beyond the board never count.
bool isroad(const citystate &cs, int x, int y);

// The road-table picture for a road at (x, y), from which of its four
// neighbours are roads: straight, bend or junction.
int roadpiece(const citystate &cs, int x, int y);

// Pieces the new road at (cellx, celly), whose kind code is already 7, into
// the network: chooses its picture and rewrites those of its road neighbours,
// marking for repaint the neighbours whose piece changes. Sets roadlinks.
void autoroad(citystate &cs);

} // namespace qv
