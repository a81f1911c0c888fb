// The X display, looked at before Qt opens it: Qt's X11 platform ends the
// process with an abort and a core when it cannot connect, and advises
// reinstalling the program.
#pragma once

#include <string>

namespace ct {

// When Qt would run on X11 (no other platform chosen by -platform or
// QT_QPA_PLATFORM, and no Wayland display Qt could take instead: one named
// by WAYLAND_DISPLAY where Qt has its Wayland platform and a compositor
// answers) and the X display (-display, else DISPLAY) cannot be opened: the
// one sentence that says so. Empty when all is well.
std::string FaltaTela(int argc, char** argv);

}  // namespace ct
