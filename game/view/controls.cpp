/*
 * Builds the widgets the game screen is made of, each created as a child of the given widget at a
 * fixed place. gamefont turns the four layout sizes into pixel sizes; clicklabel and flatbutton
 * run an onclick hook when set. makemenuframe stacks a caption frame, a sunken backdrop field and
 * a raised face, so controls created in the frame afterwards are drawn above them. makepicture
 * shows a picture file of exactly the place's size, or a plain area of the fallback colour.
 */
#include "view/controls.h"

#include <QMouseEvent>
#include <QWheelEvent>

namespace qv::ui {

QFont gamefont(pt size, bool bold, const char *family)
{
    QFont f(QString::fromLatin1(family));
    // 9, 9.75, 11.25 and 14.25 points at 96 dots per inch.
    switch (size) {
    // The pixel size is the point size times 96 / 72, rounded: 9 gives 12, 9.75 gives 13, 11.25
    // gives 15 and 14.25 gives 19.
    case pt::p9: f.setPixelSize(12); break;
    case pt::p975: f.setPixelSize(13); break;
    case pt::p1125: f.setPixelSize(15); break;
    case pt::p1425: f.setPixelSize(19); break;
    }
    f.setBold(bold);
    return f;
}

clicklabel::clicklabel(const QString &text, QWidget *parent) : QLabel(text, parent)
{
    // Goes through settextcolour so that the palette and colour_ agree from the start.
    settextcolour(Qt::black);
}

void clicklabel::settextcolour(QColor c)
{
    colour_ = c;
    QPalette p = palette();
    // WindowText is the palette role a label draws its text in.
    p.setColor(QPalette::WindowText, c);
    setPalette(p);
}

void clicklabel::mouseReleaseEvent(QMouseEvent *e)
{
    // A click counts only when the left button is released over the label, so pressing and moving
    // off before release runs nothing.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && onclick)
        onclick();
}

flatbutton::flatbutton(const QString &text, QWidget *parent, QRgb face, const QFont &font)
    : QPushButton(text, parent)
{
    setFont(font);
    // The buttons never take keyboard focus.
    setFocusPolicy(Qt::NoFocus);
    setStyleSheet(QStringLiteral("QPushButton { background-color: %1; color: black;"
                                 " border: 1px solid black; padding: 0px; }"
                                 "QPushButton:pressed { background-color: %2; }")
                      .arg(QColor(face).name(), QColor(face).darker(115).name()));
    connect(this, &QPushButton::clicked, this, [this] {
        if (onclick) onclick();
    });
}

choicebox::choicebox(QWidget *parent) : QComboBox(parent) {}

// Ignoring the event passes the wheel turn on to the parent.
void choicebox::wheelEvent(QWheelEvent *e) { e->ignore(); }

clicklabel *makelabel(QWidget *parent, const QString &text, QRect place, const QFont &font,
                      Qt::Alignment align)
{
    auto *l = new clicklabel(text, parent);
    l->setGeometry(place);
    l->setFont(font);
    l->setAlignment(align);
    return l;
}

void fill(QWidget *w, QRgb colour)
{
    // Without auto-fill the Window colour of the palette is not painted behind the widget.
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, QColor(colour));
    w->setPalette(p);
}

QFrame *makecaptionframe(QWidget *parent, const QString &caption, QRect place, QRgb back,
                         const QFont &font, QLabel **title)
{
    auto *f = new QFrame(parent);
    f->setGeometry(place);
    fill(f, back);
    f->setFont(font);
    // The caption sits on the top edge of the border, over a gap in the line.
    auto *border = new QFrame(f);
    // The border starts half a line down, so the caption label at the top sits across the border's
    // top line.
    const int half = QFontMetrics(font).height() / 2;
    border->setGeometry(0, half, place.width(), place.height() - half);
    border->setFrameStyle(QFrame::Box | QFrame::Plain);
    border->setStyleSheet(QStringLiteral("QFrame { border: 1px solid rgb(128,128,128); }"));
    // The spaces around the caption widen the label's filled background, which makes the gap in
    // the border line.
    auto *label = new QLabel(QStringLiteral(" %1 ").arg(caption), f);
    label->setFont(font);
    fill(label, back);
    // Sized to its text first, so the label covers only the gap and not the whole border.
    label->adjustSize();
    label->move(8, 0);
    if (title) *title = label;
    return f;
}

QFrame *makeplainframe(QWidget *parent, QRect place, QRgb back)
{
    auto *f = new QFrame(parent);
    f->setGeometry(place);
    fill(f, back);
    return f;
}

namespace {

// A disabled panel of one colour inside a two-pixel raised or sunken edge.
QWidget *makeedgedpanel(QWidget *parent, QRect place, QFrame::Shadow edge, QRgb colour)
{
    auto *b = new QFrame(parent);
    b->setGeometry(place);
    b->setFrameStyle(QFrame::Panel | edge);
    b->setLineWidth(2);
    b->setEnabled(false);
    fill(b, colour);
    return b;
}

} // namespace

QWidget *makebuttonface(QWidget *parent, QRect place)
{
    return makeedgedpanel(parent, place, QFrame::Raised, qRgb(212, 208, 200));
}

QWidget *makefield(QWidget *parent, QRect place, QRgb colour)
{
    return makeedgedpanel(parent, place, QFrame::Sunken, colour);
}

QWidget *makelavenderface(QWidget *parent, QRect place)
{
    QWidget *face = makebuttonface(parent, place);
    fill(face, colours::menu);
    return face;
}

QFrame *makemenuframe(QWidget *window, const QString &caption, const char *name, QRect place, frameface face)
{
    QFrame *frame = makecaptionframe(window, caption, place, colours::menu, gamefont(pt::p1425));
    frame->setObjectName(QString::fromLatin1(name));
    // For a 217 by 185 frame the field is 201 by 145 at (8, 32) and the face 185 by 129 at (16,
    // 40).
    makefield(frame, QRect(8, 32, place.width() - 16, place.height() - 40), colours::backdrop);
    const QRect inner(16, 40, place.width() - 32, place.height() - 56);
    if (face == frameface::lavender)
        makelavenderface(frame, inner);
    else
        makebuttonface(frame, inner);
    return frame;
}

void showcentred(QWidget *panel, int areawidth, int areaheight)
{
    // Integer halves: a 217-wide panel in an 800-wide area goes to left (800 - 217) / 2 = 291.
    panel->move((areawidth - panel->width()) / 2, (areaheight - panel->height()) / 2);
    panel->show();
    panel->raise();
}

} // namespace qv::ui

#include "platform/picture.h"

#include <QPixmap>

namespace qv::ui {
QLabel *makepicture(QWidget *parent, const QString &path, QRect place, QRgb fallback)
{
    auto *l = new QLabel(parent);
    l->setGeometry(place);
    // Each panel picture fills its place exactly; a file of another size is
    // taken for a missing one.
    const QPixmap pm = QPixmap::fromImage(readpicturefile(path.toStdString(), place.width(), place.height()));
    // A null picture, a missing file or one of another size, gives the label a plain fill of the
    // fallback colour instead of a picture.
    if (pm.isNull()) {
        l->setAutoFillBackground(true);
        QPalette p = l->palette();
        p.setColor(QPalette::Window, QColor(fallback));
        l->setPalette(p);
    } else {
        l->setPixmap(pm);
    }
    return l;
}
} // namespace qv::ui
