// Mission scenery: the land beyond the playable square, painted in board
// coordinates and cut into the pictures the board ORs in. Each landscape is
// painted once over the whole board and every picture is a crop of it, so
// overlapping pictures agree pixel for pixel (OR of equal colours changes
// nothing). The sea piece is drawn at five places along the coast; the sea is
// therefore a function of the distance from the coast and of the position
// along it modulo the spacing of the five places, so every copy matches.
// Everything over the playable square is black: the board shows through.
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

double fbm(double x, double y, int seed, int octaves = 3)
{
    double v = 0, amp = 0.5, f = 1, sum = 0;
    for (int o = 0; o < octaves; ++o) {
        v += amp * periodicnoise(x * f / 16.0, y * f / 16.0, 16 * int(f), seed + o);
        sum += amp;
        amp *= 0.5;
        f *= 2;
    }
    return v / sum;
}

// Smooth rolling relief from a few long waves in scattered directions, in
// [0, 1]: unlike lattice noise it has no grid in it that the slope light
// would show. `ridged` folds each wave into sharp crests for mountains.
double relief(double bx, double by, int seed, double wavelength, bool ridged = false)
{
    double v = 0, sum = 0;
    for (int i = 0; i < 7; ++i) {
        const double angle = 2 * M_PI * hashunit(i, 1, seed);
        const double k = 2 * M_PI / (wavelength * (0.6 + 0.8 * hashunit(i, 2, seed)));
        const double phase = 2 * M_PI * hashunit(i, 3, seed);
        const double amp = 1.0 / (1 + 0.35 * i);
        const double w = std::sin(k * (bx * std::cos(angle) + by * std::sin(angle)) + phase);
        v += amp * (ridged ? 1 - 2 * std::abs(w) : w);
        sum += amp;
    }
    return std::clamp(0.5 + 0.5 * v / sum * 1.8, 0.0, 1.0);
}

// A tree standing on the land: ground point, height in pixels, kind, leaves.
struct standingtree {
    double bx, by, h;
    bool conifer;
    QRgb leaf;
};

// A landscape: the smooth height of the ground in pixels, the colour of its
// surface, the colour of level ground at a board pixel, how far it has faded
// into the night around the board (1 near the square, 0 far away), and the
// trees that stand on it.
struct landscape {
    int size = 0;  // map size whose square it surrounds
    std::function<double(double, double)> height;
    std::function<QRgb(double, double, int, int, double)> colour;  // bx, by, board X, Y, steepness
    std::function<QRgb(int, int)> flat;
    std::function<double(double, double)> fade;
    std::vector<standingtree> trees;
};

// Distance in cells behind the two back edges of the square (0 on or in front of them).
double behind(double bx, double by, int m)
{
    return std::max({m - bx, m - by, 0.0});
}
double beside(double bx, double by, int e)
{
    return std::max({bx - (e + 1), by - (e + 1), 0.0});
}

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
    std::sort(trees.begin(), trees.end(), [](const standingtree &a, const standingtree &b) { return a.bx + a.by < b.bx + b.by; });
    return trees;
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

// Light on the hills comes from the same side as on the buildings: from the
// left of the screen and from above, a little lower so the slopes show.
double slopelight(double dhx, double dhy)
{
    const double k = 36.0;  // pixels of height per cell of ground for a 45 degree slope
    double nx = -dhx / k, ny = -dhy / k, nz = 1;
    const double nn = std::sqrt(nx * nx + ny * ny + nz * nz);
    nx /= nn, ny /= nn, nz /= nn;
    const double lx = -0.55, ly = 0.55, lz = 0.63;
    const double d = std::max(0.0, nx * lx + ny * ly + nz * lz);
    return (0.3 + 0.7 * d) / (0.3 + 0.7 * lz);
}

// The ground, column by column from front to back: each sample of the
// surface paints the rows between it and what is already drawn below it, in
// the colour of its own slope, so a steep face shows as one lit or shaded
// face and never as a streak.
void paintground(depthcanvas &cv, const landscape &land, QRect area)
{
    const double maxrise = 170;
    for (int X = area.left(); X <= area.right(); ++X) {
        const double c = (X + 0.5 - 992) / 32.0;
        int top = area.bottom() + 1;
        const double ufront = (area.bottom() + maxrise - 32) / 16.0, uback = (area.top() - 32) / 16.0 - 0.5;
        for (double u = ufront; u >= uback && top > area.top(); u -= 1.0 / 32) {
            const double bx = (u + c) / 2, by = (u - c) / 2;
            const double h = land.height(bx, by);
            const int y0 = std::max(area.top(), int(std::ceil(32 + 16 * u - h - 0.5)));
            if (y0 >= top)
                continue;
            QRgb raised = 0;
            if (h >= 0.5) {
                const double e = 0.04;
                const double dhx = (land.height(bx + e, by) - land.height(bx - e, by)) / (2 * e);
                const double dhy = (land.height(bx, by + e) - land.height(bx, by - e)) / (2 * e);
                const double steep = std::hypot(dhx, dhy) / 36.0;
                raised = scale(land.colour(bx, by, X, y0, steep), slopelight(dhx, dhy) * land.fade(bx, by));
            }
            for (int y = y0; y < top && y <= area.bottom(); ++y) {
                QRgb colour = raised;
                if (h < 0.5) {
                    double gx, gy;
                    groundat(X + 0.5, y + 0.5, gx, gy);
                    colour = scale(land.flat(X, y), land.fade(gx, gy));
                }
                cv.img.setPixel(X, y, colour | 0xff000000);
                cv.at(X, y) = float(u);
            }
            top = y0;
        }
    }
}

// One tree: a soft shadow on the ground to its right, a trunk, and a crown lit
// from the upper left: a round crown for a broadleaf, a tiered cone for a fir.
void painttree(depthcanvas &cv, const landscape &land, const standingtree &t, QRect area, int seed)
{
    const double ground = land.height(t.bx, t.by);
    const double sx = 992 + 32 * (t.bx - t.by), sy = 32 + 16 * (t.bx + t.by) - ground;
    const float u = float(t.bx + t.by);
    const double f = land.fade(t.bx, t.by);
    if (f < 0.02)
        return;
    auto visible = [&](int X, int Y) {
        return area.contains(X, Y) && cv.at(X, Y) <= u + 0.02f;
    };
    const double trunk = std::max(2.0, t.h * 0.22);
    const double r = t.h * (t.conifer ? 0.26 : 0.33);
    // shadow on the ground it stands on
    for (int Y = int(sy - r * 0.5); Y <= int(sy + r * 0.5); ++Y)
        for (int X = int(sx - r * 0.2); X <= int(sx + r * 2.0); ++X) {
            const double dx = (X + 0.5 - (sx + r * 0.9)) / (r * 1.1), dy = (Y + 0.5 - sy) / (r * 0.45);
            if (dx * dx + dy * dy > 1 || !area.contains(X, Y) || std::abs(cv.at(X, Y) - u) > 0.5f)
                continue;
            cv.img.setPixel(X, Y, scale(cv.img.pixel(X, Y), 0.72) | 0xff000000);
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
                double light = 0.5 + 0.72 * std::max(0.0, nx * lx + ny * ly + nz * lz);
                light *= 0.9 + 0.2 * hashunit(X / 2, Y / 2, seed + 1);  // leaf clumps
                if (d2 > edge * 0.72)
                    light *= 0.85;  // the crown's outline
                put(X, Y, scale(t.leaf, light));
            }
    } else {
        const double topy = sy - trunk - t.h * 1.05, basey = sy - trunk + 1;
        const double hw = r * 1.15;
        for (int Y = int(topy); Y <= int(basey); ++Y) {
            const double k = (Y + 0.5 - topy) / (basey - topy);
            const double tier = 0.72 + 0.28 * frac((Y - topy) / 4.0);
            const double w = hw * k * tier + 0.5;
            for (int X = int(std::floor(sx - w)); X <= int(std::floor(sx + w)); ++X) {
                const double across = (X + 0.5 - sx) / std::max(1.0, w);
                double light = across < 0 ? 1.05 - 0.15 * (1 + across) : 0.86 - 0.22 * across;
                light *= 0.92 + 0.16 * hashunit(X, Y, seed + 2);
                put(X, Y, scale(t.leaf, light));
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

// Meadow beyond the square: the grass of the board's pieces, in patches of
// fresher and drier grass that are larger than a cell.
QRgb meadow(double bx, double by, int X, int Y)
{
    const double dry = 1.2 * (fbm(bx * 0.35, by * 0.35, 61) - 0.5);
    return grassat(frac(bx), frac(by), X, Y, 0, std::clamp(dry, -0.5, 0.5));
}

// The surface of a hill at height `h`: meadow that darkens as it climbs
// from `grassy`, turning to rock on steep slopes and above `rocky`.
QRgb hillside(double bx, double by, int X, int Y, double h, double steep, double grassy, double rocky)
{
    const double n = hashunit(int(bx * 24), int(by * 24), 4);
    QRgb c = mix(meadow(bx, by, X, Y), 0xff5a7238, smoothstep(grassy, grassy + 60, h) * 0.7);
    const double rockiness = smoothstep(0.75, 1.25, steep) + smoothstep(rocky - 20, rocky + 15, h + 20 * n);
    if (rockiness > 0)
        c = mix(c, mix(0xff7e7464, 0xff978d7c, n), std::min(1.0, rockiness));
    return c;
}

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
    landscape l;
    l.size = 18;
    auto rise = [=](double bx, double by) {
        const double d = behind(bx, by, m);
        const double side = beside(bx, by, e);
        const double hills = smoothstep(1.0, 6.0, d) * (12 + 58 * relief(bx, by, 5, 7));
        const double mountains = smoothstep(5.0, 11.0, d) * (20 + 95 * relief(bx, by, 7, 9, true));
        return (hills + mountains) * (1 - smoothstep(0, 2.5, side));
    };
    l.height = rise;
    l.fade = [=](double bx, double by) { return nightfade(behind(bx, by, m) + 2.5 * beside(bx, by, e), 8, 17); };
    l.colour = [=](double bx, double by, int X, int Y, double steep) {
        const double h = rise(bx, by);
        if (h > 106 + 14 * fbm(bx, by, 71) && steep < 1.7)
            return mix(0xffd8d8d4, 0xfff0f0ec, hashunit(int(bx * 24), int(by * 24), 4));  // snow
        return hillside(bx, by, X, Y, h, steep, 20, 100);
    };
    l.flat = [=](int X, int Y) -> QRgb {
        double bx, by;
        groundat(X + 0.5, Y + 0.5, bx, by);
        return meadow(bx, by, X, Y);
    };
    l.trees = planttrees([=](double bx, double by) {
        const double d = behind(bx, by, m);
        if (d < 0.6 || beside(bx, by, e) > 1.5 || rise(bx, by) > 85)
            return 0.0;
        return 0.95 * smoothstep(0.44, 0.56, fbm(bx * 0.45, by * 0.45, 9));
    }, 13, 0.45);
    return l;
}

// ---- river, pier and sea (missions 4 to 6) -----------------------------------------

constexpr int coastsum = 1311;  // board pixels with X + 2Y from here on lie on or beyond the coast
constexpr int coaststep = 244; // X - 2Y repeats along the coast with the spacing of the sea pieces

QRgb seaat(int X, int Y)
{
    const int s = X + 2 * Y;
    const int w = ((X - 2 * Y) % coaststep + coaststep) % coaststep;
    const int depth = coastsum - 1 - s;  // 0 at the water's edge
    const double along = w / double(coaststep);
    if (depth < 0)
        return 0;
    const double swell = 5 * std::sin(2 * M_PI * along * 2) + 3 * std::sin(2 * M_PI * along * 5);
    if (depth < 14)  // sand
        return mix(0xffd8c48e, 0xffe8d8a6, hashunit(s, w, 1) < 0.5 ? 0.2 : 0.7);
    if (depth < 18 + swell * 0.4)  // foam at the water's edge
        return 0xffe8eef0;
    QRgb c = mix(0xff4a9ab0, 0xff1e4a78, smoothstep(18, 110, depth));
    const double crest = std::fmod(depth + swell + 1000, 26.0);
    if (crest < 2.0)
        c = mix(c, 0xffffffff, 0.35 * (1 - smoothstep(40, 130, depth)));
    if (hashunit(s, w, 7) < 0.006)
        c = mix(c, 0xffffffff, 0.6);
    return scale(c, 1 - smoothstep(95, 160, depth));
}

landscape riverland()
{
    const int m = 4, e = 26;
    auto rivercentre = [=](double bx) { return m - 2.2 + 0.55 * std::sin(bx * 0.55) + 0.25 * std::sin(bx * 1.7); };
    auto riverdist = [=](double bx, double by) { return std::abs(by - rivercentre(bx)); };
    // how far beyond the river's far bank, where the hills rise
    auto beyond = [=](double bx, double by) { return std::max(0.0, rivercentre(bx) - by); };
    auto rise = [=](double bx, double by) {
        if (bx < m - 0.3 || by > m)  // the sea, the square and the land beside it stay level
            return 0.0;
        const double coast = smoothstep(m - 0.3, m + 1.5, bx);  // the hills come down to the shore
        return coast * smoothstep(0.5, 6, beyond(bx, by)) * (14 + 64 * relief(bx, by, 21, 7));
    };
    landscape l;
    l.size = 22;
    l.height = rise;
    l.fade = [=](double bx, double by) { return nightfade(behind(bx, by, m) + beside(bx, by, e), 8, 16); };
    l.colour = [=](double bx, double by, int X, int Y, double steep) {
        return hillside(bx, by, X, Y, rise(bx, by), steep, 15, 85);
    };
    l.flat = [=](int X, int Y) -> QRgb {
        double bx, by;
        groundat(X + 0.5, Y + 0.5, bx, by);
        const double dr = riverdist(bx, by);
        // the river cuts through the beach into the sea, away from the sea pieces
        const bool mouth = X >= 992 && dr < 0.45 && bx > m - 0.5;
        if (X + 2 * Y < coastsum && !(mouth && X + 2 * Y >= coastsum - 16))
            return seaat(X, Y);
        if (by <= m && dr < 0.45) {
            QRgb c = mix(0xff3a78a8, 0xff2a5a8c, smoothstep(0, 0.45, dr));
            if (std::fmod(bx * 7 + 100, 1.0) < 0.12 && dr < 0.3)
                c = mix(c, 0xffffffff, 0.3);
            return c;
        }
        if (by <= m && dr < 0.55)
            return mix(0xff8a7a52, 0xff9a8a5a, hashunit(X, Y, 12));  // muddy bank
        return meadow(bx, by, X, Y);
    };
    l.trees = planttrees([=](double bx, double by) {
        const double dr = riverdist(bx, by);
        if (bx < m + 0.4 || by > m - 0.4 || dr < 0.75 || rise(bx, by) > 60)
            return 0.0;
        const double forest = fbm(bx * 0.5, by * 0.5, 29);
        return 0.9 * smoothstep(beyond(bx, by) > 0 ? 0.4 : 0.5, beyond(bx, by) > 0 ? 0.52 : 0.62, forest);
    }, 31, 0.35);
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
    for (double bx = 2.8; bx < 3.9; bx += 0.3) {
        box(p, iso, bx, by0, bx + 0.05, by0 + 0.05, -2, 4, 0xff5a3a24, 0xff6a4a30);
        box(p, iso, bx, by1 - 0.05, bx + 0.05, by1, -2, 4, 0xff5a3a24, 0xff6a4a30);
    }
    box(p, iso, 2.75, by0, 3.92, by1, 3, 5, 0xff8a6040, 0xffa87c52);
    p.setPen(QPen(col(0xff7a5434), 1));
    for (double bx = 2.85; bx < 3.9; bx += 0.12)
        p.drawLine(iso.at(bx, by0, 5), iso.at(bx, by1, 5));
    p.setPen(Qt::NoPen);
    // a boat moored alongside, with a furled sail
    const double bx = 3.1, by = 13.65;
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

landscape wallland()
{
    const int m = 9, e = 21;
    landscape l;
    l.size = 12;
    l.height = [](double, double) { return 0.0; };
    l.fade = [=](double bx, double by) { return nightfade(behind(bx, by, m - 1) + beside(bx, by, e + 1), 2, 7); };
    l.colour = [](double, double, int, int, double) -> QRgb { return 0; };
    l.flat = [=](int X, int Y) -> QRgb {
        double bx, by;
        groundat(X + 0.5, Y + 0.5, bx, by);
        // fields and meadows outside the walls
        if (behind(bx, by, m - 1) > 0.5 && fbm(bx * 0.5, by * 0.5, 47) > 0.55)
            return frac(by * 5) < 0.5 ? 0xffb89c5c : 0xffa08650;
        return meadow(bx, by, X, Y);
    };
    l.trees = planttrees([=](double bx, double by) {
        if (behind(bx, by, m - 1) < 0.8)
            return 0.0;
        return 0.85 * smoothstep(0.5, 0.62, fbm(bx * 0.6, by * 0.6, 41));
    }, 43, 0.3);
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

// How long a pixel of the sea holds on as the sea dies away into the dark
// (0 first to go, 1 last): the open water goes first, from the deep toward
// the shore and between the wave crests before them, then the beach with a
// ragged edge, and the surf line last.
double seahold(int X, int Y)
{
    const int s = X + 2 * Y;
    const int w = ((X - 2 * Y) % coaststep + coaststep) % coaststep;
    const int depth = coastsum - 1 - s;
    const double along = w / double(coaststep);
    const double swell = 5 * std::sin(2 * M_PI * along * 2) + 3 * std::sin(2 * M_PI * along * 5);
    if (depth < 0)
        return 1;
    if (depth < 14)
        return 0.5 + 0.35 * periodicnoise(along, depth / 32.0, 12, 83);
    if (depth < 18 + swell * 0.4)
        return 0.85;
    const double p = std::fmod(depth + swell + 1000, 26.0);
    return 0.8 - 0.3 * std::min(p, 26 - p) / 13.0 - 0.45 * smoothstep(20, 130, depth);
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
        // The sea piece: toward its lower left corner the sea dies away. Along
        // the coast the next copy (or the pier) lies over that corner in full,
        // so only the last copy, at the square's left corner, shows the sea
        // ending there. No colour is blended, so the copies OR together exactly.
        s.sea = crop(board, seas.front());
        for (int b = 61; b < 144; ++b)
            for (int a = 0; a < 166; ++a) {
                const int pastcorner = 2 * b - a - 119;  // along the coast beyond the square's left corner
                // the beach tapers into the piece's bottom edge rather than meeting it square
                const double taper = std::clamp((b - 130) / 12.0, 0.0, 1.0) * std::clamp((166 - a) / 12.0, 0.0, 1.0);
                const double keep = (1 - smoothstep(3, 60, pastcorner)) * (1 - taper);
                if (b == 143 || seahold(a + seas.front().left(), b + seas.front().top()) >= keep)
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
