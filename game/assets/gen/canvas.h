// Drawing helpers shared by every picture the generator paints: the palette,
// the light, isometric projection, per-pixel noise, and the step that turns a
// painted piece into its two pictures (on white and on black).
#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPointF>
#include <QPolygonF>
#include <QString>

#include <functional>

namespace qv::gen {

// ---- colours ---------------------------------------------------------------

QRgb mix(QRgb a, QRgb b, double t);              // t = 0 gives a, 1 gives b
QRgb scale(QRgb c, double f);                     // brightness factor, clamped
inline QColor col(QRgb c) { return QColor::fromRgb(c); }

namespace palette {
inline constexpr QRgb grass = 0xff5f8c3c;
inline constexpr QRgb grassdark = 0xff4a7530;
inline constexpr QRgb grasslight = 0xff7aa24a;
inline constexpr QRgb soil = 0xff8a6a44;
inline constexpr QRgb soildark = 0xff6c5034;
inline constexpr QRgb kerbtop = 0xffb4aca0;
inline constexpr QRgb kerbface = 0xff7c7468;
inline constexpr QRgb gutter = 0xffb0966a;
inline constexpr QRgb plaster = 0xffeadcb8;
inline constexpr QRgb plasterwarm = 0xffe6cfa0;
inline constexpr QRgb timber = 0xff6e4a30;
inline constexpr QRgb stone = 0xffbcb6a8;
inline constexpr QRgb stonedark = 0xff948c7e;
inline constexpr QRgb brick = 0xffa8563c;
inline constexpr QRgb roofred = 0xffb4583a;
inline constexpr QRgb roofslate = 0xff5e6a80;
inline constexpr QRgb roofthatch = 0xffc9a45e;
inline constexpr QRgb roofgreen = 0xff4f7f6a;   // weathered copper
inline constexpr QRgb canvascloth = 0xffe4d8b6;
inline constexpr QRgb window = 0xff34404e;
inline constexpr QRgb windowlit = 0xff8fb4d0;
inline constexpr QRgb door = 0xff5a3a24;
inline constexpr QRgb gold = 0xffe0b84a;
inline constexpr QRgb water = 0xff3e6ea0;
}  // namespace palette

// ---- light -----------------------------------------------------------------

// Light comes from the left of the screen and from above, so faces turned
// toward +y (lower left on screen) are lit and faces turned toward +x (lower
// right) lie in shade. The factor for a surface with normal (nx, ny, nz).
double lightfactor(double nx, double ny, double nz);
inline constexpr double toplight = 1.0;
double leftwalllight();   // wall facing +y
double rightwalllight();  // wall facing +x

// ---- noise -----------------------------------------------------------------

unsigned hash3(int x, int y, int seed);
double hashunit(int x, int y, int seed);  // [0, 1)
// Smooth value noise that repeats every `period` units in both directions.
double periodicnoise(double u, double v, int period, int seed);
// Smooth gradient noise in about [-1, 1] with a continuous slope, so light
// on a surface made of it changes gradually everywhere.
double gradientnoise(double x, double y, int seed);
// A fine mottle of unit spread at cell-local ground coordinates: waves 3 to 7
// pixels long on screen that repeat with the cell, so it holds nothing larger
// than a tuft and a blur of a few pixels leaves it flat. `seed` draws the
// waves' phases: each seed gives a different mottle.
double finenoise(double gx, double gy, int seed = 0);

// ---- light bands and ordered dither -------------------------------------------

// The threshold of a pixel in a 4 x 4 ordered-dither matrix, in (0, 1).
double bayer(int x, int y);
// Whether a pixel takes the second of two choices that a share `p` (0 to 1)
// of the pixels takes: pure over most of the range, an ordered dither only
// within `zone` around one half, so a change reads as a band with a stippled edge.
bool dithered(double p, int x, int y, double zone = 0.4);
// The light of land in five bands, from the shaded side of a building
// (rightwalllight) through level ground (1) to a slope full in the sun.
inline constexpr double lightbands[] = {0.62, 0.74, 0.87, 1.0, 1.09};
// The band a light factor falls in at a pixel, dithered between neighbours.
int lightband(double light, int x, int y);
// A colour in a light band: darker and cooler in the shade, warmer in the sun.
QRgb inband(QRgb c, int band);

// ---- isometric projection ---------------------------------------------------

// Maps ground coordinates in cells (gx toward +x, gy toward +y) and a height
// in pixels to the canvas: the point (0, 0, 0) lands on `origin`.
struct isoview {
    QPointF origin;
    QPointF at(double gx, double gy, double h = 0) const
    {
        return {origin.x() + 32.0 * (gx - gy), origin.y() + 16.0 * (gx + gy) - h};
    }
};

// Cell-local ground coordinates of a pixel centre of a 64 x 32 diamond whose
// top corner is at (32, 0): (0, 0) is the top corner, (1, 1) the bottom one.
inline void groundof(int px, int py, double &gx, double &gy)
{
    const double a = (px + 0.5 - 32.0) / 32.0, b = (py + 0.5) / 16.0;
    gx = (b + a) / 2.0;
    gy = (b - a) / 2.0;
}

// ---- painting ---------------------------------------------------------------

QImage transparentimage(int w, int h);
// A painter with antialiasing off, so every edge is hard.
void beginhard(QPainter &p, QImage &img);
void fillpoly(QPainter &p, const QPolygonF &poly, QRgb c);
QPolygonF quad(QPointF a, QPointF b, QPointF c, QPointF d);

// Box on ground [x0,x1] x [y0,y1] from height z0 to z1: the two visible walls and the top.
void box(QPainter &p, const isoview &iso, double x0, double y0, double x1, double y1, double z0,
         double z1, QRgb wall, QRgb top);
// Gable roof over [x0,x1] x [y0,y1] from eave height z to ridge height z + rise,
// ridge along x (alongx) or along y; with a small overhang.
void gableroof(QPainter &p, const isoview &iso, double x0, double y0, double x1, double y1, double z,
               double rise, bool alongx, QRgb roof, QRgb gablewall, bool courses = true);
// Four-sided roof rising to a point over the centre.
void pyramidroof(QPainter &p, const isoview &iso, double x0, double y0, double x1, double y1,
                 double z, double rise, QRgb roof);
// Window / door on the wall facing +y (at y = wally) between gx a..b and heights c..d.
void windowonleftwall(QPainter &p, const isoview &iso, double wally, double a, double b, double c,
                      double d, QRgb colour);
// The same on the wall facing +x (at x = wallx) between gy a..b.
void windowonrightwall(QPainter &p, const isoview &iso, double wallx, double a, double b, double c,
                       double d, QRgb colour);
// Flat patch on the ground (or at height h) over a ground rectangle.
void groundrect(QPainter &p, const isoview &iso, double x0, double y0, double x1, double y1, QRgb c,
                double h = 0);
// A soft cast shadow to the right of a ground rectangle for an object of height h.
void castshadow(QImage &ground, const isoview &iso, double x0, double y0, double x1, double y1,
                double h);

// Per-pixel grain on the painted (opaque) pixels of an object layer and a
// darker rim where the object meets its surroundings, for readability.
void grainandrim(QImage &layer, int seed, double grain = 0.05, double rim = 0.78);
// Paints `top` over `bottom` where top is opaque.
void over(QImage &bottom, const QImage &top, int dx = 0, int dy = 0);

// ---- ground textures ---------------------------------------------------------

// Grass at cell-local ground coordinates; repeats with the cell, so any two
// grass pieces meet without a seam. `px`, `py` place the pixel grain (blades
// that leave the tone around them unchanged); `seed` varies the grain and the
// mottle. Nothing larger than a tuft repeats with the cell, so a meadow of
// many cells shows no lattice. `dry` moves the hue toward a sunburnt meadow (up to 1) or,
// below 0, toward lush grass (down to -1).
QRgb grassat(double gx, double gy, int px, int py, int seed = 0, double dry = 0);
// Fills a 64 x 32 diamond at (ox, oy) of the image with f(gx, gy, px, py).
void filldiamond(QImage &img, int ox, int oy,
                 const std::function<QRgb(double, double, int, int)> &f);

// ---- output -----------------------------------------------------------------

// Writes a piece (hard alpha) as its pair: first picture on white, second on
// black, both with exactly the same silhouette. Colours of the piece that equal
// the backgrounds are nudged so the silhouette stays readable in both.
bool writepair(const QImage &piece, const QString &firstpath, const QString &secondpath);
bool writeopaque(const QImage &img, const QString &path);
// Keeps only the pixels inside the cell diamond of a 64 x 32 piece at (0, oy).
void cliptodiamond(QImage &piece, int oy);

}  // namespace qv::gen
