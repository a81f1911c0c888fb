// The main menu's tables: the campaign missions with their settings, detail
// lines and briefings, the puzzles, the open-play option boxes, and the texts
// of the new-game panel's description box.
#pragma once

#include <array>

namespace qv::menu {

// The campaign's four parts: each plays on one kind of map, and the detail
// box describes it in the same words for every mission of the part.
struct campaignpart {
    double mapsize, fertility;
    const char *difficultyline, *mapsizeline, *fertilityline;
};

inline constexpr campaignpart part1{18, 1.2, "Difficulty: Easy", "Map size: Small", "Land fertiliy: Good"};
inline constexpr campaignpart part2{22, 1, "Difficulty: Intermediate", "Map size: Medium", "Land fertiliy: Normal"};
inline constexpr campaignpart part3{18, 0.8, "Difficulty: Hard", "Map size: Small", "Land fertiliy: Bad"};
inline constexpr campaignpart part4{12, 0.8, "Difficulty: Very Hard", "Map size: Very Small", "Land fertiliy: Bad"};

struct campaignmission {
    const char *caption; // entry of the campaign list
    const campaignpart *part;
    double year;
    const char *title, *goal, *story; // briefing
};

// clang-format off
inline constexpr std::array<campaignmission, 10> campaign{{
    {" PART 1: All farmers dream", &part1, 1715, "MISSION 1", " 500 people and 1500 food in two years",
     "    I,your mighty king,heard that you are very talented in planning your village's food production.If you are such a gifted person I may use of you;I give you a chance of having the honor to serve your king.Our royal army grows and gets stronger each day; we need food for our soldiers,I will give you 400 golds from royal treasury and charge you with the foundation of a new farmer village in the fertile lands of our kingdom.Do not fail."},
    {"           Payback", &part1, 1717, "MISSION 2", " 1000 people, 2500 golds and religion rating > 75% in two years",
     "    Not bad,you founded a pretty village.Do you remember the gold I gave you?Now it is time to pay back;I will take 2500 golds from your village soon,so plan your economy quickly.Additionally, I frequently need soldiers and the best soldiers are religious ones, so keep the religion popular in your village."},
    {"           Power of nature", &part1, 1719, "MISSION 3", " 1000 people,2000 food and 2000 golds in one year",
     "    Well,if we think you are not noble,you may be considered as succesful,I will charge you with more important missions;but your village should be in good conditions before you leave.Go and be sure it has a stable economy."},
    {" PART 2: City in the coast", &part2, 1720, "MISSION 4", " 1000 people in one year",
     "    Since you proved yourself ,I will give you an important duty,my advisors suggest that good places in the shores of our kingdom may be  good harbors for trade ships,so I made an harbor build in such a location,now you will build a village for merchants which will provide our kingdom high taxes,you will receive regular food supply so build a town quickly"},
    {"           The golden harbor", &part2, 1721, "MISSION 5", " 1500 people and 6000 golds in two years",
     "    Well done,now concentrate on attracting wealthy people to your village and collect as much tax as possible,do not forget,this is not a farmer city,you must provide various public services to your people if you want to attract merchants and nobles to your city"},
    {"           Beyond new horizons", &part2, 1723, "MISSION 6", " 1750 people,1000 food and 1000 golds in two years",
     "    You are surprising me with your progress,now grow your city more and be sure it has a stable economy before you finish with there.By the way,you will not get food supply anymore,produce your own food. "},
    {" PART 3: The noble city", &part3, 1725, "MISSION 7", " 1000 people,all the residences are apartments and all ratings > 90 in two years",
     "    You are indeed very talented,now you will be charged with a somewhat more challenging task,found a pretty city for the noble people of our kingdom,you will be provided with food and gold regularly so be quick."},
    {"           Way to the prosperity", &part3, 1727, "MISSION 8", " 1250 people,all the residences are apartments and all ratings = 100 in two years",
     "    I am planning a final challenge for you,at the end of which you will have your reward for spending your life in the service of your king,but this will be a surprise,now focus on your city,this is where I plan to live in the future,so be careful and make it more prosperous"},
    {" PART 4: City in the castle", &part4, 1729, "MISSION 9", " 750 people in one year",
     "    Now it makes about 14 years since you started to serve me,I must admit that you are very intelligent -even more than most of the nobles around me- .I will charge you with a last duty,in which you will have to use your abilities very effectively to overcome.You will build a city in one of our eastern castles.The outside of castle is quite unsafe so build your city accordingly."},
    {"           Mission impossible", &part4, 1730, "MISSION 10", " 1250 people",
     "    Very good,now since you overcome every mission I charged to you,I can speak without doubt.I am not as healthy as when I was once.I am too tired,Since I do not have a son,I will give my daughter to you;then you will be noble,noble enough to be the new king,then I can retire.Yes my son,these are my plans,but if you achieve one last mission..."},
}};
// clang-format on

struct briefing {
    const char *title, *story, *goal;
};

// The briefing the menu opens after a won mission, for the mission that
// follows it (0 = mission 1 ... 9 = mission 10, 10 = the end of the
// campaign). The king's words after the first two wins read a little
// differently from the campaign list's.
inline briefing briefingafterwin(int selmission)
{
    switch (selmission) {
    case 1:
        return {"MISSION 2",
                "    Not bad,you build a pretty village.Do you remember the golds I gave you?Now it is time to pay back;I will take 2500 golds from your village soon,so plan your economy accordingly.Additionally, I frequently need soldiers and the best soldiers are religious ones, so keep the religion popular in your village.",
                "  1000 people, 2500 golds and religion rating > 75% in two years"};
    case 2:
        return {"MISSION 3",
                "    Well,considering you are not noble,you are quite succesful,I will charge you with more important missions;but your village should be in good conditions before you leave.Go and be sure it has a stable economy.",
                campaign[2].goal};
    case 10:
        return {"CONGRATULATIONS",
                "    After completed every mission you are assigned,you marry with the princess.The king retires and leaves the kingdom to you.Now you are the ruler and everyone is sure that you will lead the kingdom to the prosperity...As usual.",
                " You completed the campaign"};
    default:
        return {campaign[selmission].title, campaign[selmission].story, campaign[selmission].goal};
    }
}

struct puzzle {
    const char *caption;
    int gamemode;
    double mapsize;
};

inline constexpr std::array<puzzle, 10> puzzles{{
    {"Mission 1", 20, 4}, {"Mission 2", 21, 10}, {"Mission 3", 22, 8}, {"Mission 4", 23, 6},
    {"Mission 5", 24, 10}, {"Mission 6", 25, 6}, {"Mission 7", 26, 8}, {"Mission 8", 27, 10},
    {"Mission 9", 28, 10}, {" Mission 10", 29, 8},
}};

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
