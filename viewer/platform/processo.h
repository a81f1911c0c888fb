// What the viewer sets up in its own process before the toolkit starts any
// thread: how a write past the file-size limit ends, and which session bus
// the libraries under the toolkit talk to.
#pragma once

#include <string>

namespace ct {

// Under a file-size limit (ulimit -f) the kernel ends a process that writes
// past it with SIGXFSZ: a save would make the window vanish without a word.
// Ignored, the write fails with EFBIG instead, and the save reports it like
// any other write that fails. Programs the viewer starts get the signal's
// default back (see abridor.cpp).
void IgnoraLimiteDeArquivo();

// The session bus address for the libraries that look for one (the
// toolkit's accessibility bridge and desktop theme): the one named in the
// environment; else the bus a systemd user session keeps in the runtime
// folder; else an address that fails at once. An empty address names no
// bus. Left without one, libdbus forks "dbus-launch --autolaunch" from a
// thread of the toolkit, which can hang a threaded process and leaves a bus
// daemon behind.
std::string EnderecoDoBarramento();

// Puts that address in the environment. Call before any thread starts:
// setenv is not safe beside threads that read the environment.
void UsaBarramentoDaSessao();

}  // namespace ct
