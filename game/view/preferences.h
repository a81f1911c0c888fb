// The PREFERENCES frame `showpref`: music, sound effects, game speed, farm
// animation and walkers. The game-speed buttons belong to the game clock and
// the Sprites switch to the walkers; this frame owns their controls only.
#pragma once

#include "view/controls.h"

#include <QComboBox>

namespace qv {

class preferencesframe {
public:
    explicit preferencesframe(QWidget *window);

    QFrame *showpref, *Frame5;
    ui::flatbutton *Command7;
    QLabel *Label19, *scrollspeed, *Label7, *gamespeed, *Label13, *Label12;
    ui::choicebox *Combo1;
    ui::flatbutton *scrollspeedminus, *gamespeedminus, *gamespeedplus, *zoomminus, *spriteonoff;
};

} // namespace qv
