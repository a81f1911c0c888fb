// The game's buildings as the player's hand knows them: what each tool puts on
// the board, what it costs, and how the build panel shows it.
#pragma once

#include <array>
#include <string_view>

namespace qv {

// Picture indices of the pieces placement writes.
namespace pictures {
constexpr int grass = 0, roadns = 1, roadwe = 2, tent = 4, doctorpic = 12, field = 13,
              roadcross = 37, roadnw = 49, roadne = 50, roadsw = 51, roadse = 52;
constexpr int house1 = 19, house2 = 35, house3 = 33, house4 = 34;
constexpr int apartment1 = 3, apartment2 = 5, apartment3 = 6, apartment4 = 7;
constexpr bool ishouse(int p) { return p == house1 || p == house2 || p == house3 || p == house4; }
constexpr bool isapartment(int p)
{
    return p == apartment1 || p == apartment2 || p == apartment3 || p == apartment4;
}
} // namespace pictures

// A 2 by 2 building: its four cells in the order back (x, y), right (x+1, y),
// left (x, y+1), front (x+1, y+1).
struct blockbuilding {
    int tool;
    int firstcode;               // back cell's kind code; the others follow +1, +2, +3
    std::array<int, 4> picture;  // back, right, left, front
    std::array<int, 4> tall;     // 1 = tall 64 by 64 piece on that cell
    int price;
};

constexpr std::array<blockbuilding, 5> blockbuildings{{
    {1, 11, {4, 4, 4, 4}, {0, 0, 0, 0}, 10},     // residence: tents
    {2, 21, {8, 9, 10, 11}, {1, 1, 1, 0}, 40},   // market
    {3, 31, {25, 31, 26, 30}, {1, 1, 1, 0}, 75}, // school
    {4, 41, {44, 46, 45, 47}, {1, 1, 1, 0}, 50}, // tavern
    {5, 51, {14, 32, 18, 15}, {1, 1, 1, 0}, 60}, // church
}};

// Offsets of the four cells of a block from its back cell, in write order.
constexpr std::array<std::array<int, 2>, 4> blockcells{{{0, 0}, {1, 0}, {0, 1}, {1, 1}}};

// The eight edge neighbours of a 2 by 2 block; its four diagonal corners never count.
constexpr std::array<std::array<int, 2>, 8> blockedges{
    {{-1, 0}, {-1, 1}, {0, -1}, {1, -1}, {0, 2}, {1, 2}, {2, 1}, {2, 0}}};
// The four edge neighbours of one cell.
constexpr std::array<std::array<int, 2>, 4> celledges{{{-1, 0}, {1, 0}, {0, -1}, {0, 1}}};

namespace prices {
constexpr int doctor = 40, road = 5, farm = 30;
}

// A tool button of the build panel, command1(index) for tool index + 1.
struct toolbutton {
    std::string_view caption;
    int tool;
    int footprint;
    std::string_view current; // buildcurrent
    std::string_view price;   // buildprice
};

constexpr std::array<toolbutton, 9> toolbuttons{{
    {"Residence", 1, 2, "Current:House", "Price:10"},
    {"Market", 2, 2, "Current:Market", "Price:40"},
    {"School", 3, 2, "Current:School", "Price:75"},
    {"Tavern", 4, 2, "Current:Tavern", "Price:50"},
    {"Church", 5, 2, "Current:Church", "Price:60"},
    {"Doctor", 6, 1, "Current:Doctor", "Price:40"},
    {"Demolish", 7, 1, "Current:Demolish", "Price:-"},
    {"Road", 8, 1, "Current:Road", "Price:5"},
    {"Farm", 9, 3, "Current:Farm", "Price:30"},
}};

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

// Sound effects of the program folder.
namespace effects {
constexpr std::string_view click = "sound1.wav";
constexpr std::string_view menuchoice = "sound2.wav";
constexpr std::string_view build = "sound3.wav";
constexpr std::string_view demolish = "sound4.wav";
} // namespace effects

} // namespace qv
