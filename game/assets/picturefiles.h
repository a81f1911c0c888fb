// Every file that the asset generator writes beside the executable, with the
// size each picture has. The game loads its pictures, sounds and music by
// these names; the generator and its tests walk the same tables, so a name or
// a size lives in one place only.
//
// Board pictures come in two sets indexed 0 to 62: the first set on white, the
// second on black. A board piece is drawn by ANDing its first picture onto the
// board and ORing its second; walker frames and some scenery exist in one set
// only, and one index may hold unrelated pictures in its two sets (22: a
// walker frame and the pier; 48: the hills beside the river and the hills).
#pragma once

#include "model/catalogue.h"

#include <array>

namespace qv::assets {

// Sub-folder of the program folder that holds every picture.
inline constexpr const char *picturesubfolder = "pictures";

// What a board picture is for; decides its background and how it is checked.
enum class picturerole {
    flat,      // 64 x 32 piece filling its cell's diamond
    tall,      // 64 x 64 piece: lower half covers its own diamond
    side,      // apartment sides: 63 x 33, drawn as flat pieces
    overlay,   // access-view diamonds (flat)
    offmap,    // black diamond on white, second picture all black
    walker,    // opaque 12 x 17 frame on the road's lane colour (first set only)
    patch,     // opaque 12 x 17 bare road (both sets, identical)
    scenery,   // ORed over the board: black wherever it meets the playable square
};

struct boardpiecefile {
    int index;
    const char *name;         // the picture's name in the game
    const char *first;        // file of the first picture, or nullptr
    const char *second;       // file of the second picture, or nullptr
    int width, height;        // size of the first picture (of the second if there is no first)
    int secondwidth, secondheight;  // size of the second picture
    const char *secondname;   // name of the second picture where it is a different picture
    picturerole role;         // role of the first picture (of the second if there is no first)
};

// clang-format off
inline constexpr std::array boardpieces = {
    boardpiecefile{pics::grass, "grass",       "0a.png",  "0b.png",  64, 32, 64, 32, nullptr, picturerole::flat},
    boardpiecefile{pics::roadns, "roadns",      "1a.png",  "1b.png",  64, 32, 64, 32, nullptr, picturerole::flat},
    boardpiecefile{pics::roadwe, "roadwe",      "2a.png",  "2b.png",  64, 32, 64, 32, nullptr, picturerole::flat},
    boardpiecefile{pics::apartment1, "apartment1",  "3a.png",  "3b.png",  64, 64, 64, 64, nullptr, picturerole::tall},
    boardpiecefile{pics::tent, "tent",        "4a.png",  "4b.png",  64, 32, 64, 32, nullptr, picturerole::flat},
    boardpiecefile{pics::apartment2, "apartment2",  "5a.png",  "5b.png",  63, 33, 63, 33, nullptr, picturerole::side},
    boardpiecefile{pics::apartment3, "apartment3",  "6a.png",  "6b.png",  63, 33, 63, 33, nullptr, picturerole::side},
    boardpiecefile{pics::apartment4, "apartment4",  "7a.png",  "7b.png",  64, 32, 64, 32, nullptr, picturerole::flat},
    boardpiecefile{pics::market1, "market1",     "8a.png",  "8b.png",  64, 64, 64, 64, nullptr, picturerole::tall},
    boardpiecefile{pics::market2, "market2",     "9a.png",  "9b.png",  64, 64, 64, 64, nullptr, picturerole::tall},
    boardpiecefile{pics::market3, "market3",     "10a.png", "10b.png", 64, 64, 64, 64, nullptr, picturerole::tall},
    boardpiecefile{pics::market4, "market4",     "11a.png", "11b.png", 64, 32, 64, 32, nullptr, picturerole::flat},
    boardpiecefile{pics::doctorpic, "doctorpic",   "12a.png", "12b.png", 64, 64, 64, 64, nullptr, picturerole::tall},
    boardpiecefile{pics::field, "field",       "13a.png", "13b.png", 64, 32, 64, 32, nullptr, picturerole::flat},
    boardpiecefile{pics::church1, "church1",     "14a.png", "14b.png", 64, 64, 64, 64, nullptr, picturerole::tall},
    boardpiecefile{pics::church4, "church4",     "15a.png", "15b.png", 64, 32, 64, 32, nullptr, picturerole::flat},
    boardpiecefile{pics::overlayblue, "overlayblue", "16a.png", "16b.png", 64, 32, 64, 32, nullptr, picturerole::overlay},
    boardpiecefile{pics::overlayred, "overlayred",  "17a.png", "17b.png", 64, 32, 64, 32, nullptr, picturerole::overlay},
    boardpiecefile{pics::church3, "church3",     "18a.png", "18b.png", 64, 64, 64, 64, nullptr, picturerole::tall},
    boardpiecefile{pics::house1, "house1",      "19a.png", "19b.png", 64, 32, 64, 32, nullptr, picturerole::flat},
    boardpiecefile{pics::offmap, "offmap",      "20a.png", "20b.png", 64, 32, 64, 32, nullptr, picturerole::offmap},
    // 21 `walkerbuffer` is filled at run time from the frame being drawn: no file.
    boardpiecefile{pics::walkn1, "walkn1",      "22a.png", "22b.png", pics::walkerwidth, pics::walkerheight, 288, 144, "pier", picturerole::walker},
    boardpiecefile{pics::walkn2, "walkn2",      "23a.png", nullptr,   pics::walkerwidth, pics::walkerheight, 0, 0, nullptr, picturerole::walker},
    boardpiecefile{pics::walkn3, "walkn3",      "24a.png", nullptr,   pics::walkerwidth, pics::walkerheight, 0, 0, nullptr, picturerole::walker},
    boardpiecefile{pics::school1, "school1",     "25a.png", "25b.png", 64, 64, 64, 64, nullptr, picturerole::tall},
    boardpiecefile{pics::school3, "school3",     "26a.png", "26b.png", 64, 64, 64, 64, nullptr, picturerole::tall},
    // 27 is not used.
    boardpiecefile{pics::grass2, "grass2",      "28a.png", "28b.png", 64, 32, 64, 32, nullptr, picturerole::flat},
    boardpiecefile{pics::grass3, "grass3",      "29a.png", "29b.png", 64, 32, 64, 32, nullptr, picturerole::flat},
    boardpiecefile{pics::school4, "school4",     "30a.png", "30b.png", 64, 32, 64, 32, nullptr, picturerole::flat},
    boardpiecefile{pics::school2, "school2",     "31a.png", "31b.png", 64, 64, 64, 64, nullptr, picturerole::tall},
    boardpiecefile{pics::church2, "church2",     "32a.png", "32b.png", 64, 64, 64, 64, nullptr, picturerole::tall},
    boardpiecefile{pics::house3, "house3",      "33a.png", "33b.png", 64, 32, 64, 32, nullptr, picturerole::flat},
    boardpiecefile{pics::house4, "house4",      "34a.png", "34b.png", 64, 32, 64, 32, nullptr, picturerole::flat},
    boardpiecefile{pics::house2, "house2",      "35a.png", "35b.png", 64, 32, 64, 32, nullptr, picturerole::flat},
    boardpiecefile{pics::walke3, "walke3",      "36a.png", nullptr,   pics::walkerwidth, pics::walkerheight, 0, 0, nullptr, picturerole::walker},
    boardpiecefile{pics::roadcross, "roadcross",   "37a.png", "37b.png", 64, 32, 64, 32, nullptr, picturerole::flat},
    boardpiecefile{pics::walks2, "walks2",      "38a.png", nullptr,   pics::walkerwidth, pics::walkerheight, 0, 0, nullptr, picturerole::walker},
    boardpiecefile{pics::walks1, "walks1",      "39a.png", nullptr,   pics::walkerwidth, pics::walkerheight, 0, 0, nullptr, picturerole::walker},
    boardpiecefile{pics::walke1, "walke1",      "40a.png", nullptr,   pics::walkerwidth, pics::walkerheight, 0, 0, nullptr, picturerole::walker},
    boardpiecefile{pics::walke2, "walke2",      "41a.png", nullptr,   pics::walkerwidth, pics::walkerheight, 0, 0, nullptr, picturerole::walker},
    boardpiecefile{pics::walkw2, "walkw2",      "42a.png", nullptr,   pics::walkerwidth, pics::walkerheight, 0, 0, nullptr, picturerole::walker},
    boardpiecefile{pics::walkw1, "walkw1",      "43a.png", nullptr,   pics::walkerwidth, pics::walkerheight, 0, 0, nullptr, picturerole::walker},
    boardpiecefile{pics::tavern1, "tavern1",     "44a.png", "44b.png", 64, 64, 64, 64, nullptr, picturerole::tall},
    boardpiecefile{pics::tavern3, "tavern3",     "45a.png", "45b.png", 64, 64, 64, 64, nullptr, picturerole::tall},
    boardpiecefile{pics::tavern2, "tavern2",     "46a.png", "46b.png", 64, 64, 64, 64, nullptr, picturerole::tall},
    boardpiecefile{pics::tavern4, "tavern4",     "47a.png", "47b.png", 64, 32, 64, 32, nullptr, picturerole::flat},
    boardpiecefile{pics::riverhills, "riverhills",  "48a.png", "48b.png", 1000, 460, 1800, 500, "hills", picturerole::scenery},
    boardpiecefile{pics::roadnw, "roadnw",      "49a.png", "49b.png", 64, 32, 64, 32, nullptr, picturerole::flat},
    boardpiecefile{pics::roadne, "roadne",      "50a.png", "50b.png", 64, 32, 64, 32, nullptr, picturerole::flat},
    boardpiecefile{pics::roadsw, "roadsw",      "51a.png", "51b.png", 64, 32, 64, 32, nullptr, picturerole::flat},
    boardpiecefile{pics::roadse, "roadse",      "52a.png", "52b.png", 64, 32, 64, 32, nullptr, picturerole::flat},
    boardpiecefile{pics::rivermouth, "rivermouth",  "53a.png", "53b.png", 288, 144, 288, 144, "sea", picturerole::scenery},
    boardpiecefile{pics::fieldgrowing, "fieldgrowing", "54a.png", "54b.png", 64, 32, 64, 32, nullptr, picturerole::flat},
    boardpiecefile{pics::fieldripe, "fieldripe",   "55a.png", "55b.png", 64, 32, 64, 32, nullptr, picturerole::flat},
    boardpiecefile{pics::roadpatchns, "roadpatchns", "56a.png", "56b.png", pics::walkerwidth, pics::walkerheight, pics::walkerwidth, pics::walkerheight, nullptr, picturerole::patch},
    boardpiecefile{pics::roadpatchwe, "roadpatchwe", "57a.png", "57b.png", pics::walkerwidth, pics::walkerheight, pics::walkerwidth, pics::walkerheight, nullptr, picturerole::patch},
    boardpiecefile{pics::overlaygrey, "overlaygrey", "58a.png", "58b.png", 64, 32, 64, 32, nullptr, picturerole::overlay},
    boardpiecefile{pics::wallx, "wallx",       "59a.png", "59b.png", 64, 64, 64, 64, nullptr, picturerole::tall},
    boardpiecefile{pics::wally, "wally",       "60a.png", "60b.png", 64, 64, 64, 64, nullptr, picturerole::tall},
    boardpiecefile{pics::walltower, "walltower",   "61a.png", "61b.png", 64, 64, 64, 64, nullptr, picturerole::tall},
    boardpiecefile{pics::citywall, "citywall",    "62a.png", nullptr,   965, 293, 0, 0, nullptr, picturerole::scenery},
};
// clang-format on

// Pictures of the game screen's panels and of the main menu, named after the
// form and the control that shows them.
struct panelpicturefile {
    const char *file;
    int width, height;
    const char *shownby;
};

inline constexpr std::array panelpictures = {
    panelpicturefile{"frmMain-Frame14.png", 623, 37, "top bar: Population, Gold, Food, Date"},
    panelpicturefile{"frmMain-Frame16.png", 145, 55, "logo box of the side panel"},
    panelpicturefile{"frmMain-Image11.png", 145, 80, "VIEW MODE box of the side panel"},
    panelpicturefile{"frmMain-Image5.png", 145, 34, "STATUS box of the side panel"},
    panelpicturefile{"frmMain-Frame2.png", 145, 34, "PREFERENCES box of the side panel"},
    panelpicturefile{"frmMain-Image6.png", 145, 258, "build panel (INFO and BUILD)"},
    panelpicturefile{"frmMain-Frame9.png", 145, 34, "GAME MENU box of the side panel"},
    panelpicturefile{"frmMain-Image7.png", 145, 34, "GOALS box of the side panel"},
    panelpicturefile{"frmMain-Image2.png", 141, 157, "info panel tileinfo"},
    panelpicturefile{"frmMain-Image8.png", 178, 37, "demonstration banner"},
    panelpicturefile{"firstmenu-background.png", screenwidth, screenheight, "main menu window background"},
    panelpicturefile{"firstmenu-menubutton.png", 155, 33, "every menu button of the main and new-game panels"},
    panelpicturefile{"firstmenu-Picture22.png", 279, 24, "picture strip under the menu panels"},
    panelpicturefile{"firstmenu-Picture20.png", 12, 10, "solved mark of the puzzle list"},
    panelpicturefile{"firstmenu-Picture21.png", 7, 7, "unsolved mark of the puzzle list"},
};

// Sound effects: click, soft choice (hover, building chosen), building placed, demolition.
inline constexpr std::array soundfiles = {"sound1.wav", "sound2.wav", "sound3.wav", "sound4.wav"};

// The five themes, and the second by which each must have ended: the music
// schedule opens the next theme (or the same again) at that mark.
inline constexpr std::array themefiles = {"theme1.Mid", "theme2.Mid", "theme3.Mid", "theme4.Mid",
                                          "theme5.Mid"};
inline constexpr std::array themeendseconds = {82, 125, 163, 154, 130};

// The shipped progress file: a player who has won nothing.
inline constexpr const char *configfile = "config.dat";
inline constexpr const char *configcontent = "1,0,0,0,0,0,0,0,0,0,0,0\r\n";

// The road surface where walkers walk (RGB). The straight road pieces show it
// over the whole width a walker's 12 x 17 frame sweeps, and every walker
// frame and road patch uses it as its ground, so a walker leaves road behind.
inline constexpr unsigned lanecolour = 0xC4A878;

// Board geometry of a cell's flat 64 x 32 piece: pixel (px, py) lies inside
// the cell's diamond (corners (0,16), (32,0), (64,16), (32,32)), sampled at
// pixel centres, so that neighbouring diamonds tile the board exactly.
constexpr bool insidediamond(int px, int py)
{
    const int s = px + 2 * py;  // across the north-south roads
    const int t = px - 2 * py;  // across the west-east roads
    return s >= 31 && s <= 94 && t >= -31 && t <= 32;
}

}  // namespace qv::assets
