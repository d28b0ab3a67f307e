/*
 * Drives a buff's life through the running scene: infliction() schedules the tick, timeCallBack()
 * spends the time, and cancle() unschedules by the same timer name.
 */
#include "buff/BuffBase.h"

#include <algorithm>

#include "scene/Director.h"
#include "scene/Scene.h"

BuffBase::~BuffBase() = default;

void BuffBase::setTime(float t) {
    m_time = m_type == STACKING ? std::min(m_time + t, MAXTIME) : t;
}

void BuffBase::infliction() {
    if (m_time >= 0.f) {
        m_effective = true;
        if (sky::Scene* scene = sky::Director::instance().getRunningScene())
            scene->schedule(timerName(), [this](float dt) { timeCallBack(dt); }, TICK);
    }
    inflictionEffect();
}

void BuffBase::timeCallBack(float dt) {
    if (m_paused) return;
    m_time -= dt;
    if (m_time <= 0.f) {
        // Zeroed before cancle(), because cancleEffect() may report getTime() while the effect is
        // removed.
        m_time = 0.f;
        cancle();
    }
    update();
}

void BuffBase::cancle() {
    m_effective = false;
    if (sky::Scene* scene = sky::Director::instance().getRunningScene()) scene->unschedule(timerName());
    cancleEffect();
}
