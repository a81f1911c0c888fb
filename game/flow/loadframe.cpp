#include "flow/loadframe.h"

#include <QDir>

namespace qv {

loadframe::loadframe(QWidget *window, const QString &savefolder) : folder_(savefolder)
{
    const QRgb back = ui::bgr(0x00FFC0C0);
    frameload = ui::makecaptionframe(window, QStringLiteral("LOAD GAME"), QRect(279, 127, 241, 345), back,
                                     ui::gamefont(ui::pt::p1125));
    frameload->setObjectName(QStringLiteral("frameload"));
    const QFont font = ui::gamefont(ui::pt::p975);
    prompt = ui::makelabel(frameload, QStringLiteral("Select a game from the list"), QRect(16, 28, 209, 21), font);
    File1 = new QListWidget(frameload);
    File1->setObjectName(QStringLiteral("File1"));
    File1->setGeometry(16, 56, 209, 233);
    File1->setFont(font);
    cmdload = new ui::flatbutton(QStringLiteral(" Load "), frameload, back, font);
    cmdload->setObjectName(QStringLiteral("cmdload"));
    cmdload->setGeometry(16, 300, 97, 33);
    cmdcancel = new ui::flatbutton(QStringLiteral("Cancel"), frameload, back, font);
    cmdcancel->setObjectName(QStringLiteral("cmdcancel"));
    cmdcancel->setGeometry(128, 300, 97, 33);
    frameload->hide();
}

void loadframe::refresh()
{
    File1->clear();
    const QStringList files = QDir(folder_).entryList({QStringLiteral("*.sav")}, QDir::Files, QDir::Name);
    File1->addItems(files);
}

void loadframe::showcentred()
{
    frameload->move((800 - frameload->width()) / 2, (600 - frameload->height()) / 2);
    frameload->show();
    frameload->raise();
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
