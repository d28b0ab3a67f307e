#include "event/VexObservable.h"

#include <algorithm>

#include "base/Assert.h"
#include "event/VexObserver.h"

// Marks a list as being walked for the lifetime of one notify, and tidies it when
// the outermost walk of that list is over (also if an observer throws).
class VexObservable::Delivery {
public:
    explicit Delivery(List& list) : m_list(list) { ++m_list.deliveries; }
    ~Delivery() {
        if (--m_list.deliveries == 0 && m_list.live != m_list.slots.size()) {
            auto& slots = m_list.slots;
            slots.erase(std::remove(slots.begin(), slots.end(), nullptr), slots.end());
        }
    }
    Delivery(const Delivery&) = delete;
    Delivery& operator=(const Delivery&) = delete;

private:
    List& m_list;
};

void VexObservable::addObserver(int id, VexObserver* o) {
    SKY_ASSERT(o != nullptr, "added a null observer to the event bus");
    if (o == nullptr) return;
    List& list = m_lists[id];
    if (std::find(list.slots.begin(), list.slots.end(), o) != list.slots.end()) return;
    list.slots.push_back(o);
    ++list.live;
}

void VexObservable::removeObserver(int id, VexObserver* o) {
    auto found = m_lists.find(id);
    // A null observer is never registered; it must not match a removed slot.
    if (found == m_lists.end() || o == nullptr) return;
    List& list = found->second;
    auto slot = std::find(list.slots.begin(), list.slots.end(), o);
    if (slot == list.slots.end()) return;
    if (list.deliveries > 0) {
        *slot = nullptr;
    } else {
        list.slots.erase(slot);
    }
    --list.live;
}

bool VexObservable::notify(void* sender, int id, void* data) {
    auto found = m_lists.find(id);
    if (found == m_lists.end() || found->second.live == 0) return false;
    List& list = found->second;
    Delivery delivery(list);
    // By index, with the size read again each step: observers may be appended
    // (and the vector reallocated) by the calls made here.
    for (std::size_t i = 0; i < list.slots.size(); ++i) {
        if (VexObserver* o = list.slots[i]) o->onNotify(sender, id, data);
    }
    return true;
}
