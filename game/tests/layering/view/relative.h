// Up to the screen by a path relative to this folder.
#pragma once
#include "../screen/frmmain.h"
