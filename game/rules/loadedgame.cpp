/*
 * Two calls bracket the screen's terrain drawing: freshstateforload runs before it and
 * settleloadedtown after it.
 */
#include "rules/loadedgame.h"

#include "model/terrain.h"
#include "rules/roads.h"

namespace qv {

void freshstateforload(citystate &cs, const gamesetup &gs, randomsource &rnd)
{
    cs.reserved15 = 0;
    cs.footprint = 1;
    cs.roadremoved = 0;
    cs.tally = 0;
    // The town stands on freshly drawn grass.
    readmap(cs, gs, rnd);
    cs.viewmode = 0;
}

void settleloadedtown(citystate &cs)
{
    for (int y = 0; y <= boardcells::last; ++y)
        for (int x = 0; x <= boardcells::last; ++x) {
            // A road's piece depends on which of its neighbours are roads, so it is chosen here,
            // after every cell's kind is already set.
            if (cs.kind(x, y) == kinds::road) cs.tilepic(x, y) = roadpiece(cs, x, y);
            cs.redraw(x, y) = 1;
        }
    clearwalkers(cs);
    cs.tool = tools::info;
}

} // namespace qv
