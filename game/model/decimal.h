// A number as a caption shows it: its decimal form, a minus sign when it is
// negative, no leading blank. Whole numbers print without a fraction. And the
// top bar's captions built on it.
#pragma once

#include <string>

namespace qv {

// What a caption shows for a value that is not a number. The clock, the
// status report and the messages show 0; the top bar written by a new game, a
// load and a result shows it as the C library spells it ("nan", "-nan"), and
// so does a residence puzzle's count.
enum class nantext { zero, spelled };

// How a caption writes a number.
enum class numberstyle {
    // Fifteen significant digits, with an exponent where the C library's %g
    // puts one (a fraction below 0.0001, anything from 10^15): the captions.
    caption,
    // At most fifteen significant digits written out in full, never an
    // exponent, and 0 for a value that is not finite: 44.199999999999996
    // shows "44.2", 1e20 "100000000000000000000" (the menu's "Overall
    // difficulty:" figure).
    plain,
    // Only the integer part (the floor), written out in full: 7.9 shows "7",
    // -0.5 "-1" (the info panel's housing).
    wholepart,
};

std::string decimaltext(double v, nantext nan = nantext::zero);
std::string decimaltext(double v, numberstyle form, nantext nan = nantext::zero);

// The top bar's captions: each starts with its name, "Gold:600", "Food:250",
// "Population:40", "Date: 2 / 1715".
namespace captionnames {
constexpr const char *gold = "Gold:", *food = "Food:", *population = "Population:";
} // namespace captionnames
std::string goldcaption(double gold, nantext nan = nantext::zero);
std::string foodcaption(double food);
std::string populationcaption(double population, nantext nan = nantext::zero);
std::string datecaption(double month, double year, nantext nan = nantext::zero);

} // namespace qv
