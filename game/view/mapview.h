// The map view's part of the game screen, ready to be composed into it: the
// view-mode box, the legend, the footprint outline, the walkers and the 25 ms
// pointer tick. The game screen hands over the controls it owns (the board
// picture and its box, the puzzle banner, the walkers' button), answers the
// map view's port (the drawing passes, the residence levels, the status
// report, the picture store and the walker timers) and forwards the handlers.
#pragma once

#include "model/citystate.h"
#include "model/random.h"
#include "platform/platform.h"
#include "platform/timer.h"
#include "view/scrolling.h"
#include "view/viewmodes.h"
#include "view/viewpanels.h"
#include "view/walkerdrawing.h"
#include "view/walkers.h"

#include <QAbstractButton>
#include <QPointer>
#include <memory>

namespace qv {

// What the map view asks of the screen it is part of.
class mapviewport : public boardpasses {
public:
    // The residences' pictures from their levels.
    virtual void houselevels() = 0;
    // The STATUS REPORT is open.
    virtual bool statusvisible() const = 0;
    // The picture store's two sets of board pieces.
    virtual const picture &firstpiece(int index) const = 0;
    virtual const picture &secondpiece(int index) const = 0;
    // The walker clock (Timer6, 150 ms) and the walker spawner (Timer7, 3 s),
    // whose ticks the screen forwards to Timer6_Timer and Timer7_Timer.
    virtual timer &walkclock() = 0;
    virtual timer &spawner() = 0;
};

class mapview {
public:
    mapview(citystate &s, gamesetup &g, platform &services, randomsource &rnd, mapviewport &port);
    ~mapview();
    mapview(const mapview &) = delete;
    mapview &operator=(const mapview &) = delete;

    // The controls: the contents of the view-mode box, the legend on the game
    // screen (out of sight); the walkers draw on the board box's picture and
    // the pointer tick moves the box and its outline.
    void createcontrols(QWidget *screen, QFrame *Frame17, boardpicture *picScroll);
    // Controls of the game screen that the map view acts on.
    void setbanner(QWidget *Frame21) { banner_ = Frame21; }
    void sethoverlabel(int number, ui::clicklabel *label);
    void setspritebutton(QAbstractButton *spriteonoff) { spritebutton_ = spriteonoff; }

    // Handlers.
    void seer_Click(int index);
    void showview();
    void removewalkers();
    void spriteonoff_Click();
    void Timer5_Timer();
    void Timer6_Timer();
    void Timer7_Timer();

    std::unique_ptr<viewmodebox> viewbox; // the contents of Frame17
    legendframe *Frame13 = nullptr;

private:
    class screenadapter;
    class controlsadapter;
    citystate &s_;
    gamesetup &g_;
    platform &services_;
    randomsource &rnd_;
    mapviewport &port_;
    QPointer<QWidget> banner_;
    QPointer<QAbstractButton> spritebutton_;
    std::unique_ptr<screenadapter> screen_;
    std::unique_ptr<controlsadapter> controls_;
    std::unique_ptr<picturewalkercanvas> canvas_;
    std::unique_ptr<boardpointerscreen> pointer_;
    QPointer<boardpicture> board_;
};

} // namespace qv
