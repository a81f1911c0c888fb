// Quorvale: start-up.
#include "run.h"
#include "screen/application.h"

// rungame is handed the step that starts the application: game.start().
int main(int argc, char **argv)
{
    return qv::rungame(argc, argv, [](qv::application &game) { game.start(); });
}
