// A sample town composed the way the game draws its board: every cell's
// picture pair ANDed and ORed in board order, the mission scenery ORed in,
// then every tall cell again. The contact sheet shows it; the main menu's
// background is painted from it.
#pragma once

#include <QImage>

#include <functional>

namespace qv::gen {

// The picture pair of an index: `second` false gives the first picture.
using picturesource = std::function<QImage(int index, bool second)>;

enum class townscenery { hills, river, citywall };

// Full 1984 x 1056 board picture of the sample town for the given scenery
// (map size 18 with the hills, 22 with the river, 12 with the city wall).
// `walkers` adds a few people on the straight roads; `accessview` shows the
// market access view instead of the normal one.
QImage composetown(const picturesource &pictures, townscenery scenery, bool walkers, bool accessview = false);

// Bitwise block transfers, as the board uses them; both clip to the source.
void blitand(QImage &dst, const QImage &src, int x, int y, int w, int h);
void blitor(QImage &dst, const QImage &src, int x, int y, int w, int h);
void blitcopy(QImage &dst, const QImage &src, int x, int y, int w, int h);

}  // namespace qv::gen
