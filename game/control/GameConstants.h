#pragma once

// Reads the game-constants file "glimbar.set" of the current directory; every
// absent key keeps its built-in value.
void LoadGameConstants();
