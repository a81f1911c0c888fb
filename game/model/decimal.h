// A number as a caption shows it: its decimal form, a minus sign when it is
// negative, no leading blank. Whole numbers print without a fraction.
#pragma once

#include <string>

namespace qv {

std::string decimaltext(double v);

} // namespace qv
