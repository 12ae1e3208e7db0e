#pragma once

// Morph-table indexes of the four debris morph objects "com_00.bmb" to
// "com_03.bmb", found again by LoadDebris (render/Effect.h) after every
// resource list; 0 for one that is not loaded, -1 when the morph table is
// empty (then no debris is spawned).
extern int DebrisMorphs[4];

// Which of DebrisMorphs a random piece of debris takes for a random value r:
// r mod 10 of 0..3 the first, 4..5 the second, 6..9 the third; the fourth is
// never chosen at random.
int RandomDebrisChoice(int r);

// A random piece of debris of a broken object of the kind (its shape type);
// kinds 0 and 7 make none.  Angles are degrees about X, Y and Z.
void SpawnRandomDebris(int kind, const float* angles, const float* position, int material);
// A copy of morph-table entry `morph` at the position, with the material and
// the angles, on the game engine's morph list.  Nothing for an index that is
// not in the table.
void SpawnDebris(const float* position, int morph, int material, const float* angles);
