#include "rules/demonstration.h"

namespace qv {

namespace {

// A run of placements of one tool on consecutive steps, each anchor a fixed
// stride from the one before.
struct demorun {
    int firststep;
    int tool;
    int x, y;   // the first anchor
    int dx, dy; // from one anchor to the next
    int count;
};

// The order matters: every building needs its road to be there first, and
// each road piece is chosen from the roads already laid.
constexpr demorun demoruns[] = {
    {1, tools::road, 18, 10, 0, 1, 10},      // the column x = 18
    {11, tools::residence, 19, 11, 0, 2, 4}, // east of it
    {15, tools::road, 19, 10, 1, 0, 5},      // the north row
    {20, tools::road, 19, 19, 1, 0, 5},      // the south row
    {25, tools::road, 23, 11, 0, 1, 8},      // the column x = 23
    {33, tools::residence, 21, 11, 0, 2, 4},
    {37, tools::farm, 14, 1, 3, 0, 3},
    {40, tools::market, 16, 13, 0, 0, 1},    // served by the column x = 18
    {41, tools::road, 15, 10, 0, 1, 9},      // the column x = 15
    {50, tools::residence, 13, 11, 0, 2, 4},
    {54, tools::road, 15, 19, -1, 0, 6},     // the south row westward
    {60, tools::road, 14, 10, -1, 0, 5},     // the north row westward
    {65, tools::road, 10, 11, 0, 1, 8},      // the column x = 10
    {74, tools::church, 16, 15, 0, 0, 1},
    {76, tools::residence, 11, 11, 0, 2, 4},
    {80, tools::school, 16, 11, 0, 0, 1},
    {81, tools::farm, 14, 4, 3, 0, 2},
    {83, tools::road, 16, 19, 1, 0, 2},      // closing the gaps between the columns
    {85, tools::road, 16, 10, 1, 0, 2},
    {87, tools::residence, 12, 20, 2, 0, 5}, // south of the town
    {92, tools::residence, 12, 8, 2, 0, 5},  // north of the town
    {97, tools::doctor, 24, 13, 0, 0, 1},
    {100, tools::doctor, 9, 15, 0, 0, 1},
    {103, tools::school, 16, 17, 0, 0, 1},
    {105, tools::farm, 20, 4, 0, 0, 1},
};

constexpr int demospeed = speeds::normal;

} // namespace

std::optional<demoplacement> demoscript(int step)
{
    for (const auto &r : demoruns) {
        const int i = step - r.firststep;
        if (i >= 0 && i < r.count) return demoplacement{r.tool, r.x + i * r.dx, r.y + i * r.dy};
    }
    return std::nullopt;
}

void demotick(citystate &cs, gamesetup &gs, demoscreen &screen)
{
    cs.demostep += 1;
    if (screen.messageshown()) screen.hidemessage();
    // The town builds itself in silence, at the normal pace whatever was chosen.
    gs.soundon = 0;
    if (cs.speed != demospeed) cs.speed = demospeed;
    const int step = static_cast<int>(cs.demostep);
    if (const auto p = demoscript(step)) {
        cs.demotool = p->tool;
        cs.cellx = p->x;
        cs.celly = p->y;
        screen.demobuild();
    }
    if (step == demofarewellstep) screen.shownews(demofarewell);
    if (step == demoreturnstep) screen.returntomenu();
}

} // namespace qv
