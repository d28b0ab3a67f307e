/*
 * Checks the particle file parser and the emitter that runs on its result. Most tests parse a
 * small valid text, change some fields of the config, put an emitter into the scene and advance
 * the director by fixed steps. They then count particles or read positions from a recording
 * renderer. An error sink installed in SetUp collects the parser's and loader's messages, so tests
 * can check how many there were and what they name.
 */
#include "ui/ParticleEmitter.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "RecordingRenderer.h"
#include "UiFixture.h"
#include "base/Log.h"
#include "base/Random.h"
#include "store/FileReader.h"

namespace sky {
namespace {

// The refusal test edits this text by exact match, so spacing and number formats matter: if a
// searched piece is no longer found, std::string::replace throws out_of_range.
const char* const kMinimal = R"({
  "format": "sky-particles", "version": 1, "texture": "res/p.png",
  "maxParticles": 5, "emissionRate": 8, "duration": -1, "life": 1.0,
  "angle": 90, "speed": 100, "startSize": 20, "startColor": [255, 255, 255, 255]
})";

class ParticleEmitterTest : public testing::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        old = setLogSink([this](LogLevel level, const std::string& m) {
            if (level == LogLevel::Error) errors.push_back(m);
        });
    }
    void TearDown() override {
        // The sink installed in SetUp captures this, so it has to be replaced before the fixture
        // object goes away.
        setLogSink(old);
        UiFixture::TearDown();
    }
    ParticleConfig parsed(const std::string& text) {
        ParticleConfig c;
        // EXPECT rather than ASSERT, because ASSERT returns without a value and this function
        // returns a config. After a failure the caller goes on with whatever c holds.
        EXPECT_TRUE(parseParticleFile(text, "test.plist", c)) << (errors.empty() ? "" : errors.back());
        return c;
    }
    void step(float dt, int n) {
        for (int i = 0; i < n; ++i) Director::instance().step(dt);
    }

    LogSink old;
    std::vector<std::string> errors;
};

TEST_F(ParticleEmitterTest, ReadsTheCheckedInCoinShower) {
    std::ifstream in(std::string(SKY_SOURCE_DIR) + "/assets/res/anim/particle/coin_down.plist");
    std::stringstream text;
    // If the file cannot be opened the text stays empty, and parsed() reports the failure.
    text << in.rdbuf();
    ParticleConfig c = parsed(text.str());
    EXPECT_EQ(c.texture, "res/anim/particle/coin.png");
    // 90 points to the right, so angles between 90 and 270 have a downward part.
    EXPECT_GT(c.angle.value, 90.f);  // it rains
    EXPECT_LT(c.angle.value, 270.f);
    EXPECT_LT(c.gravity.y, 0.f);
    EXPECT_TRUE(c.hasEndColor);
    EXPECT_EQ(c.endColor.a, 0);
}

TEST_F(ParticleEmitterTest, RefusesBrokenFilesWithOneMessageNamingTheKey) {
    struct Case {
        const char* what;
        std::string text;
        const char* mentions;
    };
    // Returns kMinimal with the first occurrence of one piece replaced, so that each broken text
    // differs from a valid one in a single place.
    auto with = [](const std::string& from, const std::string& to) {
        std::string t = kMinimal;
        t.replace(t.find(from), from.size(), to);
        return t;
    };
    // The case without a texture also removes the comma after it; otherwise the text would fail as
    // invalid JSON and not for the missing key.
    const Case cases[] = {
        {"empty", "", "empty"},
        {"not JSON", "{\"format\": ", "not valid JSON"},
        {"another format", with("sky-particles", "plist"), "\"format\""},
        {"another version", with("\"version\": 1", "\"version\": 2"), "\"version\""},
        {"no texture", with("\"texture\": \"res/p.png\",", ""), "\"texture\" is missing"},
        {"a count of zero", with("\"maxParticles\": 5", "\"maxParticles\": 0"), "\"maxParticles\""},
        {"a text for a number", with("\"speed\": 100", "\"speed\": \"fast\""), "\"speed\""},
        {"a negative variance", with("\"speed\": 100", "\"speed\": 100, \"speedVariance\": -1"),
         "\"speedVariance\""},
        {"a colour of three", with("[255, 255, 255, 255]", "[255, 255, 255]"), "\"startColor\""},
        {"a point as an array", with("\"angle\": 90", "\"angle\": 90, \"gravity\": [0, 1]"), "\"gravity\""},
        {"an unknown blend", with("\"angle\": 90", "\"angle\": 90, \"blend\": \"screen\""), "\"blend\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        errors.clear();
        ParticleConfig out;
        // A marker that shows whether a refused file has written into the caller's config.
        out.texture = "untouched";
        EXPECT_FALSE(parseParticleFile(c.text, "bad.plist", out));
        EXPECT_EQ(out.texture, "untouched");
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("bad.plist"), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(c.mentions), std::string::npos) << errors[0];
    }
    // The last broken case has left its message here.
    errors.clear();
    parsed(with("\"angle\": 90", "\"angle\": 90, \"comment\": \"a newer key\""));  // unknown keys are ignored
    EXPECT_TRUE(errors.empty());
}

TEST_F(ParticleEmitterTest, EmitsAtItsRateUpToItsRoomAndForItsDuration) {
    RefPtr<ParticleEmitter> e = ParticleEmitter::create(parsed(kMinimal));
    EXPECT_EQ(e->getParticleCount(), 0u);
    step(0.25f, 1);  // not in the scene: nothing happens
    EXPECT_EQ(e->getParticleCount(), 0u);
    scene->addChild(e);
    step(0.25f, 1);
    EXPECT_EQ(e->getParticleCount(), 2u);  // 8 per second
    step(0.25f, 1);
    EXPECT_EQ(e->getParticleCount(), 4u);
    // 8 per second * 0.25 s = 2 births a step: 2, 4, then 6, which the limit of 5 cuts short.
    step(0.25f, 1);
    EXPECT_EQ(e->getParticleCount(), 5u);  // full: the next births wait
    step(0.25f, 1);
    EXPECT_EQ(e->getParticleCount(), 5u);

    ParticleConfig brief = parsed(kMinimal);
    brief.duration = 0.5f;
    brief.maxParticles = 100;
    // Starts the emitter afresh. The fifth old particle, born in the third step, would be only
    // 0.75 s old at the next count, yet that count is 0.5 s * 8 = 4 new ones. The duration is
    // counted anew as well, since the emitter had already run for longer than 0.5 s.
    e->setConfig(brief);
    step(0.25f, 2);
    EXPECT_FALSE(e->isActive());
    EXPECT_EQ(e->getParticleCount(), 4u);
    step(0.25f, 4);
    EXPECT_EQ(e->getParticleCount(), 0u);  // all lived their second
}

TEST_F(ParticleEmitterTest, ParticlesFlyInTheParentsSpaceUnderGravity) {
    ParticleConfig c = parsed(kMinimal);
    c.emissionRate = 4.f;  // one per quarter second
    // One particle at a time, so the drawing below holds a single call.
    c.maxParticles = 1;
    c.angle = {90.f, 0.f};  // to the right
    c.speed = {100.f, 0.f};
    c.gravity = {0.f, -200.f};
    c.life = {10.f, 0.f};
    RefPtr<ParticleEmitter> e = ParticleEmitter::create(c);
    e->setPosition(100.f, 500.f);
    scene->addChild(e);
    step(0.25f, 1);              // born at (100, 500), then stepped from the next frame on
    e->setPosition(900.f, 0.f);  // moving the emitter leaves it where it flies
    step(0.25f, 2);
    testing::RecordingRenderer r;
    Director::instance().drawScene(r);
    ASSERT_EQ(r.calls.size(), 1u);
    Vec2 centre = r.calls[0].world.apply(Vec2{r.calls[0].size.width / 2, r.calls[0].size.height / 2});
    // Two steps of 0.25 s: x += 100 * 0.5; velocity y -50 then -100, so y -= 12.5 + 25.
    EXPECT_NEAR(centre.x, 150.f, 1e-3f);
    // 500 - 37.5 = 462.5. This holds only if velocity is updated before position; the other order
    // would give 500 - 12.5 = 487.5.
    EXPECT_NEAR(centre.y, 462.5f, 1e-3f);
    EXPECT_NEAR(r.calls[0].size.width, 20.f, 1e-3f);  // no texture size known: a square of its width
}

TEST_F(ParticleEmitterTest, ASeededRunRepeatsItsDraws) {
    ParticleConfig c = parsed(kMinimal);
    c.speed = {100.f, 80.f};
    c.angle = {0.f, 180.f};
    c.positionVariance = {50.f, 50.f};
    auto run = [&] {
        // Both runs have to start from the same seed, or the second would continue the random
        // sequence where the first left it.
        seedRandom(42);
        RefPtr<ParticleEmitter> e = ParticleEmitter::create(c);
        scene->addChild(e);
        step(0.25f, 3);
        testing::RecordingRenderer r;
        Director::instance().drawScene(r);
        // Without this the second run would draw the first emitter's particles too.
        e->removeFromParent();
        std::vector<float> xs;
        for (const auto& call : r.calls) xs.push_back(call.world.tx);
        return xs;
    };
    std::vector<float> first = run();
    EXPECT_EQ(first.size(), 5u);
    EXPECT_EQ(run(), first);
}

TEST_F(ParticleEmitterTest, AnUnreadableFileGivesAnEmitterThatShowsNothing) {
    FileReader nowhere({"/nonexistent-asset-root"});
    RefPtr<ParticleEmitter> e = ParticleEmitter::create(nowhere, "res/anim/particle/missing.plist");
    scene->addChild(e);
    step(0.25f, 4);
    EXPECT_EQ(e->getParticleCount(), 0u);
    EXPECT_EQ(e->getFile(), "res/anim/particle/missing.plist");
    // Still a single message after four steps: the failure is reported once, not on every frame.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("missing.plist"), std::string::npos);
}

}  // namespace
}  // namespace sky
