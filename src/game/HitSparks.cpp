#include "game/HitSparks.h"

#include <random>

#include "base/Assert.h"
#include "base/Random.h"
#include "scene/Sprite.h"

namespace {
const char* const kSparkImage = "res/bullet/blast.png";
// The allowance the actions give: frames of 1/60 s summed in floating point
// fall a hair short of 0.1 s, and the spark must still end on its sixth frame.
constexpr double kArrival = 1e-6;

bool isOver(double elapsed) { return elapsed + kArrival >= HitSparks::SPARKTIME; }
}  // namespace

HitSparks::HitSparks() {
    setName("hitSparks");
    m_sparks.reserve(MAXSPARKS);  // growing the ring later moves no sprite and allocates nothing
    scheduleUpdate();
}

HitSparks::~HitSparks() = default;

void HitSparks::addSpark(sky::Vec2 worldPoint) {
    sky::Node* layer = getParent();
    SKY_ASSERT(layer, "hit sparks draw in their node's parent: add the node to a layer first");
    const int turn = std::uniform_int_distribution<int>(0, MAXTURN)(sky::randomEngine());
    Spark& spark = nextSpark(*layer);
    spark.elapsed = 0.0;
    sky::Sprite& sprite = *spark.sprite;
    sprite.setPosition(layer->convertToNodeSpace(worldPoint));
    sprite.setScale(BEGINSCALE);
    sprite.setRotation(static_cast<float>(turn));
    sprite.setVisible(true);
}

HitSparks::Spark& HitSparks::nextSpark(sky::Node& layer) {
    const size_t count = m_sparks.size();
    if (m_live < count) return m_sparks[(m_oldest + m_live++) % count];
    if (count < MAXSPARKS) {
        // Every sprite is showing: one more, placed after the newest spark.
        sky::RefPtr<sky::Sprite> sprite = sky::Sprite::create(kSparkImage);
        sprite->setAnchorPoint({0.5f, 0.5f});
        layer.addChild(sprite);
        const size_t at = m_oldest;
        m_sparks.insert(m_sparks.begin() + static_cast<std::ptrdiff_t>(at), Spark{sprite, 0.0});
        m_oldest = (at + 1) % m_sparks.size();
        ++m_live;
        return m_sparks[at];
    }
    // At the bound the oldest spark, the nearest to its end, moves to the new hit.
    Spark& oldest = m_sparks[m_oldest];
    m_oldest = (m_oldest + 1) % count;
    return oldest;
}

void HitSparks::update(float dt) {
    const size_t count = m_sparks.size();
    size_t ended = 0;  // the leading run of ended sparks leaves the showing part of the ring
    for (size_t i = 0; i < m_live; ++i) {
        Spark& spark = m_sparks[(m_oldest + i) % count];
        spark.elapsed += dt;
        if (isOver(spark.elapsed)) {
            spark.sprite->setScale(ENDSCALE);
            spark.sprite->setVisible(false);
            if (ended == i) ++ended;
        } else {
            const float t = static_cast<float>(spark.elapsed / SPARKTIME);
            spark.sprite->setScale(BEGINSCALE + (ENDSCALE - BEGINSCALE) * t);
        }
    }
    if (ended == 0) return;
    m_oldest = (m_oldest + ended) % count;
    m_live -= ended;
}
