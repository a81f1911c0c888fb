/*
 * Defines the screen width, 800, which platform reaches by its own declaration.
 */
#include "screen/frmmain.h"
int screenwidth() { return 800; }
