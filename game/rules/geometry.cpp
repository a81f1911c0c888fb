#include "rules/geometry.h"

namespace qv {

playsquare playablesquare(const gamesetup &setup)
{
    const int size = whole(setup.mapsize);
    const int lo = (30 - size) / 2;
    return {lo, lo + size};
}

void hittest(citystate &cs, double X, double Y)
{
    // The bands of one family are adjacent and disjoint, so at most one matches.
    // Both sit 3 pixels above the diamond of the flat piece they select.
    const double across = Y + X / 2; // grows with x
    const double down = Y - X / 2;   // shrinks as y grows
    for (int i = 0; i <= 31; ++i) {
        if (across >= 525 + 32 * i && across < 557 + 32 * i)
            cs.cellx = i;
        if (down > 493 - 32 * i && down <= 525 - 32 * i)
            cs.celly = 30 - i;
    }
}

void clampcell(citystate &cs, const gamesetup &setup)
{
    const playsquare sq = playablesquare(setup);
    const double hi = sq.anchorhi(whole(cs.footprint));
    if (cs.cellx < sq.lo) cs.cellx = sq.lo;
    if (cs.celly < sq.lo) cs.celly = sq.lo;
    if (cs.cellx > hi) cs.cellx = hi;
    if (cs.celly > hi) cs.celly = hi;
}

} // namespace qv
