// Stands for the game screen in the layering check's fixture.
#pragma once
