// The program's own header, reaching into the tests.
#pragma once
#include "tests/probe.h"
