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

std::string decimaltext(double v, nantext nan = nantext::zero);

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
