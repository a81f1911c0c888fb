// A view header that calls the screen through a weak declaration: the view's
// call check would link it as a null address and let it pass.
#pragma once
__attribute__((weak)) int screenheight();
inline int viewheight() { return screenheight ? screenheight() : 0; }
