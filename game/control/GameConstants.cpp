#include "game/control/GameConstants.h"

float rk1 = 0.1f;
float rk2 = 0.1f;
float ra = 1.22f;
float rr1 = 0.7f;
float rr2 = 0.7f;
