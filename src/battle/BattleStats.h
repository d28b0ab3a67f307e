// Counters of the battle for inspection: the headless run's report, the
// long-battle measurements and the benchmark read them. Plain integers bumped
// where things happen; nothing in the game reads them back.
//
// Thread rule: game thread only.
#pragma once

#include <cstdint>
#include <string>

struct BattleStats {
    uint64_t shots = 0;              ///< bullets launched
    uint64_t bandRecycles = 0;       ///< bullets that left through the band check
    uint64_t lineRecycles = 0;       ///< bullets that touched the top or bottom line
    uint64_t slowedRecycles = 0;     ///< bullets taken out by the speed check
    uint64_t hits = 0;               ///< bullet-obstacle separations
    uint64_t kills = 0;              ///< obstacles destroyed by fire
    uint64_t cleared = 0;            ///< obstacles removed without a kill
    uint64_t spawned = 0;            ///< obstacles created
    uint64_t spawnsWithoutRoom = 0;  ///< spawns that found no position
    uint64_t gameOvers = 0;
    uint64_t peakInFlight = 0;       ///< most bullets in flight at once

    // Speeds of bullets in flight relative to their launch speed, from sampleSpeeds().
    uint64_t speedSamples = 0;
    uint64_t speedWithinPermille = 0;  ///< samples within 0.1 % of the launch speed
    uint64_t speedWithinPercent = 0;   ///< samples within 1 %
    double speedMinRatio = 0.0;
    double speedMaxRatio = 0.0;

    static BattleStats& get();
    void reset() { *this = BattleStats(); }
    /// Adds the speed of every bullet in flight to the speed figures.
    void sampleSpeeds();
    /// One line with every figure.
    std::string summary() const;
};
