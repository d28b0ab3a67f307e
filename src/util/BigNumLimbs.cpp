// Sums take their carries "carry-select" style. Random values carry about every
// other limb, and rippling a carry limb by limb costs a few cycles per limb,
// more than the rest of a 100-digit sum. So each limb first takes only the
// carry that its lower neighbour generates by itself, which depends on that
// neighbour's sum alone: independent work, eight limbs per instruction. A carry
// that must go on through a 9999 (about one sum in a few thousand) shows as a
// limb of 10000 and is settled in a second pass.
//
// The groups are compiler vector types, so the same code runs on every
// processor; x86-64 builds also carry an AVX2 copy (eight limbs a register,
// twice SSE2's four), which the loader picks where the processor has it.
#include "util/BigNumLimbs.h"

#include <cstdint>
#include <cstring>

// Groups pass to and from the helpers by reference only, and the helpers are
// forced inline at every optimisation level: the two copies of the loops keep
// groups in different registers, so a group passed by value between them
// would be looked for in the wrong place. GCC warns about such passing even
// where nothing is passed.
#define SKY_GROUP_INLINE inline __attribute__((always_inline))
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wpsabi"
#endif

// ThreadSanitizer builds keep the one default copy: the loader picks a copy by
// running a resolver before the sanitizer's runtime is up, which crashes it.
#if defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define SKY_LIMB_NO_CLONES 1
#endif
#endif
#if defined(__SANITIZE_THREAD__)
#define SKY_LIMB_NO_CLONES 1
#endif

#if defined(__x86_64__) && defined(__linux__) && !defined(__ANDROID__) && !defined(SKY_LIMB_NO_CLONES)
#define SKY_LIMB_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define SKY_LIMB_CLONES
#endif

namespace bignum_limbs {

namespace {

constexpr int kBase = 10000;
constexpr int kLanes = 8;

typedef int32_t Group __attribute__((vector_size(kLanes * sizeof(int32_t))));
typedef uint32_t UnsignedGroup __attribute__((vector_size(kLanes * sizeof(uint32_t))));
typedef int32_t Half __attribute__((vector_size(kLanes / 2 * sizeof(int32_t))));
typedef int64_t Words __attribute__((vector_size(2 * sizeof(int64_t))));
typedef int64_t Pairs __attribute__((vector_size(kLanes * sizeof(int32_t))));  // two limbs a lane

// Lane masks keeping the first `count` limbs of a group.
alignas(sizeof(Group)) const int32_t kKeep[kLanes + 1][kLanes] = {
    {0, 0, 0, 0, 0, 0, 0, 0},        {-1, 0, 0, 0, 0, 0, 0, 0},       {-1, -1, 0, 0, 0, 0, 0, 0},
    {-1, -1, -1, 0, 0, 0, 0, 0},     {-1, -1, -1, -1, 0, 0, 0, 0},    {-1, -1, -1, -1, -1, 0, 0, 0},
    {-1, -1, -1, -1, -1, -1, 0, 0},  {-1, -1, -1, -1, -1, -1, -1, 0}, {-1, -1, -1, -1, -1, -1, -1, -1}};

SKY_GROUP_INLINE void load(Group& v, const int* p) { std::memcpy(&v, p, sizeof v); }

SKY_GROUP_INLINE void store(int* p, const Group& v) { std::memcpy(p, &v, sizeof v); }

// The group at p with only its first `count` limbs (any count); the storage
// rule lets the whole group be read, and what lies past the used limbs is
// masked off.
SKY_GROUP_INLINE void loadUsed(Group& v, const int* p, int count) {
    const int kept = count < 0 ? 0 : count > kLanes ? kLanes : count;
    Group keep;
    load(v, p);
    load(keep, kKeep[kept]);
    v &= keep;
}

// Any lane non-zero, worked out in registers: the two halves of the group
// folded together, then read as two 64-bit words. (A trip through memory would
// wait for the vector store to reach the scalar loads.)
SKY_GROUP_INLINE bool anyLane(const Group& v) {
    const Half folded = __builtin_shufflevector(v, v, 0, 1, 2, 3) | __builtin_shufflevector(v, v, 4, 5, 6, 7);
    const Words words = (Words)folded;  // a vector cast reinterprets the bits
    return (words[0] | words[1]) != 0;
}

// Index of the highest non-zero lane of a group that has one, for the group
// that starts at limb `low`: found as the highest non-zero pair of lanes, then
// the lane within it.
SKY_GROUP_INLINE int highestLane(const Group& v, int low) {
    const Pairs pairs = (Pairs)v;
    int k = kLanes / 2 - 1;
    while (pairs[k] == 0) --k;
    return low + 2 * k + ((pairs[k] >> 32) != 0 ? 1 : 0);
}

// Writes the group of limb sums s to out, each limb taking the carry that the
// limb below it generates by itself. `below` holds the generated carries of
// the group below and becomes this group's; `ripples` marks limbs that a
// carry took to 10000.
SKY_GROUP_INLINE void settleGroup(const Group& s, int* out, Group& below, Group& ripples) {
    const Group generated = s > kBase - 1;  // all ones where s >= 10000
    // Each lane takes the carry of the lane below, lane 0 that of the top lane
    // of the group below. All ones (-1) means a carry comes in.
    const Group carryIn = __builtin_shufflevector(generated, below, 15, 0, 1, 2, 3, 4, 5, 6);
    const Group v = s - (generated & kBase) - carryIn;
    ripples |= v == kBase;
    store(out, v);
    below = generated;
}

// Settles the limbs of 10000 that a carry left behind when it met a 9999, from
// the bottom up, so that a carry passes on through a run of them. Returns the
// carry out of limb n - 1, given the one the first pass found.
int settleRipples(int* r, int n, int carry) {
    for (int i = 1; i < n; ++i) {
        if (r[i] != kBase) continue;
        r[i] = 0;
        if (i + 1 < n) {
            ++r[i + 1];
        } else {
            carry = 1;
        }
    }
    return carry;
}

}  // namespace

SKY_LIMB_CLONES int add(const int* x, int xn, const int* y, int yn, int* r) {
    if (xn == 0) return 0;  // two empty values
    Group below{};  // the group below's generated carries: all ones where a limb made one
    Group ripples{};
    Group a, b;
    int i = 0;
    for (; i + kLanes <= yn; i += kLanes) {
        load(a, x + i);
        load(b, y + i);
        settleGroup(a + b, r + i, below, ripples);
    }
    if (xn == yn && i < xn) {
        // Equal lengths (the usual case) end in one shared partial group: one
        // mask on the sum serves both operands. The sum is taken unsigned, as
        // the lanes past the used limbs may hold anything until masked.
        Group keep;
        load(a, x + i);
        load(b, y + i);
        load(keep, kKeep[xn - i]);
        settleGroup((Group)((UnsignedGroup)a + (UnsignedGroup)b) & keep, r + i, below, ripples);
        i += kLanes;
    }
    for (; i < xn; i += kLanes) {
        loadUsed(a, x + i, xn - i);
        loadUsed(b, y + i, yn - i);
        settleGroup(a + b, r + i, below, ripples);
    }
    const int top = x[xn - 1] + (xn <= yn ? y[xn - 1] : 0);
    const int carry = top >= kBase ? 1 : 0;
    return anyLane(ripples) ? settleRipples(r, xn, carry) : carry;
}

SKY_LIMB_CLONES int highestDifferenceBelow(const int* a, const int* b, int top) {
    // Values that share a top limb are mostly equal or differ low down, so the
    // rest is searched a group at a time, downwards; only the last group, the
    // array's first, can hold limbs at or above `top` that must not count.
    Group va, vb;
    while (top >= kLanes) {
        const int low = top - kLanes;
        load(va, a + low);
        load(vb, b + low);
        const Group differ = va ^ vb;
        if (anyLane(differ)) return highestLane(differ, low);
        top = low;
    }
    if (top == 0) return -1;
    Group keep;
    load(va, a);
    load(vb, b);
    load(keep, kKeep[top]);
    const Group differ = (va ^ vb) & keep;
    return anyLane(differ) ? highestLane(differ, 0) : -1;
}

}  // namespace bignum_limbs
