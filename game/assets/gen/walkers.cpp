// Walker frames and road patches: opaque 12 x 17 pictures on the lane colour.
// A walker is redrawn 2 pixels across and 1 along each tick without erasing,
// so its two outermost columns and its outermost rows are left behind: the
// figure keeps to columns 2 to 9 and rows 1 to 15, and everything around it is
// exactly the lane colour.
#include "gen/art.h"
#include "gen/canvas.h"

namespace qv::gen {

namespace {

struct walkerlook {
    QRgb coat, trim, legs, hat;
    bool skirt;
};

enum class facingside { away, toward };

// One frame: `step` -1 left foot forward, 0 feet together, +1 right foot forward.
QImage figure(const walkerlook &look, facingside facing, bool mirrored, int step)
{
    QImage img(12, 17, QImage::Format_RGB32);
    img.fill(lane());
    const QRgb skin = 0xffe8b890, shoe = 0xff2a2018, shadow = scale(lane(), 0.78);
    auto put = [&](int x, int y, QRgb c) {
        if (mirrored)
            x = 11 - x;
        if (x >= 2 && x <= 9 && y >= 1 && y <= 15)
            img.setPixel(x, y, c);
    };
    // shadow on the road under the feet
    for (int x = 3; x <= 8; ++x)
        put(x, 15, shadow);
    // legs and feet
    const int lx = 4 + (step < 0 ? -1 : 0), rx = 7 + (step > 0 ? 1 : 0);
    if (look.skirt) {
        for (int y = 11; y <= 13; ++y)
            for (int x = 3; x <= 8; ++x)
                put(x, y, y == 13 ? scale(look.coat, 0.8) : look.coat);
        put(lx + 1, 14, look.legs);
        put(rx - 1, 14, look.legs);
        put(lx + 1, 15, shoe);
        put(rx - 1, 15, shoe);
    } else {
        for (int y = 12; y <= 14; ++y) {
            put(lx + (y == 14 ? 0 : 1), y, look.legs);
            put(rx - (y == 14 ? 0 : 1), y, scale(look.legs, 0.85));
        }
        put(lx, 15, shoe);
        put(rx, 15, shoe);
        put(5, 12, look.trim);
        put(6, 12, look.trim);
    }
    // coat
    for (int y = 6; y <= 11; ++y)
        for (int x = 4; x <= 7; ++x) {
            QRgb c = x <= 5 ? look.coat : scale(look.coat, 0.8);  // light from the left
            if (!look.skirt && y == 11 && (x == 4 || x == 7))
                c = scale(look.coat, 0.7);
            put(x, y, c);
        }
    if (facing == facingside::toward) {
        put(5, 7, look.trim);
        put(5, 9, look.trim);
        put(6, 6, look.trim);
    }
    // arms swing against the legs
    const int arml = step > 0 ? 1 : (step < 0 ? -1 : 0);
    put(3, 7 + (arml < 0 ? 0 : 1), scale(look.coat, 0.9));
    put(3, 8 + (arml < 0 ? 0 : 1), skin);
    put(8, 7 + (arml > 0 ? 0 : 1), scale(look.coat, 0.72));
    put(8, 8 + (arml > 0 ? 0 : 1), scale(skin, 0.85));
    // head
    for (int y = 3; y <= 5; ++y)
        for (int x = 5; x <= 6; ++x)
            put(x, y, facing == facingside::away && y < 5 ? 0xff5a3a22 : (x == 5 ? skin : scale(skin, 0.88)));
    if (facing == facingside::toward)
        put(6, 4, 0xff3a2a20);
    // hat: a tricorn, or a white cap for the women
    if (look.skirt) {
        for (int x = 4; x <= 7; ++x)
            put(x, 2, look.hat);
        put(5, 1, look.hat);
        put(6, 1, look.hat);
    } else {
        for (int x = 3; x <= 8; ++x)
            put(x, 2, look.hat);
        put(5, 1, look.hat);
        put(6, 1, look.hat);
        put(3, 1, look.hat);
        put(8, 1, look.hat);
    }
    return img;
}

}  // namespace

std::map<int, QImage> paintwalkers()
{
    const walkerlook north{0xff2f52a0, 0xffe8e0c8, 0xfff0ece0, 0xff1e1a18, false};  // blue coat
    const walkerlook south{0xffa83a32, 0xfff4eedc, 0xfff0ece0, 0xfff8f4ea, true};   // red dress, cap
    const walkerlook east{0xff3a7040, 0xffe0c860, 0xff7a6a50, 0xff2a2420, false};   // green coat
    const walkerlook west{0xff7a5030, 0xffe8e0c8, 0xff4a4038, 0xff3a2c20, false};   // brown coat
    std::map<int, QImage> m;
    // North walkers climb the screen to the right, seen from behind.
    m[22] = figure(north, facingside::away, false, 0);
    m[23] = figure(north, facingside::away, false, -1);
    m[24] = figure(north, facingside::away, false, 1);
    // South walkers come down to the left, seen from the front.
    m[39] = figure(south, facingside::toward, true, -1);
    m[38] = figure(south, facingside::toward, true, 1);
    // East walkers come down to the right, seen from the front.
    m[40] = figure(east, facingside::toward, false, 0);
    m[41] = figure(east, facingside::toward, false, -1);
    m[36] = figure(east, facingside::toward, false, 1);
    // West walkers climb to the left, seen from behind.
    m[43] = figure(west, facingside::away, true, -1);
    m[42] = figure(west, facingside::away, true, 1);
    QImage patch(12, 17, QImage::Format_RGB32);
    patch.fill(lane());
    m[56] = patch;
    m[57] = patch;
    return m;
}

}  // namespace qv::gen
