/*
 * Builds a picture of a sample town on a 31 by 31 cell board and draws it in isometric view. A
 * townboard holds three grids indexed [x][y]: cell kind, picture index and tallness. terrain fills
 * the pictures first and build then overwrites them with roads and buildings, so that order
 * matters. accessview may recolour the buildings. composetown paints every cell as an AND mask
 * then an OR picture, adds scenery, and repaints tall cells on top, doing so again after any
 * walkers.
 */
#include "gen/town.h"

#include <array>
#include <vector>

namespace qv::gen {

namespace {

// Cells run from 0 to 30; the helpers below do no bounds checks, so callers keep every coordinate
// inside this range.
constexpr int N = 31;

struct townboard {
    // A nonzero tall makes a cell draw at full 64 by 64 height and be repainted in the later
    // passes so it covers what lies behind it.
    std::array<std::array<int, N>, N> kind{}, pic{}, tall{};
};

// empty is 0, so the zero-initialised kind grid starts with every cell empty.
enum cellkind { empty = 0, road = 7, building = 1 };

// The four entries go to (x,y), (x+1,y), (x,y+1) and (x+1,y+1) in that order; tall3 {1,1,1,0}
// therefore leaves only the (x+1,y+1) piece flat.
void put2x2(townboard &b, int x, int y, std::array<int, 4> pics, std::array<int, 4> tall)
{
    const int dx[4] = {0, 1, 0, 1}, dy[4] = {0, 0, 1, 1};
    for (int i = 0; i < 4; ++i) {
        b.kind[x + dx[i]][y + dy[i]] = building;
        b.pic[x + dx[i]][y + dy[i]] = pics[i];
        b.tall[x + dx[i]][y + dy[i]] = tall[i];
    }
}

// Fills a 3 by 3 block with one picture and leaves its tall values unchanged.
void farm(townboard &b, int x, int y, int pic)
{
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            b.kind[x + i][y + j] = building;
            b.pic[x + i][y + j] = pic;
        }
}

// Fills the whole rectangle between the two corners, so the endpoints may come in either order;
// with one shared coordinate it is a straight line.
void roadline(townboard &b, int x0, int y0, int x1, int y1)
{
    for (int x = std::min(x0, x1); x <= std::max(x0, x1); ++x)
        for (int y = std::min(y0, y1); y <= std::max(y0, y1); ++y)
            b.kind[x][y] = road;
}

// The road piece of a road cell follows from its road neighbours.
void pieceroads(townboard &b)
{
    // Cells off the board count as not road. For example, a road with roads only to the north and
    // east gets 50; one with roads only to the north and south matches no pair and keeps 1.
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) {
            if (b.kind[x][y] != road)
                continue;
            auto isroad = [&](int cx, int cy) { return cx >= 0 && cy >= 0 && cx < N && cy < N && b.kind[cx][cy] == road; };
            const bool n = isroad(x, y - 1), s = isroad(x, y + 1), w = isroad(x - 1, y), e = isroad(x + 1, y);
            const int count = n + s + w + e;
            int p = 1;
            if (count >= 3) p = 37;
            else if (n && w) p = 49;
            else if (n && e) p = 50;
            else if (s && w) p = 51;
            else if (s && e) p = 52;
            else if (w || e) p = 2;
            b.pic[x][y] = p;
        }
}

// Scrambles the bits so that each cell's grass choice is irregular but the same on every run.
unsigned mixhash(unsigned v)
{
    v ^= v >> 16;
    v *= 0x7feb352du;
    v ^= v >> 15;
    v *= 0x846ca68bu;
    return v ^ (v >> 16);
}

// Terrain as the game lays it: grass textures, clusters, two rings, off-map cells.
void terrain(townboard &b, int size, bool wall)
{
    // For size 18, m is 6 and e is 24: rows and columns 6 and 24 get 29, 7 and 23 get 28, and
    // everything outside gets 20.
    const int m = (30 - size) / 2, e = m + size;
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x)
            b.pic[x][y] = mixhash(unsigned(x * 131 + y * 7919 + 17)) % 2 ? 28 : 0;
    for (int y = 1; y < N - 1; ++y)
        for (int x = 1; x < N - 1; ++x) {
            if (b.pic[x][y] != 28)
                continue;
            int t = 0;
            for (int j = -1; j <= 1; ++j)
                for (int i = -1; i <= 1; ++i)
                    t += (i || j) && b.pic[x + i][y + j] == 28;
            // The pass reads cells it has already changed, so a neighbour turned to 29 earlier no
            // longer counts towards t.
            if (t > 5)
                b.pic[x][y] = 29;
        }
    for (int y = 1; y < N - 1; ++y)
        for (int x = 1; x < N - 1; ++x)
            if (b.pic[x][y] == 29)
                for (int j = -1; j <= 1; ++j)
                    for (int i = -1; i <= 1; ++i)
                        if (i || j)
                            b.pic[x + i][y + j] = 28;
    // Later assignments win, so the outer ring and the off-map cells override the inner ring and
    // any cluster pattern.
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) {
            int &p = b.pic[x][y];
            if (x == e - 1 || y == e - 1 || x == m + 1 || y == m + 1) p = 28;
            if (x == e || y == e || x == m || y == m) p = 29;
            if (x > e || y > e || x < m || y < m) p = 20;
        }
    if (wall) {
        for (int x = 9; x <= 21; ++x) {
            b.pic[x][22] = 59;
            b.tall[x][22] = 1;
            b.pic[22][x] = 60;
            b.tall[22][x] = 1;
        }
        // These three cells are written after the loop and so replace its pictures where the runs
        // meet.
        for (auto c : {std::array{15, 22}, std::array{22, 22}, std::array{22, 15}}) {
            b.pic[c[0]][c[1]] = 61;
            b.tall[c[0]][c[1]] = 1;
        }
    }
}

// Streets and buildings of the sample town, laid out around the centre (15, 15).
void build(townboard &b, int size)
{
    const int m = (30 - size) / 2;
    const int o = 15 - 9;  // the town is drawn for the size-18 square and shifted
    auto X = [&](int v) { return v - o + (15 - 9) - (15 - 9); };
    (void)X;
    (void)m;
    // citywall (size 12) takes the small layout; hills (18) and river (22) take the full one.
    const bool small = size < 18;
    // main streets
    roadline(b, 12, small ? 10 : 8, 12, small ? 20 : 22);
    roadline(b, small ? 10 : 8, 14, small ? 20 : 22, 14);
    if (!small) {
        roadline(b, 18, 14, 18, 21);
        roadline(b, 12, 21, 18, 21);
        roadline(b, 8, 9, 12, 9);
        roadline(b, 18, 9, 18, 14);
        roadline(b, 18, 9, 21, 9);
    } else {
        roadline(b, 16, 14, 16, 18);
        roadline(b, 12, 18, 16, 18);
    }
    // Runs after every roadline because each piece depends on the final set of road neighbours;
    // the placements below set no road pieces.
    pieceroads(b);
    // residences of every level along the streets
    const std::array<int, 4> flat{0, 0, 0, 0};
    const std::array<int, 4> tall3{1, 1, 1, 0};
    // The row and column keep a one-cell gap between blocks, so the 2 by 2 blocks fit in the
    // spaces between the streets.
    put2x2(b, 10, 12, {4, 4, 4, 4}, flat);                       // tents
    put2x2(b, 13, 12, {19, 35, 33, 34}, flat);                   // house
    put2x2(b, 10, 15, {3, 5, 6, 7}, {1, 0, 0, 0});               // apartment
    put2x2(b, 13, 15, {8, 9, 10, 11}, tall3);                    // market
    if (!small) {
        put2x2(b, 16, 12, {25, 31, 26, 30}, tall3);              // school
        put2x2(b, 16, 15, {44, 46, 45, 47}, tall3);              // tavern
        put2x2(b, 13, 19, {14, 32, 18, 15}, tall3);              // church
        put2x2(b, 10, 19, {19, 35, 33, 34}, flat);               // house
        put2x2(b, 10, 22, {3, 5, 6, 7}, {1, 0, 0, 0});           // apartment
        put2x2(b, 19, 15, {4, 4, 4, 4}, flat);                   // tents
        put2x2(b, 13, 10, {3, 5, 6, 7}, {1, 0, 0, 0});           // apartment
        put2x2(b, 9, 7, {19, 35, 33, 34}, flat);                 // house
        b.kind[16][20] = building;                               // doctor
        b.pic[16][20] = 12;
        b.tall[16][20] = 1;
        b.kind[11][10] = building;
        b.pic[11][10] = 12;
        b.tall[11][10] = 1;
        farm(b, 19, 18, 13);
        farm(b, 19, 10, 54);
        farm(b, 15, 6, 55);
    } else {
        put2x2(b, 17, 12, {25, 31, 26, 30}, tall3);              // school
        put2x2(b, 14, 19, {44, 46, 45, 47}, tall3);              // tavern
        put2x2(b, 17, 15, {14, 32, 18, 15}, tall3);              // church
        b.kind[13][17] = building;
        b.pic[13][17] = 12;
        b.tall[13][17] = 1;
        farm(b, 17, 19, 55);
    }
}

// What the market access view shows: blue or red residences, grey others,
// the markets themselves as they are.
void accessview(townboard &b)
{
    // Residence pictures are the tents, house and apartment pieces that build places.
    const int residencepics[] = {4, 19, 35, 33, 34, 3, 5, 6, 7};
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) {
            if (b.kind[x][y] != building)
                continue;
            const int p = b.pic[x][y];
            // Market pieces, 8 to 11, keep their picture and tallness.
            if (p >= 8 && p <= 11)
                continue;
            bool residence = false;
            for (int r : residencepics)
                residence = residence || r == p;
            // For example, (10,12) gives 22/2 = 11, and 11 % 3 = 2, so it gets 16; (11,13) gives
            // 12 % 3 = 0, so it gets 17. Any residence with x above 14 is forced to 17.
            b.pic[x][y] = residence ? ((x + y) / 2 % 3 ? 16 : 17) : 58;
            if (residence && x > 14)
                b.pic[x][y] = 17;
            b.tall[x][y] = 0;
        }
    // the market's own pieces stay tall
}

void drawcell(QImage &board, const picturesource &pics, const townboard &b, int x, int y)
{
    // Cell (15,15) lands with its left edge at 960 and its top at 480. Flat cells draw 64 by 32
    // and start 32 lower, so their bottom edge lines up with the bottom of tall cells.
    const int left = 32 * (x - y) + 960;
    const QImage first = pics(b.pic[x][y], false), second = pics(b.pic[x][y], true);
    if (b.tall[x][y]) {
        blitand(board, first, left, 16 * (x + y), 64, 64);
        blitor(board, second, left, 16 * (x + y), 64, 64);
    } else {
        blitand(board, first, left, 16 * (x + y) + 32, 64, 32);
        blitor(board, second, left, 16 * (x + y) + 32, 64, 32);
    }
}

void scenery(QImage &board, const picturesource &pics, townscenery s)
{
    switch (s) {
    case townscenery::hills:
        blitor(board, pics(48, true), 73, 29, 1804, 504);
        break;
    case townscenery::river:
        blitor(board, pics(48, false), 983, 67, 1004, 464);
        blitor(board, pics(22, true), 455, 202, 290, 146);
        blitor(board, pics(53, false), 821, 19, 290, 146);
        for (auto p : {std::array{699, 80}, std::array{577, 141}, std::array{333, 263}, std::array{211, 324}, std::array{89, 385}})
            blitor(board, pics(53, true), p[0], p[1], 290, 146);
        break;
    case townscenery::citywall:
        blitor(board, pics(62, false), 508, 254, 965, 293);
        break;
    }
}

}  // namespace

// The width and height are clipped to the source, and destination pixels outside the image are
// skipped. Every written pixel is forced to full alpha.
template <typename Op>
static void blit(QImage &dst, const QImage &src, int x, int y, int w, int h, Op op)
{
    w = std::min(w, src.width());
    h = std::min(h, src.height());
    for (int j = 0; j < h; ++j) {
        const int dy = y + j;
        if (dy < 0 || dy >= dst.height())
            continue;
        const QRgb *s = reinterpret_cast<const QRgb *>(src.constScanLine(j));
        QRgb *d = reinterpret_cast<QRgb *>(dst.scanLine(dy));
        for (int i = 0; i < w; ++i) {
            const int dx = x + i;
            if (dx >= 0 && dx < dst.width())
                d[dx] = 0xff000000 | op(d[dx], s[i]);
        }
    }
}

void blitand(QImage &dst, const QImage &src, int x, int y, int w, int h)
{
    // Converting to RGB32 lets scanlines be read as QRgb words, whatever format the picture source
    // returns.
    const QImage s = src.convertToFormat(QImage::Format_RGB32);
    blit(dst, s, x, y, w, h, [](QRgb a, QRgb b) { return a & b; });
}
void blitor(QImage &dst, const QImage &src, int x, int y, int w, int h)
{
    const QImage s = src.convertToFormat(QImage::Format_RGB32);
    blit(dst, s, x, y, w, h, [](QRgb a, QRgb b) { return a | b; });
}
void blitcopy(QImage &dst, const QImage &src, int x, int y, int w, int h)
{
    const QImage s = src.convertToFormat(QImage::Format_RGB32);
    blit(dst, s, x, y, w, h, [](QRgb, QRgb b) { return b; });
}

QImage composetown(const picturesource &pics, townscenery s, bool walkers, bool access)
{
    // Each scenery kind fixes the square size that terrain and build use.
    const int size = s == townscenery::hills ? 18 : s == townscenery::river ? 22 : 12;
    townboard b;
    terrain(b, size, s == townscenery::citywall);
    build(b, size);
    if (access)
        accessview(b);
    // On a black background the AND mask followed by the OR picture leaves the picture's own
    // colours.
    QImage board(1984, 1056, QImage::Format_RGB32);
    board.fill(Qt::black);
    // first full paint, then the scenery and the tall pass, as the game does
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x)
            drawcell(board, pics, b, x, y);
    scenery(board, pics, s);
    // Repainting tall cells lets their upper parts cover the scenery drawn over them.
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x)
            if (b.tall[x][y])
                drawcell(board, pics, b, x, y);
    if (walkers) {
        // people some way along the straight roads, then the tall pieces again
        struct W { int x, y, pic, ox, oy; bool ns; };
        std::vector<W> people;
        int k = 0;
        for (int y = 1; y < N - 1; ++y)
            for (int x = 1; x < N - 1; ++x) {
                const int p = b.pic[x][y];
                // k only advances on straight road cells, because the && stops short before k++
                // otherwise, so every third such cell gets a walker. For the first one k is 0, the
                // test passes, and k becomes 1 (odd), giving picture 23 at offset (10,-5).
                if (p == 1 && b.pic[x][y - 1] == 1 && b.pic[x][y + 1] == 1 && k++ % 3 == 0)
                    people.push_back({x, y, (k % 2) ? 23 : 38, (k % 2) ? 10 : -6, (k % 2) ? -5 : 3, true});
                if (p == 2 && b.pic[x - 1][y] == 2 && b.pic[x + 1][y] == 2 && k++ % 3 == 0)
                    people.push_back({x, y, (k % 2) ? 41 : 42, (k % 2) ? 8 : -12, (k % 2) ? 4 : -6, false});
            }
        for (const W &w : people) {
            // Uses the same projection as drawcell, nudged by a per-direction base and the
            // walker's own offset.
            const int left = 32 * (w.x - w.y) + (w.ns ? 980 : 984) + w.ox;
            const int top = 16 * (w.x + w.y) + (w.ns ? 38 : 34) + w.oy;
            const QImage f = pics(w.pic, false);
            // The same picture serves as both the AND mask and the OR layer.
            blitand(board, f, left, top, 12, 17);
            blitor(board, f, left, top, 12, 17);
        }
        // Tall pieces are repainted once more so they cover walkers standing behind them.
        for (int y = 0; y < N; ++y)
            for (int x = 0; x < N; ++x)
                if (b.tall[x][y])
                    drawcell(board, pics, b, x, y);
    }
    return board;
}

}  // namespace qv::gen
