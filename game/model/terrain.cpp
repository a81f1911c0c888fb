#include "model/terrain.h"

namespace qv {

namespace {

using namespace pics;

// Every scan walks the board row by row and reads what it has already
// changed, so a cluster grown early in a row shapes the rest of the scan.
template <typename F>
void scan(citystate &cs, int from, int to, F &&visit)
{
    for (int y = from; y <= to; ++y) {
        cs.geny = y;
        for (int x = from; x <= to; ++x) {
            cs.genx = x;
            visit(x, y);
        }
    }
}

void randomtextures(citystate &cs, randomsource &rnd)
{
    scan(cs, 0, 30, [&](int x, int y) {
        cs.roll = Int(2 * rnd.rnd() + 1);
        cs.tilepic(x, y) = cs.roll == 1 ? grass : grass2;
    });
}

// A grass2 cell crowded by more than five grass2 neighbours turns into grass3.
void clusters(citystate &cs)
{
    scan(cs, 1, 29, [&](int x, int y) {
        if (cs.tilepic(x, y) != grass2) return;
        cs.tally = 0;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if ((dx || dy) && cs.tilepic(x + dx, y + dy) == grass2) cs.tally += 1;
        if (cs.tally > 5) cs.tilepic(x, y) = grass3;
    });
}

// Each surviving grass3 cell gets a clearing of grass2 all round it.
void clearings(citystate &cs)
{
    scan(cs, 1, 29, [&](int x, int y) {
        if (cs.tilepic(x, y) != grass3) return;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (dx || dy) cs.tilepic(x + dx, y + dy) = grass2;
    });
}

// The border of the square shows grass3, the ring just inside it grass2, and
// everything beyond it the black off-map piece. With an odd map size the
// margin ends in one half and no ring test matches.
void playablesquare(citystate &cs, const gamesetup &gs)
{
    const double m = (30 - double(gs.mapsize)) / 2;
    const double e = m + double(gs.mapsize);
    scan(cs, 0, 30, [&](int x, int y) {
        auto &pic = cs.tilepic(x, y);
        if (x == e - 1) pic = grass2;
        if (y == e - 1) pic = grass2;
        if (x == m + 1) pic = grass2;
        if (y == m + 1) pic = grass2;
        if (x == e) pic = grass3;
        if (y == e) pic = grass3;
        if (x == m) pic = grass3;
        if (y == m) pic = grass3;
        if (x > e) pic = offmap;
        if (y > e) pic = offmap;
        if (x < m) pic = offmap;
        if (y < m) pic = offmap;
    });
}

// The castle wall runs one cell beyond the two front sides of the small
// square of the last two missions, with a tower at each middle and the corner.
void castlewall(citystate &cs, const gamesetup &gs)
{
    const mission *m = missionfor(gs.gamemode);
    if (!m || m->part->around != scenery::castle) return;
    for (int i = 9; i <= 21; ++i) {
        cs.tilepic(i, 22) = wallx;
        cs.talltile(i, 22) = 1;
        cs.tilepic(22, i) = wally;
        cs.talltile(22, i) = 1;
    }
    const int towers[3][2] = {{15, 22}, {22, 22}, {22, 15}};
    for (auto [x, y] : towers) {
        cs.tilepic(x, y) = walltower;
        cs.talltile(x, y) = 1;
    }
}

} // namespace

void readmap(citystate &cs, const gamesetup &gs, randomsource &rnd)
{
    randomtextures(cs, rnd);
    clusters(cs);
    clearings(cs);
    cs.tally = 0;
    playablesquare(cs, gs);
    castlewall(cs, gs);
}

} // namespace qv
