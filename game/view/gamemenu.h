// The GAME MENU frame `gamemenu` and the demonstration banner `Frame20`.
#pragma once

#include "view/controls.h"

namespace qv {

class gamemenuframe {
public:
    explicit gamemenuframe(QWidget *window);

    // Shown with its top at 210 and its left at 250.
    void open();

    QFrame *gamemenu;
    ui::flatbutton *savegame, *ldgame, *Command19, *Command17;
};

class demobanner {
public:
    demobanner(QWidget *window, const QString &picturefolder);

    QFrame *Frame20;
    QLabel *Image8;
    ui::clicklabel *Label16, *Label17;
};

} // namespace qv
