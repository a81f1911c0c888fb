// A view header that reaches the program itself.
#pragma once
#include "../run.h"
