/*
 * A repeating timer on the scene looks for two idle turrets of equal level and sends one flying
 * onto the other. The landing comes back through firstStepRunOver(), which puts a turret one level
 * higher on the target slot, and actionEnd() then lets the next merge start. The two slot pointers
 * and the busy flag carry the merge between these calls.
 */
#include "board/AutoMergeMgr.h"

#include <algorithm>
#include <vector>

#include "base/Assert.h"
#include "battle/Turret.h"
#include "battle/TurretMgr.h"
#include "board/TowerFoot.h"
#include "board/TowerFootMgr.h"
#include "data/User.h"
#include "game/GameData.h"
#include "gift/GiftMgr.h"
#include "scene/Director.h"
#include "scene/Scene.h"

namespace {
int levelOf(const Turret* turret) { return turret->getInfo().level; }

/// The idle slot standing `turret`, or null when it stands on none (or that
/// slot is already part of a merge).
TowerFoot* idleSlotOf(const Turret* turret) {
    TowerFootMgr* board = TowerFootMgr::getInstance();
    for (TowerFoot* foot : board->getIdleTowerFoot())
        if (foot->getTurret() == turret)
            return foot->isAutoMerging() || foot == board->getHoldTowerFoot() ? nullptr : foot;
    return nullptr;
}
}  // namespace

AutoMergeMgr* AutoMergeMgr::getInstance() {
    static AutoMergeMgr* const instance = new AutoMergeMgr();
    return instance;
}

void AutoMergeMgr::start() {
    sky::Scene* scene = sky::Director::instance().getRunningScene();
    SKY_ASSERT(scene, "auto merge starts once play has a scene");
    scene->schedule(SCHEDULEKEY, [this](float dt) { runAutoMerge(dt); }, INTERVAL);
}

void AutoMergeMgr::runAutoMerge(float) {
    // A flight still under way keeps its target even when another merge's
    // effect cleared busy early.
    if (m_paused || !GameData::getInstance()->autoMergeOn || m_busy || m_target) return;
    const std::vector<Turret*> idle = TurretMgr::getInstance()->getIdleTurrets();
    std::vector<int> levels;
    for (const Turret* turret : idle) levels.push_back(levelOf(turret));
    std::sort(levels.begin(), levels.end());
    // Leaves each level once in rising order: levels 3, 1, 3, 2 become 1, 2, 3. Levels 1 and 2
    // have a single turret each and are passed over, so the two of level 3 merge into a 4.
    levels.erase(std::unique(levels.begin(), levels.end()), levels.end());
    for (int level : levels) {
        if (level >= User::MAX_TURRET_LEVEL) continue;
        TowerFoot* pair[2] = {nullptr, nullptr};
        int found = 0;
        for (const Turret* turret : idle) {
            if (levelOf(turret) != level) continue;
            // A turret whose slot is held or already merging yields null and does not count toward
            // the pair.
            if (TowerFoot* foot = idleSlotOf(turret)) pair[found++] = foot;
            if (found == 2) break;
        }
        if (found < 2) continue;
        // The earlier turret in the idle list marks the receiving slot; the later one flies.
        m_target = pair[0];
        m_source = pair[1];
        m_busy = true;
        const sky::Vec2 point = m_target->getParent()->convertToWorldSpace(m_target->getPosition());
        m_target->remItemWhenAutoMerge();
        m_source->showAutoMergeAnimFirst(point);
        return;
    }
}

void AutoMergeMgr::firstStepRunOver() {
    TowerFoot* target = m_target;
    // Both pointers are cleared before addItem(), so a towerFootCleared() call raised while the
    // slot changes its item matches nothing and cannot cancel this merge. The busy flag stays set
    // until actionEnd().
    m_source = nullptr;
    m_target = nullptr;
    // The target slot still holds its old turret, which supplies the level for the result.
    const Turret* hidden = target ? target->getTurret() : nullptr;
    if (!hidden) {
        m_busy = false;
        return;
    }
    sky::RefPtr<Turret> merged = TurretMgr::getInstance()->creaTurret(levelOf(hidden) + 1);
    SKY_ASSERT(merged, "the turret catalogue makes every level up to the top");
    target->addItem(merged.get(), true);
    GiftMgr::getInstance()->dropNormalGiftByHighGift();  // the merge freed a slot, as a dragged one does
}

void AutoMergeMgr::actionEnd() { m_busy = false; }

void AutoMergeMgr::towerFootCleared(TowerFoot* foot) {
    if (!foot || (foot != m_source && foot != m_target)) return;
    TowerFoot* other = foot == m_source ? m_target : m_source;
    // The merge is forgotten before the other slot is told, so a nested call from
    // cancelAutoMerge() returns at the first check.
    m_source = nullptr;
    m_target = nullptr;
    m_busy = false;
    if (other) other->cancelAutoMerge();
}
