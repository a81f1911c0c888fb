// Small builders for test towns. They write kind codes, pictures and building
// ids the way the placement does, without its checks.
#pragma once

#include "model/citystate.h"

#include <memory>

namespace modeltest {

// A state as the new-game set-up leaves it (the members the model reads).
inline std::unique_ptr<qv::citystate> newtown()
{
    auto s = std::make_unique<qv::citystate>();
    s->kind.fill(0);
    s->speed = 25;
    s->month = 1;
    s->nextid = 1;
    s->taxrate = 15;
    s->historycol = 1;
    s->monthlength = 30;
    s->monthtick = 0;
    s->faminestate = 1;
    s->farmanimation = 1;
    s->viewmode = 0;
    s->population = 0;
    s->maxpopulation = 0;
    s->food = 0;
    s->gold = 600;
    s->farmcount = 0;
    s->constcost = 0;
    s->taxcollected = 0;
    s->maintpaid = 0;
    s->churchmsg = s->schoolmsg = s->doctormsg = s->tavernmsg = 0;
    s->quakereport = 0;
    return s;
}

inline qv::gamesetup newsetup(int mode = 15, int year = 1715, double fertility = 1)
{
    qv::gamesetup g;
    g.gamemode = mode;
    g.year = year;
    g.fertility = fertility;
    g.mapsize = 28;
    g.soundon = 1;
    return g;
}

inline int takeid(qv::citystate &s)
{
    int id = static_cast<int>(s.nextid);
    s.nextid = s.nextid + 1;
    return id;
}

// One road piece.
inline void road(qv::citystate &s, int x, int y)
{
    s.kind(x, y) = qv::kinds::road;
    s.tilepic(x, y) = 1;
    s.bldid(x, y) = takeid(s);
}

// A straight line of road from (x0, y0) to (x1, y1), one of them equal.
inline void roadline(qv::citystate &s, int x0, int y0, int x1, int y1)
{
    int dx = x1 > x0 ? 1 : x1 < x0 ? -1 : 0, dy = y1 > y0 ? 1 : y1 < y0 ? -1 : 0;
    for (int x = x0, y = y0;; x += dx, y += dy) {
        road(s, x, y);
        if (x == x1 && y == y1) break;
    }
}

// A 2 by 2 block anchored at (x, y): codes base+1..base+4, the given pieces.
inline void block(qv::citystate &s, int x, int y, int base, const int (&pics)[4], const int (&tall)[4])
{
    const int cells[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    int id = takeid(s);
    for (int n = 0; n < 4; ++n) {
        int cx = x + cells[n][0], cy = y + cells[n][1];
        s.kind(cx, cy) = base + n + 1;
        s.tilepic(cx, cy) = pics[n];
        s.talltile(cx, cy) = tall[n];
        s.bldid(cx, cy) = id;
    }
}

inline void residence(qv::citystate &s, int x, int y) { block(s, x, y, 10, {4, 4, 4, 4}, {0, 0, 0, 0}); }
inline void market(qv::citystate &s, int x, int y) { block(s, x, y, 20, {8, 9, 10, 11}, {1, 1, 1, 0}); }
inline void school(qv::citystate &s, int x, int y) { block(s, x, y, 30, {25, 31, 26, 30}, {1, 1, 1, 0}); }
inline void tavern(qv::citystate &s, int x, int y) { block(s, x, y, 40, {44, 46, 45, 47}, {1, 1, 1, 0}); }
inline void church(qv::citystate &s, int x, int y) { block(s, x, y, 50, {14, 32, 18, 15}, {1, 1, 1, 0}); }

inline void doctor(qv::citystate &s, int x, int y)
{
    s.kind(x, y) = qv::kinds::doctor;
    s.tilepic(x, y) = 12;
    s.talltile(x, y) = 1;
    s.bldid(x, y) = takeid(s);
}

// A 3 by 3 farm anchored at (x, y); it counts in farmcount.
inline void farm(qv::citystate &s, int x, int y)
{
    int id = takeid(s);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            s.kind(x + i, y + j) = 81 + 3 * i + j;
            s.tilepic(x + i, y + j) = 13;
            s.bldid(x + i, y + j) = id;
        }
    s.farmcount = s.farmcount + 1;
}

// Gives the residence anchored at (x, y) access to the services listed.
inline void giveaccess(qv::citystate &s, int x, int y, std::initializer_list<int> services)
{
    for (int k : services)
        for (int i = 0; i < 2; ++i)
            for (int j = 0; j < 2; ++j) s.access(k, x + i, y + j) = 1;
}

// Gives the residence anchored at (x, y) access to services 1..n.
inline void givefirst(qv::citystate &s, int x, int y, int n)
{
    for (int k = 1; k <= n; ++k) giveaccess(s, x, y, {k});
}

} // namespace modeltest
