// Up to the screen by a path that starts in this folder.
#pragma once
#include "view/../screen/frmmain.h"
