// The game's facts, each in one place: the screen's size and the board's, the
// pictures by their index, the buildings with their price, upkeep, effect
// radius and footprint (and so which building and service each kind code
// belongs to), the campaign's missions and the puzzles with their goals, the
// sound effects, the span of the status history, the game screen's and the
// menu's timer intervals and where the board first stands. Every folder above
// reads them from here, so that a price or a picture is changed once and the
// captions that show it follow.
#pragma once

#include "model/citystate.h"

#include <array>
#include <limits>
#include <string>
#include <string_view>

namespace qv {

// --- The screen and the board ------------------------------------------------

// The screen the game runs on: the display is switched to this size, and the
// main menu and the game screen fill it.
inline constexpr int screenwidth = 800, screenheight = 600;

// The board is `side` cells each way, cell (x, y) with x and y from 0 to `last`.
namespace boardcells {
constexpr int side = 31, last = side - 1;
constexpr bool contains(int x, int y) { return x >= 0 && x <= last && y >= 0 && y <= last; }
} // namespace boardcells

// --- Pictures -----------------------------------------------------------------

// Board pieces, walker frames and scenery by their picture index. Some indices
// name two things: a walker frame has no second picture, and a scenery picture
// pairs with another scenery picture of its own.
namespace pics {
constexpr int grass = 0, roadns = 1, roadwe = 2, apartment1 = 3, tent = 4, apartment2 = 5,
              apartment3 = 6, apartment4 = 7, market1 = 8, market2 = 9, market3 = 10,
              market4 = 11, doctorpic = 12, field = 13, church1 = 14, church4 = 15,
              overlayblue = 16, overlayred = 17, church3 = 18, house1 = 19, offmap = 20,
              walkerbuffer = 21, walkn1 = 22, pier = 22, walkn2 = 23, walkn3 = 24, school1 = 25,
              school3 = 26, grass2 = 28, grass3 = 29, school4 = 30, school2 = 31, church2 = 32,
              house3 = 33, house4 = 34, house2 = 35, walke3 = 36, roadcross = 37, walks2 = 38,
              walks1 = 39, walke1 = 40, walke2 = 41, walkw2 = 42, walkw1 = 43, tavern1 = 44,
              tavern3 = 45, tavern2 = 46, tavern4 = 47, riverhills = 48, hills = 48, roadnw = 49,
              roadne = 50, roadsw = 51, roadse = 52, rivermouth = 53, sea = 53, fieldgrowing = 54,
              fieldripe = 55, roadpatchns = 56, roadpatchwe = 57, overlaygrey = 58, wallx = 59,
              wally = 60, walltower = 61, citywall = 62;
constexpr int count = 63;
// The size of a walker frame, and of the walker buffer that holds the one drawn.
constexpr int walkerwidth = 12, walkerheight = 17;

// A residence's four pieces at each level, back, right, left and front.
constexpr std::array<int, 4> tentpieces = {tent, tent, tent, tent};
constexpr std::array<int, 4> housepieces = {house1, house2, house3, house4};
constexpr std::array<int, 4> apartmentpieces = {apartment1, apartment2, apartment3, apartment4};

constexpr bool isin(const std::array<int, 4> &pieces, double p)
{
    for (int q : pieces)
        if (p == q) return true;
    return false;
}
constexpr bool ishouse(double p) { return isin(housepieces, p); }
constexpr bool isapartment(double p) { return isin(apartmentpieces, p); }

// A walker's frames going north, south, east and west, in animation order.
constexpr int walkerframes[4][4] = {
    {walkn1, walkn2, walkn1, walkn3},
    {walks1, walks2, walks1, walks2},
    {walke1, walke2, walke3, walke2},
    {walkw1, walkw2, walkw1, walkw2},
};
} // namespace pics

// --- Buildings ------------------------------------------------------------------

// A building the player can place. A 2 by 2 building's pieces stand on its
// back (x, y), right (x+1, y), left (x, y+1) and front (x+1, y+1) cells, whose
// kind codes run from `kind` up by one; a farm's nine cells take 81 + 3i + j.
// The doctor and the road are one cell, a farm paints every cell a field.
struct buildinginfo {
    int tool;
    std::string_view name;     // its build button
    std::string_view current;  // what the build panel names when it is chosen
    std::string_view infoname; // the info panel's name line; a residence names its level
    int kind;                  // kind code of its first cell
    int service;               // the service index it provides, 0 for none
    int footprint;             // side of its square of cells
    int price;                 // gold, paid when it is placed
    int upkeep;                // gold a month, counted on its first cell
    int radius;                // its effect area reaches this far beyond each of its cells
    int unlockat;              // people its button waits for; 0: there from the start
    std::array<int, 4> pieces; // pictures back, right, left, front (one cell: the first)
    std::array<int, 4> tall;   // 1 where that piece is a tall 64 by 64 one
};

// clang-format off
inline constexpr std::array<buildinginfo, 8> buildings{{
    {tools::residence, "Residence", "House",  "",       kinds::residence, 0,                 2, 10, 0,  0, 0,    pics::tentpieces,                                         {0, 0, 0, 0}},
    {tools::market,    "Market",    "Market", "MARKET", kinds::market,    services::market,  2, 40, 50, 5, 0,    {pics::market1, pics::market2, pics::market3, pics::market4}, {1, 1, 1, 0}},
    {tools::school,    "School",    "School", "SCHOOL", kinds::school,    services::school,  2, 75, 50, 6, 250,  {pics::school1, pics::school2, pics::school3, pics::school4}, {1, 1, 1, 0}},
    {tools::tavern,    "Tavern",    "Tavern", "TAVERN", kinds::tavern,    services::tavern,  2, 50, 50, 4, 1000, {pics::tavern1, pics::tavern2, pics::tavern3, pics::tavern4}, {1, 1, 1, 0}},
    {tools::church,    "Church",    "Church", "CHURCH", kinds::church,    services::church,  2, 60, 50, 5, 100,  {pics::church1, pics::church2, pics::church3, pics::church4}, {1, 1, 1, 0}},
    {tools::doctor,    "Doctor",    "Doctor", "DOCTOR", kinds::doctor,    services::doctor,  1, 40, 50, 4, 500,  {pics::doctorpic},                                        {1}},
    {tools::road,      "Road",      "Road",   "ROAD",   kinds::road,      0,                 1, 5,  0,  0, 0,    {pics::roadns},                                           {0}},
    {tools::farm,      "Farm",      "Farm",   "FARM",   kinds::farm,      0,                 3, 30, 20, 0, 0,    {pics::field},                                            {0}},
}};
// clang-format on

// Offsets of the four cells of a 2 by 2 building from its back cell, in the
// order of its pieces: back, right, left, front.
constexpr std::array<std::array<int, 2>, 4> blockcells{{{0, 0}, {1, 0}, {0, 1}, {1, 1}}};

// The building a tool places; none for demolish, info and any other code.
constexpr const buildinginfo *buildingfor(double tool)
{
    for (const buildinginfo &b : buildings)
        if (b.tool == tool) return &b;
    return nullptr;
}
constexpr const buildinginfo &buildingof(int tool) { return *buildingfor(tool); }
// The highest kind code of a building's cells.
constexpr int lastkind(const buildinginfo &b) { return b.kind + b.footprint * b.footprint - 1; }

// The building one of whose cells carries the kind code; none for the land
// and for any code that is not a building's.
constexpr const buildinginfo *buildingatkind(double code)
{
    for (const buildinginfo &b : buildings)
        if (code >= b.kind && code <= lastkind(b) && code == static_cast<int>(code)) return &b;
    return nullptr;
}
// The building that provides service k (1..5).
constexpr const buildinginfo &servicebuilding(int k)
{
    const buildinginfo *found = nullptr;
    for (const buildinginfo &b : buildings)
        if (b.service == k && !found) found = &b;
    return *found;
}
// The service a cell of that kind code provides (1..5), or 0: the land, a
// road, a residence and a farm provide none.
constexpr int serviceofkind(double code)
{
    const buildinginfo *b = buildingatkind(code);
    return b ? b->service : 0;
}

constexpr bool isresidence(double code) { return buildingatkind(code) == &buildingof(tools::residence); }
namespace kinds {
constexpr bool isfarm(double code) { return buildingatkind(code) == &buildingof(tools::farm); }
} // namespace kinds

// A residence is a tent until every one of its cells scores above `house`,
// and an apartment once every one scores above `apartment`.
namespace housinglevels {
constexpr double house = 4, apartment = 9;
} // namespace housinglevels

// Demolish has a button of its own beside the buildings'.
inline constexpr std::string_view demolishname = "Demolish";

// The message box that shows a building's button for the first time.
std::string unlockmessage(const buildinginfo &b);

// --- Missions and puzzles -----------------------------------------------------

// The year every game on a fresh map begins in, but the later missions'.
inline constexpr int startyear = 1715;

// What stands on the black land around the board of a mission.
enum class scenery { hills, coast, none, castle };

// The campaign's four parts: each plays on one kind of map, and the menu's
// detail box describes it in the same words for every mission of the part.
struct campaignpart {
    double mapsize, fertility;
    const char *difficultyline, *mapsizeline, *fertilityline;
    scenery around;
};

inline constexpr campaignpart part1{18, 1.2, "Difficulty: Easy", "Map size: Small", "Land fertiliy: Good", scenery::hills};
inline constexpr campaignpart part2{22, 1, "Difficulty: Intermediate", "Map size: Medium", "Land fertiliy: Normal", scenery::coast};
inline constexpr campaignpart part3{18, 0.8, "Difficulty: Hard", "Map size: Small", "Land fertiliy: Bad", scenery::none};
inline constexpr campaignpart part4{12, 0.8, "Difficulty: Very Hard", "Map size: Very Small", "Land fertiliy: Bad", scenery::castle};

// A bound that every value meets.
inline constexpr double nobound = -std::numeric_limits<double>::infinity();

// What a mission asks: each bound includes its value. A mission with a
// deadline is decided at the first month end of that year; the last one has
// none and ends the campaign once the town holds its people.
struct missiongoal {
    int mission;
    int deadline; // 0: none
    double population;
    double food = nobound;
    double gold = nobound;
    double religion = nobound;   // the religion rating alone
    double allratings = nobound; // each of the five ratings
    bool apartmentsonly = false; // no residence may show as a tent or a house
};

struct mission {
    const char *caption; // its entry in the campaign list
    const campaignpart *part;
    int year;            // the year it begins in
    // A mission on a new map brings its own treasury (0: the open-play money
    // level stands); the others go on with the town the mission before left,
    // less what the king takes, in the year the mission begins (or, with
    // `fileyear`, the year the town was saved in).
    bool newmap = false;
    int gold = 0;
    double foodtaken = 0, goldtaken = 0;
    bool fileyear = false;
    // The king's supplies at each month end, and the scripted theft and earthquake.
    int kingsfood = 0, kingsgold = 0;
    int theftyear = 0, theftmonth = 0;
    int quakemonth = 0;
    missiongoal goal;
    const char *goaltext; // the goal in the briefing's words
    const char *story;    // the king's words in the briefing
};

// clang-format off
inline constexpr std::array<mission, 10> missions{{
    {.caption = " PART 1: All farmers dream", .part = &part1, .year = startyear, .newmap = true, .gold = 400,
     .goal = {.mission = 1, .deadline = 1717, .population = 500, .food = 1500},
     .goaltext = " 500 people and 1500 food in two years",
     .story = "    I,your mighty king,heard that you are very talented in planning your village's food production.If you are such a gifted person I may use of you;I give you a chance of having the honor to serve your king.Our royal army grows and gets stronger each day; we need food for our soldiers,I will give you 400 golds from royal treasury and charge you with the foundation of a new farmer village in the fertile lands of our kingdom.Do not fail."},
    {.caption = "           Payback", .part = &part1, .year = 1717, .foodtaken = 1500, .theftyear = 1718, .theftmonth = 2,
     .goal = {.mission = 2, .deadline = 1719, .population = 1000, .gold = 2500, .religion = 75},
     .goaltext = " 1000 people, 2500 golds and religion rating > 75% in two years",
     .story = "    Not bad,you founded a pretty village.Do you remember the gold I gave you?Now it is time to pay back;I will take 2500 golds from your village soon,so plan your economy quickly.Additionally, I frequently need soldiers and the best soldiers are religious ones, so keep the religion popular in your village."},
    {.caption = "           Power of nature", .part = &part1, .year = 1719, .goldtaken = 2500, .quakemonth = 3,
     .goal = {.mission = 3, .deadline = 1720, .population = 1000, .food = 2000, .gold = 2000},
     .goaltext = " 1000 people,2000 food and 2000 golds in one year",
     .story = "    Well,if we think you are not noble,you may be considered as succesful,I will charge you with more important missions;but your village should be in good conditions before you leave.Go and be sure it has a stable economy."},
    {.caption = " PART 2: City in the coast", .part = &part2, .year = 1720, .newmap = true, .gold = 800, .kingsfood = 100,
     .goal = {.mission = 4, .deadline = 1721, .population = 1000},
     .goaltext = " 1000 people in one year",
     .story = "    Since you proved yourself ,I will give you an important duty,my advisors suggest that good places in the shores of our kingdom may be  good harbors for trade ships,so I made an harbor build in such a location,now you will build a village for merchants which will provide our kingdom high taxes,you will receive regular food supply so build a town quickly"},
    {.caption = "           The golden harbor", .part = &part2, .year = 1721, .kingsfood = 100,
     .goal = {.mission = 5, .deadline = 1723, .population = 1500, .gold = 6000},
     .goaltext = " 1500 people and 6000 golds in two years",
     .story = "    Well done,now concentrate on attracting wealthy people to your village and collect as much tax as possible,do not forget,this is not a farmer city,you must provide various public services to your people if you want to attract merchants and nobles to your city"},
    {.caption = "           Beyond new horizons", .part = &part2, .year = 1723, .goldtaken = 6000,
     .goal = {.mission = 6, .deadline = 1725, .population = 1750, .food = 1000, .gold = 1000},
     .goaltext = " 1750 people,1000 food and 1000 golds in two years",
     .story = "    You are surprising me with your progress,now grow your city more and be sure it has a stable economy before you finish with there.By the way,you will not get food supply anymore,produce your own food. "},
    {.caption = " PART 3: The noble city", .part = &part3, .year = 1725, .newmap = true, .gold = 600, .kingsfood = 200, .kingsgold = 150,
     .goal = {.mission = 7, .deadline = 1727, .population = 1000, .allratings = 90, .apartmentsonly = true},
     .goaltext = " 1000 people,all the residences are apartments and all ratings > 90 in two years",
     .story = "    You are indeed very talented,now you will be charged with a somewhat more challenging task,found a pretty city for the noble people of our kingdom,you will be provided with food and gold regularly so be quick."},
    {.caption = "           Way to the prosperity", .part = &part3, .year = 1727, .fileyear = true, .kingsfood = 200, .kingsgold = 150,
     .goal = {.mission = 8, .deadline = 1729, .population = 1250, .allratings = 100, .apartmentsonly = true},
     .goaltext = " 1250 people,all the residences are apartments and all ratings = 100 in two years",
     .story = "    I am planning a final challenge for you,at the end of which you will have your reward for spending your life in the service of your king,but this will be a surprise,now focus on your city,this is where I plan to live in the future,so be careful and make it more prosperous"},
    {.caption = " PART 4: City in the castle", .part = &part4, .year = 1729, .newmap = true,
     .goal = {.mission = 9, .deadline = 1730, .population = 750},
     .goaltext = " 750 people in one year",
     .story = "    Now it makes about 14 years since you started to serve me,I must admit that you are very intelligent -even more than most of the nobles around me- .I will charge you with a last duty,in which you will have to use your abilities very effectively to overcome.You will build a city in one of our eastern castles.The outside of castle is quite unsafe so build your city accordingly."},
    {.caption = "           Mission impossible", .part = &part4, .year = 1730, .fileyear = true,
     .goal = {.mission = 10, .deadline = 0, .population = 1250},
     .goaltext = " 1250 people",
     .story = "    Very good,now since you overcome every mission I charged to you,I can speak without doubt.I am not as healthy as when I was once.I am too tired,Since I do not have a son,I will give my daughter to you;then you will be noble,noble enough to be the new king,then I can retire.Yes my son,these are my plans,but if you achieve one last mission..."},
}};
// clang-format on

// The mission a game mode plays; none for any other mode.
constexpr const mission *missionfor(double gamemode)
{
    for (const mission &m : missions)
        if (m.goal.mission == gamemode) return &m;
    return nullptr;
}
// What stands around the board in a game mode: the first part's hills also
// behind any mode below the campaign's, nothing in open play, the puzzles
// and the demonstration.
scenery sceneryfor(double gamemode);
// "MISSION 3", the briefing's title.
std::string missiontitle(const mission &m);

enum class puzzlekind { people, residences, gold };

struct puzzle {
    int mode;            // gamemode 20..29
    const char *caption; // its entry in the puzzle list
    double mapsize;
    int gold;            // the treasury it starts with
    puzzlekind kind;
    int target;
    int flag;            // puzzlesolved(flag) on a win
};

inline constexpr std::array<puzzle, 10> puzzles{{
    {20, "Mission 1", 4, 2000, puzzlekind::people, 60, 1},
    {21, "Mission 2", 10, 2000, puzzlekind::residences, 22, 2},
    {22, "Mission 3", 8, 300, puzzlekind::gold, 1600, 3},
    {23, "Mission 4", 6, 2000, puzzlekind::people, 200, 4},
    {24, "Mission 5", 10, 2000, puzzlekind::residences, 23, 5},
    {25, "Mission 6", 6, 300, puzzlekind::gold, 1050, 6},
    {26, "Mission 7", 8, 2000, puzzlekind::people, 450, 7},
    {27, "Mission 8", 10, 2000, puzzlekind::people, 900, 8},
    {28, "Mission 9", 10, 2000, puzzlekind::residences, 24, 9},
    {29, " Mission 10", 8, 300, puzzlekind::gold, 2000, 10},
}};
// The gold puzzles are decided in the year after the one they start in.
inline constexpr int goldpuzzleyear = startyear + 1;

constexpr const puzzle *puzzlefor(double gamemode)
{
    for (const puzzle &p : puzzles)
        if (p.mode == gamemode) return &p;
    return nullptr;
}
// The banner's goal: "Goal: 60 people", "Goal: Place 22 residences on the
// map", "Goal: 1600 golds in one year".
std::string puzzlegoaltext(const puzzle &p);

// Open play's three money levels, Low, Normal and High, by `startmoney` 1..3.
inline constexpr std::array<int, 3> moneylevels = {300, 600, 1000};

// What open play is set to whenever the menu opens, before a box is chosen.
namespace openplaydefaults {
constexpr double mapsize = 24, fertility = 1, startmoney = 2;
} // namespace openplaydefaults

// The demonstration's map and treasury.
namespace demonstration {
constexpr double mapsize = 28, fertility = 1.2;
constexpr int gold = 1000;
} // namespace demonstration

// --- Sounds -------------------------------------------------------------------

// Sound effects of the program folder.
namespace effects {
constexpr std::string_view click = "sound1.wav";
constexpr std::string_view menuchoice = "sound2.wav";
constexpr std::string_view build = "sound3.wav";
constexpr std::string_view demolish = "sound4.wav";
} // namespace effects

// Plays an effect through `screen` (anything with playeffect) when the player
// has the sound effects on.
template <typename screen>
void soundeffect(const gamesetup &gs, screen &s, std::string_view file)
{
    if (gs.soundon == 1) s.playeffect(std::string(file));
}

// --- Drawing the board ---------------------------------------------------------

// The four parameters every drawing pass of the board takes: a piece's width
// and height, how far its top rises per cell, and the board's side in cells.
struct drawset {
    int width, height, offsety, size;
};
// The flat pass draws 64 by 32 pieces; the full paint and the tall passes
// draw 64 by 64 blocks.
inline constexpr drawset flatset{64, 32, 8, boardcells::side}, tallset{64, 64, 16, boardcells::side};

// --- The status history --------------------------------------------------------

// The part of the status history a game keeps: a new game and the campaign's
// continuation clear it, and the game-state file stores it.
namespace historyspan {
constexpr int firstcolumn = -4, lastcolumn = 50, rows = 18;
} // namespace historyspan
// The current month's column cycles back to 4 after the 43rd.
inline constexpr int lasthistorycol = 43;

// --- Timers and the board's place -------------------------------------------

// Intervals in milliseconds.
namespace intervals {
constexpr int topbar = 200, clock = 1000, load = 500, news = 250, scrolling = 25, walkers = 150,
              spawner = 3000, removal = 7500, result = 1000, cancelledload = 500, quake = 30,
              demonstration = 1000, puzzletest = 1000, music = 1000;
// The main menu's: the pointer polling, the launches and the locked-mission notice.
constexpr int menuhover = 30, launch = 500, notice = 1250;
} // namespace intervals

// Where the board picture stands on the screen when a game starts (and after
// a load): its middle in sight.
namespace boardstart {
constexpr int left = -592, top = -228;
}

} // namespace qv
