/*
 * Measures how well flying bullets hold their launch speed and formats all battle counters as one
 * line. The figures live in a single shared instance that other code increments directly. Each
 * call to sampleSpeeds() adds to the running speed figures, which summary() then turns into
 * percentages.
 */
#include "battle/BattleStats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "battle/Bullet.h"
#include "battle/BulletFac.h"
#include "game/GameData.h"
#include "physics/PhysicsBody.h"

BattleStats& BattleStats::get() {
    static BattleStats stats;
    return stats;
}

void BattleStats::sampleSpeeds() {
    // The same factor that Bullet::addBody() applies at launch; if the two differ, every ratio
    // shifts. A change of the factor mid-flight also shows up in the ratios.
    const float factor = GameData::getInstance()->bulletSpeedFactor + 1.f;
    for (const Bullet* b : BulletFac::getInstance()->getLiveBullets()) {
        if (!b->isFlying() || !b->getBody() || b->getInfo().speed <= 0.f) continue;
        const double ratio = b->getBody()->getVelocity().length() / (b->getInfo().speed * factor);
        // The first sample replaces the initial 0, which would otherwise remain the minimum for
        // good.
        speedMinRatio = speedSamples == 0 ? ratio : std::min(speedMinRatio, ratio);
        speedMaxRatio = speedSamples == 0 ? ratio : std::max(speedMaxRatio, ratio);
        ++speedSamples;
        // The bands are nested: a ratio of 0.995 counts only in the 1 % band, 1.0005 in both.
        if (std::fabs(ratio - 1.0) <= 0.001) ++speedWithinPermille;
        if (std::fabs(ratio - 1.0) <= 0.01) ++speedWithinPercent;
    }
}

std::string BattleStats::summary() const {
    char line[512];
    // Dividing by 1 when nothing was sampled makes the percentages 0.
    const double samples = speedSamples ? static_cast<double>(speedSamples) : 1.0;
    std::snprintf(line, sizeof line,
                  "kills %llu, cleared %llu, spawned %llu (no room %llu), game overs %llu, shots %llu, hits %llu, "
                  "peak in flight %llu, left by band %llu, by line %llu, slowed %llu; speed/launch speed over %llu "
                  "samples: min %.4f, max %.4f, within 0.1%% %.1f%%, within 1%% %.1f%%",
                  static_cast<unsigned long long>(kills), static_cast<unsigned long long>(cleared),
                  static_cast<unsigned long long>(spawned), static_cast<unsigned long long>(spawnsWithoutRoom),
                  static_cast<unsigned long long>(gameOvers), static_cast<unsigned long long>(shots),
                  static_cast<unsigned long long>(hits), static_cast<unsigned long long>(peakInFlight),
                  static_cast<unsigned long long>(bandRecycles), static_cast<unsigned long long>(lineRecycles),
                  static_cast<unsigned long long>(slowedRecycles), static_cast<unsigned long long>(speedSamples),
                  speedMinRatio, speedMaxRatio, 100.0 * speedWithinPermille / samples,
                  100.0 * speedWithinPercent / samples);
    return line;
}
