// Any store completions (product, purchase time, order id, as a store library
// hands them over) for a catalogue of two products. Each order id is credited
// at most once, only for a product the game sells and only with a usable id;
// every completion not credited is kept among the refused ones; the save's
// lists always read back.
//
// Input: NUL-separated fields, taken three at a time.
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "event/GameEvent.h"
#include "event/GameSubject.h"
#include "event/VexObserver.h"
#include "platform/CreditedOrders.h"
#include "platform/PlatFormBridge.h"
#include "platform/RefusedOrders.h"
#include "scene/Director.h"
#include "store/KeyValueStore.h"
#include "util/StringUtils.h"

namespace {

class Credits : public VexObserver {
public:
    void onNotify(void*, int id, void*) override { count += id == GameEvent::IapPayComplete; }
    int count = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<std::string> fields =
        Ko::StringUtils::split(std::string(reinterpret_cast<const char*>(data), size), std::string(1, '\0'));
    sky::KeyValueStore& store = sky::KeyValueStore::shared();  // never opened: answers from memory
    store.setString(CreditedOrders::KEY, "");
    store.setString(RefusedOrders::KEY, "");
    PlatFormBridge* bridge = PlatFormBridge::getInstance();
    bridge->initProductIds({"stars_60", "stars_330"});
    Credits credits;
    GameSubject::getInstance()->addObserver(GameEvent::IapPayComplete, &credits);

    std::set<std::string> credited;
    int expectedCredits = 0, refused = 0;
    for (size_t i = 0; i + 2 < fields.size(); i += 3) {
        const std::string& product = fields[i];
        const std::string& order = fields[i + 2];
        bridge->iapPayComplete(product, fields[i + 1], order);
        sky::Director::instance().gameThreadQueue().runPending();
        const bool known = product == "stars_60" || product == "stars_330";
        const bool usable = !order.empty() && order.find('\n') == std::string::npos;
        if (known && usable && credited.insert(order).second) {
            ++expectedCredits;
        } else {
            ++refused;
        }
        FUZZ_CHECK(credits.count == expectedCredits);
        if (usable) FUZZ_CHECK(CreditedOrders().contains(order) == (credited.count(order) == 1));
    }
    const size_t kept = RefusedOrders().all().size();
    FUZZ_CHECK(kept == std::min<size_t>(static_cast<size_t>(refused), RefusedOrders::LIMIT));
    GameSubject::getInstance()->removeObserver(GameEvent::IapPayComplete, &credits);
    return 0;
}
