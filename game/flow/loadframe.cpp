/*
 * Builds the load-game panels of the game screen and fills their saved-game lists. The free
 * functions are shared with the save frame: one lists a folder's .sav files into a list box, one
 * reads back the selected name, and two make the list box and buttons in the frames' style.
 * loadframe's constructor lays out the hidden LOAD GAME frame and the hidden loading notice.
 * refresh relists the folder it was given, and the show methods centre and reveal a frame.
 */
#include "flow/loadframe.h"

#include "model/catalogue.h"

#include <QDir>
#include <QScrollBar>

namespace qv {

void listsavedgames(QListWidget *list, const QString &folder)
{
    // Clearing also drops the current item, so selectedname returns empty until the player picks
    // again.
    list->clear();
    // Only regular files matching *.sav are listed, sorted by name; a missing or empty folder
    // leaves the list empty.
    list->addItems(QDir(folder).entryList({QStringLiteral("*.sav")}, QDir::Files, QDir::Name));
    // A list scrolled to the end of a long name would show the fresh list
    // from there, with every shorter name out of sight.
    list->horizontalScrollBar()->setValue(0);
    list->scrollToTop();
}

QString selectedname(const QListWidget *list)
{
    const QListWidgetItem *item = list->currentItem();
    // A list can keep a current item that is not selected, so both are checked; otherwise a null
    // QString comes back.
    return item && item->isSelected() ? item->text() : QString();
}

QListWidget *makesavedgameslist(QWidget *frame, const char *name, QRect place)
{
    auto *list = new QListWidget(frame);
    list->setObjectName(QString::fromLatin1(name));
    list->setGeometry(place);
    list->setFont(ui::gamefont(ui::pt::p975, false, "MS Sans Serif"));
    return list;
}

ui::flatbutton *makeframebutton(QWidget *frame, const char *name, const QString &caption, QRect place)
{
    auto *b = new ui::flatbutton(caption, frame, ui::colours::menu, ui::gamefont(ui::pt::p1125));
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(place);
    return b;
}

loadframe::loadframe(QWidget *window, const QString &savefolder) : folder_(savefolder)
{
    using ui::colours::menu;
    frameload = ui::makemenuframe(window, QStringLiteral("LOAD GAME"), "frameload", QRect(279, 127, 241, 345),
                                  ui::frameface::lavender);
    Label9 = ui::makelabel(frameload, QStringLiteral("Select a game from the list"), QRect(32, 56, 185, 25),
                           ui::gamefont(ui::pt::p975));
    Label9->setObjectName(QStringLiteral("Label9"));
    File1 = makesavedgameslist(frameload, "File1", QRect(32, 88, 177, 177));
    cmdload = makeframebutton(frameload, "cmdload", QStringLiteral(" Load "), QRect(32, 280, 81, 33));
    cmdcancel = makeframebutton(frameload, "cmdcancel", QStringLiteral("Cancel"), QRect(128, 280, 81, 33));
    // Both frames start hidden; the show methods below reveal them.
    frameload->hide();

    Frametoload = ui::makeplainframe(window, QRect(275, 263, 249, 73), menu);
    Frametoload->setObjectName(QStringLiteral("Frametoload"));
    // The notice wears the frames' lavender, like the load and save frames.
    ui::makelavenderface(Frametoload, QRect(0, 0, 249, 73));
    // The notice nests three layers: a lavender face, a backdrop field 8 px in, and a second face
    // 16 px in, with the label at 24.
    ui::makefield(Frametoload, QRect(8, 8, 233, 57), ui::colours::backdrop);
    ui::makelavenderface(Frametoload, QRect(16, 16, 217, 41));
    Label1 = ui::makelabel(Frametoload, QStringLiteral("Loading game.."), QRect(24, 24, 201, 25),
                           ui::gamefont(ui::pt::p1125));
    Label1->setObjectName(QStringLiteral("Label1"));
    Frametoload->hide();
}

void loadframe::refresh() { listsavedgames(File1, folder_); }

void loadframe::showcentred()
{
    ui::showcentred(frameload, screenwidth, screenheight);
}

void loadframe::showforplay()
{
    // For the 241 by 345 frame this gives left 229, top 177.
    ui::showcentred(frameload, 700, 700);
}

void loadframe::shownotice()
{
    ui::showcentred(Frametoload, screenwidth, screenheight);
}

puzzlebannerframe::puzzlebannerframe(QWidget *window)
{
    Frame21 = ui::makeplainframe(window, QRect(100, 560, 409, 25), ui::bgr(0x00F8D3B4));
    Frame21->setObjectName(QStringLiteral("Frame21"));
    label18 = new ui::flatbutton(QString(), Frame21, ui::bgr(0x00F8D3B4), ui::gamefont(ui::pt::p975));
    label18->setObjectName(QStringLiteral("label18"));
    label18->setGeometry(0, 0, 409, 25);
    Frame21->hide();
}

} // namespace qv
