// The main menu's tables: the briefings after a win, the open-play option
// boxes, and the texts of the new-game panel's description box. The missions
// and the puzzles themselves stand in the model's catalogue.
#pragma once

#include "model/catalogue.h"

#include <array>
#include <string>

namespace qv::menu {

struct briefing {
    std::string title;
    const char *story;
    std::string goal;
};

// The briefing the menu opens after a won mission, for the mission that
// follows it (0 = mission 1 ... 9 = mission 10, 10 = the end of the
// campaign). The king's words after the first two wins read a little
// differently from the campaign list's.
inline briefing briefingafterwin(int selmission)
{
    switch (selmission) {
    case 1:
        return {missiontitle(missions[1]),
                "    Not bad,you build a pretty village.Do you remember the golds I gave you?Now it is time to pay back;I will take 2500 golds from your village soon,so plan your economy accordingly.Additionally, I frequently need soldiers and the best soldiers are religious ones, so keep the religion popular in your village.",
                std::string(" ") + missions[1].goaltext};
    case 2:
        return {missiontitle(missions[2]),
                "    Well,considering you are not noble,you are quite succesful,I will charge you with more important missions;but your village should be in good conditions before you leave.Go and be sure it has a stable economy.",
                missions[2].goaltext};
    case 10:
        return {"CONGRATULATIONS",
                "    After completed every mission you are assigned,you marry with the princess.The king retires and leaves the kingdom to you.Now you are the ruler and everyone is sure that you will lead the kingdom to the prosperity...As usual.",
                " You completed the campaign"};
    default:
        return {missiontitle(missions[selmission]), missions[selmission].story, missions[selmission].goaltext};
    }
}

// The open-play boxes, Check1 to Check9: each writes one setting and the
// factor of the overall-difficulty figure.
enum class optiongroup { mapsize, fertility, money };
struct openplayoption {
    int check; // 1..9: Check1 .. Check9
    optiongroup group;
    const char *caption;
    double setting; // mapsize, fertility or startmoney
    double factor;  // mapfactor, fertfactor or moneyfactor
};

// clang-format off
inline constexpr std::array<openplayoption, 9> openplayoptions{{
    {1, optiongroup::mapsize,   "Medium", 22,  1},
    {2, optiongroup::mapsize,   "Large ", 28,  0.65},
    {3, optiongroup::mapsize,   "Small ", 16,  1.75},
    {4, optiongroup::fertility, "Good",   1.2, 0.8},
    {5, optiongroup::fertility, "Normal", 1,   1},
    {6, optiongroup::fertility, "Bad",    0.8, 1.35},
    {7, optiongroup::money,     "Low",    1,   1.2},
    {8, optiongroup::money,     "Normal", 2,   1},
    {9, optiongroup::money,     "High",   3,   0.85},
}};
// clang-format on

// Description box of the new-game panel, by the item under the pointer.
inline constexpr const char *describecampaign =
    " In the campaign mode you are offered ten missions with increasing difficulty";
inline constexpr const char *describeopenplay =
    "In the open play mode, there are no specific goals to be met,you can build your city as you like";
inline constexpr const char *describepuzzle =
    "This is a funny but difficult mode,consists of ten challenging missions";
inline constexpr const char *describeback = "Back to main menu";

// Messages of the menu's start-up and EXIT GAME.
inline constexpr const char *switchfailed =
    "Quorvale can not change resolution,be sure your system supports 800x600x16 resolution,if it does,change resolution manually before launching Quorvale ";
inline constexpr const char *restorefailed =
    "Quorvale can not restore your original screen resolution,please change it manually ";

} // namespace qv::menu
