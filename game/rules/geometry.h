// Where the pointer is on the board: the isometric hit test, the playable
// square and the clamp of a target cell into it.
#pragma once

#include "model/citystate.h"

namespace qv {

// The playable square of a map of side `mapsize`: cells lo..hi in both indices.
// A footprint of side f anchored at (x, y) fits when lo <= x, y <= hi - f + 1.
struct playsquare {
    int lo = 0; // M = (30 - S) / 2
    int hi = 0; // M + S
    int anchorhi(int footprint) const { return hi - footprint + 1; }
    bool fits(int x, int y, int footprint) const
    {
        return x >= lo && y >= lo && x <= anchorhi(footprint) && y <= anchorhi(footprint);
    }
};

playsquare playablesquare(const gamesetup &setup);

// Board-picture pixels to a cell. Each coordinate follows one family of
// diagonal bands; a family without a matching band leaves its coordinate as it
// was (over the dark margin around the diamond). cellx comes out 0..31 and
// celly -1..30.
void hittest(citystate &cs, double X, double Y);

// Moves (cellx, celly) into the playable square so that the whole footprint of
// the current tool lies inside it.
void clampcell(citystate &cs, const gamesetup &setup);

// The flat piece of cell (x, y) on the board picture (left edge and top), and
// the pixel at its centre.
inline int flatleft(int x, int y) { return 32 * (x - y) + 960; }
inline int flattop(int x, int y) { return 16 * (x + y) + 32; }
inline int centrex(int x, int y) { return flatleft(x, y) + 32; }
inline int centrey(int x, int y) { return flattop(x, y) + 16; }

} // namespace qv
