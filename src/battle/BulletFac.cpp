/*
 * Turns a bullet kind's id into a prepared bullet and tracks the ones in flight. init() fills the
 * kind table; createBullet() looks up the kind, pops a bullet from the pool, sets it up and lists
 * it. Bullet::recyle() leads back through recyleBullet(), which unlists the bullet before the pool
 * gets it. Bullet's destructor also reports here.
 */
#include "battle/BulletFac.h"

#include <algorithm>

#include "base/Log.h"
#include "battle/BattleStats.h"
#include "battle/Bullet.h"
#include "battle/BulletPool.h"
#include "battle/ConfigRead.h"
#include "data/ConfigFile.h"
#include "util/StringUtils.h"

namespace {
constexpr float kScale = 0.6f;
constexpr float kScaleOfFifteen = 0.8f;

// The number after the first "_" picks the scale; 0 when there is none in 1..50.
int kindNumber(const std::string& id) {
    // Only the second piece counts: "a_15_b" gives 15, while "a", "a_" and "a_1x" give 0.
    const std::vector<std::string> pieces = Ko::StringUtils::split(id, "_");
    if (pieces.size() < 2 || pieces[1].empty() || pieces[1].find_first_not_of("0123456789") != std::string::npos)
        return 0;
    const int n = Ko::StringUtils::str2int(pieces[1]);
    return n >= 1 && n <= 50 ? n : 0;
}
}  // namespace

BulletFac* BulletFac::getInstance() {
    // Bullet destructors call getInstance(), so the instance has to outlive every bullet.
    static BulletFac* const instance = new BulletFac();
    return instance;
}

void BulletFac::init() {
    m_kinds.clear();
    m_unknownReported.clear();
    readConfigFile("Bullet.json", m_doc);
    if (!m_doc.IsArray()) return;
    for (const rapidjson::Value& row : m_doc.GetArray()) {
        const std::string id = battle_config::readString(row, "id");
        const int n = kindNumber(id);
        if (n == 0)
            sky::logError("config/Bullet.json: bullet kind \"" + id +
                          "\" has no number 1 to 50 after \"_\"; it flies at scale 0.6");
        const float scale = n == 15 ? kScaleOfFifteen : kScale;
        // emplace() ignores a repeated id. readInt() takes JSON integers only, so a speed of 300.5
        // reads as 0.
        m_kinds.emplace(id, Kind{static_cast<float>(battle_config::readInt(row, "speed")), scale});
    }
}

BulletInfo BulletFac::getBulletInfo(const std::string& id) const {
    BulletInfo info;
    auto it = m_kinds.find(id);
    if (it == m_kinds.end()) return info;
    info.id = id;
    info.shape = 0;
    info.speed = it->second.speed;
    info.scale = it->second.scale;
    return info;
}

sky::RefPtr<Bullet> BulletFac::createBullet(const std::string& id, float angle, const BigNum& attack, int level) {
    BulletInfo info = getBulletInfo(id);
    if (info.id.empty()) {
        // An unknown kind still needs a visible size; it leaves play on its first frame.
        info.scale = kScale;
        // insert() reports true only the first time, so rapid fire logs a kind once.
        if (m_unknownReported.insert(id).second)
            sky::logError("config/Bullet.json has no bullet kind \"" + id +
                          "\"; bullets of that kind leave play as soon as they are fired");
    }
    info.angle = angle;
    info.attack = attack;
    info.level = level;
    sky::RefPtr<Bullet> bullet = BulletPool::getInstance()->pop();
    if (!bullet) return nullptr;
    bullet->setVisible(true);
    bullet->setInfo(info);
    m_live.push_back(bullet.get());
    BattleStats& stats = BattleStats::get();
    if (m_live.size() > stats.peakInFlight) stats.peakInFlight = m_live.size();
    return bullet;
}

void BulletFac::recyleBullet(Bullet* bullet) {
    if (!bullet) return;
    // Unlisted first, because a full pool may drop the bullet.
    bulletGone(bullet);
    BulletPool::getInstance()->pushBack(bullet);
}

void BulletFac::pause() {
    for (Bullet* b : m_live) b->bulletPause();
}

void BulletFac::resume() {
    for (Bullet* b : m_live) b->bulletResume();
}

void BulletFac::clear() {
    while (!m_live.empty()) m_live.front()->recyle();
}

void BulletFac::bulletGone(Bullet* bullet) {
    // A pooled bullet that dies is not listed, so finding nothing is normal.
    auto it = std::find(m_live.begin(), m_live.end(), bullet);
    if (it != m_live.end()) m_live.erase(it);
}
