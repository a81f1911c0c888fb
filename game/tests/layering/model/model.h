// The bottom of the layering check's fixture.
#pragma once
int modelsize();
