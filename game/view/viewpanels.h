// The controls of the map view's tools for looking: the view-mode box of the
// side panel, the legend of the access views, and the footprint outline laid
// over the board picture.
#pragma once

#include "view/scrolling.h"

#include <QFrame>
#include <QLabel>
#include <QWidget>
#include <array>
#include <functional>

namespace qv {

// A label that reports a click (press and release on it), like the side
// panel's text buttons.
class clicklabel : public QLabel {
public:
    using QLabel::QLabel;
    std::function<void()> onclick;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    bool pressed_ = false;
};

// `frmMain.Frame17`: "VIEW MODE", the caption of the view shown and the six
// buttons N, M, S, T, C, D that share `seer_Click`.
class viewmodebox : public QFrame {
public:
    // `background` is the box's picture file; a missing file leaves it plain.
    viewmodebox(const QString &background, QWidget *parent);

    QLabel *Image11;
    QLabel *Label8;
    QLabel *currentview;
    std::array<clicklabel *, 6> seer{};
    // Receives the index of the button clicked.
    std::function<void(int)> onseer;
};

// `frmMain.Frame13`: what the three overlay colours mean.
class legendframe : public QFrame {
public:
    explicit legendframe(QWidget *parent);

    QLabel *Label15, *Label10, *Label11, *Label14;
};

// `Line1(0..7)`: the footprint outline, eight 2-pixel lines in the board
// picture's pixels. It lies over the board picture box and moves with it, but
// never draws into the board picture.
class outlineoverlay : public QWidget {
public:
    explicit outlineoverlay(QWidget *board);

    bool linevisible(int line) const { return lines_[line].visible; }
    void setlinevisible(int line, bool visible);
    void setlineends(int line, int x1, int y1, int x2, int y2);
    rgb linecolor(int line) const { return lines_[line].colour; }
    void setlinecolor(int line, rgb colour);
    // Follows the board picture's size.
    bool eventFilter(QObject *watched, QEvent *event) override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    struct line {
        bool visible = false;
        QPoint a, b;
        rgb colour = colours::green;
    };
    void dirty(const line &l);
    std::array<line, pointer::outlinelines> lines_;
};

// The pointer tick's view of the game screen over real controls: the board
// picture box, the outline and the 21 hover labels (in hover-table numbers).
class widgetpointerscreen final : public pointerscreen {
public:
    widgetpointerscreen(QWidget *board, outlineoverlay *outline) : board_(board), outline_(outline) {}
    // The label of hover number 1..21; a missing label is simply not lit.
    void setlabel(int number, QWidget *label) { labels_[number - 1] = label; }

    int boardleft() const override;
    int boardtop() const override;
    void moveboard(int left, int top) override;
    int boardwidth() const override;
    int boardheight() const override;
    bool linevisible(int line) const override { return outline_->linevisible(line); }
    void setlinevisible(int line, bool visible) override { outline_->setlinevisible(line, visible); }
    void setlineends(int line, int x1, int y1, int x2, int y2) override
    {
        outline_->setlineends(line, x1, y1, x2, y2);
    }
    rgb linecolor(int line) const override { return outline_->linecolor(line); }
    void setlinecolor(int line, rgb colour) override { outline_->setlinecolor(line, colour); }
    rgb labelcolor(int number) const override;
    void setlabelcolor(int number, rgb colour) override;

private:
    QWidget *board_;
    outlineoverlay *outline_;
    std::array<QWidget *, pointer::hoverlabels> labels_{};
};

} // namespace qv
