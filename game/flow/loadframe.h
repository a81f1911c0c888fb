// Panels of the game flow on the game screen: the LOAD GAME frame `frameload`
// with its saved-game list, the notice `Frametoload` shown while a game is
// read, and the puzzle banner `Frame21` with its goal button `label18`.
// Loading and the puzzle goal test are the game flow's.
#pragma once

#include "flow/ingame.h"
#include "view/controls.h"

#include <QListWidget>
#include <QPointer>

#include <vector>

namespace qv {

// The "*.sav" files of a folder, by name, into a list box; the selection goes.
void listsavedgames(QListWidget *list, const QString &folder);
// The name selected in a list box, empty when none is.
QString selectedname(const QListWidget *list);
// The saved-game list box of the load and save frames.
QListWidget *makesavedgameslist(QWidget *frame, const char *name, QRect place);
// A lavender flat button of the load and save frames.
ui::flatbutton *makeframebutton(QWidget *frame, const char *name, const QString &caption, QRect place);

class loadframe {
public:
    loadframe(QWidget *window, const QString &savefolder);

    // Lists the "*.sav" files of the folder again.
    void refresh();
    // Centred on the screen and shown: the screen opened for loading.
    void showcentred();
    // Left at (700 - width) / 2, top at (700 - height) / 2, shown: during play.
    void showforplay();
    // "Loading game.." centred on the screen.
    void shownotice();

    QFrame *frameload;
    QLabel *Label9;
    QListWidget *File1;
    ui::flatbutton *cmdload, *cmdcancel;
    QFrame *Frametoload;
    QLabel *Label1;

    // What the Load click put away of the game on the screen.
    loadpause paused;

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
