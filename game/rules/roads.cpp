#include "rules/roads.h"

#include "rules/buildings.h"

namespace qv {

bool isroad(const citystate &cs, int x, int y)
{
    return boardcells::contains(x, y) && cs.kind(x, y) == kinds::road;
}

int roadpiece(const citystate &cs, int x, int y)
{
    const bool n = isroad(cs, x, y - 1), s = isroad(cs, x, y + 1);
    const bool w = isroad(cs, x - 1, y), e = isroad(cs, x + 1, y);
    const int ways = n + s + w + e;
    if (ways >= 3) return pics::roadcross;
    if (n && w) return pics::roadnw;
    if (n && e) return pics::roadne;
    if (s && w) return pics::roadsw;
    if (s && e) return pics::roadse;
    if (w || e) return pics::roadwe;
    return pics::roadns;
}

namespace {

// One road neighbour of the new cell, seen from the new cell: the neighbour
// itself, its two side cells and the cell beyond it.
struct arm {
    int x, y;
    int side1x, side1y; // N side of W and E, W side of N and S
    int side2x, side2y; // S side of W and E, E side of N and S
    int beyondx, beyondy;
};

struct armview {
    bool road, side1, side2, beyond;
};

armview look(const citystate &cs, const arm &a)
{
    return {isroad(cs, a.x, a.y), isroad(cs, a.side1x, a.side1y), isroad(cs, a.side2x, a.side2y),
            isroad(cs, a.beyondx, a.beyondy)};
}

void setpiece(citystate &cs, int x, int y, int picture) { cs.tilepic(x, y) = picture; }

void flagpiece(citystate &cs, int x, int y, int picture)
{
    cs.tilepic(x, y) = picture;
    cs.redraw(x, y) = 1;
}

} // namespace

void autoroad(citystate &cs)
{
    using namespace pics;
    const int x = whole(cs.cellx), y = whole(cs.celly);

    const arm W{x - 1, y, x - 1, y - 1, x - 1, y + 1, x - 2, y};
    const arm E{x + 1, y, x + 1, y - 1, x + 1, y + 1, x + 2, y};
    const arm N{x, y - 1, x - 1, y - 1, x + 1, y - 1, x, y - 2};
    const arm S{x, y + 1, x - 1, y + 1, x + 1, y + 1, x, y + 2};
    const armview w = look(cs, W), e = look(cs, E), n = look(cs, N), s = look(cs, S);

    // A road standing alone keeps its straight piece and leaves roadlinks be.
    if (!n.road && !s.road && !w.road && !e.road)
        return;

    // Straight pieces toward each neighbour, unflagged: an open end stays straight.
    if (n.road) { setpiece(cs, x, y, roadns); setpiece(cs, N.x, N.y, roadns); }
    if (s.road) { setpiece(cs, x, y, roadns); setpiece(cs, S.x, S.y, roadns); }
    if (w.road) { setpiece(cs, x, y, roadwe); setpiece(cs, W.x, W.y, roadwe); }
    if (e.road) { setpiece(cs, x, y, roadwe); setpiece(cs, E.x, E.y, roadwe); }

    // A lone road east or west turns to face the new one.
    if (e.road && !e.side1 && !e.side2 && !e.beyond) flagpiece(cs, E.x, E.y, roadwe);
    if (w.road && !w.side1 && !w.side2 && !w.beyond) flagpiece(cs, W.x, W.y, roadwe);

    // A dead end joined from the side becomes a bend between its old road and the new one.
    if (w.road) {
        if (w.side1 && !w.side2) flagpiece(cs, W.x, W.y, roadne);
        if (w.side2 && !w.side1) flagpiece(cs, W.x, W.y, roadse);
    }
    if (n.road) {
        if (n.side1 && !n.side2) flagpiece(cs, N.x, N.y, roadsw);
        if (n.side2 && !n.side1) flagpiece(cs, N.x, N.y, roadse);
    }
    if (e.road) {
        if (e.side1 && !e.side2) flagpiece(cs, E.x, E.y, roadnw);
        if (e.side2 && !e.side1) flagpiece(cs, E.x, E.y, roadsw);
    }
    if (s.road) {
        if (s.side1 && !s.side2) flagpiece(cs, S.x, S.y, roadnw);
        if (s.side2 && !s.side1) flagpiece(cs, S.x, S.y, roadne);
    }

    // A straight road or bend joined from the side becomes a junction.
    for (const auto &[a, v] : {std::pair{W, w}, std::pair{N, n}, std::pair{E, e}, std::pair{S, s}})
        if (v.road && v.beyond && (v.side1 || v.side2)) flagpiece(cs, a.x, a.y, roadcross);

    // The new road's own bend.
    if (w.road && n.road) setpiece(cs, x, y, roadnw);
    if (w.road && s.road) setpiece(cs, x, y, roadsw);
    if (e.road && n.road) setpiece(cs, x, y, roadne);
    if (e.road && s.road) setpiece(cs, x, y, roadse);

    // A neighbour with roads on both its sides is a junction now.
    for (const auto &[a, v] : {std::pair{E, e}, std::pair{N, n}, std::pair{S, s}, std::pair{W, w}})
        if (v.road && v.side1 && v.side2) flagpiece(cs, a.x, a.y, roadcross);

    // Three or four ways make the new road a junction.
    cs.roadlinks = n.road + s.road + w.road + e.road;
    if (cs.roadlinks > 2) {
        setpiece(cs, x, y, roadcross);
        cs.roadlinks = 0;
    }
}

} // namespace qv
