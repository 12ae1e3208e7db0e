#pragma once

// Reads the game-constants file "glimbar.set" of the current directory; every
// absent key keeps its built-in value.
void LoadGameConstants();

// Tuning values with their built-in defaults, named after their keys.

// [racket]: the bounce direction off the bat.
extern float rk1; // hit offsets (fraction of the half width) below this aim from the inner focus
extern float rk2; // hit offsets above 1 - rk2 leave at the edge angle
extern float ra;  // the edge angle in radians, measured from the bat's surface
extern float rr1; // depth of the inner focus below the bat's top face
extern float rr2; // depth of the focus used for the middle offsets
