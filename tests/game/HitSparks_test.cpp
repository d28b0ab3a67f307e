// The hit sparks on the booted game's HUD: where and how a spark shows, its
// timing frame by frame against the scale action it replaces, the reuse of its
// sprites and the bound, and how it behaves behind a popup and in the background.
#include "game/HitSparks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>
#include <set>

#include "GameHarness.h"
#include "SamplePopup.h"
#include "base/Random.h"
#include "game/GameData.h"
#include "event/GameEvent.h"
#include "event/GameSubject.h"
#include "game/LayerLibrary.h"
#include "game/ViewMgr.h"
#include "scene/Action.h"
#include "scene/Director.h"
#include "scene/Sprite.h"

namespace {

using skytest::GameHarness;

// Also serves to tell sparks from the other children of the effect layer.
constexpr const char* kBlast = "res/bullet/blast.png";

// Boots a whole game for each test, then finds the effect layer and the spark pool by node name.
// Hits go in as BulletHit events, the way they reach the HUD, and the result is read from the
// layer's sprites.
class HitSparksTest : public ::testing::Test {
protected:
    void SetUp() override {
        game = std::make_unique<GameHarness>();
        ASSERT_TRUE(game->launch());
        game->step();
        layer = game->findNode("animLayout");
        ASSERT_NE(layer, nullptr);
        sparks = dynamic_cast<HitSparks*>(game->findNode("hitSparks"));
        ASSERT_NE(sparks, nullptr);
        ASSERT_EQ(sparks->getParent(), layer) << "the sparks draw in the HUD's effect layer";
    }

    // The event carries the address of this parameter, so a receiver has to take the point during
    // the call. The tests rely on that and look for the spark right after, without a frame.
    static void hit(sky::Vec2 point) { GameSubject::getInstance()->notify(nullptr, GameEvent::BulletHit, &point); }

    /// The showing spark at a world point, or null.
    sky::Sprite* sparkAt(sky::Vec2 point) const {
        // Idle pool sprites stay in the layer, so hidden ones are skipped. The position match is
        // exact and the first match wins, so hits that show together need different points.
        for (const auto& child : layer->getChildren()) {
            auto* sprite = dynamic_cast<sky::Sprite*>(child.get());
            if (sprite && sprite->isVisible() && sprite->getImage() == kBlast &&
                layer->convertToWorldSpace(sprite->getPosition()) == point)
                return sprite;
        }
        return nullptr;
    }

    /// A spark as it used to be played, with actions, started now beside the pool's.
    sky::RefPtr<sky::Sprite> actionSpark() const {
        sky::RefPtr<sky::Sprite> sprite = sky::Sprite::create(kBlast);
        sprite->setScale(HitSparks::BEGINSCALE);
        layer->addChild(sprite);
        // RemoveSelf takes the sprite out of the layer at the end. The returned reference keeps it
        // alive, and a null parent then tells the caller that the action is over.
        sprite->runAction(sky::Sequence(sky::ScaleTo(HitSparks::SPARKTIME, 1.f), sky::RemoveSelf()));
        return sprite;
    }

    /// Whether a pool spark shows exactly as the action-played one does.
    static ::testing::AssertionResult sameAs(const sky::Sprite& spark, const sky::Sprite& byActions) {
        // Having a parent means still playing. Scales are compared for exact equality, and just
        // while it plays, since a finished spark has nothing left on screen to match.
        const bool playing = byActions.getParent() != nullptr;
        if (spark.isVisible() != playing)
            return ::testing::AssertionFailure() << "pool spark " << (spark.isVisible() ? "shows" : "is hidden")
                                                 << ", action spark " << (playing ? "plays" : "is gone");
        if (playing && spark.getScale() != byActions.getScale())
            return ::testing::AssertionFailure() << "scale " << spark.getScale() << " vs " << byActions.getScale();
        return ::testing::AssertionSuccess();
    }

    std::unique_ptr<GameHarness> game;
    // Owned by the running scene, as is the pool below; both pointers are good as long as the game
    // lives.
    sky::Node* layer = nullptr;
    HitSparks* sparks = nullptr;
};

TEST_F(HitSparksTest, ASparkShowsAtTheHitAtHalfSizeTurnedByTheSharedEnginesDraw) {
    for (int i = 0; i < 40; ++i) {
        const sky::Vec2 point{100.f + 20.f * static_cast<float>(i), 900.f + 7.f * static_cast<float>(i)};
        // Copied before the hit, so the twin makes the same 0 to 90 draw that the spark will make,
        // without using up a number of the shared engine.
        std::mt19937 twin = sky::randomEngine();
        const int expectedTurn = std::uniform_int_distribution<int>(0, 90)(twin);
        hit(point);
        const sky::Sprite* spark = sparkAt(point);
        ASSERT_NE(spark, nullptr) << i;
        EXPECT_FLOAT_EQ(spark->getScale(), 0.5f);
        EXPECT_EQ(spark->getRotation(), static_cast<float>(expectedTurn)) << i;
        EXPECT_EQ(spark->getLocalZOrder(), 0);
        if (i % 3 == 0) game->step();  // some hits find an idle sprite, some a busy pool
    }
}

// The frame a spark ends on, and its size on every frame before, are those of
// the scale action it replaces, whatever the frame rate.
class HitSparksTimingTest : public HitSparksTest, public ::testing::WithParamInterface<float> {};

TEST_P(HitSparksTimingTest, GrowsAndEndsOnTheSameFramesAsTheScaleAction) {
    sky::Director::instance().setAnimationInterval(GetParam());
    const sky::Vec2 point{540.f, 1000.f};
    hit(point);
    sky::Sprite* spark = sparkAt(point);
    ASSERT_NE(spark, nullptr);
    // Created with no frame between it and the hit, so both sparks have the same age on the frames
    // that follow.
    const sky::RefPtr<sky::Sprite> byActions = actionSpark();

    int frames = 0;
    // The cap ends the loop if the action never finishes; the longest case here takes 15 frames.
    while (byActions->getParent() && frames < 100) {
        game->step();
        ++frames;
        ASSERT_TRUE(sameAs(*spark, *byActions)) << "frame " << frames;
    }
    // 0.1 s rounded up to whole frames: 6 at 60 per second, 3 at 30, 4.5 to 5 at 45, and 14.4 to
    // 15 at 144. The small term keeps a quotient such as 6.0000002 from becoming 7.
    const int expectedFrames = static_cast<int>(std::ceil(0.1 / GetParam() - 1e-4));
    EXPECT_EQ(frames, expectedFrames);
    EXPECT_FALSE(spark->isVisible());
    // A finished sprite is left at full size, so the next hit that takes it must set the starting
    // scale again.
    EXPECT_EQ(spark->getScale(), 1.f);
    EXPECT_EQ(sparks->getLiveCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(FrameRates, HitSparksTimingTest,
                         ::testing::Values(1.f / 60.f, 1.f / 30.f, 1.f / 45.f, 1.f / 144.f),
                         [](const ::testing::TestParamInfo<float>& info) {
                             // The half rounds to the nearest whole rate, because the cast alone
                             // would turn 44.99 into 44.
                             return "Fps" + std::to_string(static_cast<int>(1.f / info.param + 0.5f));
                         });

TEST_F(HitSparksTest, SpritesAreReusedSoTheLayoutStopsGrowing) {
    // Eight hits a frame, each spark six frames long: never more than 48 at once.
    std::set<const sky::Node*> seen;
    size_t childrenAfterWarmUp = 0;
    for (int frame = 0; frame < 120; ++frame) {
        for (int i = 0; i < 8; ++i) {
            // Column by hit and height by frame give all 960 hits their own point, so sparkAt
            // cannot return an older spark.
            const sky::Vec2 point{60.f + 100.f * static_cast<float>(i), 400.f + 10.f * static_cast<float>(frame)};
            hit(point);
            // A hit without a visible spark would put a null in the set, which is checked for
            // after the loop.
            seen.insert(sparkAt(point));
        }
        game->step();
        // By frame 10 the first sparks have ended and been reused, so the pool has its final size
        // and the child count must not change any more.
        if (frame == 10) childrenAfterWarmUp = layer->getChildrenCount();
    }
    EXPECT_EQ(sparks->getSpriteCount(), 48u);
    EXPECT_EQ(seen.size(), 48u) << "960 hits were shown by the same 48 sprites";
    EXPECT_EQ(seen.count(nullptr), 0u);
    EXPECT_EQ(layer->getChildrenCount(), childrenAfterWarmUp);
    // Sparks end on their sixth step. After the last step those of the last five frames remain, 5
    // * 8 = 40; just before it there were 48.
    EXPECT_EQ(sparks->getLiveCount(), 40u) << "the last frame's hits are still showing";
}

TEST_F(HitSparksTest, PastTheBoundTheOldestSparkMovesToTheNewHit) {
    const sky::Vec2 first{10.f, 500.f};
    hit(first);
    sky::Sprite* oldest = sparkAt(first);
    ASSERT_NE(oldest, nullptr);
    // Fills the pool up to its bound within one frame, at points that differ from the first and
    // from each other.
    for (size_t i = 1; i < HitSparks::MAXSPARKS; ++i) hit({20.f + static_cast<float>(i), 600.f});
    const size_t children = layer->getChildrenCount();
    // Two frames of age make a restart visible later: the others end after 2 + 4 frames, while the
    // moved spark needs two more.
    game->step(2);

    const sky::Vec2 extra{800.f, 1500.f};
    hit(extra);
    EXPECT_EQ(sparkAt(extra), oldest);
    // The moved spark leaves its old place at once, so the first hit is cut short.
    EXPECT_EQ(sparkAt(first), nullptr);
    EXPECT_FLOAT_EQ(oldest->getScale(), 0.5f) << "it starts again";
    EXPECT_EQ(sparks->getSpriteCount(), HitSparks::MAXSPARKS);
    EXPECT_EQ(sparks->getLiveCount(), HitSparks::MAXSPARKS);
    EXPECT_EQ(layer->getChildrenCount(), children);

    game->step(4);  // the others' sixth frame, its fourth
    EXPECT_EQ(sparks->getLiveCount(), 1u);
    EXPECT_EQ(sparkAt(extra), oldest);
    game->step(2);
    EXPECT_FALSE(oldest->isVisible());
    EXPECT_EQ(sparks->getLiveCount(), 0u);
}

TEST_F(HitSparksTest, SparksPlayOnBehindAPopupAndFreezeInTheBackground) {
    ASSERT_EQ(game->data().gameState, Running);
    ASSERT_NE(LayerLibrary::addLayer<skytest::SamplePopup>(), nullptr);
    game->views().addView(skytest::SamplePopup::ID);
    // The popup pauses the battle but not the director, which is why sparks can go on playing,
    // even for a hit that arrives now.
    ASSERT_EQ(game->data().gameState, Paused);
    const sky::Vec2 behindPopup{300.f, 1100.f};
    hit(behindPopup);
    sky::Sprite* spark = sparkAt(behindPopup);
    ASSERT_NE(spark, nullptr);
    sky::RefPtr<sky::Sprite> byActions = actionSpark();
    for (int frame = 1; frame <= 6; ++frame) {
        game->step();
        ASSERT_TRUE(sameAs(*spark, *byActions)) << "frame " << frame;
    }
    EXPECT_FALSE(spark->isVisible());

    const sky::Vec2 beforeBackground{700.f, 1200.f};
    hit(beforeBackground);
    spark = sparkAt(beforeBackground);
    ASSERT_NE(spark, nullptr);
    byActions = actionSpark();
    game->step(3);
    // Three of six frames are done here, so the scale is between its start and end values and any
    // progress would change it.
    const float scale = spark->getScale();
    game->enterBackground();
    // Half a second of ticks, five times a spark's life, goes straight to the paused director and
    // must not age either spark.
    for (int i = 0; i < 30; ++i) sky::Director::instance().step(1.f / 60.f);  // a host that keeps ticking
    EXPECT_TRUE(spark->isVisible());
    EXPECT_EQ(spark->getScale(), scale);
    EXPECT_TRUE(sameAs(*spark, *byActions));
    game->enterForeground();
    // The remaining three frames play as if the pause had not happened, without a jump.
    for (int frame = 4; frame <= 6; ++frame) {
        game->step();
        ASSERT_TRUE(sameAs(*spark, *byActions)) << "frame " << frame;
    }
    EXPECT_FALSE(spark->isVisible());
}

}  // namespace
