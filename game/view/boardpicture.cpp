/*
 * Shows the board as a widget that holds its own canvas picture, paints the exposed part of it
 * with the visible outline lines on top, and passes pointer presses and moves on as button and
 * shift codes with pixel positions. The canvas can be made in advance: prepare starts a black
 * picture on another thread, and placeboard takes it only while the canvas is still empty and the
 * size agrees; otherwise it sizes the canvas itself. present counts the presents and asks for a
 * repaint.
 */
#include "view/boardpicture.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPen>

namespace qv {

namespace {

// Button and shift codes as the pointer handlers receive them.
int buttoncode(Qt::MouseButtons b)
{
    // Each button is one bit, so left with middle held gives 1 | 4 = 5.
    return (b & Qt::LeftButton ? 1 : 0) | (b & Qt::RightButton ? 2 : 0) | (b & Qt::MiddleButton ? 4 : 0);
}
int shiftcode(Qt::KeyboardModifiers m)
{
    return (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) | (m & Qt::AltModifier ? 4 : 0);
}

} // namespace

boardpicture::boardpicture(QWidget *window) : QWidget(window)
{
    setObjectName(QStringLiteral("picScroll"));
    // The paint handler covers every pixel of the exposed rectangle, so Qt need not clear the
    // background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
}

void boardpicture::prepare(int width, int height)
{
    prepared_ = std::async(std::launch::async, [width, height] {
        picture p;
        p.resize(width, height, rgbblack);
        return p;
    });
}

void boardpicture::placeboard(int left, int top, int width, int height)
{
    // A future gives its value only once and is no longer valid afterwards, so the prepared
    // picture is taken at most once; a picture of another size is dropped and the resize below
    // makes the canvas.
    if (prepared_.valid() && canvas_.isempty()) {
        picture p = prepared_.get();
        if (p.width() == width && p.height() == height) canvas_ = std::move(p);
    }
    // This also covers a board that was never prepared.
    if (canvas_.width() != width || canvas_.height() != height)
        canvas_.resize(width, height, rgbblack);
    setGeometry(left, top, width, height);
}

// Without a parent window the screen size stands in for the client area.
int boardpicture::clientwidth() const { return parentWidget() ? parentWidget()->width() : screenwidth; }
int boardpicture::clientheight() const { return parentWidget() ? parentWidget()->height() : screenheight; }

void boardpicture::present()
{
    ++presents_;
    update();
}

void boardpicture::clear()
{
    canvas_.fill(rgbblack);
    update();
}

void boardpicture::hideoutline()
{
    for (auto &l : Line1) l.visible = false;
    update();
}

void boardpicture::paintEvent(QPaintEvent *e)
{
    QPainter p(this);
    const QRect r = e->rect();
    // Before the first placeboard the canvas is empty and the area is painted black.
    if (canvas_.isempty())
        p.fillRect(r, Qt::black);
    else
        p.drawImage(r.topLeft(), canvas_.image(), r);
    for (const auto &l : Line1) {
        if (!l.visible) continue;
        p.setPen(QPen(QColor(l.colour), 2));
        p.drawLine(l.x1, l.y1, l.x2, l.y2);
    }
}

void boardpicture::mousePressEvent(QMouseEvent *e)
{
    // A press reports only the button that changed, while a move reports every button held.
    if (onmousedown)
        onmousedown(buttoncode(e->button()), shiftcode(e->modifiers()), int(e->position().x()),
                    int(e->position().y()));
}

void boardpicture::mouseMoveEvent(QMouseEvent *e)
{
    if (onmousemove)
        onmousemove(buttoncode(e->buttons()), shiftcode(e->modifiers()), int(e->position().x()),
                    int(e->position().y()));
}

} // namespace qv
