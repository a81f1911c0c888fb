/*
 * Builds the Qt widgets of the view-mode box and the access-view legend, and adapts the board
 * picture and hover labels to the pointer interface. The view-mode box starts with the normal
 * view's caption, and each of its six buttons passes its index to onseer. The legend is created at
 * its out-of-sight position. boardpointerscreen keeps each outline line's state in the board's
 * Line1 entries and asks the board to repaint the strip under a line whenever that line changes.
 */
#include "view/viewpanels.h"

#include "view/viewmodes.h"

namespace qv {

namespace {

QFont comic(int pixels)
{
    QFont f(QStringLiteral("Comic Sans MS"));
    f.setPixelSize(pixels);
    f.setBold(true);
    return f;
}

// The label is parented to the given widget, so Qt deletes it together with that widget.
QLabel *label(QWidget *parent, const QString &text, QRect place, const QFont &font, Qt::Alignment align)
{
    auto *l = new QLabel(text, parent);
    l->setGeometry(place);
    l->setFont(font);
    l->setAlignment(align);
    return l;
}

const Qt::Alignment centred = Qt::AlignHCenter | Qt::AlignTop;
const Qt::Alignment leftaligned = Qt::AlignLeft | Qt::AlignTop;

} // namespace

viewmodebox::viewmodebox(QFrame *frame) : Frame17(frame)
{
    Label8 = label(Frame17, QStringLiteral("VIEW MODE"), {16, 8, 113, 21}, comic(16), centred);
    Label8->setObjectName(QStringLiteral("Label8"));
    currentview = label(Frame17, QString::fromStdString(viewcaption(views::normal)), {8, 30, 129, 21},
                        ui::gamefont(ui::pt::p1125), centred);
    currentview->setObjectName(QStringLiteral("currentview"));
    for (int i = 0; i < views::count; ++i) {
        // Buttons start 24 pixels apart but are 25 wide, so neighbours overlap by one pixel; the
        // sixth starts at x = 120.
        auto *b = ui::makelabel(Frame17, QString::fromStdString(seercaption(i)), {24 * i, 56, 25, 25},
                                ui::gamefont(ui::pt::p975), centred);
        b->setObjectName(QStringLiteral("seer_%1").arg(i));
        b->setCursor(Qt::PointingHandCursor);
        b->onclick = [this, i] {
            // Clicks are dropped while no handler is set.
            if (onseer) onseer(i);
        };
        seer[i] = b;
    }
}

legendframe::legendframe(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("Frame13"));
    setFrameShape(QFrame::NoFrame);
    setGeometry(views::legendhiddenleft, views::legendhiddentop, 433, 65);
    ui::fill(this, qRgb(192, 192, 255));
    const QFont small = ui::gamefont(ui::pt::p9);
    Label15 = label(this, QStringLiteral("LEGEND:"), {8, 0, 73, 17}, ui::gamefont(ui::pt::p975), leftaligned);
    Label15->setObjectName(QStringLiteral("Label15"));
    // The colour lines end in blanks and run past the legend's edge, which clips them.
    Label10 = label(this, QStringLiteral("Blue:Residences which have access to the selected building   "),
                    {24, 16, 449, 17}, small, leftaligned);
    Label10->setObjectName(QStringLiteral("Label10"));
    Label11 = label(this, QStringLiteral("Red:Residences which do not have access to the selected building   "),
                    {24, 32, 473, 17}, small, leftaligned);
    Label11->setObjectName(QStringLiteral("Label11"));
    Label14 = label(this, QStringLiteral("Grey:Non residential buildings"), {24, 48, 457, 17}, small, leftaligned);
    Label14->setObjectName(QStringLiteral("Label14"));
}

void boardpointerscreen::setlabel(int number, ui::clicklabel *label)
{
    // Numbers outside 1..hoverlabels are ignored. A label is stored at number - 1.
    if (number >= 1 && number <= pointer::hoverlabels) labels_[number - 1] = label;
}

void boardpointerscreen::dirty(int i)
{
    const auto &l = board_->Line1[i];
    // The rectangle is normalized so lines drawn in any direction work, and it is widened by 3
    // pixels on each side to cover the stroke. A hidden line schedules nothing.
    if (l.visible) board_->update(QRect(QPoint(l.x1, l.y1), QPoint(l.x2, l.y2)).normalized().adjusted(-3, -3, 3, 3));
}

void boardpointerscreen::setlinevisible(int i, bool visible)
{
    auto &l = board_->Line1[i];
    if (l.visible == visible) return;
    // The line is forced visible so that dirty repaints its strip both when it is being shown and
    // when it is being hidden.
    l.visible = true;
    dirty(i);
    l.visible = visible;
}

void boardpointerscreen::setlineends(int i, int x1, int y1, int x2, int y2)
{
    auto &l = board_->Line1[i];
    // Repainting before and after the move clears the old position and draws the new one.
    dirty(i);
    l.x1 = x1, l.y1 = y1, l.x2 = x2, l.y2 = y2;
    dirty(i);
}

void boardpointerscreen::setlinecolor(int i, rgb colour)
{
    auto &l = board_->Line1[i];
    // The alpha channel is forced opaque, which keeps the stored colour comparable with opaque
    // values.
    const QRgb c = 0xFF000000u | colour;
    if (l.colour == c) return;
    l.colour = c;
    dirty(i);
}

rgb boardpointerscreen::labelcolor(int number) const
{
    const ui::clicklabel *l = labels_[number - 1];
    // A missing label reads as black. Alpha is masked off to match the rgb form.
    return l ? rgb(l->textcolour().rgb() & 0xFFFFFFu) : colours::black;
}

void boardpointerscreen::setlabelcolor(int number, rgb colour)
{
    ui::clicklabel *l = labels_[number - 1];
    // A missing label or an unchanged colour leaves the label untouched.
    if (!l || (l->textcolour().rgb() & 0xFFFFFFu) == colour) return;
    l->settextcolour(QColor::fromRgb(0xFF000000u | colour));
}

} // namespace qv
