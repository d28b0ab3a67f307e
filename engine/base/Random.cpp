/*
 * Keeps one process-wide engine in a function-local static, so reseeding restarts the sequence
 * that every caller shares.
 */
#include "base/Random.h"

namespace sky {

namespace {
std::mt19937& engineStorage() {
    static std::mt19937 engine{std::random_device{}()};
    return engine;
}
}  // namespace

std::mt19937& randomEngine() { return engineStorage(); }

void seedRandom(uint32_t seed) { engineStorage().seed(seed); }

}  // namespace sky
