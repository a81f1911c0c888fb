// A game screen on the faked platform, set up as the menu's open-play launch
// hands it a game: the two state records, a seeded random source, a picture
// store left empty unless a test loads the game's pictures, modal boxes
// recorded instead of shown, and the menu's openings counted.
#pragma once

#include "tests/files.h"
#include "tests/launch.h"
#include "tests/picturestoreprobe.h"
#include "tests/screenprobe.h"
#include "testsupport/fakes.h"

#include <QPointer>
#include <QTemporaryDir>

#include <cstdint>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace qvtest {

// The progress of a player who has won nothing yet.
inline const std::string firstprogress = "1,0,0,0,0,0,0,0,0,0,0,0\r\n";

// Where a test screen's program folder is.
struct screenfolder {
    std::string path;   // an existing folder; empty for a fresh temporary one
    std::string config; // config.dat written into the temporary folder; empty for none
};

// A fresh temporary folder holding `config` as config.dat, or nothing when it is empty.
inline screenfolder freshfolder(std::string config = firstprogress) { return {{}, std::move(config)}; }
// The tests' source folder, read and never written by the screens that use it.
inline screenfolder testsources() { return {QV_TEST_SOURCE_DIR, {}}; }
// The build's game folder, with the generated pictures, sounds and themes.
inline screenfolder gamefolder() { return {QV_ASSET_DIR, {}}; }

struct gamescreen {
    std::unique_ptr<QTemporaryDir> dir; // the program folder when it is a fresh one
    std::string folder;
    fakeplatform fake;
    std::unique_ptr<qv::citystate> cs = std::make_unique<qv::citystate>();
    qv::gamesetup gs;
    qv::seededrandom rnd;
    std::unique_ptr<qv::picturestore> pics = std::make_unique<qv::picturestore>();
    QPointer<qv::frmMain> screen;
    int menuopened = 0;
    int closedonmenu = -1; // whether the screen was already hidden when the menu opened
    std::vector<std::pair<std::string, std::string>> boxes; // text, title
    std::function<void()> duringbox;                        // runs while a box is up

    explicit gamescreen(const screenfolder &where = freshfolder(), std::uint64_t seed = 7)
        : dir(where.path.empty() ? std::make_unique<QTemporaryDir>() : nullptr),
          folder(dir ? dir->path().toStdString() : where.path), fake(folder), rnd(seed)
    {
        if (dir && !where.config.empty()) put("config.dat", where.config);
        openplaylaunch(gs);
    }
    gamescreen(const gamescreen &) = delete;
    gamescreen &operator=(const gamescreen &) = delete;
    ~gamescreen() { delete screen.data(); }

    // Opens the screen with the launch settings as they stand.
    qv::frmMain &open()
    {
        screen = new qv::frmMain(qv::gamecontext{*cs, gs, fake.services(), rnd, *pics}, [this] {
            ++menuopened;
            closedonmenu = screen && screen->isHidden();
        });
        ui().modalbox = [this](const std::string &text, const std::string &title) {
            boxes.emplace_back(text, title);
            if (duringbox) duringbox();
        };
        screen->Form_Load();
        return *screen;
    }
    // Opens and shows the screen as a launch of `mode` on a new map in `year`.
    qv::frmMain &open(double mode, double year = 1715)
    {
        gs.gamemode = mode;
        gs.year = year;
        qv::frmMain &s = open();
        s.show();
        return s;
    }
    // Loads the program folder's pictures; the count of those missing.
    int loadpictures() { return qv::picturestoreprobe::readatonce(*pics, fake.services().folder); }

    // The screen's controls, as they stand when asked.
    qv::screenui ui() const { return qvtest::ui(*screen); }
    bool running(qv::frmmaintimer t) const { return ui().timers[t].enabled(); }
    std::string result() const { return ui().result.Command4->text().toStdString(); }
    bool resultshown() const { return screen && !ui().result.mscompfrm->isHidden(); }

    // Files of the program folder.
    std::string path(const std::string &name) const { return qv::programfolder(folder).file(name); }
    void put(const std::string &name, const std::string &text) const { writefile(path(name), text); }
    std::string text(const std::string &name) const { return readfile(path(name)); }
    bool exists(const std::string &name) const { return std::ifstream(path(name)).good(); }
};

} // namespace qvtest
