// The panels of the main menu `firstmenu`, one class each with its controls.
// Every panel is a light-blue frame with a backdrop of a button face, a pale
// box and a second face behind its content; each is hidden until the menu
// centres and shows it. Handlers live in the menu form; the panels only lay
// out their controls.
#pragma once

#include "view/controls.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>

#include <array>
#include <functional>

namespace qv::menu {

// Menu colours.
namespace colours {
constexpr QRgb panel = qRgb(140, 179, 242);  // panel frames and the notice
constexpr QRgb pale = qRgb(203, 221, 241);   // inner boxes, entries, button faces, title
constexpr QRgb highlight = qRgb(255, 255, 0); // a menu button under the pointer
} // namespace colours

// A label that also reports pointer moves over it (the description box, the
// detail box and the hover borders follow these).
class hoverlabel : public ui::clicklabel {
public:
    hoverlabel(const QString &text, QWidget *parent);
    std::function<void()> onmove;
    // The single-line border of the list entries.
    void setbordered(bool on);
    bool bordered() const { return bordered_; }

protected:
    void mouseMoveEvent(QMouseEvent *e) override;

private:
    bool bordered_ = false;
};

// A plain frame that reports pointer moves over its own area.
class trackframe : public QFrame {
public:
    explicit trackframe(QWidget *parent);
    std::function<void()> onmove;

protected:
    void mouseMoveEvent(QMouseEvent *e) override;
};

// A frame with a caption on its top border that can be changed.
struct captionbox {
    void make(QWidget *parent, const QString &caption, QRect place, QRgb back, const QFont &font);
    void setcaption(const QString &caption);
    QFrame *frame = nullptr;
    QLabel *title = nullptr;
};

// The light-blue panel frame with its standard backdrop; `inner` is the
// innermost button face (16 pixels in), which some panels track.
struct panelframe {
    panelframe(QWidget *parent, const char *name, int width, int height, bool standardbackdrop = true);
    trackframe *frame;
    trackframe *inner = nullptr;
};

// A menu button: the 155 by 33 button picture with its transparent caption,
// which is the control clicked and highlighted.
hoverlabel *makemenubutton(QWidget *parent, const QString &picturefolder, const QString &caption,
                           int left, int top);

class mainpanel {
public:
    mainpanel(QWidget *window, const QString &picturefolder);
    QFrame *main;
    QFrame *Frame22;
    QLabel *Label39;
    hoverlabel *mainnew, *mainload, *mainhelp, *maincredits, *mainquit;
    // In highlight order: NEW GAME, LOAD GAME, DEMO GAME, CREDITS, EXIT GAME.
    std::array<hoverlabel *, 5> labels() const { return {mainnew, mainload, mainhelp, maincredits, mainquit}; }
};

class newgamepanel {
public:
    newgamepanel(QWidget *window, const QString &picturefolder);
    QFrame *startnew;
    trackframe *Frame7;
    hoverlabel *stcampaign, *stpuzzle, *stopen, *stback;
    QLabel *Label4; // description box
};

class campaignpanel {
public:
    explicit campaignpanel(QWidget *window);
    QFrame *campaign;
    trackframe *Frame9;
    trackframe *Command1; // the inner backdrop face
    std::array<hoverlabel *, 10> Label6;
    captionbox mission;
    QLabel *difflbl, *mapsizelbl, *fertilelbl, *statuslbl;
    ui::flatbutton *campaignback;
};

class briefingpanel {
public:
    explicit briefingpanel(QWidget *window);
    QFrame *Framecpgn;
    captionbox Frame1;
    QLabel *cpgninfo;
    captionbox goals;
    QLabel *goalinfo;
    ui::flatbutton *Command11, *Command14;
};

class openplaypanel {
public:
    explicit openplaypanel(QWidget *window);
    QFrame *openplay;
    // Check1 .. Check9 at indices 1 .. 9 (index 0 unused).
    std::array<QCheckBox *, 10> Check{};
    QLabel *openplaydiff;
    ui::flatbutton *openback, *opengo;
};

class puzzlepanel {
public:
    explicit puzzlepanel(QWidget *window);
    QFrame *Frame15;
    QFrame *Frame17;
    std::array<hoverlabel *, 10> Label20;
    std::array<QLabel *, 10> marks; // Picture10 .. Picture19
    ui::flatbutton *Command23;
};

class creditspanel {
public:
    explicit creditspanel(QWidget *window);
    QFrame *Frame10;
    ui::flatbutton *Command18;
};

class loadingnotice {
public:
    explicit loadingnotice(QWidget *window);
    QFrame *lblloading;
    QLabel *Label5;
};

class lockednotice {
public:
    explicit lockednotice(QWidget *window);
    QFrame *command7;
    ui::flatbutton *Command77;
};

} // namespace qv::menu
