// The board pieces: grass, roads, fields, overlays, residences, services and
// the castle wall. Every piece is painted with hard edges; 2 by 2 buildings
// are painted whole on their lot and then cut into their four pieces, so the
// pieces meet without a gap whatever draws them.
#include "assets/picturefiles.h"
#include "gen/art.h"
#include "gen/canvas.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace qv::gen {

using namespace palette;

QRgb lane() { return 0xff000000 | assets::lanecolour; }

QRgb fieldat(int stage, double gx, double gy, int px, int py)
{
    const double row = gy * 5 - std::floor(gy * 5);  // furrows run along x and repeat with the cell
    const double grain = hashunit(px, py, 40 + stage);
    const double mottle = periodicnoise(gx, gy, 3, 9);
    if (stage == 0) {
        QRgb c = row < 0.4 ? soildark : soil;
        if (row > 0.4 && row < 0.55)
            c = scale(soil, 1.12);
        return scale(c, 0.94 + 0.12 * mottle + (grain < 0.1 ? -0.08 : 0));
    }
    if (stage == 1) {
        if (row < 0.5) {
            QRgb g = mix(0xff4f8a2c, 0xff78aa3a, mottle);
            return grain < 0.15 ? scale(g, 0.8) : (grain > 0.9 ? scale(g, 1.15) : g);
        }
        return scale(row < 0.65 ? soildark : soil, 0.96 + 0.08 * mottle);
    }
    // Ripe grain: a deep wheat gold with the shade between the rows, warmer
    // and stronger than the pale road, but not so bright that a large farm
    // outshines the town.
    QRgb w = mix(0xffbe9040, 0xffcea452, mottle);
    if (row > 0.7)
        w = scale(0xff86602e, 0.95 + 0.1 * mottle);
    if (grain < 0.12)
        w = scale(w, 0.84);
    else if (grain > 0.93)
        w = scale(w, 1.1);
    return w;
}

namespace {

double frac(double v) { return v - std::floor(v); }

// ---- flat ground pieces -------------------------------------------------------

QImage flatpiece(const std::function<QRgb(double, double, int, int)> &f)
{
    QImage img = transparentimage(64, 32);
    filldiamond(img, 0, 0, f);
    return img;
}

QRgb grassplain(double gx, double gy, int px, int py) { return grassat(gx, gy, px, py); }

// A small thing in the grass: its colour, how strongly it shows through the
// grass, and whether it stands up (a darker stem pixel under it).
struct grassdetail {
    QRgb colour;
    double strength;
    bool stem;
};

// How much of the shade a grass piece adds in the middle of its cell shows
// at a point: all of it over the inner part of the diamond, fading out
// toward the rim, where the pieces (and the grass of every lot and road
// bend) come within about a level of the same meadow, so cells meet
// without a step. The shade is a broad, even plateau rather than a spot,
// and about a level, so a field of one piece shows no lattice of hearts.
double grassheart(double gx, double gy)
{
    const double ax = std::abs(gx - 0.5), ay = std::abs(gy - 0.5);
    const double r = std::sqrt(std::sqrt(ax * ax * ax * ax + ay * ay * ay * ay));  // a diamond with rounded corners
    const double t = std::clamp((r - 0.28) / 0.2, 0.0, 1.0);
    return 1 - t * t * (3 - 2 * t);
}

// Scatters details evenly over a grass piece: at most one in each patch of
// a grid laid over the cell, jittered inside its patch. They are mixed into
// the grass rather than painted over it, so they stay low in contrast and a
// field of one piece reads as texture, not as a lattice.
void scatterdetails(QImage &img, int seed, int grid, double chance, const std::vector<grassdetail> &kinds)
{
    const isoview iso{{32, 0}};
    auto put = [&](int x, int y, QRgb c, double strength) {
        if (x >= 0 && y >= 0 && x < img.width() && y < img.height() && assets::insidediamond(x, y))
            img.setPixel(x, y, mix(img.pixel(x, y), c, strength));
    };
    for (int j = 0; j < grid; ++j)
        for (int i = 0; i < grid; ++i) {
            if (hashunit(i, j, seed) >= chance)
                continue;
            const double gx = (i + 0.1 + 0.8 * hashunit(i, j, seed + 1)) / grid;
            const double gy = (j + 0.1 + 0.8 * hashunit(i, j, seed + 2)) / grid;
            const QPointF p = iso.at(gx, gy);
            const int x = int(p.x()), y = int(p.y());
            const grassdetail &d = kinds[hash3(i, j, seed + 3) % kinds.size()];
            put(x, y, d.colour, d.strength);
            if (d.stem)
                put(x, y + 1, 0xff2f5222, d.strength * 0.6);
        }
}

// A grass piece's own tone, in levels added to red, green and blue: `all`
// over the whole cell, rim included, and `heart` more over the inner part
// of the diamond.
struct grasstone {
    double r, g, b;
};
struct grassshade {
    grasstone all, heart;
};

// A grass piece: the common meadow in the piece's own tone, its own grain
// and mottle, and its details. Tones of a fraction of a level are dithered
// pixel by pixel, so they hold their mean without contour lines.
QImage grasspiece(grassshade shade, int seed, int grid, double chance, const std::vector<grassdetail> &details)
{
    QImage img = flatpiece([shade, seed](double gx, double gy, int px, int py) {
        const QRgb c = grassat(gx, gy, px, py, seed);
        const double h = grassheart(gx, gy);
        auto add = [&](int v, double all, double heart, int channel) {
            const double dither = hashunit(px + 64 * channel, py, 90 + seed);
            return std::clamp(int(std::floor(v + all + h * heart + dither)), 0, 255);
        };
        return qRgb(add(qRed(c), shade.all.r, shade.heart.r, 0), add(qGreen(c), shade.all.g, shade.heart.g, 1),
                    add(qBlue(c), shade.all.b, shade.heart.b, 2));
    });
    scatterdetails(img, seed, grid, chance, details);
    return img;
}

// The three grass textures the terrain mixes: a lush meadow with dark
// clumps, a drier one with straw and seed heads, and a flowery one, which
// the terrain also lays all round the square's border.
//
// The lush piece is a shade deeper and the dry one a shade paler, by about
// a level all over and a level more toward the middle of the cell; the
// flowery one keeps the meadow's own tone, its flowers' tint taken out of
// the grass around them. Wherever the terrain lays one grass over a patch
// of cells, what repeats with the cells varies by less than a level: the
// pieces tell themselves apart by their clumps, straw and flowers and a
// faint shade, not by a spot in every cell.
constexpr grassshade lushshade{{-0.46, -1.04, -0.19}, {-0.92, -0.92, -0.92}};
constexpr grassshade dryshade{{0.5, 1.11, 0.21}, {0.92, 0.92, 0.92}};
constexpr grassshade flowershade{{-0.36, -0.03, -0.33}, {0, 0, 0}};
QImage meadowgrass() { return grasspiece(lushshade, 0, 7, 0.4, {{0xff3a6026, 0.25, false}, {0xff8cb458, 0.15, true}}); }
QImage drygrass()
{
    return grasspiece(dryshade, 3, 8, 0.35, {{0xffb4a866, 0.18, true}, {0xffc8bc84, 0.14, false}, {0xff5e6a30, 0.25, false}});
}
QImage flowergrass()
{
    return grasspiece(flowershade, 5, 9, 0.3,
                      {{0xffe8e4cc, 0.2, true}, {0xffe0c454, 0.25, true}, {0xffa888c8, 0.25, true}, {0xffb4a866, 0.18, false}});
}

// ---- roads --------------------------------------------------------------------
//
// Every road piece is paved to its edges on the sides it joins; a stone kerb
// lines the sides that face the viewer (the lower edges) where the road stops.
// Across a straight road the kerb starts at 0.78 of the width, beyond the lane
// a walker's frame sweeps, so walkers only ever cover plain lane colour.

enum class roadkind { ns, we, cross, nw, ne, sw, se };
constexpr double kerbstart = 0.78;

QRgb kerbcolour(double k)  // 0 road side .. 1 outer edge
{
    if (k < 0.3)
        return gutter;
    if (k < 0.68)
        return kerbtop;
    return kerbface;
}

QRgb bend(double gx, double gy, int px, int py, double cx, double cy)
{
    const double dx = gx - cx, dy = gy - cy, d = std::hypot(dx, dy);
    if (d > 1.0)
        return grassat(gx, gy, px, py);
    const bool pivotattop = cx == 0 && cy == 0;  // no kerb ends at the top corner
    if (!pivotattop && d <= 1 - kerbstart)
        return kerbcolour(1 - d / (1 - kerbstart));
    // The outer curb shows only where the curve faces the viewer.
    const double facing = d > 0 ? (dx + dy) / d : 0;
    const double f = std::clamp(facing * 2.0, 0.0, 1.0);
    const double width = (1 - kerbstart) * f;
    if (width > 0.02 && d >= 1 - width)
        return kerbcolour((d - (1 - width)) / width);
    return lane();
}

// Small squared stones laid in courses along x, each course offset by half a
// stone, with dark joints between them.
QRgb setts(double gx, double gy, int px, int py)
{
    const double v = gy * 11, course = std::floor(v);
    const double u = gx * 8 + 0.5 * (int(course) & 1), stone = std::floor(u);
    if (v - course < 0.22 || u - stone < 0.14)
        return 0xff8e8270;
    QRgb c = mix(0xffb2a386, 0xffc8baa0, hashunit(int(stone), int(course), 14));
    if (hashunit(px, py, 15) < 0.08)
        c = scale(c, 0.92);
    return c;
}

QRgb roadat(roadkind r, double gx, double gy, int px, int py)
{
    switch (r) {
    case roadkind::ns:
        return gx >= kerbstart ? kerbcolour((gx - kerbstart) / (1 - kerbstart)) : lane();
    case roadkind::we:
        return gy >= kerbstart ? kerbcolour((gy - kerbstart) / (1 - kerbstart)) : lane();
    case roadkind::cross: {
        const double corners[3][2] = {{1, 0}, {1, 1}, {0, 1}};
        for (auto &c : corners) {
            const double d = std::hypot(gx - c[0], gy - c[1]);
            if (d <= 1 - kerbstart)
                return kerbcolour(1 - d / (1 - kerbstart));
        }
        // The crossing is paved with setts in courses, edged where the
        // roads come in with a row of larger stones: a town's cobbled crossing.
        const double edge = std::min({gx, 1 - gx, gy, 1 - gy});
        if (edge < 0.05)
            return scale(0xffb8aa8e, 0.92 + 0.08 * hashunit(int(gx * 9), int(gy * 9), 5));
        return setts(gx, gy, px, py);
    }
    case roadkind::nw: return bend(gx, gy, px, py, 0, 0);
    case roadkind::ne: return bend(gx, gy, px, py, 1, 0);
    case roadkind::sw: return bend(gx, gy, px, py, 0, 1);
    case roadkind::se: return bend(gx, gy, px, py, 1, 1);
    }
    return lane();
}

QImage roadpiece(roadkind r)
{
    return flatpiece([r](double gx, double gy, int px, int py) { return roadat(r, gx, gy, px, py); });
}

// ---- fields -------------------------------------------------------------------

QImage fieldpiece(int stage)
{
    return flatpiece([stage](double gx, double gy, int px, int py) { return fieldat(stage, gx, gy, px, py); });
}

// ---- overlays -----------------------------------------------------------------

QImage overlaypiece(QRgb fill)
{
    return flatpiece([fill](double gx, double gy, int px, int py) -> QRgb {
        const int s = px + 2 * py, t = px - 2 * py;
        const int upper = std::min(s - 31, 32 - t);  // upper-left and upper-right edges
        const int lower = std::min(94 - s, t + 31);  // lower-left and lower-right edges
        const int e = std::min(upper, lower);
        if (e < 3)
            return scale(fill, 0.42);
        if (e < 8)
            return upper <= lower ? mix(fill, 0xffffffff, 0.45) : scale(fill, 0.7);
        const double sheen = 0.92 + 0.16 * (1 - (gx + gy) / 2);
        QRgb c = scale(fill, sheen);
        if (hashunit(px, py, 3) < 0.04)
            c = scale(c, 1.06);
        return c;
    });
}

QImage offmappiece()
{
    return flatpiece([](double, double, int, int) { return qRgb(0, 0, 0); });
}

// ---- lots: buildings painted whole -----------------------------------------------

// A 2 by 2 lot: 128 x 96 canvas, footprint top corner at (64, 32).
struct lotcanvas {
    QImage ground = transparentimage(128, 96);
    QImage objects = transparentimage(128, 96);
    isoview iso{{64, 32}};
    QPainter p;

    explicit lotcanvas(const std::function<QRgb(double, double, int, int)> &g = {})
    {
        for (int j = 0; j < 2; ++j)
            for (int i = 0; i < 2; ++i) {
                const int ox = 32 + 32 * (i - j), oy = 32 + 16 * (i + j);
                filldiamond(ground, ox, oy, [&, i, j](double gx, double gy, int px, int py) {
                    return g ? g(gx + i, gy + j, px + ox, py + oy) : grassat(gx, gy, px, py);
                });
            }
    }
    QPainter &paint()
    {
        if (!p.isActive())
            beginhard(p, objects);
        return p;
    }
    QImage finish(int seed)
    {
        if (p.isActive())
            p.end();
        grainandrim(objects, seed);
        QImage out = ground;
        over(out, objects);
        return out;
    }
};

// Which piece of a 2 by 2 lot a canvas pixel belongs to: 0 back, 1 right,
// 2 left, 3 front, -1 none. Pixels on a cell's own diamond belong to that
// cell; pixels above the footprint go to a tall piece whose block holds them.
int lotowner(int x, int y, bool sidestall)
{
    const int tl[4][2] = {{32, 32}, {64, 48}, {0, 48}, {32, 64}};
    for (int c = 0; c < 4; ++c)
        if (assets::insidediamond(x - tl[c][0], y - tl[c][1]))
            return c;
    if (x >= 32 && x < 96 && y >= 0 && y < 64)
        return 0;
    if (sidestall && y >= 16 && y < 80)
        return x < 64 ? 2 : 1;
    return -1;
}

struct lotpieces {
    QImage back, right, left, front;
};

// A tall piece may rise over the cells behind it, but below its diamond's
// side corners it keeps to its own diamond: the flat cells beside and in
// front of it are drawn before the tall pass and not again after it.
void keepoffcellsinfront(QImage &tall)
{
    for (int y = 48; y < tall.height(); ++y)
        for (int x = 0; x < tall.width(); ++x)
            if (!assets::insidediamond(x, y - 32))
                tall.setPixel(x, y, 0);
}

lotpieces cutlot(const QImage &big, bool sidestall)
{
    auto cut = [&](int owner, int x0, int y0, int w, int h) {
        QImage piece = transparentimage(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const int bx = x0 + x, by = y0 + y;
                if (bx < big.width() && by < big.height() && lotowner(bx, by, sidestall) == owner)
                    piece.setPixel(x, y, big.pixel(bx, by));
            }
        return piece;
    };
    lotpieces out;
    out.back = cut(0, 32, 0, 64, 64);
    keepoffcellsinfront(out.back);
    out.front = cut(3, 32, 64, 64, 32);
    if (sidestall) {
        out.right = cut(1, 64, 16, 64, 64);
        out.left = cut(2, 0, 16, 64, 64);
        keepoffcellsinfront(out.right);
        keepoffcellsinfront(out.left);
    } else {
        // apartment sides: flat, 63 x 33, the last row and column never drawn
        out.right = cut(1, 64, 48, 63, 33);
        out.left = cut(2, 0, 48, 63, 33);
    }
    return out;
}

// ---- small props -----------------------------------------------------------------

void tree(QPainter &p, const isoview &iso, double gx, double gy, double h, QRgb leaf)
{
    const QPointF base = iso.at(gx, gy);
    p.setBrush(col(timber));
    p.drawRect(QRectF(base.x() - 1, base.y() - h * 0.45, 2, h * 0.45));
    const double r = h * 0.33;
    p.setBrush(col(scale(leaf, 0.78)));
    p.drawEllipse(QPointF(base.x() + 1, base.y() - h * 0.62), r, r * 0.9);
    p.setBrush(col(leaf));
    p.drawEllipse(QPointF(base.x(), base.y() - h * 0.68), r * 0.92, r * 0.82);
    p.setBrush(col(scale(leaf, 1.22)));
    p.drawEllipse(QPointF(base.x() - r * 0.35, base.y() - h * 0.8), r * 0.42, r * 0.36);
}

void barrel(QPainter &p, const isoview &iso, double gx, double gy)
{
    const QPointF b = iso.at(gx, gy);
    p.setBrush(col(0xff7a5030));
    p.drawRect(QRectF(b.x() - 2, b.y() - 5, 4, 5));
    p.setBrush(col(0xff4a3020));
    p.drawRect(QRectF(b.x() - 2, b.y() - 3, 4, 1));
    p.setBrush(col(0xff9a6a40));
    p.drawRect(QRectF(b.x() - 2, b.y() - 6, 4, 1));
}

void fencealongx(QPainter &p, const isoview &iso, double y, double x0, double x1, QRgb c)
{
    p.setPen(QPen(col(c), 1));
    p.drawLine(iso.at(x0, y, 3), iso.at(x1, y, 3));
    for (double x = x0; x <= x1 + 1e-6; x += 0.2)
        p.drawLine(iso.at(x, y, 0), iso.at(x, y, 4));
    p.setPen(Qt::NoPen);
}

void fencealongy(QPainter &p, const isoview &iso, double x, double y0, double y1, QRgb c)
{
    p.setPen(QPen(col(c), 1));
    p.drawLine(iso.at(x, y0, 3), iso.at(x, y1, 3));
    for (double y = y0; y <= y1 + 1e-6; y += 0.2)
        p.drawLine(iso.at(x, y, 0), iso.at(x, y, 4));
    p.setPen(Qt::NoPen);
}

// Windows in a row on the lit wall (facing +y) and the shaded wall (facing +x).
void windowsleft(QPainter &p, const isoview &iso, double wally, double x0, double x1, int n, double z0,
                 double z1, QRgb c = window)
{
    const double step = (x1 - x0) / n;
    for (int i = 0; i < n; ++i) {
        const double a = x0 + step * (i + 0.32), b = x0 + step * (i + 0.68);
        windowonleftwall(p, iso, wally, a, b, z0, z1, c);
    }
}
void windowsright(QPainter &p, const isoview &iso, double wallx, double y0, double y1, int n, double z0,
                  double z1, QRgb c = window)
{
    const double step = (y1 - y0) / n;
    for (int i = 0; i < n; ++i) {
        const double a = y0 + step * (i + 0.32), b = y0 + step * (i + 0.68);
        windowonrightwall(p, iso, wallx, a, b, z0, z1, c);
    }
}

QRgb cobbles(double gx, double gy, int px, int py)
{
    const double n = periodicnoise(gx, gy, 6, 51);
    QRgb c = mix(0xffb8ab92, 0xffcabda2, n);
    const double u = frac(gx * 6), v = frac(gy * 6);
    if (u < 0.12 || v < 0.12)
        c = scale(c, 0.86);
    if (hashunit(px, py, 8) < 0.05)
        c = scale(c, 0.9);
    return c;
}

QRgb yardearth(double gx, double gy, int px, int py)
{
    const double n = periodicnoise(gx, gy, 4, 61);
    QRgb c = mix(0xffae9468, 0xffc0a87a, n);
    if (hashunit(px, py, 9) < 0.06)
        c = scale(c, 0.88);
    return c;
}

void stonecourses(QPainter &p, const isoview &iso, bool alongx, double a0, double a1, double fixed, double z1);

// ---- residences ------------------------------------------------------------------

QImage tentpiece()
{
    QImage ground = flatpiece(grassplain);
    const isoview iso{{32, 0}};
    // trampled earth around the tent
    {
        QPainter p;
        beginhard(p, ground);
        groundrect(p, iso, 0.3, 0.28, 0.95, 0.9, 0xff9a8a5a);
        p.end();
        filldiamond(ground, 0, 0, [&](double gx, double gy, int px, int py) {
            const QRgb c = ground.pixel(px, py);
            return c == 0xff9a8a5a ? yardearth(gx, gy, px, py) : c;
        });
    }
    castshadow(ground, iso, 0.45, 0.38, 0.9, 0.82, 12);
    QImage obj = transparentimage(64, 32);
    QPainter p;
    beginhard(p, obj);
    const double x0 = 0.45, x1 = 0.9, y0 = 0.38, y1 = 0.82, ym = 0.6, h = 12;
    const QRgb cloth = canvascloth;
    // back slope, then the open end facing +x, then the front slope
    fillpoly(p, quad(iso.at(x0, y0), iso.at(x1, y0), iso.at(x1, ym, h), iso.at(x0, ym, h)), scale(cloth, 0.9));
    fillpoly(p, QPolygonF({iso.at(x1, y0), iso.at(x1, y1), iso.at(x1, ym, h)}), scale(cloth, rightwalllight()));
    fillpoly(p, QPolygonF({iso.at(x1, ym - 0.1), iso.at(x1, ym + 0.1), iso.at(x1, ym, h * 0.7)}), 0xff3a2c20);
    fillpoly(p, quad(iso.at(x0, ym, h), iso.at(x1, ym, h), iso.at(x1, y1), iso.at(x0, y1)), scale(cloth, 1.0));
    p.setPen(QPen(col(scale(cloth, 0.72)), 1));
    p.drawLine(iso.at(x0, ym, h), iso.at(x1, ym, h));
    p.drawLine(iso.at(x0 + 0.15, ym, h), iso.at(x0 + 0.15, y1));
    p.drawLine(iso.at(x0 + 0.3, ym, h), iso.at(x0 + 0.3, y1));
    p.setPen(QPen(col(timber), 1));
    p.drawLine(iso.at(x1 + 0.02, ym, h), iso.at(x1 + 0.02, ym, h + 3));
    p.setPen(Qt::NoPen);
    // a small fire ring in front
    const QPointF f = iso.at(0.3, 0.78);
    p.setBrush(col(0xff8a8478));
    p.drawEllipse(f, 3.0, 1.6);
    p.setBrush(col(0xffe07828));
    p.drawRect(QRectF(f.x() - 1, f.y() - 2, 2, 2));
    p.setBrush(col(0xfff4c040));
    p.drawRect(QRectF(f.x(), f.y() - 3, 1, 1));
    p.end();
    grainandrim(obj, 4, 0.05, 0.8);
    over(ground, obj);
    cliptodiamond(ground, 0);
    return ground;
}

lotpieces housepieces()
{
    lotcanvas lot;
    // garden: a path to the door and a little hedge
    filldiamond(lot.ground, 32, 64, [&](double gx, double gy, int px, int py) {
        const double ax = gx + 1;
        if (ax > 1.12 && ax < 1.3)
            return yardearth(ax, gy + 1, px, py);
        return grassat(gx, gy, px, py);
    });
    castshadow(lot.ground, lot.iso, 0.76, 0.72, 1.85, 1.5, 22);
    QPainter &p = lot.paint();
    const isoview &iso = lot.iso;
    // a cottage along x with a lean-to at its east end
    const double x0 = 0.76, y0 = 0.72, x1 = 1.62, y1 = 1.5;
    box(p, iso, x0, y0, x1, y1, 0, 12, plaster, plaster);
    // timber framing
    p.setPen(QPen(col(scale(timber, leftwalllight())), 1));
    for (double x : {x0, 1.05, 1.34, x1}) p.drawLine(iso.at(x, y1, 0), iso.at(x, y1, 12));
    p.drawLine(iso.at(x0, y1, 6), iso.at(x1, y1, 6));
    p.setPen(Qt::NoPen);
    windowsleft(p, iso, y1, x0, 1.05, 1, 3, 9);
    windowsleft(p, iso, y1, 1.34, x1, 1, 3, 9);
    windowonleftwall(p, iso, y1, 1.12, 1.27, 0, 9, door);
    gableroof(p, iso, x0, y0, x1, y1, 12, 10, true, roofred, plaster);
    box(p, iso, 0.98, 0.9, 1.08, 1.0, 17, 24, brick, scale(brick, 1.1));
    // lean-to shed with a low roof
    box(p, iso, x1, 0.85, 1.88, 1.4, 0, 7, 0xffcfc0a0, 0xffcfc0a0);
    windowonrightwall(p, iso, 1.88, 1.0, 1.2, 0, 6, door);
    fillpoly(p, quad(iso.at(x1, 0.8, 12), iso.at(x1, 1.45, 12), iso.at(1.92, 1.45, 7), iso.at(1.92, 0.8, 7)),
             scale(roofred, lightfactor(1, 0, 3)));
    // hedge and flowers by the path
    box(p, iso, 1.4, 1.72, 1.9, 1.85, 0, 3, 0xff4a7a30, 0xff5c8c3a);
    box(p, iso, 0.5, 1.7, 1.05, 1.83, 0, 3, 0xff4a7a30, 0xff5c8c3a);
    p.setBrush(col(0xffe8a0c0));
    for (double x : {0.58, 0.76, 0.94}) {
        const QPointF f = iso.at(x, 1.76, 4);
        p.drawRect(QRectF(f.x(), f.y(), 1, 1));
    }
    const QImage big = lot.finish(19);
    return cutlot(big, true);
}

lotpieces apartmentpieces()
{
    lotcanvas lot([](double gx, double gy, int px, int py) {
        if (gx > 0.2 && gy > 0.2)
            return cobbles(gx, gy, px, py);
        return grassat(gx, gy, px, py);
    });
    castshadow(lot.ground, lot.iso, 0.32, 0.32, 1.25, 1.18, 40);
    QPainter &p = lot.paint();
    const isoview &iso = lot.iso;
    const double x0 = 0.32, y0 = 0.32, x1 = 1.25, y1 = 1.18;
    box(p, iso, x0, y0, x1, y1, 0, 31, 0xffe2d2b0, 0xffe2d2b0);
    // storey bands and windows
    p.setPen(QPen(col(scale(stonedark, leftwalllight())), 1));
    p.drawLine(iso.at(x0, y1, 10.5), iso.at(x1, y1, 10.5));
    p.drawLine(iso.at(x0, y1, 20.5), iso.at(x1, y1, 20.5));
    p.setPen(QPen(col(scale(stonedark, rightwalllight())), 1));
    p.drawLine(iso.at(x1, y1, 10.5), iso.at(x1, y0, 10.5));
    p.drawLine(iso.at(x1, y1, 20.5), iso.at(x1, y0, 20.5));
    p.setPen(Qt::NoPen);
    for (double z : {12.5, 22.5}) {
        windowsleft(p, iso, y1, x0, x1, 4, z, z + 5);
        windowsright(p, iso, x1, y0, y1, 3, z, z + 5);
    }
    windowsleft(p, iso, y1, x0, x1, 4, 2.5, 7.5);
    windowonleftwall(p, iso, y1, 0.7, 0.86, 0, 8, door);
    windowsright(p, iso, x1, y0, y1, 3, 2.5, 7.5);
    gableroof(p, iso, x0, y0, x1, y1, 31, 10, false, roofslate, 0xffe2d2b0);
    box(p, iso, 0.5, 0.4, 0.6, 0.5, 36, 43, brick, scale(brick, 1.1));
    box(p, iso, 0.5, 0.95, 0.6, 1.05, 36, 43, brick, scale(brick, 1.1));
    // courtyard: a well and a bench
    const QPointF w = iso.at(1.62, 1.55);
    p.setBrush(col(scale(stone, 0.85)));
    p.drawEllipse(QPointF(w.x(), w.y() - 2), 5, 3);
    p.setBrush(col(water));
    p.drawEllipse(QPointF(w.x(), w.y() - 3), 3, 1.6);
    p.setPen(QPen(col(timber), 1));
    p.drawLine(QPointF(w.x() - 4, w.y() - 3), QPointF(w.x() - 4, w.y() - 10));
    p.drawLine(QPointF(w.x() + 4, w.y() - 3), QPointF(w.x() + 4, w.y() - 10));
    p.drawLine(QPointF(w.x() - 4, w.y() - 10), QPointF(w.x() + 4, w.y() - 10));
    p.setPen(Qt::NoPen);
    tree(p, iso, 1.75, 0.45, 14, 0xff4f8a36);
    tree(p, iso, 0.45, 1.72, 13, 0xff5a9038);
    barrel(p, iso, 1.4, 1.85);
    const QImage big = lot.finish(3);
    return cutlot(big, false);
}

// ---- services ----------------------------------------------------------------------

void stall(QPainter &p, const isoview &iso, double x, double y, QRgb awning, QRgb goods)
{
    // counter, goods, posts and a striped awning
    box(p, iso, x, y, x + 0.32, y + 0.22, 0, 5, 0xff8a6040, 0xffa07850);
    const QPointF g = iso.at(x + 0.16, y + 0.11, 5);
    p.setBrush(col(goods));
    p.drawEllipse(QPointF(g.x(), g.y()), 4, 1.6);
    p.setBrush(col(scale(goods, 1.2)));
    p.drawRect(QRectF(g.x() - 2, g.y() - 1, 2, 1));
    p.setPen(QPen(col(timber), 1));
    p.drawLine(iso.at(x, y + 0.22, 0), iso.at(x, y + 0.22, 12));
    p.drawLine(iso.at(x + 0.32, y + 0.22, 0), iso.at(x + 0.32, y + 0.22, 12));
    p.setPen(Qt::NoPen);
    const double ax0 = x - 0.05, ax1 = x + 0.37, ay0 = y - 0.05, ay1 = y + 0.3;
    for (int i = 0; i < 4; ++i) {
        const double a = ax0 + (ax1 - ax0) * i / 4, b = ax0 + (ax1 - ax0) * (i + 1) / 4;
        const QRgb c = i % 2 ? 0xfff4ecd8 : awning;
        fillpoly(p, quad(iso.at(a, ay0, 15), iso.at(b, ay0, 15), iso.at(b, ay1, 11), iso.at(a, ay1, 11)), c);
        fillpoly(p, quad(iso.at(a, ay1, 11), iso.at(b, ay1, 11), iso.at(b, ay1, 9), iso.at(a, ay1, 9)), scale(c, 0.85));
    }
}

lotpieces marketpieces()
{
    lotcanvas lot([](double gx, double gy, int px, int py) {
        const double e = std::min({gx, gy, 2 - gx, 2 - gy});
        return e < 0.12 ? grassat(gx - std::floor(gx), gy - std::floor(gy), px, py) : cobbles(gx, gy, px, py);
    });
    QPainter &p = lot.paint();
    const isoview &iso = lot.iso;
    // a small open market hall at the back
    const double hx0 = 0.3, hy0 = 0.3, hx1 = 1.15, hy1 = 0.75;
    for (double x : {hx0, hx1})
        for (double y : {hy0, hy1})
            box(p, iso, x, y, x + 0.07, y + 0.07, 0, 16, stone, stone);
    box(p, iso, 0.45, hy0 + 0.05, 1.0, hy0 + 0.25, 0, 5, 0xff8a6040, 0xffb08050);
    for (int i = 0; i < 4; ++i) {
        const QPointF g = iso.at(0.52 + 0.13 * i, hy0 + 0.15, 5);
        p.setBrush(col(i % 2 ? 0xffd04030 : 0xffe0b040));
        p.drawEllipse(g, 2.2, 1.2);
    }
    gableroof(p, iso, hx0, hy0, hx1 + 0.07, hy1 + 0.07, 16, 9, true, roofred, stone);
    // stalls around the square
    stall(p, iso, 1.45, 0.35, 0xffc03a30, 0xff6aa040);
    stall(p, iso, 0.3, 1.2, 0xff3a64b8, 0xffe0a030);
    stall(p, iso, 1.4, 1.0, 0xff3a9050, 0xffd04a3a);
    // the market cross in the middle
    box(p, iso, 0.92, 0.98, 1.08, 1.14, 0, 3, stone, scale(stone, 1.08));
    box(p, iso, 0.97, 1.03, 1.03, 1.09, 3, 17, stone, scale(stone, 1.08));
    box(p, iso, 0.9, 1.03, 1.1, 1.09, 13, 15, stone, scale(stone, 1.08));
    // crates and baskets
    box(p, iso, 0.8, 1.55, 0.98, 1.72, 0, 5, 0xff9a7048, 0xffb88a5a);
    box(p, iso, 1.0, 1.6, 1.14, 1.74, 0, 4, 0xff9a7048, 0xffb88a5a);
    const QPointF a = iso.at(0.89, 1.63, 5);
    p.setBrush(col(0xffe05a3a));
    p.drawEllipse(a, 3, 1.2);
    barrel(p, iso, 1.75, 1.55);
    barrel(p, iso, 1.85, 1.4);
    const QImage big = lot.finish(8);
    return cutlot(big, true);
}

lotpieces schoolpieces()
{
    lotcanvas lot([](double gx, double gy, int px, int py) {
        if (gy > 1.35 && gx > 0.25 && gx < 1.85 && gy < 1.85)
            return yardearth(gx, gy, px, py);
        return grassat(gx - std::floor(gx), gy - std::floor(gy), px, py);
    });
    castshadow(lot.ground, lot.iso, 0.3, 0.4, 1.7, 1.2, 34);
    QPainter &p = lot.paint();
    const isoview &iso = lot.iso;
    const double x0 = 0.3, y0 = 0.4, x1 = 1.7, y1 = 1.2;
    box(p, iso, x0, y0, x1, y1, 0, 22, brick, brick);
    // white quoins and string course
    p.setPen(QPen(col(0xffeee6d6), 1));
    p.drawLine(iso.at(x0, y1, 11), iso.at(x1, y1, 11));
    p.drawLine(iso.at(x1, y1, 11), iso.at(x1, y0, 11));
    p.drawLine(iso.at(x1, y1, 0), iso.at(x1, y1, 22));
    p.setPen(Qt::NoPen);
    windowsleft(p, iso, y1, x0, x1, 6, 13, 19, 0xffdfe8f0);
    windowsleft(p, iso, y1, x0, x1, 6, 2.5, 8.5, 0xffdfe8f0);
    windowsright(p, iso, x1, y0, y1, 3, 13, 19, 0xffdfe8f0);
    windowsright(p, iso, x1, y0, y1, 3, 2.5, 8.5, 0xffdfe8f0);
    // inner panes
    windowsleft(p, iso, y1, x0, x1, 6, 14, 18, window);
    windowsleft(p, iso, y1, x0, x1, 6, 3.5, 7.5, window);
    windowsright(p, iso, x1, y0, y1, 3, 14, 18, window);
    windowsright(p, iso, x1, y0, y1, 3, 3.5, 7.5, window);
    windowonleftwall(p, iso, y1, 0.93, 1.07, 0, 9, door);
    gableroof(p, iso, x0, y0, x1, y1, 22, 11, true, roofslate, brick);
    // bell cupola on the ridge
    const double cx = 1.0, cy = 0.8;
    box(p, iso, cx - 0.1, cy - 0.1, cx + 0.1, cy + 0.1, 30, 39, 0xfff0ead8, 0xfff0ead8);
    windowonleftwall(p, iso, cy + 0.1, cx - 0.05, cx + 0.05, 32, 37, 0xff3a3024);
    const QPointF bell = iso.at(cx, cy + 0.1, 33);
    p.setBrush(col(gold));
    p.drawRect(QRectF(bell.x() - 1, bell.y() - 1, 2, 2));
    pyramidroof(p, iso, cx - 0.12, cy - 0.12, cx + 0.12, cy + 0.12, 39, 9, roofslate);
    // yard: a slate board and a tree
    tree(p, iso, 1.82, 1.35, 18, 0xff4f8a36);
    fencealongx(p, iso, 1.9, 0.3, 1.8, 0xffeee6d6);
    const QImage big = lot.finish(25);
    return cutlot(big, true);
}

lotpieces tavernpieces()
{
    lotcanvas lot([](double gx, double gy, int px, int py) {
        if (gx > 1.15 && gy > 0.2 && gy < 1.85)
            return yardearth(gx, gy, px, py);
        return grassat(gx - std::floor(gx), gy - std::floor(gy), px, py);
    });
    castshadow(lot.ground, lot.iso, 0.3, 0.3, 1.15, 1.7, 32);
    QPainter &p = lot.paint();
    const isoview &iso = lot.iso;
    const double x0 = 0.3, y0 = 0.3, x1 = 1.15, y1 = 1.7;
    // stone ground floor, jettied timber upper floor
    box(p, iso, x0, y0, x1, y1, 0, 11, stone, stone);
    box(p, iso, x0 - 0.03, y0 - 0.03, x1 + 0.05, y1 + 0.05, 11, 22, plasterwarm, plasterwarm);
    p.setPen(QPen(col(scale(timber, leftwalllight())), 1));
    for (int i = 0; i <= 4; ++i) {
        const double x = x0 - 0.03 + (x1 + 0.08 - x0) * i / 4;
        p.drawLine(iso.at(x, y1 + 0.05, 11), iso.at(x, y1 + 0.05, 22));
    }
    p.drawLine(iso.at(x0 - 0.03, y1 + 0.05, 11), iso.at(x0 + 0.18, y1 + 0.05, 22));
    p.setPen(QPen(col(scale(timber, rightwalllight())), 1));
    for (int i = 0; i <= 6; ++i) {
        const double y = y0 - 0.03 + (y1 + 0.08 - y0) * i / 6;
        p.drawLine(iso.at(x1 + 0.05, y, 11), iso.at(x1 + 0.05, y, 22));
    }
    p.drawLine(iso.at(x1 + 0.05, y0, 11), iso.at(x1 + 0.05, y1 + 0.05, 11));
    p.setPen(Qt::NoPen);
    windowsleft(p, iso, y1 + 0.05, x0, x1, 2, 14, 19, 0xffe8c070);
    windowsright(p, iso, x1 + 0.05, y0, y1, 3, 14, 19, 0xffe8c070);
    windowsright(p, iso, x1, y0, y1, 3, 3, 7, 0xffe8c070);
    windowonrightwall(p, iso, x1, 1.3, 1.48, 0, 8, door);
    gableroof(p, iso, x0 - 0.03, y0 - 0.03, x1 + 0.05, y1 + 0.05, 22, 12, false, 0xff8c4a34, plasterwarm);
    box(p, iso, 0.55, 0.5, 0.67, 0.62, 28, 38, stone, scale(stone, 1.1));
    // hanging sign with a golden tankard
    p.setPen(QPen(col(timber), 1));
    p.drawLine(iso.at(x1 + 0.05, 1.05, 17), iso.at(x1 + 0.35, 1.05, 17));
    p.setPen(Qt::NoPen);
    const QPointF s = iso.at(x1 + 0.3, 1.05, 16);
    p.setBrush(col(0xff5a3420));
    p.drawRect(QRectF(s.x() - 4, s.y(), 8, 7));
    p.setBrush(col(gold));
    p.drawRect(QRectF(s.x() - 2, s.y() + 2, 3, 4));
    p.drawRect(QRectF(s.x() + 1, s.y() + 3, 1, 2));
    // barrels, a bench and a cart in the yard
    barrel(p, iso, 1.35, 0.45);
    barrel(p, iso, 1.5, 0.4);
    barrel(p, iso, 1.42, 0.6);
    box(p, iso, 1.45, 1.25, 1.9, 1.35, 2, 4, 0xff8a6040, 0xffa07850);
    box(p, iso, 1.5, 1.45, 1.85, 1.6, 0, 4, 0xff8a6040, 0xffa07850);
    tree(p, iso, 1.82, 0.3, 17, 0xff5a9038);
    const QImage big = lot.finish(44);
    return cutlot(big, true);
}

lotpieces churchpieces()
{
    lotcanvas lot([](double gx, double gy, int px, int py) {
        if (gx > 1.2 && gy > 1.25)
            return yardearth(gx, gy, px, py);
        return grassat(gx - std::floor(gx), gy - std::floor(gy), px, py);
    });
    castshadow(lot.ground, lot.iso, 0.22, 0.5, 1.85, 1.22, 34);
    QPainter &p = lot.paint();
    const isoview &iso = lot.iso;
    // tower at the back end of the nave
    const double tx0 = 0.22, ty0 = 0.55, tx1 = 0.74, ty1 = 1.15;
    box(p, iso, tx0, ty0, tx1, ty1, 0, 36, stone, stone);
    stonecourses(p, iso, true, tx0, tx1, ty1, 36);
    windowonleftwall(p, iso, ty1, 0.41, 0.55, 24, 32, 0xff2c2a30);
    windowonrightwall(p, iso, tx1, 0.78, 0.92, 24, 32, 0xff2c2a30);
    windowonleftwall(p, iso, ty1, 0.42, 0.54, 0, 9, door);
    const QPointF clock = iso.at(0.48, ty1, 17);
    p.setBrush(col(0xfff4f0e0));
    p.drawEllipse(clock, 3, 3);
    p.setBrush(col(0xff2c2a30));
    p.drawRect(QRectF(clock.x(), clock.y() - 2, 1, 2));
    p.drawRect(QRectF(clock.x(), clock.y(), 2, 1));
    pyramidroof(p, iso, tx0, ty0, tx1, ty1, 36, 16, roofgreen);
    const QPointF top = iso.at(0.48, 0.85, 52);
    p.setBrush(col(gold));
    p.drawRect(QRectF(top.x(), top.y() - 3, 1, 4));
    p.drawRect(QRectF(top.x() - 1, top.y() - 2, 3, 1));
    // nave along x
    const double x0 = 0.74, y0 = 0.5, x1 = 1.85, y1 = 1.22;
    box(p, iso, x0, y0, x1, y1, 0, 19, stone, stone);
    stonecourses(p, iso, true, x0, x1, y1, 19);
    // tall arched windows and buttresses
    for (int i = 0; i < 3; ++i) {
        const double a = x0 + 0.12 + i * 0.34;
        windowonleftwall(p, iso, y1, a, a + 0.1, 5, 15, 0xff4a5a80);
        const QPointF t = iso.at(a + 0.05, y1, 15);
        p.setBrush(col(0xff4a5a80));
        p.drawRect(QRectF(t.x() - 1, t.y() - 1, 2, 1));
        box(p, iso, a + 0.2, y1, a + 0.26, y1 + 0.06, 0, 13, stonedark, stone);
    }
    windowonrightwall(p, iso, x1, 0.76, 0.96, 6, 17, 0xff4a5a80);
    const QPointF rose = iso.at(x1, 0.86, 22);
    gableroof(p, iso, x0, y0, x1, y1, 19, 15, true, roofslate, stone);
    p.setBrush(col(0xffc04040));
    p.drawEllipse(rose, 1.6, 2.0);
    // a cross on the east gable
    const QPointF c = iso.at(x1, 0.86, 34);
    p.setBrush(col(gold));
    p.drawRect(QRectF(c.x(), c.y() - 4, 1, 5));
    p.drawRect(QRectF(c.x() - 1, c.y() - 3, 3, 1));
    // churchyard with a gravestone and a yew
    for (int i = 0; i < 3; ++i) {
        const double gx = 1.35 + 0.18 * i, gy = 1.55 + 0.08 * (i % 2);
        box(p, iso, gx, gy, gx + 0.08, gy + 0.04, 0, 4, 0xffa8a498, 0xffc0bcb0);
    }
    tree(p, iso, 0.4, 1.6, 16, 0xff2f5a2a);
    fencealongx(p, iso, 1.9, 1.2, 1.9, stonedark);
    fencealongy(p, iso, 1.9, 1.25, 1.9, stonedark);
    const QImage big = lot.finish(14);
    return cutlot(big, true);
}

// A single tall cell: 64 x 64, diamond in the lower half, top corner at (32, 32).
struct cellcanvas {
    QImage ground = transparentimage(64, 64);
    QImage objects = transparentimage(64, 64);
    isoview iso{{32, 32}};
    QPainter p;
    explicit cellcanvas(const std::function<QRgb(double, double, int, int)> &g = {})
    {
        filldiamond(ground, 0, 32, [&](double gx, double gy, int px, int py) {
            return g ? g(gx, gy, px, py) : grassat(gx, gy, px, py);
        });
    }
    QPainter &paint()
    {
        if (!p.isActive())
            beginhard(p, objects);
        return p;
    }
    QImage finish(int seed)
    {
        if (p.isActive())
            p.end();
        grainandrim(objects, seed);
        QImage out = ground;
        over(out, objects);
        keepoffcellsinfront(out);
        return out;
    }
};

QImage doctorpiece()
{
    cellcanvas cell([](double gx, double gy, int px, int py) {
        if (gy > 0.8 && gx > 0.35 && gx < 0.65)
            return yardearth(gx, gy, px, py);
        return grassat(gx, gy, px, py);
    });
    castshadow(cell.ground, cell.iso, 0.2, 0.2, 0.85, 0.8, 28);
    QPainter &p = cell.paint();
    const isoview &iso = cell.iso;
    const double x0 = 0.2, y0 = 0.2, x1 = 0.85, y1 = 0.8;
    box(p, iso, x0, y0, x1, y1, 0, 20, 0xfff4f0e8, 0xfff4f0e8);
    p.setPen(QPen(col(scale(0xff7a9ab0, leftwalllight())), 1));
    p.drawLine(iso.at(x0, y1, 10), iso.at(x1, y1, 10));
    p.setPen(QPen(col(scale(0xff7a9ab0, rightwalllight())), 1));
    p.drawLine(iso.at(x1, y1, 10), iso.at(x1, y0, 10));
    p.setPen(Qt::NoPen);
    windowsleft(p, iso, y1, x0, x1, 3, 12.5, 17.5);
    windowonleftwall(p, iso, y1, 0.45, 0.6, 0, 8, 0xff2f5a7a);
    windowsleft(p, iso, y1, x0, 0.45, 1, 2.5, 7.5);
    windowsright(p, iso, x1, y0, y1, 2, 12.5, 17.5);
    windowsright(p, iso, x1, y0, y1, 2, 2.5, 7.5);
    gableroof(p, iso, x0, y0, x1, y1, 20, 10, true, 0xff3f7a8a, 0xfff4f0e8);
    // The apothecary's sign: a gilded mortar and pestle on a dark board,
    // hung from an iron bracket beside the door, and a show globe of
    // coloured water in the window.
    const QPointF s = iso.at(0.33, y1 + 0.02, 9);
    p.setPen(QPen(col(0xff3a3430), 1));
    p.drawLine(QPointF(s.x() + 3, s.y() - 4), QPointF(s.x() - 4, s.y() - 4));
    p.setPen(Qt::NoPen);
    p.setBrush(col(0xff2e4a36));
    p.drawRect(QRectF(s.x() - 4, s.y() - 3, 7, 7));
    p.setBrush(col(gold));
    p.drawRect(QRectF(s.x() - 3, s.y() + 1, 5, 1));   // the bowl's rim
    p.drawRect(QRectF(s.x() - 2, s.y() + 2, 3, 1));   // the bowl
    p.drawRect(QRectF(s.x() - 2, s.y() + 3, 3, 1));   // its foot
    p.setBrush(col(0xffd8c8a0));
    p.drawRect(QRectF(s.x(), s.y() - 2, 1, 1));       // the pestle, leaning in the bowl
    p.drawRect(QRectF(s.x() - 1, s.y() - 1, 1, 1));
    p.drawRect(QRectF(s.x() - 1, s.y(), 1, 1));
    const QPointF globe = iso.at(0.33, y1, 4);
    p.setBrush(col(0xff3aa060));
    p.drawRect(QRectF(globe.x() - 1, globe.y() - 1, 2, 2));
    // herb beds along the shaded wall, on the doctor's own ground
    for (int i = 0; i < 3; ++i) {
        const QPointF h = iso.at(0.92, 0.3 + 0.16 * i);
        p.setBrush(col(i % 2 ? 0xff6aa040 : 0xff8a5aa8));
        p.drawRect(QRectF(h.x() - 1, h.y() - 1, 3, 2));
    }
    return cell.finish(12);
}

// Castle wall pieces: along x, along y, and a tower. Stone with battlements.
void battlementsalongx(QPainter &p, const isoview &iso, double x0, double x1, double y0, double y1, double z)
{
    const int n = 5;
    for (int i = 0; i < n; ++i) {
        const double a = x0 + (x1 - x0) * (i + 0.1) / n, b = x0 + (x1 - x0) * (i + 0.55) / n;
        box(p, iso, a, y0, b, y1, z, z + 4, stone, scale(stone, 1.1));
    }
}
void battlementsalongy(QPainter &p, const isoview &iso, double y0, double y1, double x0, double x1, double z)
{
    const int n = 5;
    for (int i = 0; i < n; ++i) {
        const double a = y0 + (y1 - y0) * (i + 0.1) / n, b = y0 + (y1 - y0) * (i + 0.55) / n;
        box(p, iso, x0, a, x1, b, z, z + 4, stone, scale(stone, 1.1));
    }
}

void stonecourses(QPainter &p, const isoview &iso, bool alongx, double a0, double a1, double fixed, double z1)
{
    p.setPen(QPen(col(scale(stonedark, alongx ? leftwalllight() : rightwalllight())), 1));
    for (double z = 5; z < z1 - 1; z += 5)
        p.drawLine(alongx ? iso.at(a0, fixed, z) : iso.at(fixed, a0, z),
                   alongx ? iso.at(a1, fixed, z) : iso.at(fixed, a1, z));
    p.setPen(Qt::NoPen);
}

QImage wallpiece(bool alongx)
{
    cellcanvas cell;
    QPainter &p = cell.paint();
    const isoview &iso = cell.iso;
    const double h = 22;
    if (alongx) {
        box(p, iso, 0, 0.34, 1, 0.66, 0, h, stone, scale(stone, 1.08));
        stonecourses(p, iso, true, 0, 1, 0.66, h);
        battlementsalongx(p, iso, 0, 1, 0.34, 0.42, h);
        battlementsalongx(p, iso, 0, 1, 0.58, 0.66, h);
    } else {
        box(p, iso, 0.34, 0, 0.66, 1, 0, h, stone, scale(stone, 1.08));
        stonecourses(p, iso, false, 0, 1, 0.66, h);
        battlementsalongy(p, iso, 0, 1, 0.34, 0.42, h);
        battlementsalongy(p, iso, 0, 1, 0.58, 0.66, h);
    }
    return cell.finish(alongx ? 59 : 60);
}

QImage towerpiece()
{
    cellcanvas cell;
    QPainter &p = cell.paint();
    const isoview &iso = cell.iso;
    const double a = 0.14, b = 0.86, h = 32;
    box(p, iso, a, a, b, b, 0, h, stone, scale(stone, 1.06));
    stonecourses(p, iso, true, a, b, b, h);
    stonecourses(p, iso, false, a, b, b, h);
    windowonleftwall(p, iso, b, 0.45, 0.55, 16, 23, 0xff2a2824);
    windowonrightwall(p, iso, b, 0.45, 0.55, 16, 23, 0xff2a2824);
    battlementsalongx(p, iso, a, b, a, a + 0.1, h);
    battlementsalongy(p, iso, a, b, a, a + 0.1, h);
    battlementsalongx(p, iso, a, b, b - 0.1, b, h);
    battlementsalongy(p, iso, a, b, b - 0.1, b, h);
    // the kingdom's banner
    p.setPen(QPen(col(timber), 1));
    p.drawLine(iso.at(0.5, 0.5, h), iso.at(0.5, 0.5, h + 13));
    p.setPen(Qt::NoPen);
    const QPointF f = iso.at(0.5, 0.5, h + 13);
    p.setBrush(col(0xff2a4ea8));
    p.drawRect(QRectF(f.x() + 1, f.y(), 7, 5));
    p.setBrush(col(gold));
    p.drawRect(QRectF(f.x() + 3, f.y() + 2, 2, 1));
    return cell.finish(61);
}

}  // namespace

std::map<int, QImage> paintboardpieces()
{
    std::map<int, QImage> m;
    m[0] = meadowgrass();
    m[28] = drygrass();
    m[29] = flowergrass();
    m[1] = roadpiece(roadkind::ns);
    m[2] = roadpiece(roadkind::we);
    m[37] = roadpiece(roadkind::cross);
    m[49] = roadpiece(roadkind::nw);
    m[50] = roadpiece(roadkind::ne);
    m[51] = roadpiece(roadkind::sw);
    m[52] = roadpiece(roadkind::se);
    m[13] = fieldpiece(0);
    m[54] = fieldpiece(1);
    m[55] = fieldpiece(2);
    m[16] = overlaypiece(0xff3c6ee0);
    m[17] = overlaypiece(0xffd63a30);
    m[58] = overlaypiece(0xff9a9aa2);
    m[20] = offmappiece();
    m[4] = tentpiece();
    const lotpieces house = housepieces();
    // houses are flat: only their own diamonds
    auto flat = [](const QImage &tall) {
        QImage piece = tall.copy(0, 32, 64, 32);
        cliptodiamond(piece, 0);
        return piece;
    };
    m[19] = flat(house.back);
    m[35] = flat(house.right);
    m[33] = flat(house.left);
    m[34] = house.front;
    // A 2 by 2 building's four pieces at their indices: back, right, left, front.
    const auto putlot = [&m](const lotpieces &lot, int back, int right, int left, int front) {
        m[back] = lot.back;
        m[right] = lot.right;
        m[left] = lot.left;
        m[front] = lot.front;
    };
    putlot(apartmentpieces(), 3, 5, 6, 7);
    putlot(marketpieces(), 8, 9, 10, 11);
    putlot(schoolpieces(), 25, 31, 26, 30);
    putlot(tavernpieces(), 44, 46, 45, 47);
    putlot(churchpieces(), 14, 32, 18, 15);
    m[12] = doctorpiece();
    m[59] = wallpiece(true);
    m[60] = wallpiece(false);
    m[61] = towerpiece();
    return m;
}

}  // namespace qv::gen
