/*
 * Builds the PREFERENCES frame as a menu frame holding a plain inner frame of label-and-button
 * rows. open writes each switch's caption from its flag. The two toggles flip a flag and rewrite
 * its caption in one step, and leave any flag other than 0 or 1, and its caption, untouched.
 * Turning farm animation off bares the fields and repaints the board with its tall pieces.
 */
#include "view/preferences.h"

#include "model/boardrefresh.h"
#include "model/clock.h"

#include "view/music.h"

#include <QAbstractItemView>

namespace qv {

namespace {

// A row caption in black on a filled background of the given colour, in the rows' small face.
QLabel *rowlabel(QWidget *parent, const char *name, const char *text, QRect place, QRgb back)
{
    auto *l = new QLabel(QString::fromLatin1(text), parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setGeometry(place);
    l->setFont(ui::gamefont(ui::pt::p1125));
    l->setAutoFillBackground(true);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, QColor(back));
    p.setColor(QPalette::WindowText, Qt::black);
    l->setPalette(p);
    return l;
}

// A row button in the menu colour and the rows' face, placed where the caller says.
ui::flatbutton *rowbutton(QWidget *parent, const char *name, const char *text, QRect place)
{
    auto *b = new ui::flatbutton(QString::fromLatin1(text), parent, ui::colours::menu,
                                 ui::gamefont(ui::pt::p1125));
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(place);
    return b;
}

// A switch's caption for its flag: "On" for 1, "Off" for 0; a flag of any
// other value leaves the caption as it was.
void showswitch(ui::flatbutton *b, num flag)
{
    if (flag == 1) b->setText(QStringLiteral("On"));
    else if (flag == 0) b->setText(QStringLiteral("Off"));
}

// A switch turned over: 1 to 0 and 0 to 1, shown; any other value stays.
void flipswitch(ui::flatbutton *b, num &flag)
{
    if (flag == 1) flag = 0;
    else if (flag == 0) flag = 1;
    else return;
    showswitch(b, flag);
}

} // namespace

preferencesframe::preferencesframe(QWidget *window)
{
    showpref = ui::makemenuframe(window, QStringLiteral("PREFERENCES"), "showpref", QRect(200, 200, 265, 241),
                                 ui::frameface::button);
    // The close box sits in the frame's top-right corner: 245 plus its width of 20 is the frame's
    // width of 265.
    Command7 = rowbutton(showpref, "Command7", "X", QRect(245, 0, 20, 21));

    Frame5 = ui::makeplainframe(showpref, QRect(24, 48, 217, 169), ui::colours::menu);
    Frame5->setObjectName(QStringLiteral("Frame5"));
    const QRgb lab = ui::colours::preflabel;
    Label19 = rowlabel(Frame5, "Label19", " Music", QRect(0, 8, 113, 25), lab);
    Combo1 = new ui::choicebox(Frame5);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setGeometry(112, 8, 97, 27);
    Combo1->setFont(ui::gamefont(ui::pt::p1425));
    Combo1->setFocusPolicy(Qt::NoFocus);
    // "Auto play" in the large bold face needs nearly the whole box: a narrow
    // arrow and no padding before the text let it show in full.
    Combo1->setStyleSheet(QStringLiteral("QComboBox, QComboBox QAbstractItemView {"
                                         " background-color: rgb(192,192,255); color: black; }"
                                         "QComboBox { padding: 0px 0px 0px 1px; }"
                                         "QComboBox::drop-down { width: 14px; }"));
    for (const char *c : musicchoices) Combo1->addItem(QString::fromLatin1(c));
    // No choice is shown until one is picked, since index -1 selects nothing.
    Combo1->setCurrentIndex(-1);
    // The open list shows every choice in full, however narrow the box.
    QAbstractItemView *list = Combo1->view();
    list->setTextElideMode(Qt::ElideNone);
    // The list is widened to its longest entry, plus both frame borders and 8 pixels of slack.
    list->setMinimumWidth(list->sizeHintForColumn(0) + 2 * list->frameWidth() + 8);

    scrollspeed = rowlabel(Frame5, "scrollspeed", " Sound effects", QRect(0, 40, 137, 25), lab);
    // These "On" captions hold until open rewrites them from the flags.
    scrollspeedminus = rowbutton(Frame5, "scrollspeedminus", "On", QRect(136, 40, 48, 24));
    Label7 = rowlabel(Frame5, "Label7", " Game speed", QRect(0, 72, 105, 25), lab);
    gamespeedminus = rowbutton(Frame5, "gamespeedminus", "<", QRect(104, 72, 24, 24));
    gamespeed = rowlabel(Frame5, "gamespeed", "Normal", QRect(128, 72, 65, 25), lab);
    gamespeed->setAlignment(Qt::AlignCenter);
    gamespeedplus = rowbutton(Frame5, "gamespeedplus", ">", QRect(192, 72, 24, 24));
    Label13 = rowlabel(Frame5, "Label13", " Farm animation", QRect(0, 104, 137, 25), lab);
    zoomminus = rowbutton(Frame5, "zoomminus", "On", QRect(136, 104, 48, 24));
    Label12 = rowlabel(Frame5, "Label12", " Sprites", QRect(0, 136, 137, 25), lab);
    spriteonoff = rowbutton(Frame5, "spriteonoff", "On", QRect(136, 136, 49, 25));
    showpref->hide();
}

void preferencesframe::open(citystate &cs, const gamesetup &gs)
{
    showpref->move(200, 200);
    showpref->show();
    showpref->raise();
    // settlespeed runs first, so the caption is computed from the settled value rather than the
    // raw one.
    settlespeed(cs);
    gamespeed->setText(QString::fromStdString(speedcaption(cs.speed)));
    showswitch(scrollspeedminus, gs.soundon);
    showswitch(zoomminus, cs.farmanimation);
    showswitch(spriteonoff, cs.spriteson);
}

void preferencesframe::togglesound(gamesetup &gs) { flipswitch(scrollspeedminus, gs.soundon); }

void preferencesframe::togglefarmanimation(citystate &cs, boardpasses &board)
{
    flipswitch(zoomminus, cs.farmanimation);
    // Only a flag that ends at 1 returns early; 0, or a value flipswitch left alone, falls through
    // to the repaint.
    if (cs.farmanimation == 1) return;
    barefields(cs);
    // The repaint takes the DrawTiles2 tall pass and clears the marks afterwards over the range
    // that includes the edge.
    repaintboard(cs, board, {.tall = tallpass::DrawTiles2, .clearafter = markrange::withedge});
}

} // namespace qv
