/*
 * Draws all numbers from one shared generator, so the same seed followed by the same calls gives
 * the same results.
 */
#include "Common/Random.h"

#include <random>

namespace Lumo {
namespace Random {

namespace {
std::mt19937& generator() {
    // Created and seeded on first use.
    static std::mt19937 gen{std::random_device{}()};
    return gen;
}
}  // namespace

uint32_t next32() { return static_cast<uint32_t>(generator()()); }

void seed(uint32_t value) { generator().seed(value); }

void seedFromSystem() { generator().seed(std::random_device{}()); }

int drawVideoCoins() {
    uint32_t r;
    do {
        // Redrawing keeps 200 to 419 equally likely; 150 is thrown away, 200 is kept.
        r = next32() % 420;
    } while (r <= 199);
    return static_cast<int>(r);
}

int drawRiddleCoins() {
    uint32_t r;
    do {
        r = next32() % 101;
    } while (r <= 9);
    return static_cast<int>(r);
}

bool drawOneIn(int n) {
    // Also keeps the modulo below from dividing by zero.
    if (n <= 0) return false;
    return next32() % static_cast<uint32_t>(n) == 0;
}

}  // namespace Random
}  // namespace Lumo
