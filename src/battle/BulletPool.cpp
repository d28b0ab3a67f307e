/*
 * Keeps idle bullets in a ring where m_head is the oldest entry and m_count the number queued.
 * pop() takes from the head, while append() writes behind the last entry and serves both new and
 * returned bullets. The first failed build sets m_cannotBuild, which ends building for good.
 */
#include "battle/BulletPool.h"

#include "battle/Bullet.h"

BulletPool* BulletPool::getInstance() {
    static BulletPool* const instance = new BulletPool();
    return instance;
}

BulletPool::BulletPool() : m_ring(MAXCOUNT) {}

void BulletPool::init() {
    for (size_t i = 0; i < INITCOUNT && m_count < MAXCOUNT && !m_cannotBuild; ++i) {
        sky::RefPtr<Bullet> bullet = Bullet::create();
        if (!bullet) {
            m_cannotBuild = true;  // the loader said why; one line is enough
            return;
        }
        append(bullet);
    }
}

void BulletPool::fillBullet() {
    for (size_t made = 0; made < REFILLCOUNT && m_count <= MAXCOUNT - 1 && !m_cannotBuild; ++made) {
        sky::RefPtr<Bullet> bullet = Bullet::create();
        if (!bullet) {
            m_cannotBuild = true;
            return;
        }
        append(bullet);
    }
}

sky::RefPtr<Bullet> BulletPool::pop() {
    if (m_count <= LOWCOUNT) fillBullet();
    if (m_count == 0) return nullptr;
    sky::RefPtr<Bullet> bullet = std::move(m_ring[m_head]);
    m_head = (m_head + 1) % MAXCOUNT;
    --m_count;
    bullet->m_queued = false;
    return bullet;
}

void BulletPool::pushBack(Bullet* bullet) {
    // m_queued keeps one bullet from filling two slots and being handed out twice.
    if (!bullet || bullet->m_queued) return;
    if (m_count >= MAXCOUNT) {
        bullet->removeFromParent();
        return;
    }
    append(sky::RefPtr<Bullet>(bullet));
}

void BulletPool::append(sky::RefPtr<Bullet> bullet) {
    bullet->m_queued = true;
    // With m_head 290 and m_count 20, the bullet goes to slot 310 % 300 = 10.
    m_ring[(m_head + m_count) % MAXCOUNT] = std::move(bullet);
    ++m_count;
}
