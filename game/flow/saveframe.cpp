/*
 * Builds the hidden SAVE GAME frame: a name box with a fixed .SAV box beside it, the shared
 * saved-game list, and the Save and Cancel buttons. refresh relists the folder given at
 * construction, and showforplay centres the frame in 700 by 700.
 */
#include "flow/saveframe.h"

#include "flow/loadframe.h"

namespace qv {

namespace {

QLineEdit *textbox(QWidget *parent, const char *name, const QString &text, QRect place)
{
    auto *t = new QLineEdit(text, parent);
    t->setObjectName(QString::fromLatin1(name));
    t->setGeometry(place);
    t->setFont(ui::gamefont(ui::pt::p975, false, "MS Sans Serif"));
    // Only the Base role is changed, which gives a white text area.
    QPalette p = t->palette();
    p.setColor(QPalette::Base, Qt::white);
    t->setPalette(p);
    return t;
}

} // namespace

saveframe::saveframe(QWidget *window, const QString &savefolder) : folder_(savefolder)
{
    framesave = ui::makemenuframe(window, QStringLiteral("SAVE GAME"), "framesave", QRect(229, 165, 241, 369),
                                  ui::frameface::lavender);

    const QFont labels = ui::gamefont(ui::pt::p975);
    Label6 = ui::makelabel(framesave, QStringLiteral("Or select an old one:"), QRect(32, 104, 161, 17), labels,
                           Qt::AlignLeft | Qt::AlignVCenter);
    Label6->setObjectName(QStringLiteral("Label6"));
    Label5 = ui::makelabel(framesave, QStringLiteral("Enter a new game name:"), QRect(32, 48, 169, 25), labels,
                           Qt::AlignLeft | Qt::AlignVCenter);
    Label5->setObjectName(QStringLiteral("Label5"));

    File2 = makesavedgameslist(framesave, "File2", QRect(32, 128, 177, 158));
    Cancelsave = makeframebutton(framesave, "Cancelsave", QStringLiteral("Cancel"), QRect(128, 304, 81, 33));
    cmdsave = makeframebutton(framesave, "cmdsave", QStringLiteral("Save"), QRect(32, 304, 81, 33));

    Text7 = textbox(framesave, "Text7", QStringLiteral(".SAV"), QRect(168, 72, 41, 27));
    // The box is disabled: the extension is shown, not typed.
    Text7->setEnabled(false);
    txtsavename = textbox(framesave, "txtsavename", QString(), QRect(32, 72, 137, 27));
    framesave->hide();
}

void saveframe::refresh() { listsavedgames(File2, folder_); }

void saveframe::showforplay()
{
    // The 241 by 369 frame lands at left 229, top 165, the same place it was first laid out at.
    ui::showcentred(framesave, 700, 700);
}

} // namespace qv
