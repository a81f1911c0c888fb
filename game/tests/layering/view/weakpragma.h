// The same through a pragma.
#pragma once
int screendepth();
#pragma weak screendepth
inline int viewdepth() { return screendepth ? screendepth() : 0; }
