// An asset table that reaches up to the screen.
#pragma once
#include "../screen/frmmain.h"
