#include "view/music.h"

#include "platform/timer.h"

namespace qv {

namespace {

// Auto play gives theme 1 82 s, theme 2 125 s, theme 3 163 s, theme 4 154 s
// and theme 5 134 s; a single theme restarts at its own mark.
constexpr musicplan plans[6] = {
    {{1, 83, 208, 371, 525}, {1, 2, 3, 4, 5}, 658},
    {{1, 0, 0, 0, 0}, {1, 0, 0, 0, 0}, 83},
    {{1, 0, 0, 0, 0}, {2, 0, 0, 0, 0}, 126},
    {{1, 0, 0, 0, 0}, {3, 0, 0, 0, 0}, 165},
    {{1, 0, 0, 0, 0}, {4, 0, 0, 0, 0}, 154},
    {{1, 0, 0, 0, 0}, {5, 0, 0, 0, 0}, 130},
};

} // namespace

const musicplan *planfor(double musictrack)
{
    for (int t = 0; t <= 5; ++t)
        if (musictrack == t) return &plans[t];
    return nullptr;
}

musicschedule::musicschedule(citystate &cs, mediacontrol &mci, programfolder folder,
                             timer &Timer100, std::function<void()> letevents)
    : cs_(cs), mci_(mci), folder_(std::move(folder)), timer_(Timer100),
      letevents_(std::move(letevents))
{
}

void musicschedule::send(const std::string &command) { cs_.mciresult = mci_.mciSendString(command); }

void musicschedule::close() { send("close canyon"); }

void musicschedule::starttheme(int n)
{
    close();
    send("Open \"" + folder_.file("theme" + std::to_string(n) + ".Mid") +
         "\" type sequencer alias canyon");
    // Other handlers may run here, a return to the menu among them; if one
    // closed the device the play below is refused, which is harmless.
    if (letevents_) letevents_();
    send("play canyon");
}

void musicschedule::Timer100_Timer()
{
    cs_.musicseconds += 1;
    const musicplan *plan = planfor(cs_.musictrack);
    if (!plan) return;
    for (int i = 0; i < 5; ++i)
        if (plan->starts[i] && cs_.musicseconds == plan->starts[i]) starttheme(plan->themes[i]);
    if (cs_.musicseconds >= plan->wrap) cs_.musicseconds = 0;
}

void musicschedule::choose(const std::string &choice)
{
    for (int n = 1; n <= 5; ++n)
        if (choice == "Track " + std::to_string(n)) {
            cs_.musictrack = n;
            cs_.musicseconds = 0;
            timer_.start();
            return;
        }
    if (choice == "Off") {
        close();
        cs_.musicseconds = 0;
        timer_.stop();
    } else if (choice == "Auto play") {
        cs_.musictrack = 0;
        cs_.musicseconds = 0;
        timer_.start();
    }
}

} // namespace qv
