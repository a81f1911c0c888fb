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

namespace qv::gen {

namespace {

constexpr int boardW = 1984, boardH = 1056;

double smoothstep(double a, double b, double x)
{
    const double t = std::clamp((x - a) / (b - a), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}
double frac(double v) { return v - std::floor(v); }

// Ground coordinates (in cells) of a board pixel centre at ground level.
void groundAt(double X, double Y, double &bx, double &by)
{
    const double a = (X - 992) / 32.0, b = (Y - 32) / 16.0;
    bx = (a + b) / 2;
    by = (b - a) / 2;
}

// Board pixels that belong to the playable square of map size `size`.
bool onSquare(int X, int Y, int size)
{
    const int m = (30 - size) / 2, e = m + size;
    double bx, by;
    groundAt(X + 0.5, Y + 0.5, bx, by);
    const int cx = int(std::floor(bx)), cy = int(std::floor(by));
    for (int j = cy - 1; j <= cy + 1; ++j)
        for (int i = cx - 1; i <= cx + 1; ++i) {
            if (i < m || i > e || j < m || j > e)
                continue;
            if (assets::insideDiamond(X - (32 * (i - j) + 960), Y - (16 * (i + j) + 32)))
                return true;
        }
    return false;
}

double fbm(double x, double y, int seed)
{
    double v = 0, amp = 0.5, f = 1;
    for (int o = 0; o < 4; ++o) {
        v += amp * periodicNoise(x * f / 16.0, y * f / 16.0, 16 * int(f), seed + o);
        amp *= 0.5;
        f *= 2;
    }
    return v / 0.9375;
}

// A landscape: height in pixels and colour of each ground point.
struct Land {
    int size;                 // map size whose square it surrounds
    std::function<double(double, double)> height;
    std::function<QRgb(double, double, int, int)> colour;  // bx, by, board X, Y
    std::function<QRgb(int, int)> flat;                     // colour of flat ground at a board pixel, 0 for none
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

// Tree crowns on a jittered grid, as bumps of the height field.
double treeHeight(double bx, double by, double density, int seed)
{
    const double g = 3.0;  // crowns per cell and side
    const int ix = int(std::floor(bx * g)), iy = int(std::floor(by * g));
    double best = 0;
    for (int j = iy - 1; j <= iy + 1; ++j)
        for (int i = ix - 1; i <= ix + 1; ++i) {
            if (hashUnit(i, j, seed) > density)
                continue;
            const double cx = (i + 0.2 + 0.6 * hashUnit(i, j, seed + 1)) / g;
            const double cy = (j + 0.2 + 0.6 * hashUnit(i, j, seed + 2)) / g;
            const double r = (0.16 + 0.08 * hashUnit(i, j, seed + 3));
            const double d = std::hypot(bx - cx, by - cy) / r;
            if (d < 1)
                best = std::max(best, (7 + 5 * hashUnit(i, j, seed + 4)) * std::sqrt(1 - d * d) + 3);
        }
    return best;
}

QImage renderLand(const Land &land, QRect area)
{
    QImage img(boardW, boardH, QImage::Format_RGB32);
    img.fill(Qt::black);
    // flat ground, pixel by pixel
    for (int Y = area.top(); Y <= area.bottom(); ++Y)
        for (int X = area.left(); X <= area.right(); ++X)
            img.setPixel(X, Y, land.flat(X, Y) | 0xff000000);
    // raised ground, column by column from front to back
    const double maxRise = 140;
    for (int X = area.left(); X <= area.right(); ++X) {
        const double c = (X + 0.5 - 992) / 32.0;
        int top = area.bottom() + 1;
        const double uFront = (area.bottom() + maxRise - 32) / 16.0, uBack = (area.top() - 32) / 16.0 - 1;
        for (double u = uFront; u >= uBack; u -= 1.0 / 16) {
            const double bx = (u + c) / 2, by = (u - c) / 2;
            const double h = land.height(bx, by);
            const int ys = int(std::lround(32 + 16 * u - h));
            if (ys >= top)
                continue;
            if (h > 0.5) {
                // slope light from the height field
                const double e = 0.06;
                const double dx = (land.height(bx + e, by) - land.height(bx - e, by)) / (2 * e);
                const double dy = (land.height(bx, by + e) - land.height(bx, by - e)) / (2 * e);
                const double f = lightFactor(-dx / 45.0, -dy / 45.0, 1.0) / lightFactor(0, 0, 1);
                const QRgb base = land.colour(bx, by, X, ys);
                // the run below the surface is the steep side of a bump: it darkens downward
                for (int y = std::max(ys, area.top()); y < top && y <= area.bottom(); ++y)
                    img.setPixel(X, y, scale(base, f * std::max(0.55, 1.0 - 0.06 * (y - ys))) | 0xff000000);
            }
            top = std::max(area.top(), ys);
            if (top <= area.top())
                break;
        }
    }
    for (int Y = area.top(); Y <= area.bottom(); ++Y)
        for (int X = area.left(); X <= area.right(); ++X)
            if (onSquare(X, Y, land.size))
                img.setPixel(X, Y, qRgb(0, 0, 0));
    return img;
}

QRgb meadow(double bx, double by, int X, int Y)
{
    return grassAt(frac(bx), frac(by), X, Y);
}

// Darkens with the distance from the square, so the land fades into the night around the board.
QRgb fade(QRgb c, double d, double from, double to)
{
    return scale(c, 1 - smoothstep(from, to, d));
}

// ---- hills (missions 1 to 3) ----------------------------------------------------

Land hillsLand()
{
    const int m = 6, e = 24;
    Land l;
    l.size = 18;
    l.height = [=](double bx, double by) {
        const double d = behind(bx, by, m);
        const double side = beside(bx, by, e);
        if (side > 0 && d < 1)
            return 0.0;
        const double rise = smoothstep(2.5, 11, d) * (38 + 90 * fbm(bx * 0.35, by * 0.35, 5)) * (1 - smoothstep(0, 3, side));
        const double forest = fbm(bx * 0.6, by * 0.6, 9);
        double trees = 0;
        if (d > 0.9 && forest > 0.48 && rise < 70)
            trees = treeHeight(bx, by, std::min(0.95, (forest - 0.45) * 4), 13);
        return rise + trees;
    };
    l.colour = [=](double bx, double by, int X, int Y) {
        const double d = behind(bx, by, m) + 2.5 * beside(bx, by, e);
        const double h = l.height(bx, by);
        QRgb c = meadow(bx, by, X, Y);
        const double rise = smoothstep(2.5, 11, behind(bx, by, m)) * (38 + 90 * fbm(bx * 0.35, by * 0.35, 5));
        if (h - rise > 2.5)
            c = mix(0xff2f5a26, 0xff457430, hashUnit(int(bx * 24), int(by * 24), 3));  // tree crowns
        else if (rise > 95)
            c = mix(0xffdad8d0, 0xfff2f0ea, hashUnit(int(bx * 24), int(by * 24), 4));  // snow
        else if (rise > 70)
            c = mix(0xff857a6a, 0xff9a9080, hashUnit(int(bx * 24), int(by * 24), 5));  // rock
        else if (rise > 30)
            c = mix(c, 0xff56703a, smoothstep(30, 70, rise));
        return fade(c, d, 7, 16);
    };
    l.flat = [=](int X, int Y) -> QRgb {
        double bx, by;
        groundAt(X + 0.5, Y + 0.5, bx, by);
        const double d = behind(bx, by, m) + 2.5 * beside(bx, by, e);
        return fade(meadow(bx, by, X, Y), d, 7, 16);
    };
    return l;
}

// ---- river, pier and sea (missions 4 to 6) -----------------------------------------

constexpr int coastS = 1311;  // board pixels with X + 2Y from here on lie on or beyond the coast
constexpr int coastStep = 244; // X - 2Y repeats along the coast with the spacing of the sea pieces

QRgb seaAt(int X, int Y)
{
    const int s = X + 2 * Y;
    const int w = ((X - 2 * Y) % coastStep + coastStep) % coastStep;
    const int depth = coastS - 1 - s;  // 0 at the water's edge
    const double along = w / double(coastStep);
    if (depth < 0)
        return 0;
    const double swell = 5 * std::sin(2 * M_PI * along * 2) + 3 * std::sin(2 * M_PI * along * 5);
    if (depth < 14)  // sand
        return mix(0xffd8c48e, 0xffe8d8a6, hashUnit(s, w, 1) < 0.5 ? 0.2 : 0.7);
    if (depth < 18 + swell * 0.4)  // foam at the water's edge
        return 0xffe8eef0;
    QRgb c = mix(0xff4a9ab0, 0xff1e4a78, smoothstep(18, 110, depth));
    const double crest = std::fmod(depth + swell + 1000, 26.0);
    if (crest < 2.0)
        c = mix(c, 0xffffffff, 0.35 * (1 - smoothstep(40, 130, depth)));
    if (hashUnit(s, w, 7) < 0.006)
        c = mix(c, 0xffffffff, 0.6);
    return scale(c, 1 - smoothstep(95, 160, depth));
}

Land riverLand()
{
    const int m = 4, e = 26;
    auto riverCentre = [=](double bx) { return m - 2.2 + 0.55 * std::sin(bx * 0.55) + 0.25 * std::sin(bx * 1.7); };
    auto riverDist = [=](double bx, double by) { return std::abs(by - riverCentre(bx)); };
    Land l;
    l.size = 22;
    l.height = [=](double bx, double by) {
        if (bx < m || by > m)  // sea, square, or the land beside the square stays flat
            return 0.0;
        const double dr = riverDist(bx, by);
        if (dr < 0.45)
            return 0.0;
        const double beyond = by < riverCentre(bx) ? (riverCentre(bx) - by) : 0;
        const double rise = smoothstep(0.6, 7, beyond) * (30 + 80 * fbm(bx * 0.35, by * 0.35, 21));
        const double forest = fbm(bx * 0.6, by * 0.6, 29);
        double trees = 0;
        if (dr > 0.75 && (forest > 0.5 || (beyond > 0 && forest > 0.4)) && rise < 60 && m - by > 0.7)
            trees = treeHeight(bx, by, std::min(0.95, (forest - 0.38) * 3), 31);
        return rise + trees;
    };
    l.colour = [=](double bx, double by, int X, int Y) {
        const double beyond = by < riverCentre(bx) ? (riverCentre(bx) - by) : 0;
        const double rise = smoothstep(0.6, 7, beyond) * (30 + 80 * fbm(bx * 0.35, by * 0.35, 21));
        const double h = l.height(bx, by);
        QRgb c = meadow(bx, by, X, Y);
        if (h - rise > 2.5)
            c = mix(0xff2f5a26, 0xff457430, hashUnit(int(bx * 24), int(by * 24), 3));
        else if (rise > 80)
            c = mix(0xff857a6a, 0xff9a9080, hashUnit(int(bx * 24), int(by * 24), 5));
        else if (rise > 25)
            c = mix(c, 0xff56703a, smoothstep(25, 70, rise));
        return fade(c, behind(bx, by, m), 8, 15);
    };
    l.flat = [=](int X, int Y) -> QRgb {
        double bx, by;
        groundAt(X + 0.5, Y + 0.5, bx, by);
        const double dr = riverDist(bx, by);
        // the river cuts through the beach into the sea, away from the sea pieces
        const bool mouth = X >= 992 && dr < 0.45 && bx > m - 0.5;
        if (X + 2 * Y < coastS && !(mouth && X + 2 * Y >= coastS - 16))
            return seaAt(X, Y);
        QRgb c;
        if (by <= m && dr < 0.45) {
            c = mix(0xff3a78a8, 0xff2a5a8c, smoothstep(0, 0.45, dr));
            if (std::fmod(bx * 7 + 100, 1.0) < 0.12 && dr < 0.3)
                c = mix(c, 0xffffffff, 0.3);
        } else if (by <= m && dr < 0.55) {
            c = 0xff9a8a5a;  // muddy bank
        } else {
            c = meadow(bx, by, X, Y);
        }
        return fade(c, behind(bx, by, m) + beside(bx, by, e), 8, 15);
    };
    return l;
}

// A wooden jetty with a boat, on the stretch of coast that only the pier picture covers.
void paintPier(QImage &board)
{
    QImage obj = transparentImage(boardW, boardH);
    QPainter p;
    beginHard(p, obj);
    const Iso iso{{992, 32}};
    const double by0 = 13.0, by1 = 13.3;
    // piles, then the deck
    for (double bx = 3.1; bx < 4.4; bx += 0.3) {
        box(p, iso, bx, by0, bx + 0.05, by0 + 0.05, -2, 4, 0xff5a3a24, 0xff6a4a30);
        box(p, iso, bx, by1 - 0.05, bx + 0.05, by1, -2, 4, 0xff5a3a24, 0xff6a4a30);
    }
    box(p, iso, 3.05, by0, 4.45, by1, 3, 5, 0xff8a6040, 0xffa87c52);
    p.setPen(QPen(col(0xff7a5434), 1));
    for (double bx = 3.15; bx < 4.4; bx += 0.12)
        p.drawLine(iso.at(bx, by0, 5), iso.at(bx, by1, 5));
    p.setPen(Qt::NoPen);
    // a boat moored alongside, with a furled sail
    const double bx = 3.35, by = 13.65;
    fillPoly(p, QPolygonF({iso.at(bx - 0.35, by, 2), iso.at(bx + 0.35, by - 0.05, 2), iso.at(bx + 0.25, by + 0.15, 0),
                           iso.at(bx - 0.25, by + 0.2, 0)}), 0xff6a4028);
    fillPoly(p, QPolygonF({iso.at(bx - 0.3, by + 0.02, 3), iso.at(bx + 0.3, by - 0.03, 3), iso.at(bx + 0.22, by + 0.12, 2),
                           iso.at(bx - 0.22, by + 0.16, 2)}), 0xff8a5a34);
    p.setPen(QPen(col(0xff3a2a1c), 1));
    p.drawLine(iso.at(bx, by + 0.05, 3), iso.at(bx, by + 0.05, 20));
    p.setPen(Qt::NoPen);
    fillPoly(p, QPolygonF({iso.at(bx, by + 0.05, 19), iso.at(bx, by + 0.05, 7), iso.at(bx + 0.3, by + 0.02, 8)}), 0xfff0e8d4);
    // crates on the beach
    box(p, iso, 4.5, 13.5, 4.65, 13.65, 0, 4, 0xff9a7048, 0xffb88a5a);
    box(p, iso, 4.55, 13.7, 4.68, 13.83, 0, 3, 0xff9a7048, 0xffb88a5a);
    p.end();
    grainAndRim(obj, 70, 0.05, 0.8);
    over(board, obj);
}

// ---- the city wall (missions 9 and 10) ------------------------------------------------

Land wallLand()
{
    const int m = 9, e = 21;
    Land l;
    l.size = 12;
    l.height = [=](double bx, double by) {
        const double d = behind(bx, by, m - 1);
        if (d < 0.8)
            return 0.0;
        const double forest = fbm(bx * 0.6, by * 0.6, 41);
        return forest > 0.5 ? treeHeight(bx, by, std::min(0.9, (forest - 0.45) * 3), 43) : 0.0;
    };
    l.colour = [=](double bx, double by, int, int) {
        return fade(mix(0xff2f5a26, 0xff457430, hashUnit(int(bx * 24), int(by * 24), 3)), behind(bx, by, m - 1), 2, 7);
    };
    l.flat = [=](int X, int Y) -> QRgb {
        double bx, by;
        groundAt(X + 0.5, Y + 0.5, bx, by);
        const double d = behind(bx, by, m - 1) + beside(bx, by, e + 1);
        // fields and meadows outside the walls
        QRgb c = meadow(bx, by, X, Y);
        if (behind(bx, by, m - 1) > 0.5 && fbm(bx * 0.5, by * 0.5, 47) > 0.55)
            c = frac(by * 5) < 0.5 ? 0xffc8a048 : 0xffb08a3a;
        return fade(c, d, 2, 7);
    };
    return l;
}

void paintWalls(QImage &board, const std::map<int, QImage> &pieces)
{
    // the back ring: wall along x = 8 and y = 8, towers at the corners and midpoints
    struct Cell { int x, y, pic; };
    std::vector<Cell> cells;
    for (int y = 8; y <= 22; ++y)
        for (int x = 8; x <= 22; ++x) {
            if (x != 8 && y != 8)
                continue;
            const bool tower = (x == 8 && (y == 8 || y == 15 || y == 22)) || (y == 8 && (x == 15 || x == 22));
            cells.push_back({x, y, tower ? 61 : (x == 8 ? 60 : 59)});
        }
    for (const Cell &c : cells) {
        const QImage &piece = pieces.at(c.pic);
        over(board, piece, 32 * (c.x - c.y) + 960, 16 * (c.x + c.y));
    }
}

QImage crop(const QImage &board, int x, int y, int w, int h) { return board.copy(x, y, w, h); }

// Lets the land die away toward the edges of the picture that holds it, so no
// straight edge shows against the black around the board. `keep` spares pixels.
void fadeEdges(QImage &board, QRect area, int margin, const std::function<bool(int, int)> &keep,
               const std::function<int(int)> &topOf = {}, bool fadeLeft = true)
{
    for (int Y = area.top(); Y <= area.bottom(); ++Y)
        for (int X = area.left(); X <= area.right(); ++X) {
            if (keep && keep(X, Y))
                continue;
            const int top = topOf ? topOf(X) : area.top();
            const double f = smoothstep(top, top + margin, Y) * smoothstep(area.bottom() + 1, area.bottom() + 1 - margin * 0.6, Y) *
                             (fadeLeft ? smoothstep(area.left(), area.left() + margin, X) : 1.0) *
                             smoothstep(area.right() + 1, area.right() + 1 - margin, X);
            if (f < 1)
                board.setPixel(X, Y, scale(board.pixel(X, Y), f));
        }
}

}  // namespace

Scenery paintScenery(const std::map<int, QImage> &pieces)
{
    Scenery s;
    {
        QImage board = renderLand(hillsLand(), QRect(73, 29, 1800, 500));
        fadeEdges(board, QRect(73, 29, 1800, 500), 60, {});
        s.hills = crop(board, 73, 29, 1800, 500);
    }
    {
        const Land land = riverLand();
        QImage board = renderLand(land, QRect(89, 19, 1894, 512));
        // only the land right of the sea pieces fades; the sea must stay the same all along the coast
        fadeEdges(board, QRect(990, 19, 993, 508), 50, [](int X, int Y) { return X + 2 * Y < coastS && X < 1060; },
                  [](int X) { return X < 1109 ? 19 : 67; }, false);
        // the coast dies away at the top, where only the river mouth picture reaches
        for (int Y = 19; Y < 80; ++Y)
            for (int X = 821; X < 1109; ++X)
                board.setPixel(X, Y, scale(board.pixel(X, Y), smoothstep(19, 76, Y)));
        paintPier(board);
        for (int Y = 0; Y < boardH; ++Y)
            for (int X = 0; X < boardW; ++X)
                if (onSquare(X, Y, 22))
                    board.setPixel(X, Y, qRgb(0, 0, 0));
        s.riverhills = crop(board, 983, 67, 1000, 460);
        s.pier = crop(board, 455, 202, 288, 144);
        s.rivermouth = crop(board, 821, 19, 288, 144);
        // The sea piece is the same picture at five places down the coast.
        // Near its lower edge it thins out (the next piece down covers those
        // pixels), so the last piece ends the sea softly instead of in a line.
        s.sea = crop(board, 699, 80, 288, 144);
        for (int b = 100; b < 144; ++b)
            for (int a = 0; a < 166; ++a)
                if (hashUnit(a, b, 91) < smoothstep(100, 143, b))
                    s.sea.setPixel(a, b, qRgb(0, 0, 0));
    }
    {
        QImage board = renderLand(wallLand(), QRect(508, 254, 965, 293));
        fadeEdges(board, QRect(508, 254, 965, 293), 40, {});
        paintWalls(board, pieces);
        for (int Y = 254; Y < 254 + 293; ++Y)
            for (int X = 508; X < 508 + 965; ++X)
                if (onSquare(X, Y, 12))
                    board.setPixel(X, Y, qRgb(0, 0, 0));
        s.citywall = crop(board, 508, 254, 965, 293);
    }
    return s;
}

}  // namespace qv::gen
