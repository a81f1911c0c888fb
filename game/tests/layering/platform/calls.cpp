// Includes only what platform may use, in every spelling, and calls the
// screen all the same through a declaration of its own.
#include "../model/model.h"
#include <model/model.h>
int screenwidth();
int platformwidth() { return modelsize() + screenwidth(); }
