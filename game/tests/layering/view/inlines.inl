// Inline bodies kept beside a header, reaching up to the screen.
#include "screen/frmmain.h"
