// A game screen on the faked platform whose program folder is a fresh
// temporary folder holding config.dat, for the goal tests.
#pragma once

#include "flow/progressfile.h"
#include "platform/fakes.h"
#include "view/frmmain.h"

#include <QPointer>
#include <QTemporaryDir>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace qvtest {

struct goalsfixture {
    QTemporaryDir dir;
    qv::fakeplatform fake{dir.path().toStdString()};
    std::unique_ptr<qv::citystate> cs = std::make_unique<qv::citystate>();
    qv::gamesetup gs;
    qv::seededrandom rnd{7};
    std::unique_ptr<qv::picturestore> pics = std::make_unique<qv::picturestore>();
    QPointer<qv::frmMain> screen;
    int menuopened = 0;
    int closedonmenu = -1; // whether the screen was already hidden when the menu opened

    explicit goalsfixture(const std::string &config = "1,0,0,0,0,0,0,0,0,0,0,0\r\n")
    {
        if (!config.empty()) put("config.dat", config);
        gs.mapsize = 24;
        gs.startmoney = 2;
        gs.fertility = 1;
        gs.loadonstart = 0;
        gs.soundon = 1;
        gs.gamemode = 15;
        gs.year = 1715;
        gs.campaignstart = 0;
        gs.newmap = 1;
    }
    ~goalsfixture() { delete screen.data(); }

    // Opens and shows the screen as a launch of `mode` on a new map in `year`.
    qv::frmMain &open(double mode = 15, double year = 1715)
    {
        gs.gamemode = mode;
        gs.year = year;
        screen = new qv::frmMain(qv::gamecontext{*cs, gs, fake.services(), rnd, *pics}, [this] {
            ++menuopened;
            closedonmenu = screen && screen->isHidden();
        });
        screen->Form_Load();
        screen->show();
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
    bool running(const char *name) const { return screen->timers[name].enabled(); }
    std::string result() const { return screen->result.Command4->text().toStdString(); }
    bool resultshown() const { return screen && !screen->result.mscompfrm->isHidden(); }
};

} // namespace qvtest
