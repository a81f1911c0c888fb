// Panels of the game flow on the game screen: the LOAD GAME frame `frameload`
// with its saved-game list, and the puzzle banner `Frame21` with its goal
// button `label18`. Loading and the puzzle goal test are the game flow's.
#pragma once

#include "view/controls.h"

#include <QListWidget>

namespace qv {

class loadframe {
public:
    loadframe(QWidget *window, const QString &savefolder);

    // Lists the "*.sav" files of the folder again.
    void refresh();
    // Left at (800 - width) / 2, top at (600 - height) / 2, shown.
    void showcentred();

    QFrame *frameload;
    QLabel *prompt;
    QListWidget *File1;
    ui::flatbutton *cmdload, *cmdcancel;

private:
    QString folder_;
};

class puzzlebannerframe {
public:
    explicit puzzlebannerframe(QWidget *window);

    QFrame *Frame21;
    ui::flatbutton *label18;
};

} // namespace qv
