// A game screen for the benchmarks that does nothing with what the model asks
// of it; a benchmark that measures a drawing pass overrides that pass.
#pragma once

#include "model/screenport.h"

#include <string>

namespace qvbench {

struct nullscreen : qv::screenport {
    void shownews(const std::string &) override {}
    void showmessage(const std::string &) override {}
    void DrawTiles32(int, int, int, int) override {}
    void DrawTiles2(int, int, int, int) override {}
    void DrawTiles3(int, int, int, int) override {}
    void showbuildbutton(int) override {}
    void checkmission() override {}
    void playeffect(const std::string &) override {}
    void setcaption(qv::caption, const std::string &) override {}
    std::string captiontext(qv::caption) const override { return {}; }
    bool statusvisible() const override { return false; }
    void showstatus() override {}
    void setquaketimer(bool) override {}
    void shiftboard(int) override {}
};

} // namespace qvbench
