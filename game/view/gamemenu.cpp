/*
 * Builds two parts of the game screen: the game menu frame and the demonstration banner. The
 * menu's four flat buttons come from one table, each stored into its member through a pointer to
 * that member, placed relative to the frame, and hidden until open. The banner is a frame with a
 * picture and two labels whose clicks the game screen handles.
 */
#include "view/gamemenu.h"

namespace qv {

gamemenuframe::gamemenuframe(QWidget *window)
{
    gamemenu = ui::makemenuframe(window, QStringLiteral("GAME MENU"), "gamemenu", QRect(250, 210, 217, 185),
                                 ui::frameface::button);
    const QFont font = ui::gamefont(ui::pt::p1125);
    struct entry {
        ui::flatbutton **slot;
        const char *name, *caption;
        QRect place;
    } entries[] = {
        {&savegame, "savegame", "SAVE GAME", QRect(32, 48, 152, 32)},
        {&ldgame, "ldgame", "LOAD GAME", QRect(32, 88, 152, 32)},
        {&Command19, "Command19", "QUIT GAME", QRect(32, 128, 152, 32)},
        {&Command17, "Command17", "X", QRect(197, 0, 20, 21)},
    };
    // The X button at 197 plus its width of 20 ends at the frame's right edge of 217.
    for (auto &e : entries) {
        auto *b = new ui::flatbutton(QString::fromLatin1(e.caption), gamemenu, ui::colours::menu, font);
        b->setObjectName(QString::fromLatin1(e.name));
        b->setGeometry(e.place);
        *e.slot = b;
    }
    // The menu stays hidden until open brings it back to its laid-out place and above its
    // siblings.
    gamemenu->hide();
}

void gamemenuframe::open()
{
    gamemenu->move(250, 210);
    gamemenu->show();
    gamemenu->raise();
}

demobanner::demobanner(QWidget *window, const QString &picturefolder)
{
    Frame20 = new QFrame(window);
    Frame20->setObjectName(QStringLiteral("Frame20"));
    // Laid out beyond the right edge of the window; the demonstration brings it in.
    Frame20->setGeometry(824, 128, 178, 37);
    Image8 = ui::makepicture(Frame20, picturefolder + QStringLiteral("/frmMain-Image8.png"),
                             QRect(0, 0, 178, 37), ui::colours::sidepanel);
    Image8->setObjectName(QStringLiteral("Image8"));
    const QFont font = ui::gamefont(ui::pt::p9);
    // Both labels end the demonstration when clicked; the game screen connects them.
    Label16 = ui::makelabel(Frame20, QStringLiteral("CLICK HERE TO END"), QRect(8, 4, 161, 17), font);
    Label16->setObjectName(QStringLiteral("Label16"));
    Label17 = ui::makelabel(Frame20, QStringLiteral("THE DEMONSTRATION"), QRect(8, 16, 161, 17), font);
    Label17->setObjectName(QStringLiteral("Label17"));
}

} // namespace qv
