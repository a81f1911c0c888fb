/*
 * Turns doubles into caption text: captiontext prints whole numbers without a fraction and
 * everything else with %.15g, while plaintext writes up to fifteen significant digits in full and
 * trims trailing zeros. decimaltext picks one of them by numberstyle, and the top-bar helpers put
 * their caption name in front.
 */
#include "model/decimal.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace qv {

namespace {

std::string captiontext(double v, nantext nan)
{
    char buf[64];
    // Only the spelled choice lets the C library's spelling through; with zero, NaN falls to the
    // "0" below.
    if (std::isnan(v) && nan == nantext::spelled) {
        std::snprintf(buf, sizeof buf, "%.15g", v);
        return buf;
    }
    if (v == 0 || std::isnan(v)) return "0"; // also folds a negative zero
    // Whole values below 1e15 go through %.0f, so 600 shows "600"; from 1e15 on, %.15g may switch
    // to an exponent.
    if (v == std::trunc(v) && std::fabs(v) < 1e15) {
        std::snprintf(buf, sizeof buf, "%.0f", v);
        return buf;
    }
    // Fractions: fifteen significant digits, without trailing zeros.
    std::snprintf(buf, sizeof buf, "%.15g", v);
    return buf;
}

std::string plaintext(double v)
{
    if (!std::isfinite(v)) return "0";
    // Fifteen significant digits, written out in full without an exponent.
    const int intdigits = v == 0 ? 1 : std::max(1, int(std::floor(std::log10(std::fabs(v)))) + 1);
    const int decimals = std::max(0, 15 - intdigits);
    // 512 bytes hold even the largest finite double written out in full, which has 309 digits.
    char buf[512];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    std::string s(buf);
    if (s.find('.') != std::string::npos) {
        while (!s.empty() && s.back() == '0') s.pop_back();
        if (!s.empty() && s.back() == '.') s.pop_back();
    }
    // A small negative value that rounds to zeros trims down to "-0".
    if (s == "-0") s = "0";
    return s;
}

} // namespace

std::string decimaltext(double v, nantext nan) { return captiontext(v, nan); }

std::string decimaltext(double v, numberstyle form, nantext nan)
{
    switch (form) {
    case numberstyle::caption: return captiontext(v, nan);
    case numberstyle::plain: return plaintext(v);
    case numberstyle::wholepart: return plaintext(std::floor(v));
    }
    // Reached only for a numberstyle value outside the three cases.
    return captiontext(v, nan);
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
