/*
 * Procedural pixel-art helpers for isometric tile pictures. Colour arithmetic and hashed noise
 * (value, gradient and summed-wave) feed lighting and texture, and light levels are snapped to
 * dithered bands through a 4×4 ordered matrix. Painter primitives draw boxes, roofs, windows and
 * ground through an isoview projection into a QPainter opened with beginhard. Per-pixel passes
 * then work on the QImage directly to cast shadows, add grain and edge rims, composite layers and
 * clip to the diamond. Writers save pieces as opaque PNGs. The only shared state is a set of
 * static lookup tables, and each is filled once.
 */
#include "gen/canvas.h"

#include "assets/picturefiles.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

namespace qv::gen {

// Linear blend per channel, alpha included, rounded to nearest. For example, channel 0 toward 255
// at t=0.5 gives lround(127.5)=128. It does no clamping, so t outside 0..1 can leave the channel
// range.
QRgb mix(QRgb a, QRgb b, double t)
{
    auto m = [t](int x, int y) { return int(std::lround(x + (y - x) * t)); };
    return qRgba(m(qRed(a), qRed(b)), m(qGreen(a), qGreen(b)), m(qBlue(a), qBlue(b)),
                 m(qAlpha(a), qAlpha(b)));
}

// Multiplies RGB by f, clamps each channel to 0..255 (200 at f=1.5 gives 255) and keeps alpha
// unchanged.
QRgb scale(QRgb c, double f)
{
    auto s = [f](int x) { return std::clamp(int(std::lround(x * f)), 0, 255); };
    return qRgba(s(qRed(c)), s(qGreen(c)), s(qBlue(c)), qAlpha(c));
}

// Ambient 0.62 plus 0.466 times the cosine between the normal and the light, with back-facing
// faces clamped to the ambient term. Results therefore lie between 0.62 and 1.086, and the normal
// need not be unit length because it is divided by its norm.
double lightfactor(double nx, double ny, double nz)
{
    // Light from the screen's left (ground direction -x +y) and from above.
    const double lx = -0.5, ly = 0.5, lz = 1.0;
    const double ln = std::sqrt(lx * lx + ly * ly + lz * lz);
    const double nn = std::sqrt(nx * nx + ny * ny + nz * nz);
    const double d = (nx * lx + ny * ly + nz * lz) / (ln * nn);
    return 0.62 + 0.466 * std::max(0.0, d);
}
// The +y wall normal gives cosine 0.5/√1.5≈0.408, so about 0.81. The +x wall faces away from the
// light (negative cosine), so it gets the bare 0.62.
double leftwalllight() { return lightfactor(0, 1, 0); }
double rightwalllight() { return lightfactor(1, 0, 0); }

// Integer mixing hash. The multiplications wrap modulo 2^32 in unsigned arithmetic, so negative
// coordinates hash without undefined behaviour.
unsigned hash3(int x, int y, int seed)
{
    unsigned h = unsigned(x) * 374761393u + unsigned(y) * 668265263u + unsigned(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

// Keeps the low 24 bits and divides by 2^24, giving a value in [0,1).
double hashunit(int x, int y, int seed) { return (hash3(x, y, seed) & 0xffffff) / double(0x1000000); }

// Value noise on a period×period lattice with smoothstep blending of the four corner values. The
// result stays in [0,1), and shifting u or v by 1 gives the same value, so tiles meet seamlessly.
double periodicnoise(double u, double v, int period, int seed)
{
    const double fu = u * period, fv = v * period;
    const int iu = int(std::floor(fu)), iv = int(std::floor(fv));
    const double tu = fu - iu, tv = fv - iv;
    // Handles negative indices as well: with period 4, -1 % 4 is -1, then (-1+4) % 4 = 3.
    auto wrap = [period](int i) { return ((i % period) + period) % period; };
    auto at = [&](int a, int b) { return hashunit(wrap(a), wrap(b), seed); };
    auto smooth = [](double t) { return t * t * (3 - 2 * t); };
    const double su = smooth(tu), sv = smooth(tv);
    const double top = at(iu, iv) + (at(iu + 1, iv) - at(iu, iv)) * su;
    const double bot = at(iu, iv + 1) + (at(iu + 1, iv + 1) - at(iu, iv + 1)) * su;
    return top + (bot - top) * sv;
}

// Perlin-style gradient noise: hashed directions at the four lattice corners, dotted with the
// offset to the sample point and blended with the quintic fade.
double gradientnoise(double x, double y, int seed)
{
    // Sixteen gradient directions; a quintic fade keeps the slope continuous
    // across the lattice, so no grid shows in the light.
    static const double dirs[16][2] = {
        {1, 0}, {0.924, 0.383}, {0.707, 0.707}, {0.383, 0.924}, {0, 1}, {-0.383, 0.924},
        {-0.707, 0.707}, {-0.924, 0.383}, {-1, 0}, {-0.924, -0.383}, {-0.707, -0.707}, {-0.383, -0.924},
        {0, -1}, {0.383, -0.924}, {0.707, -0.707}, {0.924, -0.383}};
    const int ix = int(std::floor(x)), iy = int(std::floor(y));
    const double fx = x - ix, fy = y - iy;
    auto dot = [&](int i, int j, double dx, double dy) {
        // The top 4 bits of the hash select one of the 16 directions (0..15), so the index cannot
        // overrun the table.
        const double *g = dirs[hash3(i, j, seed) >> 28];
        return g[0] * dx + g[1] * dy;
    };
    auto fade = [](double t) { return t * t * t * (t * (t * 6 - 15) + 10); };
    const double u = fade(fx), v = fade(fy);
    const double a = dot(ix, iy, fx, fy) + (dot(ix + 1, iy, fx - 1, fy) - dot(ix, iy, fx, fy)) * u;
    const double b = dot(ix, iy + 1, fx, fy - 1) + (dot(ix + 1, iy + 1, fx - 1, fy - 1) - dot(ix, iy + 1, fx, fy - 1)) * u;
    // The 1.4 factor stretches the blended corner dots; the output is not clamped.
    return 1.4 * (a + (b - a) * v);
}

// Threshold from a 4×4 ordered-dither matrix, as (m+0.5)/16, so thresholds run from 1/32 to 31/32.
// x and y are masked to 0..3, so any coordinate, negative included, tiles the pattern.
double bayer(int x, int y)
{
    static const int m[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    return (m[y & 3][x & 3] + 0.5) / 16.0;
}

// Maps p through a ramp of width zone centred on 0.5 and compares it with the pixel's threshold.
// At p=0.5, t=0.5 beats the 8 entries with m≤7, so half the pixels are set. zone scales how far
// from 0.5 p must move before every pixel agrees.
bool dithered(double p, int x, int y, double zone)
{
    const double t = std::clamp((p - 0.5) / zone + 0.5, 0.0, 1.0);
    return t > bayer(x, y);
}

// Chooses a band index for a light value. Between bands i and i+1, the fractional position is
// dithered per pixel, so the result is i or i+1 in proportion. Values at or below the first band
// give 0, and values at or above the last give n-1.
int lightband(double light, int x, int y)
{
    constexpr int n = int(std::size(lightbands));
    if (light <= lightbands[0])
        return 0;
    for (int i = 0; i + 1 < n; ++i)
        if (light < lightbands[i + 1])
            return i + dithered((light - lightbands[i]) / (lightbands[i + 1] - lightbands[i]), x, y);
    return n - 1;
}

// Scales the colour by its band's factor, then tints it. Bands below 1 shift toward one colour by
// (1-f)·0.4, so f=0.8 mixes 0.08. Bands above 1 shift toward another colour by (f-1)·1.2. A factor
// of exactly 1 returns the scaled colour unchanged.
QRgb inband(QRgb c, int band)
{
    const double f = lightbands[band];
    const QRgb s = scale(c, f);
    if (f < 1)
        return mix(s, 0xff24385e, (1 - f) * 0.4);
    return f > 1 ? mix(s, 0xfff6e4a8, (f - 1) * 1.2) : s;
}

// Non-premultiplied ARGB, so later alpha tests and setPixel values are read as written.
QImage transparentimage(int w, int h)
{
    QImage img(w, h, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    return img;
}

// Antialiasing is off so polygon edges are hard pixels with full alpha, which the alpha tests in
// castshadow and over rely on. The caller must call end() before touching the image's pixels.
void beginhard(QPainter &p, QImage &img)
{
    p.begin(&img);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Qt::NoPen);
}

// Resets the pen every time because gableroof leaves line pens set between fills.
void fillpoly(QPainter &p, const QPolygonF &poly, QRgb c)
{
    p.setPen(Qt::NoPen);
    p.setBrush(col(c));
    p.drawPolygon(poly);
}

QPolygonF quad(QPointF a, QPointF b, QPointF c, QPointF d) { return QPolygonF({a, b, c, d}); }

// Draws only the three faces seen from this view, back to front: the +y wall, the +x wall, then
// the top over both. The walls are shaded by their normals, while the top colour is used as given.
void box(QPainter &p, const isoview &iso, double x0, double y0, double x1, double y1, double z0,
         double z1, QRgb wall, QRgb top)
{
    // wall facing +y (lit)
    fillpoly(p, quad(iso.at(x0, y1, z0), iso.at(x1, y1, z0), iso.at(x1, y1, z1), iso.at(x0, y1, z1)),
             scale(wall, leftwalllight()));
    // wall facing +x (shade)
    fillpoly(p, quad(iso.at(x1, y1, z0), iso.at(x1, y0, z0), iso.at(x1, y0, z1), iso.at(x1, y1, z1)),
             scale(wall, rightwalllight()));
    // Top face at z1, painted last so its edges cover the wall tops.
    fillpoly(p, quad(iso.at(x0, y0, z1), iso.at(x1, y0, z1), iso.at(x1, y1, z1), iso.at(x0, y1, z1)),
             top);
}

// Two sloped planes meeting at a ridge at height z+rise. With alongx the ridge runs along x and
// the slopes face ±y; otherwise the ridge runs along y and the slopes face ±x. Each slope's normal
// comes from rise against the scaled half-width, so steeper roofs shade more strongly.
void gableroof(QPainter &p, const isoview &iso, double x0, double y0, double x1, double y1, double z,
               double rise, bool alongx, QRgb roof, QRgb gablewall, bool courses)
{
    // The eaves reach o beyond the footprint and drop by o·rise/run, so the slope carries on past
    // the wall line instead of stepping.
    const double o = 0.06;  // overhang
    if (alongx) {
        const double ym = (y0 + y1) / 2;
        const double run = (y1 - y0) / 2 + o;
        // back slope (faces -y) first, then the gable end (faces +x), then the front slope (faces +y)
        const double nz = run * 32, ny = rise;
        // Painter's order: the back slope first, then the gable end, then the front slope, which
        // overlaps both.
        fillpoly(p, quad(iso.at(x0 - o, y0 - o, z - o * rise / run), iso.at(x1 + o, y0 - o, z - o * rise / run),
                         iso.at(x1 + o, ym, z + rise), iso.at(x0 - o, ym, z + rise)),
                 scale(roof, lightfactor(0, -ny, nz)));
        fillpoly(p, QPolygonF({iso.at(x1, y0, z), iso.at(x1, y1, z), iso.at(x1, ym, z + rise)}),
                 scale(gablewall, rightwalllight()));
        const QRgb front = scale(roof, lightfactor(0, ny, nz));
        fillpoly(p, quad(iso.at(x0 - o, ym, z + rise), iso.at(x1 + o, ym, z + rise),
                         iso.at(x1 + o, y1 + o, z - o * rise / run), iso.at(x0 - o, y1 + o, z - o * rise / run)),
                 front);
        // Courses are three darker lines at 1/4, 2/4 and 3/4 of the way down the front slope, from
        // the ridge to the dropped eave, plus a lighter ridge line. The pen is cleared afterward
        // for later fills.
        if (courses) {
            p.setPen(QPen(col(scale(front, 0.86)), 1));
            for (int i = 1; i < 4; ++i) {
                const double t = i / 4.0;
                const double yy = ym + (y1 + o - ym) * t, zz = z + rise - (rise + o * rise / run) * t;
                p.drawLine(iso.at(x0 - o, yy, zz), iso.at(x1 + o, yy, zz));
            }
            p.setPen(QPen(col(scale(front, 1.12)), 1));
            p.drawLine(iso.at(x0 - o, ym, z + rise), iso.at(x1 + o, ym, z + rise));
            p.setPen(Qt::NoPen);
        }
    } else {
        // Mirror of the branch above, with x and y swapped. The gable end here is the +y face, so
        // it takes the left-wall light.
        const double xm = (x0 + x1) / 2;
        const double run = (x1 - x0) / 2 + o;
        const double nz = run * 32, nx = rise;
        fillpoly(p, quad(iso.at(x0 - o, y0 - o, z - o * rise / run), iso.at(x0 - o, y1 + o, z - o * rise / run),
                         iso.at(xm, y1 + o, z + rise), iso.at(xm, y0 - o, z + rise)),
                 scale(roof, lightfactor(-nx, 0, nz)));
        fillpoly(p, QPolygonF({iso.at(x0, y1, z), iso.at(x1, y1, z), iso.at(xm, y1, z + rise)}),
                 scale(gablewall, leftwalllight()));
        const QRgb front = scale(roof, lightfactor(nx, 0, nz));
        fillpoly(p, quad(iso.at(xm, y0 - o, z + rise), iso.at(xm, y1 + o, z + rise),
                         iso.at(x1 + o, y1 + o, z - o * rise / run), iso.at(x1 + o, y0 - o, z - o * rise / run)),
                 front);
        if (courses) {
            p.setPen(QPen(col(scale(front, 0.86)), 1));
            for (int i = 1; i < 4; ++i) {
                const double t = i / 4.0;
                const double xx = xm + (x1 + o - xm) * t, zz = z + rise - (rise + o * rise / run) * t;
                p.drawLine(iso.at(xx, y0 - o, zz), iso.at(xx, y1 + o, zz));
            }
            p.setPen(QPen(col(scale(front, 1.15)), 1));
            p.drawLine(iso.at(xm, y0 - o, z + rise), iso.at(xm, y1 + o, z + rise));
            p.setPen(Qt::NoPen);
        }
    }
}

// Four triangles joined at a centred apex. The -y and -x faces go first so the visible +y and +x
// faces cover them. The base overhangs by o but, unlike gableroof, does not drop.
void pyramidroof(QPainter &p, const isoview &iso, double x0, double y0, double x1, double y1, double z,
                 double rise, QRgb roof)
{
    const double o = 0.05;
    const QPointF apex = iso.at((x0 + x1) / 2, (y0 + y1) / 2, z + rise);
    const double hx = (x1 - x0) / 2 * 32, hy = (y1 - y0) / 2 * 32;
    // faces toward +y and +x are the visible ones; draw back faces first for tall spires
    fillpoly(p, QPolygonF({iso.at(x0 - o, y0 - o, z), iso.at(x1 + o, y0 - o, z), apex}), scale(roof, lightfactor(0, -rise, hy)));
    fillpoly(p, QPolygonF({iso.at(x0 - o, y0 - o, z), iso.at(x0 - o, y1 + o, z), apex}), scale(roof, lightfactor(-rise, 0, hx)));
    fillpoly(p, QPolygonF({iso.at(x0 - o, y1 + o, z), iso.at(x1 + o, y1 + o, z), apex}), scale(roof, lightfactor(0, rise, hy)));
    fillpoly(p, QPolygonF({iso.at(x1 + o, y1 + o, z), iso.at(x1 + o, y0 - o, z), apex}), scale(roof, lightfactor(rise, 0, hx)));
}

// Flat patch on the plane y=wally, spanning x from a to b and z from c to d, in the colour as
// given.
void windowonleftwall(QPainter &p, const isoview &iso, double wally, double a, double b, double c,
                      double d, QRgb colour)
{
    fillpoly(p, quad(iso.at(a, wally, c), iso.at(b, wally, c), iso.at(b, wally, d), iso.at(a, wally, d)),
             colour);
}

// Patch on the plane x=wallx, spanning y from a to b and z from c to d, darkened to 0.85 to match
// the shaded side.
void windowonrightwall(QPainter &p, const isoview &iso, double wallx, double a, double b, double c,
                       double d, QRgb colour)
{
    fillpoly(p, quad(iso.at(wallx, a, c), iso.at(wallx, b, c), iso.at(wallx, b, d), iso.at(wallx, a, d)),
             scale(colour, 0.85));
}

// Horizontal rectangle at height h, corners in the order the other quads use.
void groundrect(QPainter &p, const isoview &iso, double x0, double y0, double x1, double y1, QRgb c,
                double h)
{
    fillpoly(p, quad(iso.at(x0, y0, h), iso.at(x1, y0, h), iso.at(x1, y1, h), iso.at(x0, y1, h)), c);
}

// len grows with height and is capped at 0.9, so h=20 gives 0.5. The hexagon is the footprint
// swept by (len,-len).
void castshadow(QImage &ground, const isoview &iso, double x0, double y0, double x1, double y1,
                double h)
{
    // The shadow falls away from the light: toward +x -y on the ground.
    const double len = std::min(0.9, h / 40.0);
    // The shape is first rasterised hard into a separate mask. Ground pixels covered by it are
    // then darkened only where the ground is already opaque, so transparent areas stay empty.
    QImage mask = transparentimage(ground.width(), ground.height());
    QPainter p;
    beginhard(p, mask);
    QPolygonF poly({iso.at(x0, y1), iso.at(x1, y1), iso.at(x1 + len, y1 - len), iso.at(x1 + len, y0 - len),
                    iso.at(x0 + len, y0 - len), iso.at(x0, y0)});
    fillpoly(p, poly, 0xff000000);
    p.end();
    for (int y = 0; y < ground.height(); ++y)
        for (int x = 0; x < ground.width(); ++x)
            if (qAlpha(mask.pixel(x, y)) && qAlpha(ground.pixel(x, y)))
                ground.setPixel(x, y, scale(ground.pixel(x, y), 0.74));
}

void grainandrim(QImage &layer, int seed, double grain, double rim)
{
    // Neighbour tests and colours come from this snapshot, so earlier writes in the loop never
    // affect later pixels.
    const QImage src = layer;
    const int w = layer.width(), h = layer.height();
    auto opaque = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < w && y < h && qAlpha(src.pixel(x, y)) > 0;
    };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (!opaque(x, y))
                continue;
            double f = 1.0 + grain * (hashunit(x, y, seed) * 2 - 1);
            if (!opaque(x - 1, y) || !opaque(x + 1, y) || !opaque(x, y - 1) || !opaque(x, y + 1))
                f *= rim;
            layer.setPixel(x, y, scale(src.pixel(x, y), f));
        }
}

// Copies every pixel of top with non-zero alpha onto bottom at offset (dx,dy), forced opaque, with
// no blending. Pixels falling outside bottom are dropped.
void over(QImage &bottom, const QImage &top, int dx, int dy)
{
    for (int y = 0; y < top.height(); ++y)
        for (int x = 0; x < top.width(); ++x) {
            const QRgb c = top.pixel(x, y);
            const int bx = x + dx, by = y + dy;
            if (qAlpha(c) && bx >= 0 && by >= 0 && bx < bottom.width() && by < bottom.height())
                bottom.setPixel(bx, by, c | 0xff000000);
        }
}

// Because kx and ky are integers, each wave repeats when gx or gy moves by 1, so the sum is
// periodic with the cell.
double finenoise(double gx, double gy, int seed)
{
    // Waves that fit a whole number of times along both sides of a cell, 3 to
    // 7 pixels long on screen, at phases drawn from the seed: a mottle of
    // tufts with nothing as large as a quarter of a cell in it.
    struct wave {
        int kx, ky;
    };
    // Built once on first use; static local initialisation runs only once.
    static const std::vector<wave> waves = [] {
        std::vector<wave> w;
        for (int ky = -24; ky <= 24; ++ky)
            for (int kx = -24; kx <= 24; ++kx) {
                // Keeps one of each ±k pair, since cos of the negated argument adds nothing new.
                if (ky < 0 || (ky == 0 && kx <= 0))
                    continue;  // a wave and its mirror are one wave
                const double fx = (kx - ky) / 64.0, fy = (kx + ky) / 32.0;  // cycles per pixel
                const double length = 1 / std::hypot(fx, fy);
                // Keeps waves with on-screen lengths of 3 to 7 pixels, thinned by a fixed hash to
                // roughly 35% of those.
                if (length < 3 || length > 7 || hashunit(kx, ky, 12) > 0.35)
                    continue;
                w.push_back({kx, ky});
            }
        return w;
    }();
    double v = 0;
    for (const wave &w : waves)
        v += std::cos(2 * M_PI * (w.kx * gx + w.ky * gy + hashunit(w.kx, w.ky, 13 + seed)));
    // Each cosine with a random phase has variance 1/2, so the sum of N has variance N/2. Dividing
    // by √(N/2) brings the output to about unit variance.
    return v / std::sqrt(waves.size() / 2.0);
}

// Base tone mixes between dark and light at 0.3+0.4·n, where n is finenoise squeezed to about
// 0.5±0.15. Positive dry pulls both ends toward one pair of colours and negative dry toward
// another, with |dry| as the mix weight.
QRgb grassat(double gx, double gy, int px, int py, int seed, double dry)
{
    // A fine mottle that repeats with the cell (so any two grass pieces meet
    // without a seam) but holds nothing larger than a tuft, so nothing the
    // eye takes in at a glance repeats with the cells; pixel grain; and
    // short blades, a lighter tip over a darker root, that leave the tone
    // of the grass around them as it was.
    const double n = std::clamp(0.5 + 0.15 * finenoise(gx, gy, seed), 0.0, 1.0);
    QRgb dark = palette::grassdark, light = palette::grasslight;
    if (dry > 0) {
        dark = mix(dark, 0xff6b7436, dry);
        light = mix(light, 0xffa0a45c, dry);
    } else if (dry < 0) {
        dark = mix(dark, 0xff3c6a2c, -dry);
        light = mix(light, 0xff66963e, -dry);
    }
    const QRgb c = mix(dark, light, 0.3 + 0.4 * n);
    // A blade darkens its root as much as it lightens its tip, the pixel
    // above: the grain leaves the tone of the grass around it unchanged.
    const bool root = hashunit(px, py, 77 + seed) < 0.07, tip = hashunit(px, py + 1, 77 + seed) < 0.07;
    // A pixel is a root when its own hash falls below 0.07 and a tip when the pixel below it is a
    // root. A pixel that is both or neither stays at the base tone; otherwise it is darkened to
    // 0.93 or lightened to 1.07.
    return root == tip ? c : scale(c, root ? 0.93 : 1.07);
}

// Fills one 64×32 tile diamond whose top-left is (ox,oy), calling f with ground coordinates from
// groundof plus the local pixel. Pixels outside the image are skipped, and results are forced
// opaque.
void filldiamond(QImage &img, int ox, int oy,
                 const std::function<QRgb(double, double, int, int)> &f)
{
    for (int py = 0; py < 32; ++py)
        for (int px = 0; px < 64; ++px) {
            if (!assets::insidediamond(px, py))
                continue;
            const int x = ox + px, y = oy + py;
            if (x < 0 || y < 0 || x >= img.width() || y >= img.height())
                continue;
            double gx, gy;
            groundof(px, py, gx, gy);
            img.setPixel(x, y, f(gx, gy, px, py) | 0xff000000);
        }
}

// Returns opaque RGB only; any alpha in c is dropped.
static QRgb nudge(QRgb c)
{
    // A piece pixel may not equal either background, or the silhouette of one
    // of the two pictures would lose it.
    const int r = qRed(c), g = qGreen(c), b = qBlue(c);
    if (r == 255 && g == 255 && b == 255)
        return qRgb(254, 254, 254);
    if (r == 0 && g == 0 && b == 0)
        return qRgb(1, 1, 1);
    return qRgb(r, g, b);
}

// Writes the piece twice, over white and over black. A pixel with alpha of 128 or more counts as
// inside, and inside pixels are nudged off pure white and black so they never match either
// background. An empty path skips that file.
bool writepair(const QImage &piece, const QString &firstpath, const QString &secondpath)
{
    QImage a(piece.size(), QImage::Format_RGB32), b(piece.size(), QImage::Format_RGB32);
    for (int y = 0; y < piece.height(); ++y)
        for (int x = 0; x < piece.width(); ++x) {
            const QRgb c = piece.pixel(x, y);
            if (qAlpha(c) >= 128) {
                a.setPixel(x, y, nudge(c));
                b.setPixel(x, y, nudge(c));
            } else {
                a.setPixel(x, y, qRgb(255, 255, 255));
                b.setPixel(x, y, qRgb(0, 0, 0));
            }
        }
    bool ok = true;
    // Each save runs before ok is tested, so the second file is still written if the first fails.
    // With both paths empty the result is true.
    if (!firstpath.isEmpty())
        ok = a.save(firstpath, "PNG") && ok;
    if (!secondpath.isEmpty())
        ok = b.save(secondpath, "PNG") && ok;
    return ok;
}

// Conversion to RGB32 drops alpha.
bool writeopaque(const QImage &img, const QString &path)
{
    return img.convertToFormat(QImage::Format_RGB32).save(path, "PNG");
}

// Sets pixels outside the diamond, shifted down by oy, to 0, which is fully transparent in ARGB32,
// so later alpha tests treat them as empty.
void cliptodiamond(QImage &piece, int oy)
{
    for (int y = 0; y < piece.height(); ++y)
        for (int x = 0; x < piece.width(); ++x)
            if (!assets::insidediamond(x, y - oy))
                piece.setPixel(x, y, 0);
}

}  // namespace qv::gen
