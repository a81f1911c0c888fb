// The terrain generator: grass textures, clusters, the two rings that frame the
// playable square, the black land beyond it and the castle wall of the last two
// campaign missions. It reads no file; every call paints the whole board anew.
#pragma once

#include "model/catalogue.h"
#include "model/citystate.h"
#include "model/random.h"

namespace qv {

// Fills `tilepic` on cells 0..30 from `mapsize` and `gamemode`; sets `talltile`
// on the wall cells only. Uses `roll`, `tally`, `geny` and `genx` as its scratch.
void readmap(citystate &cs, const gamesetup &gs, randomsource &rnd);

} // namespace qv
