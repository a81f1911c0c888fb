// Up to the screen through a name the preprocessor expands.
#pragma once
#define QV_SCREEN_HEADER "screen/frmmain.h"
#include QV_SCREEN_HEADER
