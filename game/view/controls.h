// The small kit of controls the game screen is built from: fonts at the pixel
// sizes the screen was laid out for, colours, clickable labels, flat buttons,
// framed boxes with a caption and the decorative panels behind them.
#pragma once

#include <QColor>
#include <QComboBox>
#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include <functional>

namespace qv::ui {

// Point sizes of the layout at 96 dots per inch, as pixel sizes so that the
// screen looks the same whatever the display reports.
enum class pt { p9, p975, p1125, p1425 };
QFont gamefont(pt size, bool bold = true, const char *family = "Comic Sans MS");

// A colour written as the game's layout writes it, &H00BBGGRR&.
constexpr QRgb bgr(unsigned v) { return qRgb(v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF); }

// Colours shared by the game screen's panels.
namespace colours {
constexpr QRgb menu = qRgb(192, 192, 255);      // frames, buttons and the message box
constexpr QRgb backdrop = qRgb(203, 221, 241);  // light field behind the rows
constexpr QRgb sidepanel = qRgb(140, 179, 242); // side panel and the news line
constexpr QRgb preflabel = qRgb(172, 170, 253); // labels of the preferences rows
} // namespace colours

// A label that reports clicks (the game's labels act as buttons).
class clicklabel : public QLabel {
public:
    clicklabel(const QString &text, QWidget *parent);
    std::function<void()> onclick;
    void settextcolour(QColor c);
    QColor textcolour() const { return colour_; }

protected:
    void mouseReleaseEvent(QMouseEvent *e) override;

private:
    QColor colour_ = Qt::black;
};

// A button drawn flat in its face colour; the handler runs on a click.
class flatbutton : public QPushButton {
public:
    flatbutton(const QString &text, QWidget *parent, QRgb face, const QFont &font);
    std::function<void()> onclick;
};

// A drop-down choice box that changes only by a choice in its open list: a
// wheel turn over the closed box passes on to the box's parent instead of
// stepping through the choices behind the player's back.
class choicebox : public QComboBox {
public:
    explicit choicebox(QWidget *parent);

protected:
    void wheelEvent(QWheelEvent *e) override;
};

// A transparent label with centred text.
clicklabel *makelabel(QWidget *parent, const QString &text, QRect place, const QFont &font,
                      Qt::Alignment align = Qt::AlignCenter);

// Paints the widget's whole background in one colour.
void fill(QWidget *w, QRgb colour);

// A frame with a border and a caption on its top edge. `title`, when given,
// receives the caption's label, for a caption that changes later.
QFrame *makecaptionframe(QWidget *parent, const QString &caption, QRect place, QRgb back,
                         const QFont &font, QLabel **title = nullptr);
// A borderless frame filled with one colour.
QFrame *makeplainframe(QWidget *parent, QRect place, QRgb back);
// Decoration only: a disabled button face and a disabled bordered field.
QWidget *makebuttonface(QWidget *parent, QRect place);
QWidget *makefield(QWidget *parent, QRect place, QRgb colour);
// A button face in the menu colour, as the saved-game frames have it.
QWidget *makelavenderface(QWidget *parent, QRect place);

// The face inside a menu frame's field.
enum class frameface { button, lavender };
// A frame of the game screen's menus, named `name`: its caption on the top
// edge in the title font on the menu colour, a backdrop field 8 pixels in
// (below the caption) and a face 8 pixels inside the field. Made first, they
// lie behind the controls added later.
QFrame *makemenuframe(QWidget *window, const QString &caption, const char *name, QRect place, frameface face);

// Moves the panel to the middle of an area of `areawidth` by `areaheight`
// that starts at its parent's corner, then shows it above its siblings.
void showcentred(QWidget *panel, int areawidth, int areaheight);

// Places a widget by its left, top, width and height.
inline void place(QWidget *w, int left, int top, int width, int height)
{
    w->setGeometry(left, top, width, height);
}

} // namespace qv::ui

namespace qv::ui {
// A picture control showing a picture file of the program folder; a missing
// file, or one whose size is not that of `place`, shows a plain area of
// `fallback`.
QLabel *makepicture(QWidget *parent, const QString &path, QRect place, QRgb fallback);
} // namespace qv::ui
