#include "game/MathUtils.h"

#include <gtest/gtest.h>

#include "base/Random.h"

namespace {

int passes(float p, int draws) {
    int n = 0;
    for (int i = 0; i < draws; ++i) n += MathUtils::probability(p);
    return n;
}

TEST(MathUtils, CertainAndImpossibleChances) {
    for (float p : {1.f, 1.5f, 100.f}) EXPECT_EQ(passes(p, 200), 200) << p;
    for (float p : {0.f, -0.5f}) EXPECT_EQ(passes(p, 200), 0) << p;
}

// p x 100 is truncated, and the draw r in 0..99 passes when r <= that: so 0.5
// passes 51 times in 100, 0.019 (1.9 -> 1) twice in 100 and 0.009 once.
TEST(MathUtils, ChancesFollowTheTruncatedPercent) {
    sky::seedRandom(7);
    const int draws = 40000;
    const struct {
        float p;
        double expected;
    } cases[] = {{0.5f, 0.51}, {0.019f, 0.02}, {0.009f, 0.01}, {0.3f, 0.31}, {0.999f, 1.0}};
    for (const auto& c : cases) {
        const double rate = passes(c.p, draws) / double(draws);
        EXPECT_NEAR(rate, c.expected, 0.006) << c.p;
    }
}

// Draws made in the same instant are independent: a 30 % test that passed
// says nothing about the 80 % test right after it.
TEST(MathUtils, ChainedChancesAreIndependent) {
    sky::seedRandom(11);
    const int rounds = 40000;
    int first = 0, both = 0;
    for (int i = 0; i < rounds; ++i) {
        if (!MathUtils::probability(0.3f)) continue;
        ++first;
        both += MathUtils::probability(0.8f);
    }
    EXPECT_NEAR(first / double(rounds), 0.31, 0.01);
    EXPECT_NEAR(both / double(first), 0.81, 0.015);
}

TEST(MathUtils, ASeededEngineRepeatsTheDraws) {
    auto run = [] {
        sky::seedRandom(2024);
        std::vector<bool> out;
        for (int i = 0; i < 64; ++i) out.push_back(MathUtils::probability(0.5f));
        return out;
    };
    EXPECT_EQ(run(), run());
}

}  // namespace
