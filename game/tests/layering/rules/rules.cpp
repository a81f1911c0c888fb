#include "rules/widget.h"
