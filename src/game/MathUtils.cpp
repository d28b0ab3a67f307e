#include "game/MathUtils.h"

#include <random>

#include "base/Random.h"

// Every call draws afresh from the shared engine: chained chances within one
// tick stay independent, and a seeded run repeats exactly.
bool MathUtils::probability(float p) {
    if (p >= 1.f) return true;
    if (p <= 0.f) return false;
    std::uniform_int_distribution<int> hundred(0, 99);
    const float percent = p * 100.f;
    return hundred(sky::randomEngine()) <= static_cast<int>(percent);
}
