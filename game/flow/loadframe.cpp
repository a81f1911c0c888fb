#include "flow/loadframe.h"

#include <QDir>

namespace qv {

void listsavedgames(QListWidget *list, const QString &folder)
{
    list->clear();
    list->addItems(QDir(folder).entryList({QStringLiteral("*.sav")}, QDir::Files, QDir::Name));
}

QWidget *makelavenderface(QWidget *parent, QRect place)
{
    QWidget *face = ui::makebuttonface(parent, place);
    QPalette p = face->palette();
    p.setColor(QPalette::Window, QColor(ui::colours::menu));
    face->setPalette(p);
    return face;
}

QString selectedname(const QListWidget *list)
{
    const QListWidgetItem *item = list->currentItem();
    return item && item->isSelected() ? item->text() : QString();
}

loadframe::loadframe(QWidget *window, const QString &savefolder) : folder_(savefolder)
{
    using ui::colours::menu;
    frameload = ui::makecaptionframe(window, QStringLiteral("LOAD GAME"), QRect(279, 127, 241, 345), menu,
                                     ui::gamefont(ui::pt::p1425));
    frameload->setObjectName(QStringLiteral("frameload"));
    // Decorations first, so that they lie behind the controls.
    ui::makefield(frameload, QRect(8, 32, 225, 305), ui::colours::backdrop);
    makelavenderface(frameload, QRect(16, 40, 209, 289));
    Label9 = ui::makelabel(frameload, QStringLiteral("Select a game from the list"), QRect(32, 56, 185, 25),
                           ui::gamefont(ui::pt::p975));
    Label9->setObjectName(QStringLiteral("Label9"));
    File1 = new QListWidget(frameload);
    File1->setObjectName(QStringLiteral("File1"));
    File1->setGeometry(32, 88, 177, 177);
    File1->setFont(ui::gamefont(ui::pt::p975, false, "MS Sans Serif"));
    const QFont buttons = ui::gamefont(ui::pt::p1125);
    cmdload = new ui::flatbutton(QStringLiteral(" Load "), frameload, menu, buttons);
    cmdload->setObjectName(QStringLiteral("cmdload"));
    cmdload->setGeometry(32, 280, 81, 33);
    cmdcancel = new ui::flatbutton(QStringLiteral("Cancel"), frameload, menu, buttons);
    cmdcancel->setObjectName(QStringLiteral("cmdcancel"));
    cmdcancel->setGeometry(128, 280, 81, 33);
    frameload->hide();

    Frametoload = ui::makeplainframe(window, QRect(275, 263, 249, 73), menu);
    Frametoload->setObjectName(QStringLiteral("Frametoload"));
    // The notice wears the frames' lavender, like the load and save frames.
    makelavenderface(Frametoload, QRect(0, 0, 249, 73));
    ui::makefield(Frametoload, QRect(8, 8, 233, 57), ui::colours::backdrop);
    makelavenderface(Frametoload, QRect(16, 16, 217, 41));
    Label1 = ui::makelabel(Frametoload, QStringLiteral("Loading game.."), QRect(24, 24, 201, 25),
                           ui::gamefont(ui::pt::p1125));
    Label1->setObjectName(QStringLiteral("Label1"));
    Frametoload->hide();
}

void loadframe::refresh() { listsavedgames(File1, folder_); }

void loadframe::showcentred()
{
    frameload->move((800 - frameload->width()) / 2, (600 - frameload->height()) / 2);
    frameload->show();
    frameload->raise();
}

void loadframe::showforplay()
{
    frameload->move((700 - frameload->width()) / 2, (700 - frameload->height()) / 2);
    frameload->show();
    frameload->raise();
}

void loadframe::shownotice()
{
    Frametoload->move((800 - Frametoload->width()) / 2, (600 - Frametoload->height()) / 2);
    Frametoload->show();
    Frametoload->raise();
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
