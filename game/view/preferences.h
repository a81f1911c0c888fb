// The PREFERENCES frame `showpref`: music, sound effects, game speed, farm
// animation and walkers, with its opening and the switches of the sound
// effects and the farm animation. The game-speed buttons belong to the game
// clock and the Sprites switch to the walkers; this frame owns their
// controls only.
#pragma once

#include "model/citystate.h"
#include "model/screenport.h"
#include "view/controls.h"

#include <QComboBox>

namespace qv {

class preferencesframe {
public:
    explicit preferencesframe(QWidget *window);

    // The frame at (200, 200) over the rest, with the game speed (settled on
    // one of the three first) and the switches as the flags stand.
    void open(citystate &cs, const gamesetup &gs);
    // The sound effects' switch turned over.
    void togglesound(gamesetup &gs);
    // The farm animation's switch turned over. Turned off, or from a flag of
    // any other value, the fields lie bare at once, repainted with their
    // tall pieces.
    void togglefarmanimation(citystate &cs, boardpasses &board);

    QFrame *showpref, *Frame5;
    ui::flatbutton *Command7;
    QLabel *Label19, *scrollspeed, *Label7, *gamespeed, *Label13, *Label12;
    ui::choicebox *Combo1;
    ui::flatbutton *scrollspeedminus, *gamespeedminus, *gamespeedplus, *zoomminus, *spriteonoff;
};

} // namespace qv
