// The program, built alone with --target: its libraries' calls are checked
// all the same.
#include "run.h"
int main() { return 0; }
