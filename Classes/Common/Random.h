#pragma once
// The game's one source of chance: a uniform 32-bit generator, seeded from the
// system at start, or with a fixed seed by tests and by --seed. Every draw
// of the game (coin gifts, riddle rewards, interstitial odds) goes through here.

#include <cstdint>

namespace Lumo {
namespace Random {

// The next uniformly distributed unsigned 32-bit number.
uint32_t next32();
// Restart the sequence from a fixed seed.
void seed(uint32_t value);
// Reseed from the system's entropy source.
void seedFromSystem();

// Coins for a watched reward video: 200 to 419 (r % 420, drawn again while <= 199).
int drawVideoCoins();
// Coins for a first correct answer: 10 to 100 (r % 101, drawn again while <= 9).
int drawRiddleCoins();
// True with odds of 1 in n (r % n == 0); n = 1 always, n <= 0 never.
bool drawOneIn(int n);

}  // namespace Random
}  // namespace Lumo
