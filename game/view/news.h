// The news line `haber`, hidden again by Timer4 after fifteen ticks, and the
// message box `bilgi` with its OK button.
#pragma once

#include "model/citystate.h"
#include "view/controls.h"

#include <string>

namespace qv {

class timer;

class newsline {
public:
    newsline(QWidget *window, citystate &cs, timer &Timer4);

    // Caption := text, Timer4 on. The running count is kept.
    void shownews(const std::string &text);
    // A message written at count 0 shows from the first tick and goes at the
    // fifteenth: 3.5 s on screen.
    void Timer4_Timer();

    ui::flatbutton *haber;

private:
    citystate &cs_;
    timer &timer_;
};

class messagebox {
public:
    explicit messagebox(QWidget *window);

    void showmessage(const std::string &text);
    void Command21_Click();

    QFrame *bilgi;
    QLabel *bilgilabel;
    ui::flatbutton *Command21;
};

} // namespace qv
