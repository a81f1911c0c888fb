// A game screen on the faked platform whose program folder is a fresh
// temporary folder, holding config.dat unless a test asks for none; modal
// boxes are recorded instead of shown.
#pragma once

#include "rules/progressfile.h"
#include "openplaylaunch.h"
#include "platform/fakes.h"
#include "tests/screenprobe.h"

#include <QPointer>
#include <QTemporaryDir>

#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace qvtest {

struct flowscreen {
    QTemporaryDir dir;
    qv::fakeplatform fake{dir.path().toStdString()};
    std::unique_ptr<qv::citystate> cs = std::make_unique<qv::citystate>();
    qv::gamesetup gs;
    qv::seededrandom rnd{7};
    std::unique_ptr<qv::picturestore> pics = std::make_unique<qv::picturestore>();
    QPointer<qv::frmMain> screen;
    int menuopened = 0;
    int closedonmenu = -1; // whether the screen was already hidden when the menu opened
    std::vector<std::pair<std::string, std::string>> boxes; // text, title
    std::function<void()> duringbox;                        // runs while a box is up

    explicit flowscreen(const std::string &config = "1,0,0,0,0,0,0,0,0,0,0,0\r\n")
    {
        if (!config.empty()) put("config.dat", config);
        openplaylaunch(gs);
    }
    ~flowscreen() { delete screen.data(); }

    // Opens and shows the screen as a launch of `mode` on a new map in `year`.
    qv::frmMain &open(double mode, double year = 1715)
    {
        gs.gamemode = mode;
        gs.year = year;
        qv::frmMain &s = openwithsetup();
        s.show();
        return s;
    }
    // Opens the screen with the launch settings as they stand.
    qv::frmMain &openwithsetup()
    {
        screen = new qv::frmMain(qv::gamecontext{*cs, gs, fake.services(), rnd, *pics}, [this] {
            ++menuopened;
            closedonmenu = screen && screen->isHidden();
        });
        screen->modalbox = [this](const std::string &text, const std::string &title) {
            boxes.emplace_back(text, title);
            if (duringbox) duringbox();
        };
        screen->Form_Load();
        return *screen;
    }

    std::string path(const std::string &name) const { return dir.filePath(QString::fromStdString(name)).toStdString(); }
    void put(const std::string &name, const std::string &text) const
    {
        std::ofstream(path(name), std::ios::binary) << text;
    }
    std::string text(const std::string &name) const
    {
        std::ifstream in(path(name), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    bool exists(const std::string &name) const { return std::ifstream(path(name)).good(); }
    bool running(qv::frmmaintimer t) const { return qvtest::ui(*screen).timers[t].enabled(); }
    std::string result() const { return qvtest::ui(*screen).result.Command4->text().toStdString(); }
    bool resultshown() const { return screen && !qvtest::ui(*screen).result.mscompfrm->isHidden(); }
};

} // namespace qvtest
