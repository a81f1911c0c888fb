// The result frame `mscompfrm` of the game screen: "MISSION COMPLETED" or
// "MISSION FAILED" for the second before the return to the menu. Its face,
// the button `Command4`, does nothing when clicked.
#pragma once

#include "view/controls.h"

#include <string>

namespace qv {

class resultframe {
public:
    explicit resultframe(QWidget *window);

    // The caption, the frame at left 200, top 200, shown in front.
    void showresult(const char *caption);
    bool shown() const { return !mscompfrm->isHidden(); }

    QFrame *mscompfrm;
    ui::flatbutton *Command4;

    // A notice about the progress or campaign file is up in the message box:
    // the return waits until the player has read it.
    bool noticepending = false;
};

} // namespace qv
