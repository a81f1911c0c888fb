// A main menu on the faked platform, with config.dat in a folder of its own.
#pragma once

#include "flow/firstmenu.h"
#include "testsupport/fakes.h"
#include "tests/menuprobe.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>

#include <string>
#include <vector>

namespace qvtest {

// What the game screen found in gamesetup when the menu opened it.
struct launchseen {
    double gamemode, mapsize, fertility, year, campaignstart, newmap, missiondone, loadonstart;
};

struct menufixture {
    QTemporaryDir dir;
    fakeplatform fake{dir.path().toStdString()};
    qv::gamesetup gs;
    bool displayswitched = false;
    bool progressreported = false;
    int ended = 0;
    std::vector<launchseen> launches;
    std::vector<std::pair<QString, QString>> alerts;
    QPointer<qv::firstmenu> menu;

    // The run as the menu sees it: launches, ends and alerts are recorded.
    struct recordinghost final : qv::menuhost {
        menufixture &f;
        explicit recordinghost(menufixture &f) : f(f) {}
        void opengamescreen() override
        {
            const qv::gamesetup &gs = f.gs;
            f.launches.push_back({gs.gamemode, gs.mapsize, gs.fertility, gs.year, gs.campaignstart, gs.newmap,
                                  gs.missiondone, gs.loadonstart});
        }
        void endprogram() override { ++f.ended; }
        void alert(const QString &t, const QString &s) override { f.alerts.emplace_back(t, s); }
    } host{*this};

    explicit menufixture(const char *config = "1,0,0,0,0,0,0,0,0,0,0,0\r\n") { writeconfig(config); }
    ~menufixture() { delete menu.data(); }

    void writeconfig(const char *text)
    {
        QFile f(dir.filePath(QStringLiteral("config.dat")));
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(text);
    }
    QByteArray config() const
    {
        QFile f(dir.filePath(QStringLiteral("config.dat")));
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }

    qv::firstmenu &open()
    {
        delete menu.data();
        menu = new qv::firstmenu(qv::menucontext{gs, fake.services(), displayswitched, progressreported, host});
        menu->Form_Load();
        // What the start-up leaves to tell comes once it has ended.
        fake.clock.advance(1);
        return *menu;
    }

    // Panels shown, by object name, apart from the notices.
    std::vector<std::string> panelsshown() const
    {
        std::vector<std::string> out;
        for (QWidget *w : std::initializer_list<QWidget *>{qvtest::ui(*menu).mainp.main, qvtest::ui(*menu).newp.startnew, qvtest::ui(*menu).campp.campaign,
                           qvtest::ui(*menu).briefp.Framecpgn, qvtest::ui(*menu).openp.openplay, qvtest::ui(*menu).puzzp.Frame15,
                           qvtest::ui(*menu).creditsp.Frame10})
            if (!w->isHidden()) out.push_back(w->objectName().toStdString());
        return out;
    }
    std::vector<std::string> sounds() const { return fake.sound.played(); }
};

} // namespace qvtest
