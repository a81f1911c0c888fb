// The whole development chain over one town at once, as the tests and the
// benchmarks set a town up. The game itself names the passes it needs in a
// board refresh (model/boardrefresh.h).
#pragma once

#include "model/boardrefresh.h"

namespace qvtest {

inline void developmentchain(qv::citystate &s, qv::accessform form)
{
    qv::modelsteps steps(s);
    qv::rundevelopment({.serviceareas = true, .serviceaccess = form, .housescores = true, .houselevels = true},
                       steps);
}

} // namespace qvtest
