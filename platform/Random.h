#pragma once

// The game's one pseudo-random generator.  Values run from 0 to GAME_RAND_MAX
// (32767), the range the game's formulas divide by; it is seeded once at
// start-up and never shares state with the C library's rand().
constexpr int GAME_RAND_MAX = 32767;

void GameSrand(unsigned int seed);
int GameRand();
