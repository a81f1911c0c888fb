// The state records are plain aggregates; this unit checks at compile time
// that the grids have the shapes the rest of the game relies on, frees the
// walker slots and clears the status history.
#include "model/citystate.h"

#include "model/catalogue.h"

namespace qv {

static_assert(cellgrid<double>::xlo == -10 && cellgrid<double>::xhi == 39);
static_assert(decltype(citystate::tilepic)::xhi == 35 && decltype(citystate::tilepic)::yhi == 35);
static_assert(decltype(citystate::statushistory)::xlo == -14 && decltype(citystate::statushistory)::yhi == 28);
static_assert(decltype(citystate::statushistory)::inside(historyspan::firstcolumn, 1) &&
              decltype(citystate::statushistory)::inside(historyspan::lastcolumn, historyspan::rows));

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

void clearstatushistory(citystate &s)
{
    for (int col = historyspan::firstcolumn; col <= historyspan::lastcolumn; ++col)
        for (int row = 1; row <= historyspan::rows; ++row) s.statushistory(col, row) = 0;
}

} // namespace qv
