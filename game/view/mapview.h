// The map view's part of the game screen, ready to be composed into it: the
// view-mode box, the legend, the footprint outline, the walkers and the 25 ms
// pointer tick, with their three timers. The game screen hands over what it
// owns (the board picture and its box, the picture store, the drawing passes,
// the residence levels, the status report and the puzzle banner) and forwards
// the handlers.
#pragma once

#include "model/citystate.h"
#include "model/random.h"
#include "platform/platform.h"
#include "view/frmmaintimers.h"
#include "view/scrolling.h"
#include "view/viewmodes.h"
#include "view/viewpanels.h"
#include "view/walkerdrawing.h"
#include "view/walkers.h"

#include <QAbstractButton>
#include <QPointer>
#include <functional>
#include <memory>

namespace qv {

struct mapviewhooks {
    std::function<void()> houselevels;                   // residences' pictures (the model's by default)
    std::function<void(int, int, int, int)> DrawTiles32; // the flat pass
    std::function<void(int, int, int, int)> DrawTiles2;  // the scenery and tall pass
    std::function<bool()> statusframevisible;            // the status report is open
    std::function<const picture &(int)> first, second;   // the picture store's two sets
};

class mapview {
public:
    mapview(citystate &s, gamesetup &g, platform &services, randomsource &rnd, frmmaintimers &timers,
            mapviewhooks hooks);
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
    frmmaintimers &timers_;
    mapviewhooks hooks_;
    QPointer<QWidget> banner_;
    QPointer<QAbstractButton> spritebutton_;
    std::unique_ptr<screenadapter> screen_;
    std::unique_ptr<controlsadapter> controls_;
    std::unique_ptr<picturewalkercanvas> canvas_;
    std::unique_ptr<boardpointerscreen> pointer_;
    QPointer<boardpicture> board_;
};

} // namespace qv
