/*
 * Keeps a bounded list of refused store orders as a JSON array in the save, oldest first. Adding
 * and listing both read the saved text afresh and tolerate text that is damaged or of another
 * shape.
 */
#include "platform/RefusedOrders.h"

#include "base/Log.h"
#include "platform/MyJson.h"
#include "store/KeyValueStore.h"

namespace {

// A missing or non-text value reads as empty, so an incomplete entry is still listed.
std::string field(const MyJson& object, const char* name) {
    auto it = object.find(name);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

MyJson readSaved() {
    const std::string text = sky::KeyValueStore::shared().getString(RefusedOrders::KEY);
    if (text.empty()) return MyJson::array();
    // With exceptions off, broken text parses to a discarded value, which is no array and so is
    // handled like valid JSON of another type.
    MyJson saved = MyJson::parse(text, nullptr, false);
    if (!saved.is_array()) {
        sky::logError(std::string("saved \"") + RefusedOrders::KEY +
                      "\" is not a list of orders; it starts over");
        return MyJson::array();
    }
    return saved;
}

}  // namespace

void RefusedOrders::add(const Entry& entry) {
    MyJson saved = readSaved();
    // Appending first and then dropping from the front loses the oldest entry once the list is
    // full.
    saved.push_back(MyJson{
        {"order", entry.order}, {"product", entry.product}, {"reason", entry.reason}, {"time", entry.time}});
    while (saved.size() > LIMIT) saved.erase(saved.begin());
    // Replacement characters instead of an exception: order ids come from outside.
    sky::KeyValueStore::shared().setString(KEY, saved.dump(-1, ' ', false, MyJson::error_handler_t::replace));
}

std::vector<RefusedOrders::Entry> RefusedOrders::all() const {
    std::vector<Entry> out;
    for (const MyJson& item : readSaved()) {
        if (!item.is_object()) continue;
        out.push_back(
            {field(item, "order"), field(item, "product"), field(item, "reason"), field(item, "time")});
    }
    return out;
}
