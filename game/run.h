// Quorvale's run from the start of the process to the end of its event loop,
// shared by the game's own program and the start-up benchmark's.
#pragma once

#include <functional>

namespace qv {

class application;

// Sets up the toolkit, the fonts, the platform services and the game, then
// calls `launch` to open the first screen and runs the event loop. The
// return value is the process's exit status: 1 when the launch already
// ended the game (a failed display switch), else the event loop's.
int rungame(int argc, char **argv, const std::function<void(application &)> &launch);

} // namespace qv
