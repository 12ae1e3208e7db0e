#include "platform/Random.h"

namespace {
// The classic linear congruential generator; its 15-bit output is what the
// game's formulas expect.  Determinism for a given seed is what tests rely on.
unsigned long g_state = 1;
} // namespace

void GameSrand(unsigned int seed) { g_state = seed; }

int GameRand() {
    g_state = g_state * 1103515245UL + 12345UL;
    return static_cast<int>((g_state / 65536UL) % 32768UL);
}
