// The state records are plain aggregates; this unit only checks at compile
// time that the grids have the shapes the rest of the game relies on.
#include "model/citystate.h"

namespace qv {

static_assert(cellgrid<double>::xlo == -10 && cellgrid<double>::xhi == 39);
static_assert(decltype(citystate::tilepic)::xhi == 35 && decltype(citystate::tilepic)::yhi == 35);
static_assert(decltype(citystate::statushistory)::xlo == -14 && decltype(citystate::statushistory)::yhi == 28);

} // namespace qv
