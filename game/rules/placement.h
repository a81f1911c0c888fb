// The player's hand on the board: the pointer handlers of the board picture,
// placing and demolishing under the game's rules and prices, the info-mode
// inspection of a cell, and the removal of buildings cut off from their road.
// Plain C++ over the state records; the screen is reached through screenport
// and placementport.
#pragma once

#include "model/boardrefresh.h"
#include "model/citystate.h"
#include "model/screenport.h"
#include "rules/placementport.h"
#include "rules/tileinfotext.h"

namespace qv {

class placement {
public:
    // `steps` runs the development chain after each change: the model's own
    // passes in the game, a recorder in the tests.
    placement(citystate &cs, gamesetup &setup, screenport &screen, developmentsteps &steps, placementport &port)
        : cs_(cs), setup_(setup), screen_(screen), steps_(steps), port_(port)
    {
    }

    // The pointer over the board picture, in its own pixels: the outline
    // follows it; a press (any button) places, demolishes or inspects.
    void followpointer(double X, double Y);
    void press(double X, double Y);

    // The current tool at the target cell, for the player (with the view and
    // money guards) and for the demonstration (demotool, no guards).
    void placetool();
    void demobuild();

    // Info mode: fills the info panel's texts for the target cell.
    void showtileinfo();

    // After a road was removed: warns and starts the removal when a building
    // lost its last road. The removal itself is the timer's tick.
    void checkroadaccess();
    void removecutoff();

    // The texts of the info panel and the build panel's name line, as the last
    // inspection and the panel handlers left them.
    tileinfotext &labels() { return labels_; }
    const tileinfotext &labels() const { return labels_; }

private:
    enum class entry { player, demonstration };
    bool place(int tool, entry from); // false: refused, nothing changed
    bool placeblock(int tool);
    bool placedoctor();
    bool placefarm();
    bool placeroad();
    bool demolish();
    void commontail(int tool, entry from);
    void refuse(std::string_view text);
    void playeffect(std::string_view file);
    bool cutoff(int x, int y) const;
    void clearbuilding(int x, int y);

    citystate &cs_;
    gamesetup &setup_;
    screenport &screen_;
    developmentsteps &steps_;
    placementport &port_;
    tileinfotext labels_;
};

} // namespace qv
