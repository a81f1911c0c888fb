/*
 * Gives the fixture's bottom layer a size, 64, for view and platform.
 */
#include "model/model.h"
int modelsize() { return 64; }
