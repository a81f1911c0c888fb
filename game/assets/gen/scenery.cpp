// Mission scenery: the land beyond the playable square, painted in board
// coordinates and cut into the pictures the board ORs in. Each landscape is
// painted once over the whole board and every picture is a crop of it, so
// overlapping pictures agree pixel for pixel (OR of equal colours changes
// nothing). Everything over the playable square is black: the board shows
// through.
//
// The land is painted the way the buildings are: a smooth height field lit
// from the buildings' side, its light cut into a few bands with an ordered
// dither where one band gives way to the next; meadow, forest floor, rock and
// snow chosen pixel by pixel with the same dither; crisp trees whose crowns
// take the same bands. Next to the square the meadow is the grass of the
// board's cells on their rims, so the border runs on without a seam.
//
// The sea piece is drawn at five places down the coast, so in the stretch it
// covers the meadow, the beach and the sea repeat along the coast with the
// spacing of those places; the river's estuary lies beyond that stretch.
#include "assets/picturefiles.h"
#include "gen/art.h"
#include "gen/canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

namespace qv::gen {

namespace {

constexpr int boardw = 1984, boardh = 1056;

double smoothstep(double a, double b, double x)
{
    const double t = std::clamp((x - a) / (b - a), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}
double frac(double v) { return v - std::floor(v); }

// A smooth maximum: where a and b cross it rounds the corner over about k,
// so a height built on it has no crease along that line.
double smax(double a, double b, double k) { return 0.5 * (a + b + std::sqrt((a - b) * (a - b) + k * k)); }

// Ground coordinates (in cells) of a board pixel centre at ground level.
void groundat(double X, double Y, double &bx, double &by)
{
    const double a = (X - 992) / 32.0, b = (Y - 32) / 16.0;
    bx = (a + b) / 2;
    by = (b - a) / 2;
}

// Board pixels that belong to the playable square of map size `size`.
bool onsquare(int X, int Y, int size)
{
    const int m = (30 - size) / 2, e = m + size;
    double bx, by;
    groundat(X + 0.5, Y + 0.5, bx, by);
    const int cx = int(std::floor(bx)), cy = int(std::floor(by));
    for (int j = cy - 1; j <= cy + 1; ++j)
        for (int i = cx - 1; i <= cx + 1; ++i) {
            if (i < m || i > e || j < m || j > e)
                continue;
            if (assets::insidediamond(X - (32 * (i - j) + 960), Y - (16 * (i + j) + 32)))
                return true;
        }
    return false;
}

// Fractal gradient noise in about [-1, 1].
double fbm(double x, double y, int seed, int octaves = 3)
{
    double v = 0, amp = 1, sum = 0, f = 1;
    for (int o = 0; o < octaves; ++o) {
        v += amp * gradientnoise(x * f, y * f, seed + 7 * o);
        sum += amp;
        amp *= 0.5;
        f *= 2.03;
    }
    return v / sum;
}

// Mountain ridges in [0, 1]: folded noise whose crests are rounded over a
// few pixels, so the light turns across a ridge band by band.
double ridges(double x, double y, int seed)
{
    double v = 0, amp = 1, sum = 0, f = 1;
    for (int o = 0; o < 3; ++o) {
        const double n = gradientnoise(x * f, y * f, seed + 7 * o);
        const double r = 1 - std::sqrt(n * n + 0.03 * f);
        v += amp * r * r;
        sum += amp;
        amp *= 0.42;
        f *= 2.1;
    }
    return v / sum;
}

// A tree standing on the land: ground point, height in pixels, kind, leaves.
struct standingtree {
    double bx, by, h;
    bool conifer;
    QRgb leaf;
};

// A landscape: the smooth height of the ground in pixels; the colour of the
// raised ground before the light, at a ground point with its height and
// slope, seen at a board pixel; the colour of level ground at a board pixel;
// how far it has faded into the night around the board (1 near the square, 0
// far away); and the trees that stand on it.
struct landscape {
    int size = 0;  // map size whose square it surrounds
    std::function<double(double, double)> height;
    std::function<QRgb(double, double, double, double, double, int, int)> surface;  // bx, by, h, dh/dx, dh/dy, X, Y
    std::function<QRgb(int, int)> flat;
    std::function<double(double, double)> fade;
    std::vector<standingtree> trees;
};

// Trees on a jittered grid of three places per cell and side; `density`
// gives the chance that a place holds a tree.
std::vector<standingtree> planttrees(const std::function<double(double, double)> &density, int seed, double conifershare)
{
    std::vector<standingtree> trees;
    const double g = 3.0;
    for (int j = -30; j < 40 * 3; ++j)
        for (int i = -30; i < 40 * 3; ++i) {
            const double bx = (i + 0.15 + 0.7 * hashunit(i, j, seed + 1)) / g;
            const double by = (j + 0.15 + 0.7 * hashunit(i, j, seed + 2)) / g;
            if (hashunit(i, j, seed) >= density(bx, by))
                continue;
            const double k = hashunit(i, j, seed + 3);
            const bool conifer = hashunit(i, j, seed + 4) < conifershare;
            const QRgb leaf = conifer ? mix(0xff24482c, 0xff30583a, k) : mix(0xff34602a, 0xff4f8434, k);
            trees.push_back({bx, by, 10 + 6 * hashunit(i, j, seed + 5), conifer, leaf});
        }
    return trees;
}

void sortbydepth(std::vector<standingtree> &trees)
{
    std::sort(trees.begin(), trees.end(), [](const standingtree &a, const standingtree &b) { return a.bx + a.by < b.bx + b.by; });
}

// The board picture of a landscape with, for every pixel, the depth (bx + by)
// of the ground seen there, so trees hide behind the hills in front of them.
struct depthcanvas {
    QImage img;
    std::vector<float> depth;
    explicit depthcanvas() : img(boardw, boardh, QImage::Format_RGB32), depth(size_t(boardw) * boardh, -1e9f)
    {
        img.fill(Qt::black);
    }
    float &at(int X, int Y) { return depth[size_t(Y) * boardw + X]; }
};

// Pixels of height per cell of ground on a slope of 45 degrees. The light
// takes slopes a little steeper than they are, so that low hills still read.
constexpr double slopescale = 38;
double slopelight(double dhx, double dhy) { return lightfactor(-dhx / 24, -dhy / 24, 1); }
double steepness(double dhx, double dhy) { return std::hypot(dhx, dhy) / slopescale; }

// One pixel of ground: level ground takes its colour from the board pixel
// itself, raised ground from its surface in the band of its slope's light.
void shadepixel(depthcanvas &cv, const landscape &land, int X, int Y, double u, double c)
{
    const double bx = (u + c) / 2, by = (u - c) / 2;
    const double h = land.height(bx, by);
    QRgb colour;
    if (h < 0.05) {
        double gx, gy;
        groundat(X + 0.5, Y + 0.5, gx, gy);
        colour = scale(land.flat(X, Y), land.fade(gx, gy));
    } else {
        const double e = 0.02;
        const double dhx = (land.height(bx + e, by) - h) / e, dhy = (land.height(bx, by + e) - h) / e;
        const QRgb surface = land.surface(bx, by, h, dhx, dhy, X, Y);
        colour = scale(inband(surface, lightband(slopelight(dhx, dhy), X, Y)), land.fade(bx, by));
    }
    cv.img.setPixel(X, Y, colour | 0xff000000);
    cv.at(X, Y) = float(u);
}

// The ground, column by column from front to back. Each row a column newly
// reaches is the point where the surface between two samples crosses that
// row, so a steep face shows the slope it really has and never a streak.
void paintground(depthcanvas &cv, const landscape &land, QRect area)
{
    const double maxrise = 200, du = 1.0 / 24;
    for (int X = area.left(); X <= area.right(); ++X) {
        const double c = (X + 0.5 - 992) / 32.0;
        int top = area.bottom() + 1;
        double pu = 0, py = -1;  // the previous sample: its depth and the row it lies on
        const double ufront = (area.bottom() + 1 + maxrise - 32) / 16.0, uback = (area.top() - 32) / 16.0 - 0.5;
        for (double u = ufront; u >= uback && top > area.top(); u -= du) {
            const double h = land.height((u + c) / 2, (u - c) / 2);
            const double sy = 32 + 16 * u - h;
            const int y0 = std::max(area.top(), int(std::ceil(sy - 0.5)));
            for (int y = top - 1; y >= y0; --y) {
                const double t = py > sy ? std::clamp((py - (y + 0.5)) / (py - sy), 0.0, 1.0) : 1.0;
                shadepixel(cv, land, X, y, pu + (u - pu) * t, c);
            }
            top = std::min(top, y0);
            pu = u;
            py = sy;
        }
    }
}

// One tree: a shadow on the ground to its right, a trunk, and a crown lit
// from the upper left in the light bands: a round crown for a broadleaf, a
// tiered cone for a fir.
void painttree(depthcanvas &cv, const landscape &land, const standingtree &t, QRect area, int seed)
{
    const double ground = land.height(t.bx, t.by);
    const double sx = 992 + 32 * (t.bx - t.by), sy = 32 + 16 * (t.bx + t.by) - ground;
    const float u = float(t.bx + t.by);
    const double f = land.fade(t.bx, t.by);
    if (f < 0.02)
        return;
    auto visible = [&](int X, int Y) { return area.contains(X, Y) && cv.at(X, Y) <= u + 0.02f; };
    const double trunk = std::max(2.0, t.h * 0.22);
    const double r = t.h * (t.conifer ? 0.26 : 0.33);
    // the shadow: one band down on the ground it stands on
    for (int Y = int(sy - r * 0.5); Y <= int(sy + r * 0.5); ++Y)
        for (int X = int(sx - r * 0.2); X <= int(sx + r * 2.0); ++X) {
            const double dx = (X + 0.5 - (sx + r * 0.9)) / (r * 1.1), dy = (Y + 0.5 - sy) / (r * 0.45);
            if (dx * dx + dy * dy > 0.85 + 0.3 * hashunit(X, Y, seed + 4) || !area.contains(X, Y) ||
                std::abs(cv.at(X, Y) - u) > 0.5f)
                continue;
            cv.img.setPixel(X, Y, mix(scale(cv.img.pixel(X, Y), 0.9), 0xff101830, 0.04) | 0xff000000);
        }
    auto put = [&](int X, int Y, QRgb c) {
        if (!visible(X, Y))
            return;
        cv.img.setPixel(X, Y, scale(c, f) | 0xff000000);
        cv.at(X, Y) = u;
    };
    const int tx = int(std::floor(sx));
    for (int Y = int(sy - trunk); Y <= int(sy); ++Y) {
        put(tx - 1, Y, 0xff6e5034);
        put(tx, Y, 0xff46321f);
    }
    const double lx = -0.55, ly = -0.5, lz = 0.67;
    if (!t.conifer) {
        const double cx = sx - 0.5, cy = sy - trunk - r * 0.8;
        for (int Y = int(cy - r - 1); Y <= int(cy + r + 1); ++Y)
            for (int X = int(cx - r - 1); X <= int(cx + r + 1); ++X) {
                const double nx = (X + 0.5 - cx) / r, ny = (Y + 0.5 - cy) / (r * 0.9);
                const double d2 = nx * nx + ny * ny;
                const double edge = 1.0 + 0.22 * (hashunit(X, Y, seed) - 0.5);
                if (d2 > edge)
                    continue;
                const double nz = std::sqrt(std::max(0.0, 1 - std::min(1.0, d2)));
                double light = 0.55 + 0.62 * std::max(0.0, nx * lx + ny * ly + nz * lz);
                light *= 0.92 + 0.16 * hashunit(X / 2, Y / 2, seed + 1);  // leaf clumps
                if (d2 > edge * 0.72)
                    light *= 0.9;  // the crown's outline
                put(X, Y, inband(t.leaf, lightband(light, X, Y)));
            }
    } else {
        // tiers of boughs, each wider than the one above, with ragged tips
        // and the lowest drooping, so the outline never runs straight
        const double topy = sy - trunk - t.h * 1.05, basey = sy - trunk + 1;
        const double hw = r * 1.3;
        for (int Y = int(topy); Y <= int(basey); ++Y) {
            const double k = (Y + 0.5 - topy) / (basey - topy);
            const double tier = 1.3 * frac((Y - topy) / 3.0) - 0.4;  // each tier spreads a pixel wider
            const double droop = Y >= int(basey) ? 0.7 : 1.0;
            const double w = (hw * k * 0.85 + tier) * droop + 0.3 + 0.7 * (hashunit(Y, int(sx), seed + 3) - 0.5);
            for (int X = int(std::floor(sx - w)); X <= int(std::floor(sx + w)); ++X) {
                const double across = (X + 0.5 - sx) / std::max(1.0, w);
                double light = across < 0 ? 1.06 - 0.12 * (1 + across) : 0.9 - 0.26 * across;
                light *= 0.95 + 0.1 * hashunit(X, Y, seed + 2);
                put(X, Y, inband(t.leaf, lightband(light, X, Y)));
            }
        }
    }
}

QImage renderland(const landscape &land, QRect area)
{
    depthcanvas cv;
    paintground(cv, land, area);
    int n = 0;
    for (const standingtree &t : land.trees)
        painttree(cv, land, t, area, 100 + n++);
    for (int Y = area.top(); Y <= area.bottom(); ++Y)
        for (int X = area.left(); X <= area.right(); ++X)
            if (onsquare(X, Y, land.size))
                cv.img.setPixel(X, Y, qRgb(0, 0, 0));
    return cv.img;
}

// Meadow beyond the square, `away` cells from it: at its edge the grass the
// board's cells show on their rims, further out patches of fresher and drier
// grass larger than a cell.
QRgb meadow(double bx, double by, int X, int Y, double away)
{
    const double patches = std::clamp(0.9 * fbm(bx * 0.22, by * 0.22, 61), -0.5, 0.5);
    return grassat(frac(bx), frac(by), X, Y, 0, patches * smoothstep(0.3, 2.5, away));
}

// Ground under trees: darker, lusher grass.
QRgb forestfloor(double bx, double by, int X, int Y) { return scale(grassat(frac(bx), frac(by), X, Y, 0, -0.7), 0.95); }

// Bare rock with its bedding along the contours, broken here and there.
QRgb rockat(double bx, double by, double h, int X, int Y)
{
    QRgb c = mix(0xff7e7362, 0xff978c7a, 0.5 + 0.5 * gradientnoise(bx * 3, by * 3, 81));
    const double bed = frac((h + 6 * gradientnoise(bx * 1.1, by * 1.1, 82)) / 9.0);
    if (bed < 0.14 && gradientnoise(bx * 2.3, by * 2.3, 85) > -0.2)
        c = scale(c, 0.9);
    if (hashunit(X, Y, 83) < 0.06)
        c = scale(c, 0.92);
    return c;
}

QRgb snowat(int X, int Y) { return hashunit(X, Y, 84) < 0.06 ? 0xffdde2ea : 0xffeef0f2; }

// Whether a pixel lies past a ragged edge where `v` crosses `edge`: a hard
// edge, as snow has, that wanders a pixel or two.
bool pastedge(double v, double edge, double ragged, int X, int Y) { return v > edge + ragged * (hashunit(X, Y, 86) - 0.5); }

// Distant land takes on the blue of the air before the night swallows it.
QRgb haze(QRgb c, double away) { return mix(c, 0xff3a465e, 0.2 * smoothstep(5, 15, away)); }

double nightfade(double d, double from, double to) { return 1 - smoothstep(from, to, d); }

// Lets a landscape die away toward the edges of the pictures that show it:
// every pixel darkens with its distance to the nearest board pixel that none
// of the pictures covers (the playable square counts as covered, since the
// board itself shows there). `except` spares pixels that must stay as they are.
void fadetowarduncovered(QImage &board, const std::vector<QRect> &pictures, int size, double reach,
                         const std::function<bool(int, int)> &except = {})
{
    const int W = boardw, H = boardh;
    std::vector<float> d(size_t(W) * H);
    for (int Y = 0; Y < H; ++Y)
        for (int X = 0; X < W; ++X) {
            bool covered = false;
            for (const QRect &r : pictures)
                covered = covered || r.contains(X, Y);
            covered = covered || onsquare(X, Y, size) || onsquare(X - 2, Y, size) || onsquare(X + 2, Y, size);
            d[size_t(Y) * W + X] = covered ? 1e6f : 0.f;
        }
    // two passes of a chamfer distance
    const float a = 1.f, b = 1.4142f;
    for (int Y = 0; Y < H; ++Y)
        for (int X = 0; X < W; ++X) {
            float &v = d[size_t(Y) * W + X];
            if (X > 0) v = std::min(v, d[size_t(Y) * W + X - 1] + a);
            if (Y > 0) {
                v = std::min(v, d[size_t(Y - 1) * W + X] + a);
                if (X > 0) v = std::min(v, d[size_t(Y - 1) * W + X - 1] + b);
                if (X + 1 < W) v = std::min(v, d[size_t(Y - 1) * W + X + 1] + b);
            }
            if (X == 0 || Y == 0 || X == W - 1 || Y == H - 1)
                v = std::min(v, 1.f);
        }
    for (int Y = H - 1; Y >= 0; --Y)
        for (int X = W - 1; X >= 0; --X) {
            float &v = d[size_t(Y) * W + X];
            if (X + 1 < W) v = std::min(v, d[size_t(Y) * W + X + 1] + a);
            if (Y + 1 < H) {
                v = std::min(v, d[size_t(Y + 1) * W + X] + a);
                if (X + 1 < W) v = std::min(v, d[size_t(Y + 1) * W + X + 1] + b);
                if (X > 0) v = std::min(v, d[size_t(Y + 1) * W + X - 1] + b);
            }
        }
    for (int Y = 0; Y < H; ++Y)
        for (int X = 0; X < W; ++X) {
            const double f = smoothstep(0, reach, d[size_t(Y) * W + X]);
            if (f < 1 && !(except && except(X, Y)))
                board.setPixel(X, Y, scale(board.pixel(X, Y), f));
        }
}

// ---- hills (missions 1 to 3) ----------------------------------------------------

landscape hillsland()
{
    const int m = 6, e = 24;
    // Cells behind the square's back edges and beyond its front ones, with
    // the corners rounded so no crease runs from a corner of the square.
    auto behind = [=](double bx, double by) { return smax(m - bx, m - by, 1.0); };
    auto beside = [=](double bx, double by) { return smax(bx - (e + 1), by - (e + 1), 1.0); };
    // Warped ground, so hills wind rather than stand in rows.
    auto warped = [](double bx, double by, double &wx, double &wy) {
        wx = bx + 1.5 * gradientnoise(bx * 0.15, by * 0.15, 31);
        wy = by + 1.5 * gradientnoise(bx * 0.15 + 7.3, by * 0.15 + 2.1, 32);
    };
    auto rise = [=](double bx, double by) {
        const double d = behind(bx, by), s = beside(bx, by);
        if (d <= 0.5 || s >= 3)
            return 0.0;
        double wx, wy;
        warped(bx, by, wx, wy);
        double h = smoothstep(0.5, 4.5, d) * (6 + 34 * (0.5 + 0.5 * fbm(wx / 3.2, wy / 3.2, 41)));
        h += 18 * smoothstep(1.5, 12, d);
        const double mountains = smoothstep(4.5, 10.5, d);
        if (mountains > 0) {
            // crags, rougher toward the tops, so no crest runs level
            const double r = ridges(wx / 5.5, wy / 5.5, 51);
            h += mountains * (15 + 120 * r + (2 + 4 * smoothstep(0.4, 0.7, r)) * gradientnoise(bx * 3, by * 3, 52));
        }
        return h * (1 - smoothstep(0.0, 3.0, s));
    };
    auto woods = [](double bx, double by) { return smoothstep(-0.12, 0.12, fbm(bx * 0.42, by * 0.42, 9)); };
    landscape l;
    l.size = 18;
    l.height = rise;
    l.fade = [=](double bx, double by) { return nightfade(behind(bx, by) + 2.5 * beside(bx, by), 8, 17); };
    l.surface = [=](double bx, double by, double h, double dhx, double dhy, int X, int Y) -> QRgb {
        const double d = behind(bx, by), steep = steepness(dhx, dhy);
        QRgb c = meadow(bx, by, X, Y, d);
        // under the woods, darker ground
        if (dithered(woods(bx, by) * smoothstep(0.7, 1.3, d) * (1 - smoothstep(62, 78, h)), X, Y))
            c = forestfloor(bx, by, X, Y);
        // above the trees, a thin olive pasture
        if (dithered(smoothstep(66, 90, h + 10 * gradientnoise(bx * 0.9, by * 0.9, 63)), X, Y))
            c = grassat(frac(bx), frac(by), X, Y, 0, 0.8);
        // rock where it is steep and high up
        const double rock = std::max(smoothstep(0.8, 1.1, steep + 0.25 * gradientnoise(bx * 1.7, by * 1.7, 64)) * smoothstep(30, 60, h),
                                     smoothstep(100, 118, h + 14 * gradientnoise(bx * 0.8, by * 0.8, 65)));
        if (dithered(rock, X, Y))
            c = rockat(bx, by, h, X, Y);
        // snow above the snow line, where the slope holds it: a hard,
        // ragged edge, as snow lies
        const double line = 120 + 12 * gradientnoise(bx * 0.7, by * 0.7, 71) + 40 * smoothstep(0.6, 1.1, steep);
        if (pastedge(h + 7 * gradientnoise(bx * 7, by * 7, 72), line, 3, X, Y))
            c = snowat(X, Y);
        return haze(c, d);
    };
    l.flat = [=](int X, int Y) -> QRgb {
        double bx, by;
        groundat(X + 0.5, Y + 0.5, bx, by);
        return haze(meadow(bx, by, X, Y, behind(bx, by)), behind(bx, by));
    };
    l.trees = planttrees([=](double bx, double by) {
        const double d = behind(bx, by);
        if (d < 0.9 || beside(bx, by) > 1.5)
            return 0.0;
        const double h = rise(bx, by);
        const double e = 0.05;
        const double steep = steepness((rise(bx + e, by) - rise(bx - e, by)) / (2 * e), (rise(bx, by + e) - rise(bx, by - e)) / (2 * e));
        if (h > 72 || steep > 0.5)
            return 0.0;
        return 0.95 * woods(bx, by);
    }, 13, 0.45);
    sortbydepth(l.trees);
    return l;
}

// ---- river, estuary, pier and sea (missions 4 to 6) -----------------------------------
//
// Across the coast a board pixel lies at q = X + 2Y: the square's back left
// edge lies on q = 1312, and q grows by 64 for each cell toward the square.
// Along the coast it lies at w = X - 2Y. The sea pieces lie 244 of w apart,
// so in the stretch they cover everything depends on q and on w modulo 244.

constexpr int coastq = 1311;   // the last q before the square
constexpr int coaststep = 244;
constexpr int cornerx = 256, cornery = 528;  // the square's left corner
constexpr int cornerw = ((cornerx - 2 * cornery) % coaststep + coaststep) % coaststep;

// Position along the coast within one step, 0 at the square's left corner.
int alongcoast(int X, int Y) { return (((X - 2 * Y - cornerw) % coaststep) + coaststep) % coaststep; }

// How far beyond the square the meadow reaches and how wide the beach lies
// (in q) at a phase along the step. The beach narrows to almost nothing at
// the phase of the square's left corner, where the sea ends.
struct shore {
    double meadow, sand;
};
shore shoreat(double phase)
{
    // Bays of two sizes in a step, so the step does not show as a row of
    // equal bays; the coast never turns more than a little from its line.
    const double a = 2 * M_PI * phase, open = 0.5 - 0.5 * std::cos(a);
    return {std::max(0.0, open * (8 + 6 * std::sin(2 * a + 1.2)) - 2),
            3 + open * (24 + 5 * std::sin(2 * a + 0.9) + 2.5 * std::sin(3 * a + 2.1))};
}

// How far the surf runs up the beach, along the step.
double swellat(double phase)
{
    return 5 * std::sin(2 * M_PI * phase * 2 + 0.3) + 3 * std::sin(2 * M_PI * phase * 5 + 1.1);
}

// Open water `depth` (in q) beyond the surf and `out` beyond the square's
// edge: turquoise over the sand, deepening to blue, with lines of swell and a
// glint here and there, dying away into the night. Near the beach the water
// follows the beach's bays; further out it lies along the square's edge, so
// the night takes it along a smooth line. Where a river's current runs
// (`calm` 1) no swell breaks. `h1`, `h2` seed the glints.
QRgb seawater(double depth, double out, double phase, int h1, int h2, double calm = 0)
{
    const double swell = swellat(phase);
    if (depth < std::max(1.0, 3 + 0.4 * swell))
        return 0xffe8eef0;  // foam at the water's edge
    const double far = depth + (out - 26 - depth) * 0.6 * smoothstep(10, 60, depth);
    QRgb c = mix(0xff4a9ab0, 0xff1e4a78, smoothstep(14, 110, far));
    const double crest = std::fmod(far + swell + 1000, 26.0);
    if (crest < 2.0)
        c = mix(c, 0xffffffff, 0.35 * (1 - smoothstep(40, 130, far)) * (1 - calm));
    // A glint is the sky caught on a wave: it dies out over the deep water
    // before the night takes the water itself, so the far sea never shows
    // bright points on black.
    if (hashunit(h1, h2, 7) < 0.006)
        c = mix(c, 0xffffffff, 0.6 * (1 - smoothstep(30, 110, far)));
    return scale(c, 1 - smoothstep(95, 160, far));
}

QRgb sandat(int h1, int h2, bool wet)
{
    const QRgb c = mix(0xffd8c48e, 0xffe8d8a6, hashunit(h1, h2, 1) < 0.5 ? 0.2 : 0.7);
    return wet ? mix(c, 0xff9a8a68, 0.45) : c;
}

// The coast where the sea pieces lie (and on along the same line): meadow
// beside the square, the beach, the surf and the sea. Only q and the
// position along the step count, so every copy of the sea piece agrees.
QRgb coastat(int X, int Y)
{
    const int q = X + 2 * Y, w = alongcoast(X, Y);
    const double phase = w / double(coaststep);
    const shore s = shoreat(phase);
    const double out = coastq - q;  // beyond the square's edge
    if (out < s.meadow) {
        // the meadow's texture repeats four times in a step, a cell's worth each
        const double gx = frac((q - 1056) / 64.0), gy = frac(w * 4.0 / coaststep);
        return grassat(gx, gy, q, w, 0, 0);
    }
    const double towater = s.meadow + s.sand - out;
    if (towater > 0)
        return sandat(q, w, towater < 2.5);
    return seawater(-towater, out, phase, q, w);
}

// The river: its middle and half its width (in cells of y) where it runs at
// x, widening into an estuary as it nears the sea.
double rivermiddle(double bx)
{
    const double mouth = 1 - smoothstep(3.4, 6.2, bx);
    return 1.8 + 0.55 * std::sin(bx * 0.55) + 0.25 * std::sin(bx * 1.7) - 0.35 * mouth;
}
double riverhalfwidth(double bx) { return 0.36 + 0.72 * (1 - smoothstep(3.4, 6.2, bx)); }

// River water, `across` from its middle (0) to a bank (1).
QRgb riverwater(double across, double bx, double by)
{
    QRgb c = mix(0xff2f6a9a, 0xff4584ac, smoothstep(0.4, 1.0, across));
    // flow ripples: short light dashes along the current
    const int lane = int(std::floor(by * 9));
    const double along = bx * 2.2 + hashunit(lane, 3, 90) * 7;
    if (frac(along) < 0.12 && across < 0.8 && hashunit(lane, int(std::floor(along)), 91) < 0.55)
        c = mix(c, 0xffc8e0ec, 0.3);
    return c;
}

landscape riverland()
{
    const int m = 4, e = 26;
    auto behind = [=](double bx, double by) { return smax(m - bx, m - by, 1.0); };
    auto across = [](double bx, double by) { return (by - rivermiddle(bx)) / riverhalfwidth(bx); };
    // cells beyond the river's far (north) bank, where the hills rise
    auto beyond = [](double bx, double by) { return rivermiddle(bx) - riverhalfwidth(bx) - by; };
    auto rise = [=](double bx, double by) {
        const double b = beyond(bx, by);
        if (b <= 0.5 || bx < 4.3)
            return 0.0;
        const double wx = bx + 1.2 * gradientnoise(bx * 0.2, by * 0.2, 23), wy = by + 1.2 * gradientnoise(bx * 0.2 + 3.1, by * 0.2, 24);
        return smoothstep(4.3, 6.8, bx) * smoothstep(0.5, 4.0, b) *
               (10 + 55 * (0.5 + 0.5 * fbm(wx / 3.0, wy / 3.0, 21)) + 14 * smoothstep(3, 9, b));
    };
    landscape l;
    l.size = 22;
    l.height = rise;
    l.fade = [=](double bx, double by) { return nightfade(behind(bx, by) + smax(bx - (e + 1), by - (e + 1), 1.0), 8, 16); };
    l.surface = [=](double bx, double by, double h, double dhx, double dhy, int X, int Y) -> QRgb {
        const double steep = steepness(dhx, dhy);
        QRgb c = meadow(bx, by, X, Y, behind(bx, by));
        if (dithered(smoothstep(0.0, 0.22, fbm(bx * 0.5, by * 0.5, 29)) * smoothstep(0.8, 1.6, beyond(bx, by)), X, Y))
            c = forestfloor(bx, by, X, Y);
        if (dithered(smoothstep(0.8, 1.1, steep + 0.2 * gradientnoise(bx * 1.7, by * 1.7, 26)) * smoothstep(30, 60, h), X, Y))
            c = rockat(bx, by, h, X, Y);
        return c;
    };
    l.flat = [=](int X, int Y) -> QRgb {
        double bx, by;
        groundat(X + 0.5, Y + 0.5, bx, by);
        // The stretch of the sea pieces keeps to the coast alone; beyond the
        // square's top corner the river may change it, more and more.
        const double estuary = smoothstep(987, 1020, X);
        const double a = std::abs(across(bx, by)) / std::max(estuary, 1e-3);
        const int q = X + 2 * Y, w = alongcoast(X, Y);
        const double phase = w / double(coaststep);
        const shore s = shoreat(phase);
        const double out = coastq - q, seadepth = out - s.meadow - s.sand;
        // Water near the mouth: the river's current keeps it shallow and
        // free of surf, and its colour turns into the sea's.
        auto water = [&]() {
            const double channel = 1 - smoothstep(0.6, 1.6, a);
            const double depth = std::max(seadepth, channel * (6 + 18 * (1 - std::min(a, 1.0))));
            const double river = channel * smoothstep(3.3, 5.0, bx);
            return mix(seawater(depth, out, phase, q, w, channel), riverwater(std::min(a, 1.0), bx, by), river);
        };
        if (q <= coastq) {
            if (a >= 1.6)
                return coastat(X, Y);
            if (seadepth > 0)
                return water();
            // The beach runs on across the mouth's north half as a spit,
            // ending in a rounded tip; south of it the river meets the sea.
            const double tip = rivermiddle(3.6) + 0.1 - 0.5 * std::pow((out - s.meadow) / s.sand - 0.5, 2);
            if ((out >= s.meadow && by < tip) || a >= 1.3)
                return coastat(X, Y);
            return a < 1 ? water() : sandat(X, Y, a < 1.08);
        }
        if (a < 1)
            return water();
        if (a < 1.18) {
            const QRgb mud = mix(0xff8a7a52, 0xff9a8a5a, hashunit(X, Y, 12));
            return bx < 5.2 ? mix(mud, sandat(X, Y, a < 1.06), 1 - smoothstep(4.4, 5.2, bx)) : mud;
        }
        return meadow(bx, by, X, Y, behind(bx, by));
    };
    l.trees = planttrees([=](double bx, double by) {
        if (bx < m + 0.5 || by > m - 0.8 || std::abs(across(bx, by)) < 1.5 || rise(bx, by) > 60)
            return 0.0;
        const double forest = smoothstep(0.0, 0.22, fbm(bx * 0.5, by * 0.5, 29));
        return 0.9 * std::max(forest * smoothstep(0.8, 1.6, beyond(bx, by)), 0.25 * forest);
    }, 31, 0.35);
    sortbydepth(l.trees);
    return l;
}

// A wooden jetty with a boat, on the stretch of coast that only the pier picture covers.
void paintpier(QImage &board)
{
    QImage obj = transparentimage(boardw, boardh);
    QPainter p;
    beginhard(p, obj);
    const isoview iso{{992, 32}};
    const double by0 = 13.0, by1 = 13.3;
    // piles, then the deck, from the beach out over the water
    for (double bx = 2.5; bx < 3.6; bx += 0.3) {
        box(p, iso, bx, by0, bx + 0.05, by0 + 0.05, -2, 4, 0xff5a3a24, 0xff6a4a30);
        box(p, iso, bx, by1 - 0.05, bx + 0.05, by1, -2, 4, 0xff5a3a24, 0xff6a4a30);
    }
    box(p, iso, 2.45, by0, 3.7, by1, 3, 5, 0xff8a6040, 0xffa87c52);
    p.setPen(QPen(col(0xff7a5434), 1));
    for (double bx = 2.55; bx < 3.68; bx += 0.12)
        p.drawLine(iso.at(bx, by0, 5), iso.at(bx, by1, 5));
    p.setPen(Qt::NoPen);
    // a boat moored alongside, with a furled sail
    const double bx = 2.8, by = 13.65;
    fillpoly(p, QPolygonF({iso.at(bx - 0.35, by, 2), iso.at(bx + 0.35, by - 0.05, 2), iso.at(bx + 0.25, by + 0.15, 0),
                           iso.at(bx - 0.25, by + 0.2, 0)}), 0xff6a4028);
    fillpoly(p, QPolygonF({iso.at(bx - 0.3, by + 0.02, 3), iso.at(bx + 0.3, by - 0.03, 3), iso.at(bx + 0.22, by + 0.12, 2),
                           iso.at(bx - 0.22, by + 0.16, 2)}), 0xff8a5a34);
    p.setPen(QPen(col(0xff3a2a1c), 1));
    p.drawLine(iso.at(bx, by + 0.05, 3), iso.at(bx, by + 0.05, 20));
    p.setPen(Qt::NoPen);
    fillpoly(p, QPolygonF({iso.at(bx, by + 0.05, 19), iso.at(bx, by + 0.05, 7), iso.at(bx + 0.3, by + 0.02, 8)}), 0xfff0e8d4);
    // crates on the beach
    box(p, iso, 3.8, 13.45, 3.92, 13.57, 0, 4, 0xff9a7048, 0xffb88a5a);
    box(p, iso, 3.82, 13.62, 3.93, 13.73, 0, 3, 0xff9a7048, 0xffb88a5a);
    p.end();
    grainandrim(obj, 70, 0.05, 0.8);
    over(board, obj);
}

// ---- the city wall (missions 9 and 10) ------------------------------------------------
//
// Outside the wall the land is farmed in furlongs: blocks of long strips,
// some ploughed, some green, some ripe, some left to grass, with a hedgerow
// round each block; between them pasture and small woods. Trees stand only in
// the woods, in the hedgerows and alone on the pasture.

constexpr double furlong = 2.6;  // cells per side of a block
enum class blockkind { stripsalongx, stripsalongy, pasture, wood };

blockkind blockat(int i, int j)
{
    const double k = hashunit(i, j, 140);
    return k < 0.36 ? blockkind::stripsalongx : k < 0.72 ? blockkind::stripsalongy : k < 0.86 ? blockkind::pasture : blockkind::wood;
}

// The block of a ground point and the point's place inside it (0 to 1).
void blockof(double bx, double by, int &i, int &j, double &u, double &v)
{
    const double fx = (bx + 0.4) / furlong, fy = (by + 0.9) / furlong;
    i = int(std::floor(fx));
    j = int(std::floor(fy));
    u = fx - i;
    v = fy - j;
}

// Hedgerows: a bushy band along the edges of each block.
double hedgedistance(double u, double v) { return furlong * std::min({u, 1 - u, v, 1 - v}); }

// A hedge's leaves, lit on the side it turns to the light.
QRgb hedgeat(double bx, double by, bool lit, int X, int Y)
{
    const double n = 0.5 + 0.5 * gradientnoise(bx * 9, by * 9, 150);
    QRgb c = mix(0xff2c4c26, 0xff3c662c, n);
    if (hashunit(X / 2, Y, 151) < 0.15)
        c = scale(c, 1.12);  // leaf clumps
    return inband(c, lit ? 4 : 2);
}

// How far outside the wall's ring a ground point lies (the ring stands on
// cells 8 and 22 around the square 9 to 21).
double outsidewall(double bx, double by) { return std::max({8 - bx, 8 - by, bx - 23, by - 23}); }

QRgb farmland(int X, int Y)
{
    double bx, by;
    groundat(X + 0.5, Y + 0.5, bx, by);
    const double out = outsidewall(bx, by);
    if (out < 0.7)
        return meadow(bx, by, X, Y, std::max(0.0, out));  // the verge below the wall
    int i, j;
    double u, v;
    blockof(bx, by, i, j, u, v);
    const double hedge = hedgedistance(u, v);
    const blockkind kind = blockat(i, j);
    // The half of a hedge on a block's -y or +x edge faces the light.
    const bool litside = std::min(v, 1 - u) < std::min(u, 1 - v);
    if (hedge < 0.1 + 0.04 * gradientnoise(bx * 5, by * 5, 152))
        return hedgeat(bx, by, litside, X, Y);
    QRgb c;
    if (kind == blockkind::stripsalongx || kind == blockkind::stripsalongy) {
        const bool alongx = kind == blockkind::stripsalongx;
        const double across = (alongx ? v : u) * furlong / 0.52;  // strips about half a cell wide
        const int strip = int(std::floor(across));
        const int stage = int(hashunit(i * 31 + strip, j, 153) * 4);  // 3: left to grass
        if (frac(across) < 0.06)
            c = grassat(frac(bx), frac(by), X, Y, 0, 0.4);  // the balk between two strips
        else if (stage == 3)
            c = grassat(frac(bx), frac(by), X, Y, 0, 0.5);
        else
            c = alongx ? fieldat(stage, frac(bx), frac(by), X, Y) : fieldat(stage, frac(by), frac(bx), X, Y);
    } else {
        c = kind == blockkind::wood ? forestfloor(bx, by, X, Y) : meadow(bx, by, X, Y, 3);
    }
    // a hedge's shadow falls away from the light, toward +x and -y
    const bool shadow = std::min(u, 1 - v) * furlong < 0.17 + 0.03 * gradientnoise(bx * 5, by * 5, 152);
    return shadow ? mix(scale(c, 0.86), 0xff24385e, 0.05) : c;
}

landscape wallland()
{
    const int m = 9, e = 21;
    landscape l;
    l.size = 12;
    l.height = [](double, double) { return 0.0; };
    l.fade = [=](double bx, double by) {
        return nightfade(std::max({m - 1 - bx, m - 1 - by, 0.0}) + std::max({bx - (e + 2), by - (e + 2), 0.0}), 2, 7);
    };
    l.surface = [](double, double, double, double, double, int, int) -> QRgb { return 0; };
    l.flat = farmland;
    l.trees = planttrees([=](double bx, double by) {
        if (outsidewall(bx, by) < 0.9)
            return 0.0;
        int i, j;
        double u, v;
        blockof(bx, by, i, j, u, v);
        const blockkind kind = blockat(i, j);
        if (hedgedistance(u, v) < 0.3)
            return 0.0;
        return kind == blockkind::wood ? 0.8 : kind == blockkind::pasture ? 0.04 : 0.0;
    }, 43, 0.3);
    // hedgerow trees, standing in the hedge itself
    for (int j = -6; j < 16; ++j)
        for (int i = -6; i < 16; ++i)
            for (int k = 0; k < 10; ++k) {
                if (hashunit(i * 10 + k, j, 160) > 0.22)
                    continue;
                const bool alongx = k < 5;
                const double t = (k % 5 + 0.2 + 0.6 * hashunit(i * 10 + k, j, 161)) / 5;
                const double bx = (i + (alongx ? t : 0)) * furlong - 0.4, by = (j + (alongx ? 0 : t)) * furlong - 0.9;
                if (outsidewall(bx, by) < 1.0)
                    continue;
                const double g = hashunit(i * 10 + k, j, 162);
                l.trees.push_back({bx, by, 11 + 5 * g, false, mix(0xff34602a, 0xff4f8434, g)});
            }
    sortbydepth(l.trees);
    return l;
}

void paintwalls(QImage &board, const std::map<int, QImage> &pieces)
{
    // the back ring: wall along x = 8 and y = 8, towers at the corners and midpoints
    struct cellcanvas { int x, y, pic; };
    std::vector<cellcanvas> cells;
    for (int y = 8; y <= 22; ++y)
        for (int x = 8; x <= 22; ++x) {
            if (x != 8 && y != 8)
                continue;
            const bool tower = (x == 8 && (y == 8 || y == 15 || y == 22)) || (y == 8 && (x == 15 || x == 22));
            cells.push_back({x, y, tower ? 61 : (x == 8 ? 60 : 59)});
        }
    for (const cellcanvas &c : cells) {
        const QImage &piece = pieces.at(c.pic);
        over(board, piece, 32 * (c.x - c.y) + 960, 16 * (c.x + c.y));
    }
}

QImage crop(const QImage &board, QRect r) { return board.copy(r); }

// Where the sea ends at the square's left corner, in the sea piece's own
// pixels (a, b): how much of the sea holds on. Past the corner the sea runs
// on along the coast's line to a dark shore with bays of its own, turned
// from the coast only as far as the piece makes it (the piece's last row
// runs level through the corner, and before the corner the piece must show
// the sea whole, for the copies that lie further up the coast); so the sea
// does not stop on a line across the water, and it darkens along that shore
// as it goes, being further and further out from the square. Only the last
// copy shows this corner of the piece; every other copy has the next one
// lying over it in full.
double seaholds(QRect piece, int a, int b)
{
    const int X = piece.left() + a, Y = piece.top() + b;
    const double past = (cornerx - 2 * cornery - (X - 2 * Y)) / 64.0;  // cells along the coast beyond the corner
    if (past <= 0)
        return 1;
    const double out = (coastq + 1 - (X + 2 * Y)) / 64.0;  // cells out from the square's edge
    // Height above the piece's last row, in cells, of the shore past the
    // corner: rising gently, with the beach's bays mirrored round the corner.
    const shore bay = shoreat(past * 64 / coaststep);
    const double shoreline = 0.08 + 0.1 * past + (bay.meadow + bay.sand - 3) / 64 + 0.04 * std::sin(past * 11);
    return smoothstep(shoreline - 0.2, shoreline + 0.2, out - past);
}

}  // namespace

scenerypictures paintscenery(const std::map<int, QImage> &pieces)
{
    scenerypictures s;
    {
        const QRect hills(73, 29, 1800, 500);
        QImage board = renderland(hillsland(), hills);
        fadetowarduncovered(board, {hills}, 18, 56);
        s.hills = crop(board, hills);
    }
    {
        // The coast, from the river mouth down to the square's left corner:
        // the river mouth picture, the sea piece five times and the pier at
        // the one place between them, each 122 pixels left of and 61 below the last.
        const QRect riverhills(983, 67, 1000, 460), rivermouth(821, 19, 288, 144), pier(455, 202, 288, 144);
        const std::vector<QRect> seas = {{699, 80, 288, 144}, {577, 141, 288, 144}, {333, 263, 288, 144},
                                         {211, 324, 288, 144}, {89, 385, 288, 144}};
        std::vector<QRect> all = {riverhills, rivermouth, pier};
        all.insert(all.end(), seas.begin(), seas.end());
        QRect bounds;
        for (const QRect &r : all)
            bounds |= r;
        const landscape land = riverland();
        QImage world = renderland(land, bounds);
        QImage board = world;
        paintpier(board);
        for (int Y = bounds.top(); Y <= bounds.bottom(); ++Y)
            for (int X = bounds.left(); X <= bounds.right(); ++X)
                if (onsquare(X, Y, land.size))
                    board.setPixel(X, Y, qRgb(0, 0, 0));
        // The land dies away toward the edges of the pictures, but the sea
        // pieces keep the sea exactly as it is all along the coast.
        auto onseapiece = [&](int X, int Y) {
            for (const QRect &r : seas)
                if (r.contains(X, Y))
                    return true;
            return false;
        };
        fadetowarduncovered(board, all, 22, 70, onseapiece);
        s.riverhills = crop(board, riverhills);
        s.pier = crop(board, pier);
        s.rivermouth = crop(board, rivermouth);
        // The sea piece: toward its lower left corner the sea dies away,
        // pixel by pixel in an ordered dither, so no colour is blended and
        // the copies still OR together exactly.
        s.sea = crop(board, seas.front());
        for (int b = 0; b < 144; ++b)
            for (int a = 0; a < 288; ++a) {
                if (b != 143 && seaholds(seas.back(), a, b) > bayer(a, b))
                    continue;
                if ((a >= 166 || b < 61) && s.sea.pixel(a, b) != qRgb(0, 0, 0))
                    std::fprintf(stderr, "asset generator: the sea's end reaches the part of its piece that shows at %d,%d\n", a, b);
                s.sea.setPixel(a, b, qRgb(0, 0, 0));
            }
        // Where the jetty or the boat rise into the copy above the pier, that copy leaves them alone.
        const QRect above = seas[1];
        for (int Y = above.top(); Y <= above.bottom(); ++Y)
            for (int X = above.left(); X <= above.right(); ++X)
                if (pier.contains(X, Y) && board.pixel(X, Y) != world.pixel(X, Y)) {
                    const int a = X - above.left(), b = Y - above.top();
                    if (a >= 166 || b < 100)
                        std::fprintf(stderr, "asset generator: the pier rises into the sea piece at %d,%d\n", a, b);
                    s.sea.setPixel(a, b, qRgb(0, 0, 0));
                }
    }
    {
        const QRect wall(508, 254, 965, 293);
        landscape land = wallland();
        QImage board = renderland(land, wall);
        fadetowarduncovered(board, {wall}, 12, 40);
        paintwalls(board, pieces);
        for (int Y = wall.top(); Y <= wall.bottom(); ++Y)
            for (int X = wall.left(); X <= wall.right(); ++X)
                if (onsquare(X, Y, 12))
                    board.setPixel(X, Y, qRgb(0, 0, 0));
        s.citywall = crop(board, wall);
    }
    return s;
}

}  // namespace qv::gen
