// Any text as the stored "giftBoxes" value. Every box read names a slot of the
// board (or none, for a red box behind its popup) and a level that exists, the
// owed count stays in range, and what is written back reads back the same.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzCheck.h"
#include "gift/GiftSave.h"

namespace {
constexpr int kSlots = 15;

bool same(const GiftSave::Boxes& a, const GiftSave::Boxes& b) {
    if (a.owed != b.owed || a.boxes.size() != b.boxes.size()) return false;
    for (size_t i = 0; i < a.boxes.size(); ++i) {
        // Writing puts the boxes with a slot first, in their order, then the open red ones.
        if (a.boxes[i].slot != b.boxes[i].slot || a.boxes[i].level != b.boxes[i].level) return false;
    }
    return true;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    int damaged = -1;
    const GiftSave::Boxes saved = GiftSave::read(text, kSlots, &damaged);
    FUZZ_CHECK(damaged >= 0);
    FUZZ_CHECK(saved.owed >= 0 && saved.owed <= 9999);
    GiftSave::Boxes ordered;
    ordered.owed = saved.owed;
    for (const GiftSave::Box& box : saved.boxes) {
        FUZZ_CHECK(box.slot >= -1 && box.slot < kSlots);
        FUZZ_CHECK(box.level == GiftLevel::Normal || box.level == GiftLevel::High);
        if (box.slot == -1) FUZZ_CHECK(box.level == GiftLevel::High);
        if (box.slot >= 0) ordered.boxes.push_back(box);
    }
    for (const GiftSave::Box& box : saved.boxes)
        if (box.slot == -1) ordered.boxes.push_back(box);
    int again = -1;
    const GiftSave::Boxes back = GiftSave::read(GiftSave::write(saved), kSlots, &again);
    FUZZ_CHECK(again == 0);
    FUZZ_CHECK(same(back, ordered));
    return 0;
}
