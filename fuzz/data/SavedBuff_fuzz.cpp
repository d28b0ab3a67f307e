// Any text as the stored "buff" value, read the way the game comes back to the
// front. Each long buff comes back with 0 to 1200 seconds (nothing at all when
// the text names it nowhere), and saving those times again reads back as the
// same times.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzCheck.h"
#include "buff/BuffBase.h"
#include "buff/BuffMgr.h"
#include "store/KeyValueStore.h"

namespace {

// The manager lives for the process: each input starts without long buffs.
void clearLongBuffs(BuffMgr* buffs) {
    while (buffs->buffIsEffect(BuffMgr::SPEEDUPBUFF)) buffs->remBuff(BuffMgr::SPEEDUPBUFF);
    while (buffs->buffIsEffect(BuffMgr::AUTOMERGEBUFF)) buffs->remBuff(BuffMgr::AUTOMERGEBUFF);
}

bool withinCap(float seconds) {
    return seconds >= 0.f && seconds <= BuffBase::MAXTIME;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    sky::KeyValueStore& store = sky::KeyValueStore::shared();  // never opened: kept in memory
    BuffMgr* buffs = BuffMgr::getIntance();

    clearLongBuffs(buffs);
    store.setString(BuffMgr::STORAGEKEY, text);
    buffs->onLine();
    const float speed = buffs->getBuffLeftTime(BuffMgr::SPEEDUPBUFF);
    const float merge = buffs->getBuffLeftTime(BuffMgr::AUTOMERGEBUFF);
    FUZZ_CHECK(withinCap(speed) && withinCap(merge));
    if (text.find("speed:") == std::string::npos) FUZZ_CHECK(speed == 0.f);
    if (text.find("merge:") == std::string::npos) FUZZ_CHECK(merge == 0.f);
    FUZZ_CHECK(!buffs->buffIsEffect(BuffMgr::ATTACKBUFF) && !buffs->buffIsEffect(BuffMgr::COINBUFF));

    buffs->offLine();
    clearLongBuffs(buffs);
    buffs->onLine();
    FUZZ_CHECK(buffs->getBuffLeftTime(BuffMgr::SPEEDUPBUFF) == speed);
    FUZZ_CHECK(buffs->getBuffLeftTime(BuffMgr::AUTOMERGEBUFF) == merge);
    return 0;
}
