// The painters of every picture: board pieces, walkers, scenery, panels.
#pragma once

#include "gen/town.h"

#include <QImage>
#include <QString>

#include <map>

namespace qv::gen {

// Board pieces by picture index, as ARGB images with hard alpha: flat pieces
// 64 x 32 (apartment sides 63 x 33), tall pieces 64 x 64.
std::map<int, QImage> paintboardpieces();

// Walker frames (first set) and the two road patches, opaque 12 x 17.
std::map<int, QImage> paintwalkers();

// Scenery in board coordinates, black where nothing is drawn.
struct scenerypictures {
    QImage hills, riverhills, pier, rivermouth, sea, citywall;
};
scenerypictures paintscenery(const std::map<int, QImage> &pieces);

// Panel and menu pictures by file name.
std::map<QString, QImage> paintpanels(const picturesource &pictures);

// Lane colour of the straight roads as a QRgb.
QRgb lane();

// Colour of farm land at cell-local ground coordinates (furrows along x, five
// to a cell): stage 0 bare, 1 growing, 2 ripe. The scenery's fields use it too.
QRgb fieldat(int stage, double gx, double gy, int px, int py);

}  // namespace qv::gen
