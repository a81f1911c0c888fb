// The player's hand on the game screen: the placement rules on the board, the
// build panel and the info panel. The screen it is part of hands it the
// development chain and answers the screen port and the placement port (the
// walkers, the footprint outline and the one-shot removal timer Timer8); it
// forwards the board's pointer events, the build panel's clicks and Timer8's
// tick to it.
#pragma once

#include "model/screenport.h"
#include "placement/buildpanel.h"
#include "platform/pointer.h"
#include "rules/placement.h"
#include "rules/placementport.h"

namespace qv {

class placementhand final {
public:
    placementhand(citystate &cs, gamesetup &gs, screenport &screen, developmentsteps &steps, placementport &port,
                  buildpanel &panel, pointerquery &pointer);

    // The board picture's pointer events, in its own pixels.
    void picScroll_MouseDown(double X, double Y);
    void picScroll_MouseMove(double X, double Y);
    // The build panel: BUILD, INFO and the tool buttons command1(0..8).
    void building_Click();
    void inform_Click();
    void Command1_Click(int index);
    void Timer8_Timer() { rules.removecutoff(); }

    // Copies the texts the rules keep into the info panel and the name line.
    void showlabels();
    // The build panel in info mode, nothing chosen, and the info panel at
    // its place (not shown by this alone).
    void infopanel();

    placement rules;

private:
    void panelsound(std::string_view file);
    citystate &cs_;
    gamesetup &gs_;
    screenport &screen_;
    placementport &port_;
    buildpanel &panel_;
    pointerquery &pointer_;
};

} // namespace qv
