// The shapes placement works with (the cells beside a building that count as
// its road side), the build panel's captions and the news line's texts of
// placement. What each building is and costs stands in the model's catalogue.
#pragma once

#include "model/catalogue.h"

#include <array>
#include <string>
#include <string_view>

namespace qv {

// The eight edge neighbours of a 2 by 2 block; its four diagonal corners never count.
constexpr std::array<std::array<int, 2>, 8> blockedges{
    {{-1, 0}, {-1, 1}, {0, -1}, {1, -1}, {0, 2}, {1, 2}, {2, 1}, {2, 0}}};
// The four edge neighbours of one cell.
constexpr std::array<std::array<int, 2>, 4> celledges{{{-1, 0}, {1, 0}, {0, -1}, {0, 1}}};

// The build panel's captions of a tool: its button, "Current:House" and
// "Price:10" ("Price:-" for demolish).
std::string toolcaption(int tool);
std::string currentcaption(int tool);
std::string pricecaption(int tool);

// Texts of the news line that placement shows.
namespace news {
constexpr std::string_view notnormalview = "Switch to normal view first";
constexpr std::string_view nomoney = "You don't have enough money";
constexpr std::string_view notempty = "Area is not empty";
constexpr std::string_view noroad = "Must be close to a road!";
constexpr std::string_view alreadyclear = "Area is already clear";
constexpr std::string_view lostroad = "Some buildings lost their road access";
constexpr std::string_view buildmode = "BUILD MODE SELECTED";
constexpr std::string_view infomode = "INFO MODE SELECTED";
} // namespace news

} // namespace qv
