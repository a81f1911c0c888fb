// What becomes of a game just read from a game-state file before its first
// tick, apart from the screen: the state the screen starts from afresh, the
// terrain under the town drawn again, every road given its piece, no walkers
// and the INFO tool in hand. The game screen draws the terrain between the
// two steps.
#pragma once

#include "model/citystate.h"
#include "model/random.h"

namespace qv {

// Before the board is drawn: the transient placement state is cleared, the
// terrain is read again under the town and the normal view chosen.
void freshstateforload(citystate &cs, const gamesetup &gs, randomsource &rnd);

// After the terrain is drawn: every road takes the piece its neighbours give
// it and every cell is marked for the next repaint; the walkers are gone and
// the INFO tool is in hand.
void settleloadedtown(citystate &cs);

} // namespace qv
