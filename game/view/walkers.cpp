#include "view/walkers.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace qv {

namespace {

using namespace walkers;

constexpr const auto &frames = pics::walkerframes;

// One tick's move in pixels and the cell ahead, per direction.
constexpr int movex[4] = {2, -2, 2, -2};
constexpr int movey[4] = {-1, 1, 1, -1};
constexpr int aheadx[4] = {0, 0, 1, -1};
constexpr int aheady[4] = {-1, 1, 0, 0};

struct cell { int x, y; };

// The cells whose tall pieces can cover a walker, and the part of the board,
// from its first row and column toward the front, drawn again when one does.
struct frontregion {
    std::array<cell, 4> tests;
    int ntests;
    int firstrow;    // relative to the current cell's y
    int firstcolumn; // relative to the current cell's x
};

constexpr frontregion walking[4] = {
    {{{{1, 0}, {1, 1}, {0, 1}}}, 3, 0, 0},
    {{{{1, 2}, {1, 1}, {0, 1}}}, 3, 0, 0},
    {{{{1, 1}, {0, 1}, {1, 0}, {2, 1}}}, 4, 0, -1},
    {{{{1, 1}, {0, 1}}}, 2, 0, -1},
};

constexpr frontregion ending[4] = {
    {{{{1, 0}, {1, 1}, {0, 1}, {1, -1}}}, 4, -1, 0},
    {{{{1, 0}, {1, 1}, {0, 1}, {1, -1}}}, 4, -1, 0},
    {{{{1, 0}, {1, 1}, {0, 1}}}, 3, 0, -1},
    {{{{1, 0}, {1, 1}, {0, 1}}}, 3, 0, -1},
};

int dirof(const citystate &s, int k)
{
    const int d = whole(s.walkerdir(k));
    return d >= north && d <= west ? d : north;
}

cell currentcell(const citystate &s, int k)
{
    return {whole(s.walkerx(k) + s.walkerstepx(k)), whole(s.walkery(k) + s.walkerstepy(k))};
}

int straightpiece(int dir) { return dir <= south ? roadns : roadwe; }

// The picture of a cell; a cell beyond the picture grid shows no road.
int pictureat(const citystate &s, int x, int y)
{
    return s.tilepic.inside(x, y) ? s.tilepic(x, y).get() : -1;
}

// Draws the tall pieces of the rows and columns from (firstcolumn, firstrow)
// toward the front of the board again, as the tall pass places them.
void reblittall(citystate &s, walkercanvas &canvas, int firstcolumn, int firstrow, int w, int h,
                int o, int size)
{
    for (int y = std::max(firstrow, 0); y <= boardcells::last; ++y)
        for (int x = std::max(firstcolumn, 0); x <= boardcells::last; ++x) {
            if (s.talltile(x, y) != 1) continue;
            const int left = whole(w / 2.0 * (x - y) + w * size / 2.0 - w / 2.0);
            const int top = whole((h / 2.0 - o) * (x + y));
            canvas.tallpair(s.tilepic(x, y).get(), left, top, w, h);
            s.drawcount += 2; // the AND and the OR transfer
        }
}

bool anytall(const citystate &s, cell c, const frontregion &r)
{
    for (int i = 0; i < r.ntests; ++i)
        if (s.talltile(c.x + r.tests[i].x, c.y + r.tests[i].y) == 1) return true;
    return false;
}

void drawpatch(const citystate &s, walkercanvas &canvas, int k)
{
    const int patch = dirof(s, k) <= south ? patchns : patchwe;
    const int left = walkerleft(s, k), top = walkertop(s, k);
    canvas.maskedpair(patch, left, top, width, height, roadclip(s, left, top));
}

// The road pieces: straight, junction and the four bends.
bool isroadpicture(int pic)
{
    return pic == roadns || pic == roadwe || pic == pics::roadcross || (pic >= pics::roadnw && pic <= pics::roadse);
}

// The cell whose flat diamond holds the centre of board pixel (px, py). Cell
// (x, y) is centred at (32(x - y) + 992, 16(x + y) + 48), so across and down
// from the centre of (0, 0) count x - y in 32 pixels and x + y in 16.
cell cellat(int px, int py)
{
    const double xminusy = (px + 0.5 - 992) / 32, xplusy = (py + 0.5 - 48) / 16;
    return {int(std::floor((xplusy + xminusy) / 2 + 0.5)), int(std::floor((xplusy - xminusy) / 2 + 0.5))};
}

// Counts the straight candidates of one road piece: cells 1..29 whose two
// neighbours along the road show the same straight piece.
bool iscandidate(const citystate &s, int x, int y, int piece)
{
    const int dx = piece == roadns ? 0 : 1, dy = piece == roadns ? 1 : 0;
    return s.tilepic(x, y).get() == piece && s.tilepic(x - dx, y - dy).get() == piece &&
           s.tilepic(x + dx, y + dy).get() == piece;
}

// One pick over the candidates of `piece`: each candidate in scan order draws
// from 1 to `count` and the first that draws 1 gets a new walker.
void spawn(citystate &s, randomsource &rnd, walkercontrols &controls, int piece, double count)
{
    s.spawnx = 0;
    s.spawny = 0;
    bool picked = false;
    for (int y = 1; y <= 29 && !picked; ++y)
        for (int x = 1; x <= 29 && !picked; ++x) {
            if (!iscandidate(s, x, y, piece)) continue;
            s.roll = rnd.draw(whole(count));
            if (s.roll == 1) {
                s.spawnx = x;
                s.spawny = y;
                picked = true;
            }
        }
    if (!picked) return;
    s.walkerdirroll = rnd.draw(2);
    const int dir = piece == roadns ? (s.walkerdirroll == 1 ? north : south)
                                    : (s.walkerdirroll == 1 ? east : west);
    int slot = 0;
    for (int k = 1; k <= slotcount && !slot; ++k)
        if (s.walkeron(k) == 0) slot = k;
    if (!slot) return; // cannot happen while the spawner waits at nine walkers
    s.walkerslot = slot;
    s.walkerx(slot) = s.spawnx;
    s.walkery(slot) = s.spawny;
    s.walkerdir(slot) = dir;
    s.walkeron(slot) = 1;
    if (!controls.walkclockrunning()) controls.setwalkclock(true);
}

} // namespace

int walkerpicture(int dir, int frame)
{
    if (dir < north || dir > west || frame < 0 || frame > 3) return frames[0][0];
    return frames[dir][frame];
}

// North-south walkers keep to one lane, west-east walkers to another.
int walkerleft(const citystate &s, int k)
{
    const int x = whole(s.walkerx(k)), y = whole(s.walkery(k));
    return 32 * (x - y) + (dirof(s, k) <= south ? 980 : 984) + whole(s.walkeroffx(k));
}

int walkertop(const citystate &s, int k)
{
    const int x = whole(s.walkerx(k)), y = whole(s.walkery(k));
    return 16 * (x + y) + (dirof(s, k) <= south ? 38 : 34) + whole(s.walkeroffy(k));
}

// The block reaches a little past its own cell: up and to the left onto the
// cell behind it, and past the last cell of its road where the walk ends.
// Drawn whole there, its road surface would stay on the grass or building
// beside the road.
blockclip roadclip(const citystate &s, int left, int top)
{
    blockclip clip;
    for (int j = 0; j < height; ++j)
        for (int i = 0; i < width; ++i) {
            const cell c = cellat(left + i, top + j);
            if (isroadpicture(pictureat(s, c.x, c.y))) clip.rows[std::size_t(j)] |= std::uint16_t(1u << i);
        }
    return clip;
}

void spawnwalker(citystate &s, randomsource &rnd, walkercontrols &controls)
{
    if (s.population < minpopulation || s.drawcount > maxdrawcount) return;
    int active = 0;
    for (int k = 1; k <= slotcount; ++k)
        if (s.walkeron(k) == 1) ++active;
    s.walkercount = active;
    if (active >= maxwalkersforspawn) return;

    int ns = 0, we = 0;
    for (int y = 1; y <= 29; ++y)
        for (int x = 1; x <= 29; ++x) {
            if (iscandidate(s, x, y, roadns)) ++ns;
            if (iscandidate(s, x, y, roadwe)) ++we;
        }
    s.roadcount1 = ns;
    s.roadcount2 = we;
    spawn(s, rnd, controls, roadns, s.roadcount1);
    spawn(s, rnd, controls, roadwe, s.roadcount2);
}

void walkstep(citystate &s, walkercanvas &canvas)
{
    for (int k = 1; k <= slotcount; ++k) {
        if (s.walkeron(k) != 1) continue;
        const int dir = dirof(s, k);
        const cell c = currentcell(s, k);
        // The walk ends on the last straight cell; the walker still moves.
        if (pictureat(s, c.x + aheadx[dir], c.y + aheady[dir]) != straightpiece(dir))
            s.walkerdone(k) = 1;
        s.walkerframe(k) = s.walkerframe(k) >= 3 ? 0 : s.walkerframe(k) + 1;
        s.walkeroffx(k) += movex[dir];
        s.walkeroffy(k) += movey[dir];
        // Sixteen ticks of two pixels take it to the next cell.
        if (whole(s.walkeroffx(k)) % 32 == 0) {
            if (dir == north) s.walkerstepy(k) -= 1;
            if (dir == south) s.walkerstepy(k) += 1;
            if (dir == east) s.walkerstepx(k) += 1;
            if (dir == west) s.walkerstepx(k) -= 1;
        }
    }
    DrawTiles4(s, canvas, tallset.width, tallset.height, tallset.offsety, tallset.size);
    for (int k = 1; k <= slotcount; ++k)
        if (s.walkerdone(k) == 1) freewalker(s, k);
}

void DrawTiles4(citystate &s, walkercanvas &canvas, int tilewidth, int tileheight, int offsety,
                int boardsize)
{
    for (int k = 1; k <= slotcount; ++k) {
        if (s.walkeron(k) != 1) continue;
        canvas.loadwalkerbuffer(walkerpicture(dirof(s, k), whole(s.walkerframe(k))));
        const int left = walkerleft(s, k), top = walkertop(s, k);
        canvas.maskedpair(buffer, left, top, width, height, roadclip(s, left, top));
    }
    for (int k = 1; k <= slotcount; ++k) {
        if (s.walkeron(k) != 1) continue;
        const cell c = currentcell(s, k);
        const frontregion &r = walking[dirof(s, k)];
        if (anytall(s, c, r))
            reblittall(s, canvas, c.x + r.firstcolumn, c.y + r.firstrow, tilewidth, tileheight, offsety,
                       boardsize);
    }
    for (int k = 1; k <= slotcount; ++k) {
        if (s.walkeron(k) != 1 || s.walkerdone(k) != 1) continue;
        drawpatch(s, canvas, k);
        const cell c = currentcell(s, k);
        const frontregion &r = ending[dirof(s, k)];
        if (anytall(s, c, r))
            reblittall(s, canvas, c.x + r.firstcolumn, c.y + r.firstrow, tilewidth, tileheight, offsety,
                       boardsize);
    }
    canvas.refreshboard();
}

void removewalkers(citystate &s, walkercanvas &canvas)
{
    for (int k = 1; k <= slotcount; ++k)
        if (s.walkeron(k) == 1) drawpatch(s, canvas, k);
    clearwalkers(s);
    reblittall(s, canvas, 0, 0, whole(s.tilewidth), whole(s.tileheight), whole(s.tileoffsety),
               whole(s.boardsize));
}

void togglewalkers(citystate &s, walkercanvas &canvas, walkercontrols &controls)
{
    if (s.spriteson == 1) {
        s.spriteson = 0;
        controls.setspritecaption("Off");
        controls.setspawner(false);
        controls.setwalkclock(false);
        removewalkers(s, canvas);
        canvas.refreshboard();
    } else if (s.spriteson == 0) {
        s.spriteson = 1;
        controls.setspritecaption("On");
        controls.setwalkclock(true);
        controls.setspawner(true);
    }
}

} // namespace qv
