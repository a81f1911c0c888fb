#include "gen/art.h"
#include "gen/canvas.h"
namespace qv::gen {
static QImage black(int w, int h) { QImage i(w, h, QImage::Format_RGB32); i.fill(Qt::black); return i; }
Scenery paintScenery(const std::map<int, QImage> &)
{
    return {black(1800, 500), black(1000, 460), black(288, 144), black(288, 144), black(288, 144), black(965, 293)};
}
}
