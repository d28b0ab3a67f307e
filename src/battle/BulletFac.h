// The bullet catalogue ("config/Bullet.json", one row per bullet kind) and the
// bullets in flight. Turrets ask it for a bullet per gun per shot; it takes a
// bullet from the pool, prepares it and keeps it in the live list, in launch
// order, until the bullet is recycled.
//
// Bullet kinds are written "<prefix>_<n>" with n from 1 to 50; n picks the
// node scale (0.6, or 0.8 for 15). A row whose kind breaks the rule is
// reported once when the file is read and gets 0.6.
//
// Ownership: plain pointers in the live list; the physics layer owns bullets
// in flight, and a bullet that dies leaves the list by itself.
//
// Thread rule: game thread only.
#pragma once

#include <rapidjson/document.h>

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "base/Ref.h"
#include "battle/BulletInfo.h"

class Bullet;

class BulletFac {
public:
    /// Created on first use, never destroyed.
    static BulletFac* getInstance();

    BulletFac(const BulletFac&) = delete;
    BulletFac& operator=(const BulletFac&) = delete;

    /// Reads the catalogue; once, by GameMgr::init. A missing or broken file is
    /// reported once and reads as empty.
    void init();
    /// The first row of kind `id`: id, speed, scale and shape 0; angle, attack
    /// and level are the caller's. An unknown kind gives an empty id and speed 0
    /// (such a bullet is taken out of play on its first frame).
    BulletInfo getBulletInfo(const std::string& id) const;
    /// A prepared bullet from the pool, visible and in the live list; the caller
    /// adds it to the physics layer if it has no parent, places it and launches
    /// it. Null only when no bullet can be built at all (its layout is missing).
    /// A kind missing from the catalogue is reported once; its bullets fly at
    /// speed 0 and leave play on their first frame.
    sky::RefPtr<Bullet> createBullet(const std::string& id, float angle, const BigNum& attack, int level);
    /// Takes the bullet off the live list and back to the pool; null is ignored.
    void recyleBullet(Bullet* bullet);
    /// Freeze / thaw every bullet in flight.
    void pause();
    void resume();
    /// Recycles every bullet in flight (game over).
    void clear();

    const std::vector<Bullet*>& getLiveBullets() const { return m_live; }
    /// A bullet is being destroyed: forget it.
    void bulletGone(Bullet* bullet);

private:
    struct Kind {
        float speed;
        float scale;
    };

    BulletFac() = default;

    rapidjson::Document m_doc;
    std::unordered_map<std::string, Kind> m_kinds;  // first row of each kind wins
    std::vector<Bullet*> m_live;                    // launch order
    std::unordered_set<std::string> m_unknownReported;  // kinds asked for but not in the catalogue
};
