// The state records are plain aggregates; this unit checks at compile time
// that the grids have the shapes the rest of the game relies on, and frees the
// walker slots.
#include "model/citystate.h"

namespace qv {

static_assert(cellgrid<double>::xlo == -10 && cellgrid<double>::xhi == 39);
static_assert(decltype(citystate::tilepic)::xhi == 35 && decltype(citystate::tilepic)::yhi == 35);
static_assert(decltype(citystate::statushistory)::xlo == -14 && decltype(citystate::statushistory)::yhi == 28);

void freewalker(citystate &s, int k)
{
    for (walkerarray *a : {&s.walkerx, &s.walkery, &s.walkerdir, &s.walkerframe, &s.walkeroffx,
                           &s.walkeroffy, &s.walkerstepx, &s.walkerstepy, &s.walkeron, &s.walkerdone})
        (*a)(k) = 0;
}

void clearwalkers(citystate &s)
{
    for (int k = 1; k <= 10; ++k) freewalker(s, k);
}

} // namespace qv
