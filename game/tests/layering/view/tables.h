// A view header reading an asset table that reaches up to the screen.
#pragma once
#include "assets/tables.h"
