// The two state records of the game: `citystate`, everything about the game in
// progress on the game screen, and `gamesetup`, the launch settings and
// hand-over flags that the main menu and the game screen share. There is one of
// each for the whole run, owned by the application and passed by reference.
// Closing the game screen clears neither: the next game screen starts from what
// the previous one left and overwrites only what its start-up sets.
#pragma once

#include "model/grid.h"
#include "model/number.h"

namespace qv {

// Kind codes of `kind`: a building's code is that of its first cell, and its
// other cells count up from it (the catalogue's `buildings` holds each one's
// footprint, and `buildingatkind` finds the building of any code).
namespace kinds {
constexpr int emptyland = 0;
constexpr int doctor = 6;
constexpr int road = 7;
constexpr int residence = 11;
constexpr int market = 21;
constexpr int school = 31;
constexpr int tavern = 41;
constexpr int church = 51;
constexpr int farm = 81; // 81 + 3i + j on cell (x+i, y+j)
// Units digit of a 2 by 2 block: which of its four cells.
constexpr int backcell = 1, rightcell = 2, leftcell = 3, frontcell = 4;
} // namespace kinds

// Tool codes of `tool`, `demotool` and `menukind`.
namespace tools {
constexpr int residence = 1, market = 2, school = 3, tavern = 4, church = 5, doctor = 6,
              demolish = 7, road = 8, farm = 9, info = 10;
}

// Service index: first index of `roadreach` and `access`, and the view modes 1..5.
namespace services {
constexpr int market = 1, school = 2, tavern = 3, church = 4, doctor = 5;
}

// Game modes of `gamemode`.
namespace modes {
constexpr int firstmission = 1, lastmission = 10, campaignfinished = 11, openplay = 15,
              demonstration = 16, firstpuzzle = 20, lastpuzzle = 29;
}

// Game speeds: clock ticks per month.
namespace speeds {
constexpr int fast = 16, normal = 25, slow = 34;
}

using walkerarray = array1<num, 1, 10>;

struct citystate {
    // --- Board grids -------------------------------------------------------
    array2<int16, 0, 35, 0, 35> tilepic;      // picture index; cells 31..35 stay 0
    cellgrid<double> kind;                     // kind code
    cellgrid<double> housescore;               // score of a residence cell
    cellgrid<double> marketarea, schoolarea, tavernarea, churcharea, doctorarea;
    cellgrid<double> servicecount;             // services a residence cell reaches (0..5)
    cellgrid<double> talltile;                 // 1 = tall 64 by 64 piece
    servicegrid<double> roadreach;             // (k, x, y): road joined to a service k building
    servicegrid<double> access;                // (k, x, y): residence cell with access to service k
    cellgrid<double> redraw;                   // 1 = flat cell to repaint
    cellgrid<double> bldid;                    // building id shared by the cells of one building
    array1<num, 1, 10> unlocked;               // 1 church, 2 school, 3 doctor, 4 tavern
    array2<double, -14, 100, -4, 28> statushistory; // (column, row)

    // --- Walkers (slots 1..10) -------------------------------------------
    walkerarray walkerx, walkery;        // start cell
    walkerarray walkerdir;               // 0 N, 1 S, 2 E, 3 W
    walkerarray walkerframe;             // animation frame 0..3
    walkerarray walkeroffx, walkeroffy;  // pixel offset from the start position
    walkerarray walkerstepx, walkerstepy; // cells walked along x and y
    walkerarray walkeron;                // 1 = slot in use
    walkerarray walkerdone;              // 1 = walk ended, to be erased and freed
    num walkerslot;                      // slot of the newest walker; stored
    num walkercount;
    num roadcount1, roadcount2;
    num walkerdirroll;
    num spawnx, spawny;
    num roll;                            // last random pick (terrain, earthquake, spawner)

    // --- Economy, population and calendar ---------------------------------
    num gold;
    num population;
    num maxpopulation;
    num food;
    num farmcount;
    num taxrate;
    num taxpertick;
    num maintpertick;
    num maintenance;
    num taxcollected;
    num maintpaid;
    num constcost;
    num nextid;
    num month;
    num monthtick;
    num monthlength;
    num speed;
    num historycol;
    num faminestate;
    num marketrating, educationrating, recreationrating, religionrating, healthrating;
    num accesscount, noaccesscount;
    num servicekind;
    num churchmsg, schoolmsg, doctormsg, tavernmsg;

    // --- Earthquake (not stored) -------------------------------------------
    num quakephase;
    num quaketicks;
    num quakepopulation;
    num quakereport;

    // --- Tools, modes and placement ---------------------------------------
    num tool;
    num footprint;
    num menukind;
    num viewmode;
    num demotool;
    int16 demostep;
    num cellx, celly;
    int16 roadremoved;
    num roadlinks;
    num housingsum;
    num tally;
    num reachedmission;
    num lowhousing;
    num cursorok;

    // --- Preferences, music and side panel ---------------------------------
    num farmanimation;
    num spriteson;
    num musictrack;
    num musicseconds;
    int16 mciresult;
    num hoverid;
    num newsticks;

    // --- Pointer, scrolling and outline -------------------------------------
    int32 cursorx, cursory;
    num scrollx, scrolly;
    num lastcursorx, lastcursory;
    num lastoutlinex, lastoutliney;
    num outlinered, outlinegreen;
    num outlineoff;
    num pickcellx, pickcelly;
    num outlinex, outliney;
    num pickx, picky;

    // --- Drawing --------------------------------------------------------------
    num tilewidth, tileheight, boardsize, tileoffsety;
    int32 drawcellx, drawcelly, drawx, drawy;
    int32 bltresult;
    num drawcount;

    // --- Loop counters and reserved members ----------------------------------
    num loopi, loopj, loopk, loopl;
    num geny, genx;
    num reserved1, reserved2, reserved3, reserved4, reserved5, reserved6, reserved7, reserved8,
        reserved9, reserved10, reserved11, reserved12, reserved13, reserved14, reserved15;
};

struct gamesetup {
    num gamemode;
    num mapsize;
    num fertility;
    num startmoney;
    num year;
    num soundon;
    num overalldifficulty;
    num newmap;
    num campaignstart;
    num loadonstart;
    num missiondone;
    num missionreplayed;
    num puzzleover;
    array1<num, 1, 10> puzzlesolved; // puzzlesolved1 .. puzzlesolved10
    int32 topmission;                // progress file item 1, for the result steps
    int32 configitem2;               // progress file item 2, carried through unchanged
    int16 origwidth;                 // screen size before the switch to 800 by 600
    float origheight = 0;
    num origsaved;
};

// Frees walker slot k: every field of its walker back to 0.
void freewalker(citystate &s, int k);

// Frees all ten walker slots, as a new game, a load and the sprites switch
// leave them.
void clearwalkers(citystate &s);

// Clears the part of the status history a game keeps (the catalogue's
// `historyspan`), as a new game and the campaign's continuation do.
void clearstatushistory(citystate &s);

} // namespace qv
