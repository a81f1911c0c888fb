// A game screen on the faked platform, opened as the menu's open-play launch.
#pragma once

#include "openplaylaunch.h"
#include "platform/fakes.h"
#include "tests/screenprobe.h"

#include <QPointer>
#include <memory>

namespace qvtest {

struct screenfixture {
    qv::fakeplatform fake{QV_TEST_SOURCE_DIR};
    std::unique_ptr<qv::citystate> cs = std::make_unique<qv::citystate>();
    qv::gamesetup gs;
    qv::seededrandom rnd{5};
    std::unique_ptr<qv::picturestore> pics = std::make_unique<qv::picturestore>();
    QPointer<qv::frmMain> screen;
    int menuopened = 0;

    screenfixture() { openplaylaunch(gs); }
    ~screenfixture() { delete screen.data(); }

    qv::frmMain &open()
    {
        screen = new qv::frmMain(qv::gamecontext{*cs, gs, fake.services(), rnd, *pics}, [this] { ++menuopened; });
        screen->Form_Load();
        return *screen;
    }
    bool running(qv::frmmaintimer t) { return qvtest::ui(*screen).timers[t].enabled(); }
};

} // namespace qvtest
