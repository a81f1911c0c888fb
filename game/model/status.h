// The status report's figures: the current month and up to three months
// before it, read from the status history.
#pragma once

#include "model/citystate.h"

#include <array>
#include <string>

namespace qv {

inline constexpr int statusrows = 14;
inline constexpr int statuscolumns = 4;

// Row labels of the report, rows 1..14.
inline constexpr const char *statusrowcaptions[statusrows] = {
    " Population:",      " Net immigration:", " Taxes collected",   " Maintenance cost  ",
    " Construction cost", " Net income",      " Food production:", " Food consumption:",
    " Stored food:",      " Market rating:",  " Education rating:", " Religion rating:",
    " Health rating:",    " Recreation rating:",
};

struct statuscolumn {
    std::string month;                          // "m/yyyy"
    std::array<std::string, statusrows> values; // rows 1..14
};

// What showstatus writes: report columns 1..filled; the others keep what they
// showed before.
struct statusfigures {
    int filled = 0;
    std::array<statuscolumn, statuscolumns> columns;
};

statusfigures statusreport(const citystate &s, const gamesetup &g);

} // namespace qv
