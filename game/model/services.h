// Service areas and road access: which cells lie in the effect area of each of
// the five services, which road cells a service reaches along the roads, and
// which residences have access to it. These are the first two steps of the
// development chain (serviceareas, serviceaccess, housescores, houselevels).
#pragma once

#include "model/catalogue.h"
#include "model/citystate.h"

namespace qv {

// One service: its kind codes, its effect radius and its area grid.
struct serviceinfo {
    int index;  // service index k, first index of roadreach and access
    int anchor; // kind code of the building's first cell
    int radius; // the area reaches this many cells beyond each building cell
    cellgrid<double> citystate::*area;
};

constexpr serviceinfo serviceentry(int k, cellgrid<double> citystate::*area)
{
    return {k, servicebuilding(k).kind, servicebuilding(k).radius, area};
}

inline constexpr serviceinfo serviceinfos[5] = {
    serviceentry(services::market, &citystate::marketarea), serviceentry(services::school, &citystate::schoolarea),
    serviceentry(services::tavern, &citystate::tavernarea), serviceentry(services::church, &citystate::churcharea),
    serviceentry(services::doctor, &citystate::doctorarea),
};

// Rebuilds the five effect areas from the service buildings and clears
// housescore, servicecount and maxpopulation for housescores.
void serviceareas(citystate &s);

// How serviceaccess is to work this time. The caller says which: the
// new-residence evaluation only right after the player placed a residence
// with the residence tool (the block anchored at cellx, celly), the full pass
// in every other run.
enum class accessform { fullpass, newresidence };

// Road reach and access. Expects the areas to be current. Only ever sets flags.
void serviceaccess(citystate &s, accessform form);

// Withdraws the road reach and the access of service k over the board, for
// the full pass to raise again from what stands.
void clearservice(citystate &s, int k);

} // namespace qv
