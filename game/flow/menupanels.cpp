/*
 * Lays out the main menu's panels, each a class whose constructor builds its hidden widgets at
 * fixed pixel places. Helpers in the anonymous namespace make labels, boxes, buttons, list entries
 * and checkboxes in the menu's fonts and colours. panelframe makes the light-blue frame and its
 * optional backdrop, and makemenubutton puts a caption label over a button picture. hoverlabel and
 * trackframe turn pointer moves into calls of their onmove callback, which the panels leave unset.
 * Widgets are parented to their frames, so the local panelframe values hold only pointers while Qt
 * owns the widgets.
 */
#include "flow/menupanels.h"

#include "rules/menutables.h"

#include <QMouseEvent>
#include <QPixmap>

namespace qv::menu {

namespace {

// Three font sizes are used throughout: entries and large buttons, small text, and panel titles.
QFont entryfont() { return ui::gamefont(ui::pt::p1125); }
QFont smallfont() { return ui::gamefont(ui::pt::p975); }
QFont titlefont() { return ui::gamefont(ui::pt::p1425); }

using ui::fill;

// Every other label helper starts here; the alignment defaults to top-left.
QLabel *text(QWidget *parent, const QString &s, QRect place, const QFont &font,
             Qt::Alignment align = Qt::AlignLeft | Qt::AlignTop)
{
    auto *l = new QLabel(s, parent);
    l->setGeometry(place);
    l->setFont(font);
    l->setAlignment(align);
    return l;
}

// Text that wraps at the label's width.
QLabel *wrapped(QWidget *parent, const QString &s, QRect place, const QFont &font, Qt::Alignment align)
{
    QLabel *l = text(parent, s, place, font, align);
    l->setWordWrap(true);
    return l;
}

// A light-blue frame inside a panel.
QFrame *box(QWidget *parent, QRect place)
{
    auto *f = new QFrame(parent);
    f->setGeometry(place);
    fill(f, colours::panel);
    return f;
}

ui::flatbutton *button(QWidget *parent, const QString &caption, QRect place, const QFont &font)
{
    auto *b = new ui::flatbutton(caption, parent, colours::pale, font);
    b->setGeometry(place);
    return b;
}

// A list entry: pale background, no border until the pointer gives it one.
hoverlabel *entry(QWidget *parent, const QString &caption, QRect place, Qt::Alignment align)
{
    auto *l = new hoverlabel(caption, parent);
    l->setGeometry(place);
    l->setFont(entryfont());
    // Vertical centring is added to whatever horizontal alignment the caller asks for.
    l->setAlignment(align | Qt::AlignVCenter);
    fill(l, colours::pale);
    return l;
}

QCheckBox *checkbox(QWidget *parent, const char *caption, int left, int top)
{
    auto *c = new QCheckBox(QString::fromLatin1(caption), parent);
    c->setFont(smallfont());
    // Every box starts 89 by 17 at the given place; the open-play panel moves and resizes them
    // afterwards.
    c->setGeometry(left, top, 89, 17);
    // With no focus, a click on a box leaves the keyboard focus where it was.
    c->setFocusPolicy(Qt::NoFocus);
    return c;
}

} // namespace

hoverlabel::hoverlabel(const QString &text, QWidget *parent) : ui::clicklabel(text, parent)
{
    // Tracking makes Qt deliver moves while no button is held, which hovering needs.
    setMouseTracking(true);
}

void hoverlabel::setbordered(bool on)
{
    // Skipping an unchanged state avoids restyling the frame on every pointer move.
    if (on == bordered_) return;
    bordered_ = on;
    setFrameStyle(on ? (QFrame::Box | QFrame::Plain) : QFrame::NoFrame);
    setLineWidth(1);
}

// The move is taken here: passed on, it would reach the container below,
// whose own move handler clears what this one has just shown.
void hoverlabel::mouseMoveEvent(QMouseEvent *e)
{
    if (onmove) onmove();
    e->accept();
}

// The same tracking and swallowing of moves as in hoverlabel, for plain frames.
trackframe::trackframe(QWidget *parent) : QFrame(parent) { setMouseTracking(true); }

void trackframe::mouseMoveEvent(QMouseEvent *e)
{
    if (onmove) onmove();
    e->accept();
}

// The caption frame's title label comes back through the last argument; setcaption needs make to
// have run first, because title stays null until then.
void captionbox::make(QWidget *parent, const QString &caption, QRect place, QRgb back,
                      const QFont &font)
{
    frame = ui::makecaptionframe(parent, caption, place, back, font, &title);
}

void captionbox::setcaption(const QString &caption)
{
    // Spaces pad the caption on both sides, and adjustSize refits the label so its width follows
    // the new text.
    title->setText(QStringLiteral(" %1 ").arg(caption));
    title->adjustSize();
}

// The frame is placed at the origin and hidden; its real place is set when it is shown.
panelframe::panelframe(QWidget *parent, const char *name, int width, int height, bool standardbackdrop)
    : frame(new trackframe(parent))
{
    frame->setObjectName(QString::fromLatin1(name));
    frame->setGeometry(0, 0, width, height);
    fill(frame, colours::panel);
    frame->hide();
    if (standardbackdrop) {
        // The backdrop is inset in steps. For 233 by 337, the face covers all of it, the pale
        // field is 217 by 321 at 8, and the raised inner panel is 201 by 305 at 16.
        ui::makebuttonface(frame, QRect(0, 0, width, height));
        ui::makefield(frame, QRect(8, 8, width - 16, height - 16), colours::pale);
        inner = new trackframe(frame);
        inner->setGeometry(16, 16, width - 32, height - 32);
        inner->setFrameStyle(QFrame::Panel | QFrame::Raised);
        inner->setLineWidth(2);
        fill(inner, colours::panel);
    }
}

hoverlabel *makemenubutton(QWidget *parent, const QString &picturefolder, const QString &caption,
                           int left, int top)
{
    // The picture comes first so the label, a later sibling, stacks above it and receives the
    // clicks and moves.
    ui::makepicture(parent, picturefolder + QStringLiteral("/firstmenu-menubutton.png"),
                    QRect(left, top, 155, 33), qRgb(120, 140, 170));
    auto *l = new hoverlabel(caption, parent);
    // The caption sits 8 right and 5 down inside the 155 by 33 picture, and is 145 by 25.
    l->setGeometry(left + 8, top + 5, 145, 25);
    l->setFont(entryfont());
    l->setAlignment(Qt::AlignCenter);
    return l;
}

mainpanel::mainpanel(QWidget *window, const QString &picturefolder)
{
    // There is no standard backdrop here: the main panel draws its own, with the pale field
    // starting at 80 to leave room for the title box.
    panelframe p(window, "main", 233, 313, false);
    main = p.frame;
    // The face starts 8 above the frame and is 321 tall, so its top edge is clipped off and only
    // its bottom 313 show.
    ui::makebuttonface(main, QRect(0, -8, 233, 321));
    ui::makefield(main, QRect(8, 80, 217, 225), colours::pale);
    auto *face = new QFrame(main);
    face->setGeometry(16, 88, 201, 209);
    face->setFrameStyle(QFrame::Panel | QFrame::Raised);
    face->setLineWidth(2);
    fill(face, colours::panel);

    Frame22 = box(main, QRect(8, 8, 217, 73));
    QFont big = ui::gamefont(ui::pt::p1425);
    big.setPixelSize(27); // 20.25 points
    Label39 = text(Frame22, QStringLiteral("QUORVALE"), QRect(32, 0, 161, 33), big, Qt::AlignCenter);

    // The buttons are 40 apart from top 96; the last, at 256, ends at 289, inside the raised face
    // that ends at 297.
    mainnew = makemenubutton(main, picturefolder, QStringLiteral("NEW GAME"), 40, 96);
    mainload = makemenubutton(main, picturefolder, QStringLiteral("LOAD GAME"), 40, 136);
    mainhelp = makemenubutton(main, picturefolder, QStringLiteral("DEMO GAME"), 40, 176);
    maincredits = makemenubutton(main, picturefolder, QStringLiteral("CREDITS"), 40, 216);
    mainquit = makemenubutton(main, picturefolder, QStringLiteral("EXIT GAME"), 40, 256);
}

newgamepanel::newgamepanel(QWidget *window, const QString &picturefolder)
{
    panelframe p(window, "startnew", 233, 337);
    startnew = p.frame;
    // Frame7 sits 24 in, over the standard backdrop's inner panel, and holds the four buttons and
    // the description box.
    Frame7 = new trackframe(startnew);
    Frame7->setGeometry(24, 24, 185, 289);
    fill(Frame7, colours::panel);
    stcampaign = makemenubutton(Frame7, picturefolder, QStringLiteral("CAMPAIGN"), 16, 8);
    stpuzzle = makemenubutton(Frame7, picturefolder, QStringLiteral("PUZZLE PLAY"), 16, 48);
    stopen = makemenubutton(Frame7, picturefolder, QStringLiteral("OPEN PLAY"), 16, 88);
    stback = makemenubutton(Frame7, picturefolder, QStringLiteral("BACK TO MAIN"), 16, 248);
    // The description box starts empty, between OPEN PLAY (ending at 121) and BACK TO MAIN (from
    // 248).
    Label4 = text(Frame7, QString(), QRect(24, 136, 137, 97), ui::gamefont(ui::pt::p9), Qt::AlignCenter);
    Label4->setFrameStyle(QFrame::Box | QFrame::Plain);
    Label4->setWordWrap(true);
    fill(Label4, colours::pale);
}

campaignpanel::campaignpanel(QWidget *window)
{
    panelframe p(window, "campaign", 585, 441);
    campaign = p.frame;
    Command1 = p.inner;
    text(campaign, QStringLiteral("CAMPAIGN MISSIONS"), QRect(80, 32, 257, 25), titlefont());
    Frame9 = new trackframe(campaign);
    Frame9->setGeometry(32, 64, 305, 329);
    fill(Frame9, colours::panel);
    // missions must hold at least ten entries. Rows step 32 from 8, so the tenth entry spans 296
    // to 321 inside the 329-tall Frame9.
    for (int k = 0; k < 10; ++k)
        Label6[k] = entry(Frame9, QString::fromLatin1(missions[k].caption), QRect(32, 8 + 32 * k, 257, 25),
                          Qt::AlignLeft);
    mission.make(campaign, QStringLiteral("MISSION DETAILS:"), QRect(344, 64, 201, 129), colours::panel,
                 entryfont());
    // The detail lines are 24 apart under the caption; each starts with its heading only.
    difflbl = text(mission.frame, QStringLiteral("Difficulty:"), QRect(8, 24, 185, 20), smallfont());
    mapsizelbl = text(mission.frame, QStringLiteral("Map size: "), QRect(8, 48, 185, 20), smallfont());
    fertilelbl = text(mission.frame, QStringLiteral("Land fertility: "), QRect(8, 72, 185, 20), smallfont());
    statuslbl = text(mission.frame, QStringLiteral("Status: "), QRect(8, 96, 185, 20), smallfont());
    campaignback = button(campaign, QStringLiteral("Cancel"), QRect(376, 280, 153, 33), entryfont());
}

briefingpanel::briefingpanel(QWidget *window)
{
    panelframe p(window, "Framecpgn", 481, 417);
    Framecpgn = p.frame;
    // The caption starts empty; as a captionbox it can be set later with setcaption.
    Frame1.make(Framecpgn, QString(), QRect(24, 24, 433, 241), colours::panel, entryfont());
    cpgninfo = wrapped(Frame1.frame, QString(), QRect(16, 32, 401, 201), smallfont(), Qt::AlignLeft | Qt::AlignTop);
    goals.make(Framecpgn, QStringLiteral("GOALS"), QRect(24, 272, 433, 73), colours::panel, entryfont());
    goalinfo = wrapped(goals.frame, QString(), QRect(16, 24, 401, 41), smallfont(), Qt::AlignLeft | Qt::AlignTop);
    Command11 = button(Framecpgn, QStringLiteral("Cancel"), QRect(136, 360, 97, 29), smallfont());
    Command14 = button(Framecpgn, QStringLiteral("Play"), QRect(256, 360, 97, 29), smallfont());
}

openplaypanel::openplaypanel(QWidget *window)
{
    panelframe p(window, "openplay", 321, 329);
    openplay = p.frame;
    // The three caption boxes are locals: only their frames, owned by openplay, are needed after
    // construction.
    captionbox size, fert, money;
    size.make(openplay, QStringLiteral("Map size:"), QRect(32, 32, 121, 105), colours::panel, entryfont());
    fert.make(openplay, QStringLiteral("Land fertility:"), QRect(168, 32, 121, 105), colours::panel, entryfont());
    money.make(openplay, QStringLiteral("Starting money:"), QRect(32, 144, 257, 57), colours::panel, entryfont());
    // Each option's box goes to its group's frame and into Check at the option's own index, so
    // openplayoptions must fill every index from 1 to 9 that the moves below use.
    for (const openplayoption &o : openplayoptions) {
        QWidget *parent = o.group == optiongroup::mapsize     ? size.frame
                          : o.group == optiongroup::fertility ? fert.frame
                                                              : money.frame;
        Check[o.check] = checkbox(parent, o.caption, 0, 0);
    }
    // Rows as the boxes stand in their frames.
    Check[3]->move(16, 24), Check[1]->move(16, 48), Check[2]->move(16, 72);
    Check[6]->move(16, 24), Check[5]->move(16, 48), Check[4]->move(16, 72);
    // The starting-money row runs across: 16 to 86, 96 to 176 and 184 to 249, all inside the
    // 257-wide frame.
    Check[7]->move(16, 24), Check[8]->move(96, 24), Check[9]->move(184, 24);
    Check[7]->resize(70, 17), Check[8]->resize(80, 17), Check[9]->resize(65, 17);
    // One box starts checked in each set moved together above: 1, 5 and 8.
    Check[1]->setChecked(true);
    Check[5]->setChecked(true);
    Check[8]->setChecked(true);

    QFrame *bottom = box(openplay, QRect(24, 216, 273, 81));
    openplaydiff = text(bottom, QStringLiteral("Overall difficulty:100%"), QRect(56, 8, 185, 25), smallfont(),
                        Qt::AlignCenter);
    openback = button(bottom, QStringLiteral("Cancel "), QRect(16, 48, 113, 33), entryfont());
    opengo = button(bottom, QStringLiteral("Play "), QRect(144, 48, 113, 33), entryfont());
}

puzzlepanel::puzzlepanel(QWidget *window)
{
    panelframe p(window, "Frame15", 521, 441);
    Frame15 = p.frame;
    text(Frame15, QStringLiteral("PUZZLE PLAY MISSIONS"), QRect(80, 24, 353, 25), titlefont(), Qt::AlignCenter);
    wrapped(Frame15,
            QStringLiteral(" It is strongly recommended that you complete the campaign before starting puzzle missions"),
            QRect(72, 56, 353, 49), smallfont(), Qt::AlignHCenter | Qt::AlignTop);
    Frame17 = box(Frame15, QRect(48, 104, 425, 241));
    Frame17->setFrameStyle(QFrame::Box | QFrame::Plain);
    text(Frame17, QStringLiteral("(The missions are ranked according to their difficulty)"),
         QRect(8, 16, 409, 25), smallfont(), Qt::AlignCenter);
    for (int k = 0; k < 10; ++k) {
        // There are two columns of five: k = 7 gives column 232, row 2, top 56 + 64 = 120.
        const int col = k < 5 ? 56 : 232;
        const int row = k % 5;
        Label20[k] = entry(Frame17, QString::fromLatin1(puzzles[k].caption), QRect(col, 56 + 32 * row, 145, 25),
                           Qt::AlignHCenter);
        marks[k] = new QLabel(Frame17);
        // Each mark is 7 by 7, 24 in from its entry's left and 8 below its top; made after the
        // entry, it stacks on top of it.
        marks[k]->setGeometry(col + 24, 64 + 32 * row, 7, 7);
        fill(marks[k], colours::pale);
        marks[k]->setObjectName(QStringLiteral("Picture%1").arg(10 + k));
    }
    Command23 = button(Frame15, QStringLiteral("Cancel"), QRect(224, 368, 89, 33), entryfont());
}

creditspanel::creditspanel(QWidget *window)
{
    panelframe p(window, "Frame10", 393, 369);
    Frame10 = p.frame;
    text(Frame10, QStringLiteral("CREDITS"), QRect(32, 32, 329, 25), titlefont(), Qt::AlignCenter);
    wrapped(Frame10,
            QStringLiteral("QUORVALE\n\nA settlement of the early eighteenth century, "
                           "built road by road for the king.\n\n"
                           "Design, programming, pictures and music:\nthe Quorvale team\n\n"
                           "Thank you for playing."),
            QRect(32, 72, 329, 232), smallfont(), Qt::AlignHCenter | Qt::AlignTop);
    Command18 = button(Frame10, QStringLiteral("Ok"), QRect(168, 320, 57, 25), entryfont());
}

loadingnotice::loadingnotice(QWidget *window)
{
    panelframe p(window, "lblloading", 281, 73);
    lblloading = p.frame;
    Label5 = text(lblloading, QStringLiteral("Please wait while loading..."), QRect(40, 24, 217, 25), entryfont(),
                  Qt::AlignCenter);
}

lockednotice::lockednotice(QWidget *window)
{
    // This is not a panelframe: it is a plain light-blue strip with no backdrop, placed once at
    // 248, 536 and hidden, with the message button filling all of it.
    command7 = new QFrame(window);
    command7->setObjectName(QStringLiteral("command7"));
    command7->setGeometry(248, 536, 321, 49);
    fill(command7, colours::panel);
    command7->hide();
    Command77 = new ui::flatbutton(QStringLiteral("Complete the previous missions first"), command7,
                                   colours::panel, entryfont());
    Command77->setGeometry(0, 0, 321, 49);
}

} // namespace qv::menu
