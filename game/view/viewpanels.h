// The controls of the map view's tools for looking: the contents of the
// view-mode box of the side panel, the legend of the access views, and the
// pointer tick's hold on the board picture box, its outline and the hover labels.
#pragma once

#include "view/boardpicture.h"
#include "view/controls.h"
#include "view/scrolling.h"

#include <QFrame>
#include <QLabel>
#include <array>
#include <functional>

namespace qv {

// The contents of `frmMain.Frame17` (whose background picture `Image11` the
// side panel lays): "VIEW MODE", the caption of the view shown, and the six
// buttons N, M, S, T, C, D that share `seer_Click`.
class viewmodebox {
public:
    explicit viewmodebox(QFrame *Frame17);

    QFrame *Frame17;
    QLabel *Label8;
    QLabel *currentview;
    std::array<ui::clicklabel *, 6> seer{};
    // Receives the index of the button clicked.
    std::function<void(int)> onseer;
};

// `frmMain.Frame13`: what the three overlay colours mean.
class legendframe : public QFrame {
public:
    explicit legendframe(QWidget *parent);

    QLabel *Label15, *Label10, *Label11, *Label14;
};

// The pointer tick's view of the game screen over its real controls: the
// board picture box with its outline lines `Line1`, and the 21 hover labels
// by their numbers in the hover table.
class boardpointerscreen final : public pointerscreen {
public:
    explicit boardpointerscreen(boardpicture *board) : board_(board) {}
    // The label of hover number 1..21; a missing label is simply not lit.
    void setlabel(int number, ui::clicklabel *label);

    int boardleft() const override { return board_->x(); }
    int boardtop() const override { return board_->y(); }
    void moveboard(int left, int top) override { board_->move(left, top); }
    int boardwidth() const override { return board_->width(); }
    int boardheight() const override { return board_->height(); }
    bool linevisible(int line) const override { return board_->Line1[line].visible; }
    void setlinevisible(int line, bool visible) override;
    void setlineends(int line, int x1, int y1, int x2, int y2) override;
    rgb linecolor(int line) const override { return board_->Line1[line].colour & 0xFFFFFFu; }
    void setlinecolor(int line, rgb colour) override;
    rgb labelcolor(int number) const override;
    void setlabelcolor(int number, rgb colour) override;

private:
    // Repaints the strip of the board box under a shown line.
    void dirty(int line);
    boardpicture *board_;
    std::array<ui::clicklabel *, pointer::hoverlabels> labels_{};
};

} // namespace qv
