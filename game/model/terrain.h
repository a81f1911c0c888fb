// The terrain generator: grass textures, clusters, the two rings that frame the
// playable square, the black land beyond it and the castle wall of the last two
// campaign missions. It reads no file; every call paints the whole board anew.
#pragma once

#include "model/citystate.h"
#include "model/random.h"

namespace qv {

// Picture indices the terrain paints.
namespace terrainpics {
constexpr int grass = 0, grass2 = 28, grass3 = 29, offmap = 20;
constexpr int wallx = 59, wally = 60, walltower = 61;
} // namespace terrainpics

// Fills `tilepic` on cells 0..30 from `mapsize` and `gamemode`; sets `talltile`
// on the wall cells only. Uses `roll`, `tally`, `geny` and `genx` as its scratch.
void readmap(citystate &cs, const gamesetup &gs, randomsource &rnd);

} // namespace qv
