// Housing: residence scores from the services reached and the tax rate, the
// housing capacity, the residence levels (tent, house, apartment) with their
// repaint marks, and the tax rate itself. These are the last two steps of the
// development chain.
#pragma once

#include "model/citystate.h"
#include "model/screenport.h"
#include "model/services.h"

namespace qv {

// Scores of the residence cells and the capacity maxpopulation (the floor of
// their sum). Expects maxpopulation to be 0, as serviceareas leaves it.
void housescores(citystate &s);

// Pictures, tall flags and repaint marks of every residence from its scores.
void houselevels(citystate &s);

// The tax-rate buttons "<" and ">": five points down or up within 0..30, the
// caption of showtaxrate, the scores and levels again, and a repaint in the
// normal view only.
void taxrateminus(citystate &s, screenport &screen);
void taxrateplus(citystate &s, screenport &screen);

} // namespace qv
