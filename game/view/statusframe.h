// The STATUS REPORT frame: four months of figures from the status history,
// the month captions above them, and the tax-rate row below. It opens from
// the side panel's STATUS label and closes with its "X" button; while it is
// open the clock refills it every tick.
#pragma once

#include "model/citystate.h"
#include "model/screenport.h"

#include <QGroupBox>

#include <array>

class QFrame;
class QLabel;
class QPushButton;
class QTextEdit;

namespace qv {

class statusframe : public QGroupBox {
    Q_OBJECT
public:
    statusframe(QWidget *parent, citystate &state, gamesetup &setup, screenport &screen);

    // The access views' legend (frmMain.Frame13), hidden while the report is
    // open and shown again on closing in an access view.
    void setlegend(QWidget *legend) { legend_ = legend; }

    // The STATUS label of the side panel: opens the report (again).
    void Statusreport_Click();
    void statusclose_Click();
    void taxrateminus_Click();
    void taxrateplus_Click();

    // Refills the month captions and the value labels of the filled columns.
    void showstatus();
    // Open, whether or not the game screen itself is shown yet.
    bool isopen() const { return !isHidden(); }

    // The controls, named as the game names them.
    QPushButton *statusclose;
    QTextEdit *Text3;
    QPushButton *Command10;
    QFrame *Frame4;
    std::array<QLabel *, 14> rowlabels; // stpop, stnetim, ... tavrat
    std::array<QLabel *, 4> monlbl;     // mon1lbl .. mon4lbl
    std::array<std::array<QLabel *, 14>, 4> stlbl; // stlbl1 .. stlbl4, rows 0..13
    QLabel *taxLabel;
    QPushButton *taxrateminus;
    QLabel *showtaxrate;
    QPushButton *taxrateplus;

    // Where the frame waits while it is closed: outside the screen.
    static constexpr int openleft = 75, opentop = 85;
    static constexpr int closedleft = 75, closedtop = 1400;

private:
    citystate &state_;
    gamesetup &setup_;
    screenport &screen_;
    QWidget *legend_ = nullptr;
};

} // namespace qv
