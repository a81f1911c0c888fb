// `picScroll`: the picture box that holds the board picture. It is larger than
// the window and is scrolled by moving it; what it shows persists between
// repaints, and the screen is brought up to date once per tall pass.
#pragma once

#include "view/renderer.h"

#include <QWidget>

#include <array>
#include <functional>
#include <future>

namespace qv {

// One of the eight lines of the footprint outline, in board-picture pixels,
// drawn over the board picture while visible.
struct outlineline {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    QRgb colour = qRgb(0, 255, 0); // green as laid out; red while the footprint is blocked
    bool visible = true;
};

class boardpicture : public QWidget, public boardsurface {
public:
    explicit boardpicture(QWidget *window);

    picture &canvas() override { return canvas_; }
    void placeboard(int left, int top, int width, int height) override;
    int clientwidth() const override;
    int clientheight() const override;
    void present() override;
    // Paints the whole board picture black (loading, a cancelled load).
    void clear();
    // Makes a black picture of that size on another thread, for the first
    // placeboard of that size to take: the memory of the whole board is the
    // slowest single step of the first paint, and the screen has its
    // controls to make meanwhile.
    void prepare(int width, int height);

    int presentcount() const { return presents_; }

    // The footprint outline `Line1`(0..7), two pixels wide.
    std::array<outlineline, 8> Line1;
    void hideoutline();

    // Pointer events of the board, in the board picture's own pixels; the
    // placement subsystem connects them (picScroll_MouseDown, picScroll_MouseMove).
    std::function<void(int button, int shift, int x, int y)> onmousedown;
    std::function<void(int button, int shift, int x, int y)> onmousemove;

protected:
    void paintEvent(QPaintEvent *) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;

private:
    picture canvas_;
    std::future<picture> prepared_;
    int presents_ = 0;
};

} // namespace qv
