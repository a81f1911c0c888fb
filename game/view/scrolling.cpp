#include "view/scrolling.h"

#include <algorithm>

namespace qv {

namespace {

using namespace pointer;

// Edge scrolling: how close to an edge the pointer must rest, how far one tick
// moves the board, and how far the board may go (a margin of the board stays
// in sight; at the far right it meets the side panel).
constexpr int edgeleft = 10, edgeright = 795, edgetop = 10, edgebottom = 595;
constexpr int stepx = 64, stepy = 32;
constexpr int leftlimit = -22, toplimit = 20;
constexpr int rightmargin = 160, bottommargin = 30;

// Where the outline is not wanted: over the side panel and the top bar.
constexpr int outlinemaxx = 700, outlineminy = 30;
constexpr int boardmaxx = 622, boardminy = 50;

// The side-panel labels by the names the screen gives them, and their hover
// boxes, in the order they are tested.
constexpr std::array<hoverbox, hoverlabels> boxes = {{
    {1, 645, 663, 139, 154, "seer_0"},        // "N"
    {2, 665, 687, 139, 154, "seer_1"},        // "M"
    {3, 689, 711, 139, 154, "seer_2"},        // "S"
    {4, 713, 735, 139, 154, "seer_3"},        // "T"
    {5, 737, 759, 139, 154, "seer_4"},        // "C"
    {6, 761, 781, 139, 154, "seer_5"},        // "D"
    {7, 645, 779, 173, 195, "Statusreport"},  // "STATUS"
    {8, 645, 779, 215, 235, "Command5"},      // "PREFERENCES"
    {9, 645, 707, 253, 273, "inform"},        // "INFO"
    {10, 719, 779, 253, 273, "building"},     // "BUILD"
    {11, 645, 779, 517, 539, "gmmenu"},       // "GAME MENU"
    {21, 645, 779, 549, 571, "Label3"},       // "GOALS"
    {12, 645, 707, 351, 371, "command1_7"},   // "Road"
    {13, 719, 779, 351, 371, "command1_0"},   // "Residence"
    {14, 645, 707, 383, 403, "command1_8"},   // "Farm"
    {15, 719, 779, 383, 403, "command1_1"},   // "Market"
    {16, 645, 707, 415, 435, "command1_4"},   // "Church"
    {17, 719, 779, 415, 435, "command1_2"},   // "School"
    {18, 645, 707, 447, 467, "command1_5"},   // "Doctor"
    {19, 719, 779, 447, 467, "command1_3"},   // "Tavern"
    {20, 645, 779, 479, 499, "command1_6"},   // "Demolish"
}};

// Ends of the outline lines per footprint, relative to the top corner A. The
// first four lines are the outer diamond, the others cut it into cells.
constexpr outlineend fp1[4] = {{0, 0, 30, 15}, {0, 0, -30, 15}, {0, 30, 30, 15}, {0, 30, -30, 15}};
constexpr outlineend fp2[6] = {{0, 0, 60, 30},  {0, 0, -60, 30},   {0, 60, 60, 30},
                               {0, 60, -60, 30}, {30, 15, -30, 45}, {30, 45, -30, 15}};
constexpr outlineend fp3[8] = {{0, 0, 90, 45},   {0, 0, -90, 45},   {0, 90, 90, 45},
                               {0, 90, -90, 45}, {60, 30, -30, 75}, {60, 60, -30, 15},
                               {30, 15, -60, 60}, {30, 75, -60, 30}};

void hideoutline(pointerscreen &screen)
{
    for (int i = 0; i < outlinelines; ++i) screen.setlinevisible(i, false);
}

// Hidden lines come back at the next anchor the pointer finds, the last one
// included: the player may have picked another tool meanwhile (the build
// buttons lie beyond the board), and the outline must then show its shape at
// once rather than wait for the pointer to reach another cell. No real anchor
// lies at (0, 0).
void forgetanchor(citystate &s)
{
    s.lastoutlinex = 0;
    s.lastoutliney = 0;
}

// The lines of the footprint at the anchor, each shown only when it was hidden;
// the two innermost lines of the 3 by 3 outline are shown on every draw.
void drawoutline(const citystate &s, pointerscreen &screen)
{
    const int fp = whole(s.footprint);
    int used = 0;
    const auto shape = outlineshape(fp, used);
    const int ax = whole(s.scrollx) + 594 + whole(s.outlinex);
    const int ay = whole(s.scrolly) + 228 + whole(s.outliney);
    for (int i = 0; i < outlinelines; ++i) {
        if (i < used) {
            const outlineend &e = shape[i];
            screen.setlineends(i, ax + e.x1, ay + e.y1, ax + e.x2, ay + e.y2);
            if (!screen.linevisible(i) || (fp == 3 && i >= 6)) screen.setlinevisible(i, true);
        } else if (screen.linevisible(i)) {
            screen.setlinevisible(i, false);
        }
    }
}

} // namespace

std::array<outlineend, outlinelines> outlineshape(int footprint, int &lines)
{
    std::array<outlineend, outlinelines> out{};
    const outlineend *src = nullptr;
    lines = 0;
    if (footprint == 1) src = fp1, lines = 4;
    if (footprint == 2) src = fp2, lines = 6;
    if (footprint == 3) src = fp3, lines = 8;
    for (int i = 0; i < lines; ++i) out[i] = src[i];
    return out;
}

const std::array<hoverbox, hoverlabels> &hoverboxes() { return boxes; }

void pickanchor(citystate &s)
{
    const int cx0 = whole(s.cursorx), cy0 = whole(s.cursory);
    s.pickx = std::max(0, cx0 - 15);
    s.picky = cy0 - 41;
    const int px = whole(s.pickx), py = whole(s.picky);
    s.pickcellx = 64 * (px / 64);
    s.pickcelly = 32 * (py / 32);
    const int bx = whole(s.pickcellx), by = whole(s.pickcelly);
    // Offset of the pick point in its 64 by 32 box; the box holds one whole
    // diamond and parts of the four around it. Halves are real quotients.
    const double dx = px - bx, dy = py - by;
    int cx, cy;
    if (dx <= 32) {
        if (dy < (32 - dx) / 2) cx = bx, cy = by - 16;
        else if (dy > 16 + dx / 2) cx = bx, cy = by + 16;
        else cx = bx + 32, cy = by;
    } else {
        if (dy < (dx - 32) / 2) cx = bx + 64, cy = by - 16;
        else if (dy > 32 - (dx - 32) / 2) cx = bx + 64, cy = by + 16;
        else cx = bx + 32, cy = by;
    }
    s.outlinex = cx + 14;
    s.outliney = cy + 44;
}

void panelhover(citystate &s, pointerscreen &screen)
{
    const int x = whole(s.cursorx), y = whole(s.cursory);
    s.hoverid = 0;
    for (const hoverbox &b : boxes)
        if (x >= b.x1 && x <= b.x2 && y >= b.y1 && y <= b.y2) {
            screen.setlabelcolor(b.number, colours::yellow);
            s.hoverid = b.number;
            break;
        }
    for (const hoverbox &b : boxes)
        if (screen.labelcolor(b.number) != colours::black && b.number != s.hoverid)
            screen.setlabelcolor(b.number, colours::black);
}

void outlinecolor(citystate &s, pointerscreen &screen)
{
    rgb colour;
    if (s.outlinered == 1) colour = colours::red;
    else if (s.outlinegreen == 1) colour = colours::green;
    else return;
    for (int i = 0; i < outlinelines; ++i) screen.setlinecolor(i, colour);
}

void pointertick(citystate &s, const gamesetup &g, pointerquery &pointer, pointerscreen &screen)
{
    // Where the pointer is, in screen pixels.
    std::int32_t px = 0, py = 0;
    s.cursorok = pointer.GetCursorPos(px, py);
    s.cursorx = px;
    s.cursory = py;
    const int x = px, y = py;

    // The side panel's hover highlight follows it.
    panelhover(s, screen);

    // Near an edge the board scrolls; a corner scrolls both ways in one tick.
    const int left0 = screen.boardleft(), top0 = screen.boardtop();
    int left = left0, top = top0;
    if (x < edgeleft && left <= leftlimit) {
        left += stepx;
        s.scrollx -= stepx;
    }
    if (x > edgeright && left >= screenwidth - (screen.boardwidth() + rightmargin)) {
        left -= stepx;
        s.scrollx += stepx;
    }
    if (y < edgetop && top <= toplimit) {
        top += stepy;
        s.scrolly -= stepy;
    }
    if (y > edgebottom && top >= screenheight - (screen.boardheight() - bottommargin)) {
        top -= stepy;
        s.scrolly += stepy;
    }
    if (left != left0 || top != top0) screen.moveboard(left, top);

    // The info tool and the demonstration show no footprint outline.
    if (s.tool == tools::info) return;
    if (g.gamemode == modes::demonstration) return;

    // Over the side panel or the top bar the outline goes.
    if (x > outlinemaxx || y < outlineminy) {
        hideoutline(screen);
        forgetanchor(s);
        // Back on the board, even at the very pixel it left, the pointer
        // counts as moved.
        s.lastcursorx = -1;
        s.lastcursory = -1;
        return;
    }

    // Colour requests from placement: red first, so that green, asked last, wins.
    if (s.outlinered == 1) {
        outlinecolor(s, screen);
        s.outlinered = 0;
    }
    if (s.outlinegreen == 1) {
        outlinecolor(s, screen);
        s.outlinegreen = 0;
    }

    // A resting pointer changes nothing more.
    if (x == s.lastcursorx && y == s.lastcursory) return;
    s.lastcursorx = x;
    s.lastcursory = y;
    s.pickx = 0;
    s.picky = 0;
    s.pickcellx = 0;
    s.pickcelly = 0;

    // A footprint off the playable square, or the pointer off the board area: no outline.
    if (s.outlineoff == 1 || x > boardmaxx || y < boardminy) {
        hideoutline(screen);
        forgetanchor(s);
        return;
    }

    // The cell under the pointer anchors the footprint; the lines move only when it does.
    pickanchor(s);
    if (s.outlinex == s.lastoutlinex && s.outliney == s.lastoutliney) return;

    // The outline drawn around the footprint at its new anchor.
    drawoutline(s, screen);
    s.lastoutlinex = s.outlinex;
    s.lastoutliney = s.outliney;
}

} // namespace qv
