// How the start-up benchmark's programs end: once a paint event has been
// handled, they say "first paint" on the standard output and end the process
// at once, from the event loop.
#pragma once

#include <QEvent>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

namespace qvbench {

inline void endafterpaint(const QEvent *e)
{
    if (e->type() == QEvent::Paint)
        QTimer::singleShot(0, [] {
            std::fputs("first paint\n", stdout);
            std::fflush(stdout);
            std::_Exit(0);
        });
}

} // namespace qvbench
