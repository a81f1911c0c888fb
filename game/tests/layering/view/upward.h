// A view header that reaches up into the screen that composes it.
#pragma once
#include "screen/frmmain.h"
