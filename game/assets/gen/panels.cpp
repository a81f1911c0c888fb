#include "assets/picturefiles.h"
#include "gen/art.h"
#include "gen/canvas.h"
namespace qv::gen {
std::map<QString, QImage> paintPanels(const std::map<int, QImage> &)
{
    std::map<QString, QImage> m;
    for (const auto &pp : assets::panelPictures) { QImage i(pp.width, pp.height, QImage::Format_RGB32); i.fill(qRgb(140,179,242)); m[pp.file] = i; }
    return m;
}
}
