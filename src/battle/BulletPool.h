// The idle bullets, first in first out. Firing never builds bullets one by
// one: the pool starts with 100, refills in batches of at most 50 whenever 20
// or fewer are left, and keeps at most 300. A bullet handed back to a full
// pool leaves the physics layer and is released.
//
// Ownership: the pool holds one reference on every queued bullet.
//
// Thread rule: game thread only.
#pragma once

#include <cstddef>
#include <vector>

#include "base/Ref.h"

class Bullet;

class BulletPool {
public:
    static constexpr size_t INITCOUNT = 100;
    static constexpr size_t LOWCOUNT = 20;    ///< a pop that finds this many or fewer refills first
    static constexpr size_t REFILLCOUNT = 50; ///< at most this many per refill
    static constexpr size_t MAXCOUNT = 300;

    /// Created on first use, never destroyed.
    static BulletPool* getInstance();

    BulletPool(const BulletPool&) = delete;
    BulletPool& operator=(const BulletPool&) = delete;

    /// Builds the first 100 bullets; once, by GameMgr::init, before the first shot.
    void init();
    /// The front bullet, after a refill when 20 or fewer are queued; null only
    /// when bullets cannot be built (said once, by the layout loader). The
    /// caller's reference is the only one for a bullet that never flew.
    sky::RefPtr<Bullet> pop();
    /// Builds bullets while 299 or fewer are queued, at most 50.
    void fillBullet();
    /// Queues the bullet when fewer than 300 are queued; otherwise detaches it
    /// from its parent and lets it go. Null and a bullet already queued are ignored.
    void pushBack(Bullet* bullet);

    size_t size() const { return m_count; }

private:
    BulletPool();
    void append(sky::RefPtr<Bullet> bullet);

    // A ring of fixed capacity: queueing and popping never allocate.
    std::vector<sky::RefPtr<Bullet>> m_ring;
    size_t m_head = 0;
    size_t m_count = 0;
    bool m_cannotBuild = false;
};
