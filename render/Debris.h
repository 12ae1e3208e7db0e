#pragma once

// Morph-table indexes of the four debris morph objects "com_00.bmb" to
// "com_03.bmb", found again by LoadDebris (render/Effect.h) after every
// resource list; 0 for one that is not loaded.
extern int DebrisMorphs[4];
