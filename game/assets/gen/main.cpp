// The asset generator: paints every picture, synthesises the sound effects,
// composes the five themes and writes the shipped progress file into the
// folder given on the command line (the folder of the game's executable).
#include "assets/picturefiles.h"
#include "gen/art.h"
#include "gen/audio.h"
#include "gen/canvas.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>

using namespace qv;

namespace {

// Prints the message and returns false, so a bool function can report and fail in one `return
// fail(...)`; main uses the comma operator to turn it into exit code 1.
bool fail(const QString &what)
{
    std::fprintf(stderr, "asset generator: %s\n", qPrintable(what));
    return false;
}

bool writepictures(const QString &dir)
{
    const QString pics = dir + "/" + assets::picturesubfolder;
    if (!QDir().mkpath(pics))
        return fail("cannot create " + pics);
    // A null file name gives an empty QString rather than a path into the folder.
    auto path = [&](const char *file) { return file ? pics + "/" + file : QString(); };

    const std::map<int, QImage> pieces = gen::paintboardpieces();
    const std::map<int, QImage> walkers = gen::paintwalkers();
    // Scenery is painted from the board pieces, so the pieces must be painted first.
    const gen::scenerypictures scenery = gen::paintscenery(pieces);
    // Each write below comes before `&& ok`, so it still runs after an earlier failure; `ok` only
    // records that something failed.
    bool ok = true;
    for (const assets::boardpiecefile &bp : assets::boardpieces) {
        switch (bp.role) {
        case assets::picturerole::flat:
        case assets::picturerole::tall:
        case assets::picturerole::side:
        case assets::picturerole::overlay:
            ok = gen::writepair(pieces.at(bp.index), path(bp.first), path(bp.second)) && ok;
            break;
        case assets::picturerole::offmap: {
            // first: a black diamond on white; second: all black
            QImage a(64, 32, QImage::Format_RGB32), b(64, 32, QImage::Format_RGB32);
            b.fill(Qt::black);
            for (int y = 0; y < 32; ++y)
                for (int x = 0; x < 64; ++x)
                    a.setPixel(x, y, assets::insidediamond(x, y) ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
            ok = a.save(path(bp.first), "PNG") && b.save(path(bp.second), "PNG") && ok;
            break;
        }
        case assets::picturerole::walker:
            ok = gen::writeopaque(walkers.at(bp.index), path(bp.first)) && ok;
            break;
        case assets::picturerole::patch:
            // A patch writes the same walker picture under both of its names.
            ok = gen::writeopaque(walkers.at(bp.index), path(bp.first)) && ok;
            ok = gen::writeopaque(walkers.at(bp.index), path(bp.second)) && ok;
            break;
        case assets::picturerole::scenery:
            // Scenery entries are skipped here and written below under fixed file names.
            break;
        }
    }
    // Scenery: 48 riverhills / hills, 53 rivermouth / sea, 22 second = pier, 62 citywall.
    ok = gen::writeopaque(scenery.riverhills, pics + "/48a.png") && ok;
    ok = gen::writeopaque(scenery.hills, pics + "/48b.png") && ok;
    ok = gen::writeopaque(scenery.rivermouth, pics + "/53a.png") && ok;
    ok = gen::writeopaque(scenery.sea, pics + "/53b.png") && ok;
    ok = gen::writeopaque(scenery.pier, pics + "/22b.png") && ok;
    ok = gen::writeopaque(scenery.citywall, pics + "/62a.png") && ok;

    // The menu pictures show the board's own pictures, read back as the game reads them.
    const gen::picturesource fromfiles = [&](int index, bool second) {
        QImage img(pics + "/" + QString::number(index) + (second ? "b.png" : "a.png"));
        return img.convertToFormat(QImage::Format_RGB32);
    };
    const std::map<QString, QImage> panels = gen::paintpanels(fromfiles);
    for (const assets::panelpicturefile &pp : assets::panelpictures)
        ok = gen::writeopaque(panels.at(pp.file), pics + "/" + pp.file) && ok;
    // Every failure gets this one message for the whole folder.
    return ok ? true : fail("cannot write the pictures into " + pics);
}

bool writeconfig(const QString &dir)
{
    QFile f(dir + "/" + assets::configfile);
    // Truncate replaces a longer earlier file completely instead of leaving its tail.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return fail("cannot write " + f.fileName());
    const QByteArray content(assets::configcontent);
    // Succeeds only if every byte of the content was written.
    return f.write(content) == content.size();
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder of the game's executable>\n", argv[0]);
        // A wrong argument count exits with 2, apart from the 1 used for a failed generation.
        return 2;
    }
    // Qt runs offscreen so no display is needed, but a platform already set in the environment is
    // kept.
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication app(argc, argv);
    const QString dir = QString::fromLocal8Bit(argv[1]);
    if (!QDir().mkpath(dir))
        return fail("cannot create " + dir), 1;
    // Every step runs even if an earlier one failed, and the exit code is 1 if any of them failed.
    bool ok = writepictures(dir);
    ok = gen::writesounds(dir) && ok;
    ok = gen::writethemes(dir) && ok;
    ok = writeconfig(dir) && ok;
    return ok ? 0 : 1;
}
