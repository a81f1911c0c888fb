// The view as it should be: down to the model.
#include "model/model.h"
int viewwidth() { return modelsize() * 2; }
