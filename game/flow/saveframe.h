// The SAVE GAME frame `framesave` of the game screen: a new name typed into
// `txtsavename` (".SAV" is added) or an old game chosen from `File2`, then
// Save or Cancel. Saving itself is the game flow's handlers'.
#pragma once

#include "view/controls.h"

#include <QLineEdit>
#include <QListWidget>

namespace qv {

class saveframe {
public:
    saveframe(QWidget *window, const QString &savefolder);

    // Lists the "*.sav" files of the folder again.
    void refresh();
    // Left at (700 - width) / 2, top at (700 - height) / 2, shown.
    void showforplay();

    QFrame *framesave;
    QLabel *Label6, *Label5;
    QListWidget *File2;
    ui::flatbutton *Cancelsave, *cmdsave;
    QLineEdit *Text7, *txtsavename;

private:
    QString folder_;
};

} // namespace qv
