#include "model/decimal.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace qv {

std::string decimaltext(double v)
{
    if (v == 0 || std::isnan(v)) return "0"; // also folds a negative zero
    char buf[64];
    if (v == std::trunc(v) && std::fabs(v) < 1e15) {
        std::snprintf(buf, sizeof buf, "%.0f", v);
        return buf;
    }
    // Fractions: fifteen significant digits, without trailing zeros.
    std::snprintf(buf, sizeof buf, "%.15g", v);
    return buf;
}

} // namespace qv
