/*
 * Keeps the list of buffs and decides whether a grant starts, extends, resets or renews one.
 * addBuff grants and then saves the two long buffs, while onLine feeds the saved text straight to
 * the same grant step without saving. Nothing is written to the store until onLine has run once.
 * New buffs start paused, so their countdown waits for the next resume.
 */
#include "buff/BuffMgr.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "buff/BuffKinds.h"
#include "store/KeyValueStore.h"

namespace {
// Used when nothing is stored yet; both parts read as 0, so onLine grants nothing.
const char* const kNoSavedTime = "speed:0;merge:0";

// A stored part that is not a whole number reads as 0, so it is skipped.
int wholeSeconds(const std::string& text) {
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || value < 0) return 0;
    // The cap is applied before narrowing to int, so a huge stored number cannot overflow: "5000"
    // gives 1200, and "12x" was already turned into 0 above.
    return static_cast<int>(std::min<long>(value, static_cast<long>(BuffBase::MAXTIME)));
}
}  // namespace

BuffMgr* BuffMgr::getIntance() {
    static BuffMgr* const instance = new BuffMgr();
    return instance;
}

float BuffMgr::getBuffTime(const std::string& name) {
    if (name == ATTACKBUFF) return 10.f;
    if (name == COINBUFF) return 60.f;
    // Unknown names get this value too; createBuff is what refuses them.
    return 300.f;
}

int BuffMgr::getBuffType(const std::string& name) {
    return name == COINBUFF ? BuffBase::REPLACING : BuffBase::STACKING;
}

std::unique_ptr<BuffBase> BuffMgr::createBuff(const std::string& name, int time) const {
    std::unique_ptr<BuffBase> buff;
    if (name == ATTACKBUFF)
        buff = std::make_unique<AttackBuff>();
    else if (name == COINBUFF)
        buff = std::make_unique<CoinBuff>();
    else if (name == SPEEDUPBUFF)
        buff = std::make_unique<SpeedUpBuff>();
    else if (name == AUTOMERGEBUFF)
        buff = std::make_unique<AutoMergeBuff>();
    else
        return nullptr;
    // The countdown timer is named after the buff, so the name has to be in place before
    // infliction starts it.
    buff->setName(name);
    // The type is set afterwards on purpose: this first time is stored as it is.
    buff->setType(BuffBase::REPLACING);
    buff->setTime(time == -1 ? getBuffTime(name) : static_cast<float>(time));
    buff->setType(getBuffType(name));
    buff->setPaused(true);
    return buff;
}

void BuffMgr::addBuff(const std::string& name, int time) {
    grant(name, time);
    if (name == SPEEDUPBUFF || name == AUTOMERGEBUFF) saveTimes();
}

// Seconds given for a running stacking buff replace its time, while -1 adds the default. With 200
// s left, -1 gives 500 and 120 gives 120. This is why onLine can grant the saved time to a buff
// still in memory without doubling it.
void BuffMgr::grant(const std::string& name, int time) {
    BuffBase* running = buffIsEffect(name);
    if (!running) {
        start(createBuff(name, time));
    } else if (running->getType() == BuffBase::STACKING) {
        if (time < 0) {
            running->setTime(getBuffTime(name));
        } else {
            // setTime adds for a stacking buff, so the time is first brought to 0.
            running->setTime(-running->getTime());
            running->setTime(static_cast<float>(time));
        }
        // Applying the effect again sends the event that carries the new time to the gauges.
        running->infliction();
    } else {
        // Destroys the buff that running points to, so the pointer must not be used after this.
        remBuff(name);
        start(createBuff(name, time));
    }
}

void BuffMgr::start(std::unique_ptr<BuffBase> buff) {
    if (!buff) return;
    buff->infliction();
    m_buffs.push_back(std::move(buff));
}

BuffBase* BuffMgr::buffIsEffect(const std::string& name) const {
    for (const auto& buff : m_buffs)
        if (buff->getName() == name && buff->isEffective()) return buff.get();
    return nullptr;
}

void BuffMgr::remBuff(const std::string& name) {
    auto it = std::find_if(m_buffs.begin(), m_buffs.end(), [&](const std::unique_ptr<BuffBase>& buff) {
        return buff->getName() == name && buff->isEffective();
    });
    if (it == m_buffs.end()) return;
    (*it)->cancle();
    // Erasing destroys the buff, so its countdown has to be cancelled first or the timer on the
    // scene would outlive it.
    m_buffs.erase(it);
}

float BuffMgr::getBuffLeftTime(const std::string& name) const {
    const BuffBase* buff = buffIsEffect(name);
    return buff ? buff->getTime() : 0.f;
}

void BuffMgr::offLine() {
    saveTimes();
}

void BuffMgr::saveTimes() {
    if (!m_savedTimeTaken) return;  // play has not begun: the stored times are still the truth
    std::string speed = "speed:0", merge = "merge:0";
    // Later entries win: an expired buff stays listed before the one that replaced it.
    for (const auto& buff : m_buffs) {
        // Fractions are cut off: 299.9 s left is saved as 299.
        const std::string seconds = std::to_string(static_cast<int>(buff->getTime()));
        if (buff->getName() == SPEEDUPBUFF) speed = "speed:" + seconds;
        if (buff->getName() == AUTOMERGEBUFF) merge = "merge:" + seconds;
    }
    sky::KeyValueStore::shared().setString(STORAGEKEY, speed + ";" + merge);
}

void BuffMgr::onLine() {
    m_savedTimeTaken = true;
    std::istringstream saved(sky::KeyValueStore::shared().getString(STORAGEKEY, kNoSavedTime));
    std::string piece;
    // From "speed:120;merge:0" this grants 120 s of speed-up and skips the merge part.
    while (std::getline(saved, piece, ';')) {
        const size_t colon = piece.find(':');
        if (colon == std::string::npos) continue;
        const std::string key = piece.substr(0, colon);
        const int seconds = wholeSeconds(piece.substr(colon + 1));
        if (seconds <= 0) continue;
        // With addBuff here, the store would briefly hold "merge:0" before the saved merge time is
        // granted.
        if (key == "speed") grant(SPEEDUPBUFF, seconds);
        if (key == "merge") grant(AUTOMERGEBUFF, seconds);
    }
}

void BuffMgr::pause() {
    for (const auto& buff : m_buffs) buff->setPaused(true);
}

void BuffMgr::resume() {
    for (const auto& buff : m_buffs) buff->setPaused(false);
}
