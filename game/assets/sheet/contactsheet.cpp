// The contact sheet: every generated picture on one PNG, and sample towns
// (every building, every road piece, each scenery, an access view, walkers)
// composed with the board's own AND / OR transfers, so the art can be judged
// as a whole and compared after a change.
//
//   qv_contactsheet <folder of the game's executable> <output.png>
#include "assets/picturefiles.h"
#include "gen/town.h"

#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstdio>
#include <cstdlib>
#include <map>

using namespace qv;

int main(int argc, char **argv)
{
    // Anything other than exactly two arguments exits with 2, kept apart from the 1 used for
    // missing pictures or a failed write.
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <folder of the game's executable> <output.png>\n", argv[0]);
        return 2;
    }
    // The offscreen platform is set only when the caller has chosen none, so the tool runs without
    // a display while an explicit choice still wins.
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication app(argc, argv);
    const QString dir = QString::fromLocal8Bit(argv[1]) + "/" + assets::picturesubfolder + "/";

    // Keyed by (index, second), so each file is read once although the four towns and the piece
    // list ask for the same pictures many times.
    std::map<std::pair<int, bool>, QImage> cache;
    bool missing = false;
    const gen::picturesource pics = [&](int index, bool second) -> QImage {
        auto key = std::make_pair(index, second);
        auto it = cache.find(key);
        if (it != cache.end())
            return it->second;
        QImage img(dir + QString::number(index) + (second ? "b.png" : "a.png"));
        if (img.isNull()) {
            std::fprintf(stderr, "missing picture %d%s\n", index, second ? "b" : "a");
            missing = true;
            img = QImage(64, 64, QImage::Format_RGB32);
            img.fill(second ? Qt::black : Qt::white);
        }
        // Every picture is brought to RGB32 so the bitwise transfers see one pixel layout,
        // whatever format the PNG was stored in.
        img = img.convertToFormat(QImage::Format_RGB32);
        cache[key] = img;
        return img;
    };

    const QImage hills = gen::composetown(pics, gen::townscenery::hills, true);
    const QImage river = gen::composetown(pics, gen::townscenery::river, true);
    const QImage wall = gen::composetown(pics, gen::townscenery::citywall, false);
    const QImage access = gen::composetown(pics, gen::townscenery::hills, false, true);

    const int W = 1984;
    const QRect rivercrop(0, 0, 1984, 930), wallcrop(420, 200, 1140, 720), accesscrop(560, 260, 860, 560);
    // Rows are 1056 + 930 + 720 + 120 = 2826, plus 1200 for the picture list; the sheet is cut to
    // the height actually used before saving.
    const int piecestop = 1056 + rivercrop.height() + wallcrop.height() + 120;
    QImage sheet(W, piecestop + 1200, QImage::Format_RGB32);
    sheet.fill(qRgb(58, 62, 70));
    QPainter p(&sheet);
    p.setFont(QFont("Liberation Sans", 11, QFont::Bold));
    p.setPen(Qt::white);
    p.drawImage(0, 0, hills);
    p.drawText(12, 20, "Missions 1 to 3: hills, map size 18");
    int y = 1056;
    p.drawImage(QPoint(0, y), river, rivercrop);
    p.drawText(12, y + 20, "Missions 4 to 6: river, pier, river mouth and sea, map size 22");
    y += rivercrop.height();
    p.drawImage(QPoint(0, y), wall, wallcrop);
    p.drawText(12, y + 20, "Missions 9 and 10: city wall, map size 12");
    // The access view shares the city wall's band, set 20 pixels to the right of its crop.
    p.drawImage(QPoint(wallcrop.width() + 20, y), access, accesscrop);
    p.drawText(wallcrop.width() + 32, y + 20, "Market access view");
    y += wallcrop.height() + 40;

    // every picture of both sets, on a neutral ground
    int x = 12, rowh = 0;
    // Flows pictures left to right, each cell at least 70 wide so its label fits, and wraps when
    // the next one would pass W - 12; a row is as tall as its tallest picture plus 18 for the
    // label.
    auto place = [&](const QImage &img, const QString &label) {
        const int w = std::max(img.width(), 70), h = img.height() + 18;
        if (x + w > W - 12) {
            x = 12;
            y += rowh + 10;
            rowh = 0;
        }
        p.drawImage(x, y + 16, img);
        p.drawText(x, y + 12, label);
        x += w + 10;
        rowh = std::max(rowh, h);
    };
    // Scenery is too large for the list, and a second picture with its own name is a different
    // picture, so both are left to the composed towns.
    for (const assets::boardpiecefile &bp : assets::boardpieces) {
        if (bp.role == assets::picturerole::scenery)
            continue;
        if (bp.first)
            place(pics(bp.index, false), QString("%1a %2").arg(bp.index).arg(bp.name));
        if (bp.second && !bp.secondname)
            place(pics(bp.index, true), QString("%1b").arg(bp.index));
    }
    for (const assets::panelpicturefile &pp : assets::panelpictures) {
        // Pictures 800 or more wide are skipped here; the menu background gets its own row below.
        if (pp.width >= 800)
            continue;
        QImage img(dir + pp.file);
        if (img.isNull()) {
            std::fprintf(stderr, "missing picture %s\n", pp.file);
            missing = true;
            continue;
        }
        place(img, pp.file);
    }
    y += rowh + 20;
    QImage menu(dir + "firstmenu-background.png");
    if (!menu.isNull()) {
        p.drawText(12, y + 12, "firstmenu-background.png");
        p.drawImage(12, y + 16, menu);
        y += menu.height() + 30;
    }
    p.end();
    sheet = sheet.copy(0, 0, W, y);
    if (!sheet.save(QString::fromLocal8Bit(argv[2]), "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", argv[2]);
        return 1;
    }
    return missing ? 1 : 0;
}
