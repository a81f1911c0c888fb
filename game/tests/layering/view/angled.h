// Up to the screen in angle brackets.
#pragma once
#include <screen/frmmain.h>
