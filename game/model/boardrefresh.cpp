/*
 * Ties each development pass to the model's function over one town, runs only the passes a refresh
 * asks for, in a fixed order, and sets or clears repaint marks over the chosen cells.
 */
#include "model/boardrefresh.h"

#include "model/housing.h"

namespace qv {

void modelsteps::serviceareas() { qv::serviceareas(s_); }
void modelsteps::serviceaccess(accessform form) { qv::serviceaccess(s_, form); }
void modelsteps::housescores() { qv::housescores(s_); }
void modelsteps::houselevels() { qv::houselevels(s_); }

void rundevelopment(const developmentpasses &passes, developmentsteps &steps)
{
    if (passes.serviceareas) steps.serviceareas();
    if (passes.serviceaccess) steps.serviceaccess(*passes.serviceaccess);
    if (passes.housescores) steps.housescores();
    if (passes.houselevels) steps.houselevels();
}

namespace detail {

void setmarks(citystate &s, markrange range, double flag)
{
    // With side 31, board fills cells 0 to 30 each way; withedge fills 0 to 31.
    constexpr int last = boardcells::last, edge = boardcells::last + 1;
    if (range == markrange::board) s.redraw.fill(0, last, 0, last, flag);
    if (range == markrange::withedge) s.redraw.fill(0, edge, 0, edge, flag);
}

} // namespace detail

} // namespace qv
