// The player's hand on the real game screen: the placement rules, and the
// port through which they reach the screen's neighbours (the settlement
// model's development chain, the map view's walkers and outline, and the
// one-shot removal timer Timer8). The game screen owns one and forwards the
// board's pointer events, the build panel's clicks and Timer8's tick to it.
#pragma once

#include "placement/placement.h"
#include "placement/placementport.h"

namespace qv {

class frmMain;

class placementhand final : public placementport {
public:
    explicit placementhand(frmMain &screen);

    // The board picture's pointer events, in its own pixels.
    void picScroll_MouseDown(double X, double Y);
    void picScroll_MouseMove(double X, double Y);
    // The build panel: BUILD, INFO and the tool buttons command1(0..8).
    void building_Click();
    void inform_Click();
    void Command1_Click(int index);
    void Timer8_Timer() { rules.Timer8_Timer(); }

    // Copies the texts the rules keep into the info panel and the name line.
    void showlabels();

    // --- placementport -----------------------------------------------------------
    void serviceareas() override;
    void serviceaccess(bool newresidence) override;
    void housescores() override;
    void houselevels() override;
    void removewalkers() override;
    int outlinecolour() const override;
    void hideoutline() override;
    void startremoval() override;
    void stopremoval() override;

    placement rules;

private:
    void panelsound(const char *file);
    frmMain &f_;
};

} // namespace qv
