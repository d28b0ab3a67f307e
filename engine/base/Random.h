// The one random engine of the process. Everything that draws (big-number
// draws, spawn lanes, chances) uses it, so a host that seeds it (--seed) makes a
// whole run repeatable.
//
// Thread rule: game thread only, like the rest of the game.
#pragma once

#include <cstdint>
#include <random>

namespace sky {

/// The shared engine, seeded from std::random_device on first use unless
/// seedRandom() ran before.
std::mt19937& randomEngine();

/// Reseeds the shared engine; a host calls this once at start for a fixed run.
void seedRandom(uint32_t seed);

}  // namespace sky
