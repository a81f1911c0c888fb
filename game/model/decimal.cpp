#include "model/decimal.h"

#include <cmath>
#include <cstdio>

namespace qv {

std::string decimaltext(double v, nantext nan)
{
    char buf[64];
    if (std::isnan(v) && nan == nantext::spelled) {
        std::snprintf(buf, sizeof buf, "%.15g", v);
        return buf;
    }
    if (v == 0 || std::isnan(v)) return "0"; // also folds a negative zero
    if (v == std::trunc(v) && std::fabs(v) < 1e15) {
        std::snprintf(buf, sizeof buf, "%.0f", v);
        return buf;
    }
    // Fractions: fifteen significant digits, without trailing zeros.
    std::snprintf(buf, sizeof buf, "%.15g", v);
    return buf;
}

std::string goldcaption(double gold, nantext nan) { return captionnames::gold + decimaltext(gold, nan); }

std::string foodcaption(double food) { return captionnames::food + decimaltext(food); }

std::string populationcaption(double population, nantext nan)
{
    return captionnames::population + decimaltext(population, nan);
}

std::string datecaption(double month, double year, nantext nan)
{
    return "Date: " + decimaltext(month, nan) + " / " + decimaltext(year, nan);
}

} // namespace qv
