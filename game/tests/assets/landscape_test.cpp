// The land around the playable square as the player sees it: hills shaded in
// a few light bands without creases, a coast that wanders and a sea that dies
// away into the dark without a staircase, a meadow that continues the
// square's border without a seam, grass pieces that meet on a common rim, and
// crops that do not pass for roads.
#include "model/citystate.h"
#include "model/random.h"
#include "model/terrain.h"
#include "pictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace qvtest;
using qv::assets::insidediamond;

namespace {

// Two neighbouring pixels of lit land that differ by more than one light band
// (the bands step the brightness by about a sixth): 1 where the first is the
// brighter, -1 where the second is, 0 where they are within a band.
int bandJump(QRgb a, QRgb b)
{
    const auto land = [](QRgb c) {
        const bool water = qBlue(c) > qRed(c) + 30 && qBlue(c) > qGreen(c);
        return !water && std::max({qRed(c), qGreen(c), qBlue(c)}) > 40;
    };
    if (!land(a) || !land(b))
        return 0;
    const double la = luma(a), lb = luma(b);
    if (std::max(la, lb) <= 1.2 * std::min(la, lb) || std::abs(la - lb) <= 8)
        return 0;
    return la > lb ? 1 : -1;
}

// The longest edge: a run of neighbouring pixel pairs that differ the same
// way, running down the columns (pairs side by side) or along the rows
// (pairs one above the other). A dither, which alternates, makes no edge.
struct Runs {
    int down = 0, along = 0;
    int downX = 0, downY = 0, alongX = 0, alongY = 0;
};

Runs longestRuns(const QImage &img, const std::function<int(int, int, int, int)> &differ)
{
    Runs r;
    auto extend = [](int &run, int &sign, int d) {
        run = d == 0 ? 0 : (d == sign ? run + 1 : 1);
        sign = d;
    };
    for (int x = 0; x + 1 < img.width(); ++x) {
        int run = 0, sign = 0;
        for (int y = 0; y < img.height(); ++y) {
            extend(run, sign, differ(x, y, x + 1, y));
            if (run > r.down)
                r.down = run, r.downX = x, r.downY = y;
        }
    }
    for (int y = 0; y + 1 < img.height(); ++y) {
        int run = 0, sign = 0;
        for (int x = 0; x < img.width(); ++x) {
            extend(run, sign, differ(x, y, x, y + 1));
            if (run > r.along)
                r.along = run, r.alongX = x, r.alongY = y;
        }
    }
    return r;
}

// Mean colour of a set of pixels.
struct Mean {
    double r = 0, g = 0, b = 0;
    int n = 0;
    void add(QRgb c) { r += qRed(c), g += qGreen(c), b += qBlue(c), ++n; }
    double distance(const Mean &o) const
    {
        return std::hypot(r / n - o.r / o.n, g / n - o.g / o.n, b / n - o.b / o.n);
    }
};

bool greenish(QRgb c) { return qGreen(c) > qRed(c) && qGreen(c) > qBlue(c) && qGreen(c) > 50; }

Mean diamondMean(const QImage &piece)
{
    Mean m;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 64; ++x)
            if (insidediamond(x, y))
                m.add(piece.pixel(x, y));
    return m;
}

}  // namespace

TEST(Landscape, HillsAreShadedInBandsWithoutCreasesOrHardRims)
{
    // A crease is a column down which two neighbouring columns of land jump
    // by more than one light band; a hard rim is the same along a row. The
    // light changes smoothly over the land, so a jump runs only a few pixels:
    // where a tree stands against the land behind it, or the crest of a hill
    // against the slope beyond.
    for (const char *file : {"48b.png", "48a.png"}) {
        SCOPED_TRACE(file);
        const QImage img = loadPicture(file);
        ASSERT_FALSE(img.isNull());
        const Runs r = longestRuns(img, [&](int x0, int y0, int x1, int y1) {
            return bandJump(img.pixel(x0, y0), img.pixel(x1, y1));
        });
        EXPECT_LE(r.down, 12) << "a crease ends at " << r.downX << "," << r.downY;
        EXPECT_LE(r.along, 15) << "a rim ends at " << r.alongX << "," << r.alongY;
    }
}

namespace {

// The mission 4 board: its scenery with the playable square painted in (so
// that only the dark beyond the land counts as dark).
Composite coastBoard()
{
    Composite c = composeScenery(22);
    for (int cy = squareMargin(22); cy <= squareEnd(22); ++cy)
        for (int cx = squareMargin(22); cx <= squareEnd(22); ++cx)
            for (int py = 0; py < 32; ++py)
                for (int px = 0; px < 64; ++px)
                    if (insidediamond(px, py))
                        c.board.setPixel(cellLeft(cx, cy) + px, cellTop(cx, cy) + py, qRgb(90, 140, 60));
    return c;
}

bool water(QRgb c) { return qBlue(c) > qRed(c) + 10 && std::max({qRed(c), qGreen(c), qBlue(c)}) > 48; }
bool sand(QRgb c) { return qRed(c) > qBlue(c) + 40 && qRed(c) > 150 && qGreen(c) > 120; }
bool dark(QRgb c) { return std::max({qRed(c), qGreen(c), qBlue(c)}) <= 16; }

}  // namespace

TEST(Landscape, TheSeaDiesAwayIntoTheDarkWithoutAStaircase)
{
    // Where the sea ends beside the square's left corner, lit water never
    // meets the dark along a straight edge of more than a few pixels.
    const Composite c = coastBoard();
    const QImage &b = c.board;
    const Runs r = longestRuns(b, [&](int x0, int y0, int x1, int y1) {
        const QRgb p = b.pixel(x0, y0), q = b.pixel(x1, y1);
        return water(p) && dark(q) ? 1 : dark(p) && water(q) ? -1 : 0;
    });
    EXPECT_LE(r.down, 3) << "a straight edge ends at " << r.downX << "," << r.downY;
    EXPECT_LE(r.along, 4) << "a straight edge ends at " << r.alongX << "," << r.alongY;
}

TEST(Landscape, TheSeaGlintsFadeWithTheWaterIntoTheNight)
{
    // Out from the square's edge the water darkens into the night; its
    // glints and crests darken with it, so the far sea never shows bright
    // points on black, like stars. Beyond the widest beach, no pixel of the
    // open sea stands above the water around it (the middle of its 5 by 5
    // neighbours) by more than that water's own brightness, as a glint near
    // the beach does not.
    const Composite c = coastBoard();
    // the open sea up to the square's left corner, where it ends in a dither
    // (X - 2Y = -800), and not the jetty, nor the estuary where the river runs in
    const QRect pier(455, 202, 288, 144), rivermouth(821, 19, 288, 144);
    int looked = 0, stars = 0;
    double worst = 0, worstWater = 0;
    int worstX = 0, worstY = 0;
    for (const Placed &p : sceneryPlaces) {
        if (std::string(p.file) != "53b.png")
            continue;
        for (int Y = p.top + 2; Y < p.top + 142; ++Y)
            for (int X = p.left + 2; X < p.left + 286; ++X) {
                if (1311 - (X + 2 * Y) < 60 || X - 2 * Y < -800 || pier.contains(X, Y) || rivermouth.contains(X, Y))
                    continue;
                std::vector<double> around;
                for (int dy = -2; dy <= 2; ++dy)
                    for (int dx = -2; dx <= 2; ++dx)
                        if (dx || dy)
                            around.push_back(luma(c.board.pixel(X + dx, Y + dy)));
                std::nth_element(around.begin(), around.begin() + 12, around.end());
                const double water = around[12], above = luma(c.board.pixel(X, Y)) - water;
                ++looked;
                if (above > std::max(6.0, water)) {
                    ++stars;
                    if (above - water > worst - worstWater)
                        worst = above, worstWater = water, worstX = X, worstY = Y;
                }
            }
    }
    EXPECT_GT(looked, 40000);
    EXPECT_EQ(stars, 0) << "the worst at " << worstX << "," << worstY << ": " << worst << " above water of " << worstWater;
}

TEST(Landscape, TheSeaEndsAtTheSquaresCornerAlongTheCoast)
{
    // At the square's left corner (256, 528) the sea ends in an ordered
    // dither. Its stipple, where lit water meets the dark, carries on along
    // the coast's line (direction (2, -1) on the board) as far as the sea's
    // pictures let it: none of them reaches below the level row through the
    // corner, 26.6 degrees off the coast. A straight cut from the corner out
    // across the water stands at 45 degrees or more.
    const Composite c = coastBoard();
    std::vector<std::pair<double, double>> edge;
    for (int Y = 380; Y < 530; ++Y)
        for (int X = 60; X < 420; ++X) {
            const QRgb p = rgb(c.board.pixel(X, Y));
            if (!water(p) || luma(p) < 40 || std::hypot(X - 256, Y - 528) > 200)
                continue;
            bool besideDark = false;
            for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
                besideDark = besideDark || rgb(c.board.pixel(X + dx, Y + dy)) == black;
            if (besideDark)
                edge.emplace_back(X, Y);
        }
    ASSERT_GT(edge.size(), 40u) << "the sea ends in a stipple";
    // the stipple's main direction
    double mx = 0, my = 0;
    for (auto [x, y] : edge)
        mx += x, my += y;
    mx /= edge.size(), my /= edge.size();
    double sxx = 0, syy = 0, sxy = 0;
    for (auto [x, y] : edge)
        sxx += (x - mx) * (x - mx), syy += (y - my) * (y - my), sxy += (x - mx) * (y - my);
    const double along = 0.5 * std::atan2(2 * sxy, sxx - syy) * 180 / M_PI;
    const double coast = std::atan2(-1.0, 2.0) * 180 / M_PI;
    double off = std::fmod(std::abs(along - coast), 180.0);
    off = std::min(off, 180 - off);
    EXPECT_LT(off, 35.0) << "the stipple runs at " << along << " degrees, the coast at " << coast << " ("
                         << edge.size() << " pixels about " << mx << "," << my << ")";
}

TEST(Landscape, TheCoastlineWandersAlongTheSquare)
{
    // Down the coast (the square's back left edge runs along X + 2Y = 1311),
    // the sea's edge on the beach lies nearer and further from the square.
    const Composite c = coastBoard();
    std::vector<int> offsets;
    for (int X = 120; X < 960; X += 2) {
        int lastWater = -100;
        for (int Y = 0; Y < boardHeight; ++Y) {
            const QRgb p = c.board.pixel(X, Y);
            if (water(p))
                lastWater = Y;
            else if (sand(p) && Y - lastWater < 8) {
                offsets.push_back(1311 - (X + 2 * Y));
                break;
            }
        }
    }
    ASSERT_GT(offsets.size(), 300u) << "the beach lies along the whole coast";
    // the pier and its crates stand on the beach: leave out the extremes
    std::sort(offsets.begin(), offsets.end());
    const int nearest = offsets[offsets.size() / 10], furthest = offsets[offsets.size() * 9 / 10];
    EXPECT_GE(furthest - nearest, 12) << "the sea's edge lies " << nearest << " to " << furthest << " from the square";
}

TEST(Landscape, TheMeadowBeyondTheSquareContinuesItsBorderWithoutASeam)
{
    // The board's border ring shows the third grass piece; the scenery's
    // meadow just beyond it has the colour of the ring's own outer edge.
    const QImage border = loadPicture("29a.png");
    ASSERT_FALSE(border.isNull());
    for (int size : {18, 22, 12}) {
        SCOPED_TRACE("map size " + std::to_string(size));
        const Composite c = composeScenery(size);
        const int m = squareMargin(size), e = squareEnd(size);
        Mean inside, outside;
        // Along the two back edges: the cells (m, j) and (j, m) of the ring
        // and the cells behind them.
        for (int j = m; j <= e; ++j)
            for (int edge = 0; edge < 2; ++edge) {
                const int x = edge ? j : m, y = edge ? m : j;
                const int bx = edge ? x : x - 1, by = edge ? y - 1 : y;
                for (int py = 0; py < 32; ++py)
                    for (int px = 0; px < 64; ++px) {
                        if (!insidediamond(px, py))
                            continue;
                        const int s = px + 2 * py, t = px - 2 * py;
                        // within three rows of the shared edge, on either side
                        const bool ringNearEdge = edge ? t >= 27 : s <= 36;
                        const bool behindNearEdge = edge ? t <= -26 : s >= 89;
                        if (ringNearEdge)
                            inside.add(border.pixel(px, py));
                        const int X = cellLeft(bx, by) + px, Y = cellTop(bx, by) + py;
                        if (behindNearEdge && c.covered(X, Y) && greenish(c.board.pixel(X, Y)))
                            outside.add(c.board.pixel(X, Y));
                    }
            }
        ASSERT_GT(outside.n, 200);
        EXPECT_LT(inside.distance(outside), 6.0);
    }
}

TEST(Landscape, TheThreeGrassPiecesMeetOnACommonRim)
{
    // Each piece keeps its own tone to its heart and fades to the same rim,
    // so a patch of one grass among another reads as a soft blotch.
    Mean rims[3];
    int k = 0;
    for (const char *file : {"0a.png", "28a.png", "29a.png"}) {
        const QImage a = loadPicture(file);
        ASSERT_FALSE(a.isNull()) << file;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 64; ++x) {
                const int s = x + 2 * y, t = x - 2 * y;
                if (insidediamond(x, y) && (s <= 34 || s >= 91 || t <= -28 || t >= 29))
                    rims[k].add(a.pixel(x, y));
            }
        ++k;
    }
    EXPECT_LT(rims[0].distance(rims[1]), 2.5);
    EXPECT_LT(rims[0].distance(rims[2]), 2.5);
    EXPECT_LT(rims[1].distance(rims[2]), 2.5);
}

namespace {

// A place on a cell's diamond, as a pixel of its flat piece; every board
// pixel falls on exactly one place of one cell. Across the north-south roads
// (s = x + 2y) and across the west-east ones (t = x - 2y) the places repeat
// every 64, so a pixel beyond the diamond is the same place of a neighbour.
struct CellPlace {
    int x, y;
};
CellPlace cellPlace(int x, int y)
{
    const int s = 31 + ((x + 2 * y - 31) % 64 + 64) % 64, t = -31 + ((x - 2 * y + 31) % 64 + 64) % 64;
    return {(s + t) / 2, (s - t) / 4};
}

// The colour each place of a cell shows, channel by channel (red, green,
// blue), the same on every cell of a lattice.
struct CellField {
    double c[3][32][64] = {};
};

// What the board shows of a flat piece at a place of its diamond: the first
// picture ANDed in, the second ORed over it.
QRgb shown(const std::pair<QImage, QImage> &pair, int x, int y)
{
    return (black & pair.first.pixel(x, y)) | pair.second.pixel(x, y);
}

std::pair<QImage, QImage> grassPair(int pic)
{
    const std::string first = std::to_string(pic) + "a.png", second = std::to_string(pic) + "b.png";
    std::pair<QImage, QImage> pair{loadPicture(first.c_str()), loadPicture(second.c_str())};
    EXPECT_FALSE(pair.first.isNull() || pair.second.isNull()) << pic;
    return pair;
}

// What every cell of new maps' squares repeats: the terrain generator lays
// the square of each map size for a run of seeds, each cell shows its grass
// piece as the board leaves it on its diamond, and the colours are averaged
// place by place over all the cells: what stays is what repeats with the
// cells, and nothing of the pieces' differences from cell to cell.
CellField grassLaidOnNewMaps(const std::vector<std::pair<int, int>> &missions, int seeds)
{
    std::map<int, std::pair<QImage, QImage>> pairs;
    for (int pic : {qv::pics::grass, qv::pics::grass2, qv::pics::grass3})
        pairs[pic] = grassPair(pic);
    CellField sum;
    long cells = 0;
    auto cs = std::make_unique<qv::citystate>();
    qv::gamesetup gs;
    for (auto [mode, size] : missions)
        for (int seed = 1; seed <= seeds; ++seed) {
            gs.gamemode = mode;
            gs.mapsize = size;
            qv::seededrandom rnd(std::uint64_t(seed) * 7919 + size);
            qv::readmap(*cs, gs, rnd);
            for (int cy = squareMargin(size); cy <= squareEnd(size); ++cy)
                for (int cx = squareMargin(size); cx <= squareEnd(size); ++cx) {
                    const auto &pair = pairs.at(int(cs->tilepic(cx, cy)));
                    ++cells;
                    for (int y = 0; y < 32; ++y)
                        for (int x = 0; x < 64; ++x)
                            if (insidediamond(x, y)) {
                                const QRgb c = shown(pair, x, y);
                                sum.c[0][y][x] += qRed(c), sum.c[1][y][x] += qGreen(c), sum.c[2][y][x] += qBlue(c);
                            }
                }
        }
    for (auto &channel : sum.c)
        for (auto &row : channel)
            for (double &v : row)
                v /= cells;
    return sum;
}

// One grass piece laid alone on every cell of a field, as a terrain patch
// of one grass lays it.
CellField pieceLaidOnEveryCell(int pic)
{
    const auto pair = grassPair(pic);
    CellField f;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 64; ++x)
            if (insidediamond(x, y)) {
                const QRgb c = shown(pair, x, y);
                f.c[0][y][x] = qRed(c), f.c[1][y][x] = qGreen(c), f.c[2][y][x] = qBlue(c);
            }
    return f;
}

// A lattice of cells blurred as an eye takes in a meadow (a Gaussian of
// `blur` pixels, reaching into the places of the neighbouring cells beyond
// the diamond): what a player sees repeat with the cells.
CellField blurredOverTheLattice(const CellField &f, double blur)
{
    CellField out;
    for (int c = 0; c < 3; ++c)
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 64; ++x) {
                if (!insidediamond(x, y))
                    continue;
                double around = 0, weights = 0;
                for (int dy = -15; dy <= 15; ++dy)
                    for (int dx = -15; dx <= 15; ++dx) {
                        const CellPlace p = cellPlace(x + dx, y + dy);
                        const double w = std::exp(-(dx * dx + dy * dy) / (2.0 * blur * blur));
                        around += w * f.c[c][p.y][p.x], weights += w;
                    }
                out.c[c][y][x] = around / weights;
            }
    return out;
}

// What repeats with the cells, blurred over 5 pixels, varies by less than
// one level of 255 across the cell in each of red, green and blue.
void expectNoLattice(const CellField &field)
{
    const CellField rep = blurredOverTheLattice(field, 5.0);
    const char *names[3] = {"red", "green", "blue"};
    for (int c = 0; c < 3; ++c) {
        double lo = 1e9, hi = -1e9, sum = 0, sq = 0;
        int n = 0, loX = 0, loY = 0, hiX = 0, hiY = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 64; ++x)
                if (insidediamond(x, y)) {
                    const double v = rep.c[c][y][x];
                    sum += v, sq += v * v, ++n;
                    if (v < lo)
                        lo = v, loX = x, loY = y;
                    if (v > hi)
                        hi = v, hiX = x, hiY = y;
                }
        const double mean = sum / n, sd = std::sqrt(std::max(0.0, sq / n - mean * mean));
        EXPECT_LT(hi - lo, 1.0) << names[c] << " around " << mean << ": darkest at " << loX << "," << loY
                                << ", brightest at " << hiX << "," << hiY << " of the cell (standard deviation " << sd
                                << ")";
    }
}

}  // namespace

TEST(Landscape, GrassLaidAsANewMapLaysItShowsNoLattice)
{
    // Each grass piece may have its own tone and texture, but what all the
    // cells of a square repeat, seen as a player sees it (a few pixels
    // blur together), varies by less than one level of 255 across the
    // cell: the meadow shows no argyle of cell-sized diamonds. Laid as
    // missions 1, 4 and 9 and a large open play lay it.
    expectNoLattice(grassLaidOnNewMaps({{1, 18}, {4, 22}, {9, 12}, {15, 28}}, 40));
}

TEST(Landscape, EachGrassPieceLaidAloneOnAFieldShowsNoLattice)
{
    // The terrain lays one grass over whole patches of cells, so each piece
    // on its own must hold no heart, clump or shade that repeats with the
    // cell: not only the pieces' mixture over a square.
    for (int pic : {qv::pics::grass, qv::pics::grass2, qv::pics::grass3}) {
        SCOPED_TRACE("picture " + std::to_string(pic));
        expectNoLattice(pieceLaidOnEveryCell(pic));
    }
}

TEST(Landscape, GrassShowsOnlyASparseSpeckle)
{
    // Bright dots (flowers, seed heads, glints) stand out of the grass on
    // few pixels, so a meadow of many cells does not glitter.
    for (const char *file : {"0a.png", "28a.png", "29a.png"}) {
        SCOPED_TRACE(file);
        const QImage a = loadPicture(file);
        ASSERT_FALSE(a.isNull());
        double sum = 0;
        int n = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 64; ++x)
                if (insidediamond(x, y))
                    sum += luma(a.pixel(x, y)), ++n;
        int bright = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 64; ++x)
                bright += insidediamond(x, y) && luma(a.pixel(x, y)) > sum / n + 14;
        EXPECT_LT(bright, n / 60) << bright << " bright pixels of " << n;
    }
}

TEST(Landscape, RipeCropIsToldFromTheRoadAtAGlance)
{
    const QImage ripe = loadPicture("55a.png"), road = loadPicture("1a.png"), bend = loadPicture("52a.png");
    ASSERT_FALSE(ripe.isNull());
    ASSERT_FALSE(road.isNull());
    ASSERT_FALSE(bend.isNull());
    EXPECT_GT(diamondMean(ripe).distance(diamondMean(road)), 45.0);
    EXPECT_GT(diamondMean(ripe).distance(diamondMean(bend)), 45.0);
}
