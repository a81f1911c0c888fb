// The news line `haber`, hidden again by Timer4 after fifteen ticks, and the
// message box `bilgi` with its OK button.
#pragma once

#include "model/citystate.h"
#include "view/controls.h"

#include <optional>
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

    // The box at (200, 200) with the text.
    void showmessage(const std::string &text);
    // The same with the box's top-left corner at `where`.
    void showmessage(const std::string &text, QPoint where);
    // The box at (200, 200) again, with `text` when there is one, else with
    // the text it had.
    void reopen(const std::optional<std::string> &text);
    void Command21_Click();

    QFrame *bilgi;
    QLabel *bilgilabel;
    ui::flatbutton *Command21;

private:
    // The box with its top-left corner at `where`, shown over the rest.
    void showat(QPoint where);
};

} // namespace qv
