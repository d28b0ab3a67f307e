// The limb loops that BigNum runs most: the sum and the difference of two
// values and the search for the highest limb where two values differ. Both are inline, as a
// call costs about as much as a 20-digit sum.
//
// Sums take their carries (and differences their borrows) "carry-select" style. Random values carry about
// every other limb, and rippling a carry limb by limb costs a few cycles per
// limb, more than the rest of a 100-digit sum. So each limb first takes only
// the carry that its lower neighbour generates by itself, which depends on
// that neighbour's sum alone: independent work, a group of eight limbs per
// instruction. A carry that must go on through a 9999 (about one sum in a few
// thousand) shows as a limb of 10000 and is settled in a second pass.
//
// A group is one 128-bit register of every processor the game runs on (SSE2,
// NEON), written with compiler vector types. The carry moves up a lane by
// whole-register byte shifts, which every such processor has; a two-register
// lane shuffle would turn into sixteen single-lane moves on SSE2.
//
// Storage rule: every limb array handed in holds its used limbs rounded up to a
// whole group (BigNum keeps 504 limbs of storage for its 500), and the limbs
// past the used count in the group that holds the last of them are 0. So the
// groups are read and written whole and need no masks.
#pragma once

#include <cstdint>
#include <cstring>

namespace bignum_limbs {

/// One base-10000 limb. Sixteen bits hold a limb, the sum of two (at most
/// 19998) and the negated top limb of a negative value, and twice as many of
/// them fit a register as of 32-bit limbs.
using Limb = int16_t;

/// Limbs a group.
constexpr int kGroupLimbs = 8;

/// `limbs` rounded up to whole groups.
constexpr int paddedLength(int limbs) {
    return (limbs + kGroupLimbs - 1) / kGroupLimbs * kGroupLimbs;
}

namespace detail {

constexpr Limb kBase = 10000;

typedef Limb Group __attribute__((vector_size(kGroupLimbs * sizeof(Limb))));
typedef uint64_t Words __attribute__((vector_size(kGroupLimbs * sizeof(Limb))));

inline void load(Group& v, const Limb* p) {
    std::memcpy(&v, p, sizeof v);
}

inline void store(Limb* p, const Group& v) {
    std::memcpy(p, &v, sizeof v);
}

inline bool anyLane(const Group& v) {
    const Words words = (Words)v;  // a vector cast reinterprets the bits
    return (words[0] | words[1]) != 0;
}

// Writes the group of limb sums s to out, each limb taking the carry that the
// limb below it generates by itself. `below` holds the generated carries of
// the group below and becomes this group's; `ripples` keeps the largest limb
// written, which is 10000 only where a carry met a 9999.
inline void settleGroup(const Group& s, Limb* out, Group& below, Group& ripples) {
    const Group limit = Group{} + static_cast<Limb>(kBase - 1);
    const Group base = Group{} + kBase;
    const Group generated = s > limit;  // all ones where s >= 10000
    // Each lane takes the carry of the lane below, lane 0 that of the top lane
    // of the group below (lane 8 of the zero group reads as none). All ones
    // (-1) means a carry comes in.
    const Group none{};
    const Group carryIn = __builtin_shufflevector(generated, none, 8, 0, 1, 2, 3, 4, 5, 6) |
                          __builtin_shufflevector(below, none, 7, 8, 8, 8, 8, 8, 8, 8);
    const Group v = s - (generated & base) - carryIn;
    ripples = ripples > v ? ripples : v;
    store(out, v);
    below = generated;
}

// The same for a group of limb differences d: each limb takes the borrow that
// the limb below it generates by itself. `lowest` keeps the smallest limb
// written, which is -1 only where a borrow met a 0.
inline void settleDifferenceGroup(const Group& d, Limb* out, Group& below, Group& lowest) {
    const Group base = Group{} + kBase;
    const Group generated = d < Group{};  // all ones where d < 0
    const Group none{};
    // All ones (-1) where a borrow comes in, as for the carries above.
    const Group borrowIn = __builtin_shufflevector(generated, none, 8, 0, 1, 2, 3, 4, 5, 6) |
                           __builtin_shufflevector(below, none, 7, 8, 8, 8, 8, 8, 8, 8);
    const Group v = d + (generated & base) + borrowIn;
    lowest = lowest < v ? lowest : v;
    store(out, v);
    below = generated;
}

/// Settles the limbs of -1 that a borrow left behind when it met a 0, from
/// the bottom up. A limb at -1 was a 0 taking a borrow in, so it generated
/// none itself: the limb above it reaches -1 at most. Rare, as for the sums.
template <class L>
__attribute__((noinline)) void settleBorrowRipples(L* r, int n) {
    for (int i = 1; i < n; ++i) {
        if (r[i] != -1) continue;
        r[i] = kBase - 1;
        if (i + 1 < n) --r[i + 1];
    }
}

/// Settles the limbs of 10000 that a carry left behind when it met a 9999,
/// from the bottom up; returns the carry out of limb n - 1, given the one the
/// first pass found. A limb at 10000 was a 9999 taking a carry in, so it
/// generated none itself: the limb above it reaches 10000 at most, and the
/// ripple goes on upwards. Rare, so kept out of the sums that inline the rest.
template <class L>
__attribute__((noinline)) int settleRipples(L* r, int n, int carry) {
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

}  // namespace detail

/// Writes the limbs of x + y to r for x of xn limbs and y of yn <= xn limbs
/// (xn <= capacity), and returns the carry out of limb xn - 1 (0 or 1).
/// Limbs are in 0..9999. r may be x or y. The group of r that holds limb
/// xn - 1 is written whole: past xn - 1 it holds 0, or the carry where it
/// has a place there.
inline int add(const Limb* x, int xn, const Limb* y, int yn, Limb* r) {
    using namespace detail;
    if (xn == 0) return 0;  // two empty values
    // Read before r is written, which may be x or y.
    const int carry = x[xn - 1] + (xn <= yn ? y[xn - 1] : 0) >= kBase ? 1 : 0;
    Group below{};  // the group below's generated carries: all ones where a limb made one
    Group ripples{};
    Group a, b;
    int i = 0;
    for (; i < yn; i += kGroupLimbs) {
        load(a, x + i);
        load(b, y + i);
        settleGroup(a + b, r + i, below, ripples);
    }
    for (; i < xn; i += kGroupLimbs) {
        load(a, x + i);
        settleGroup(a, r + i, below, ripples);
    }
    return anyLane(ripples > Group{} + static_cast<Limb>(kBase - 1)) ? settleRipples(r, xn, carry) : carry;
}

/// Writes the limbs of x - y to r for magnitudes x > y, x of xn limbs and y
/// of yn <= xn limbs (xn <= capacity). Limbs are in 0..9999. r may be x or y.
/// The group of r that holds limb xn - 1 is written whole, with zeros past
/// xn - 1: x > y, so no borrow leaves the top limb. The result may have zero
/// top limbs; the caller trims them.
inline void subtract(const Limb* x, int xn, const Limb* y, int yn, Limb* r) {
    using namespace detail;
    Group below{};  // the group below's generated borrows: all ones where a limb made one
    Group lowest{};
    Group a, b;
    int i = 0;
    for (; i < yn; i += kGroupLimbs) {
        load(a, x + i);
        load(b, y + i);
        settleDifferenceGroup(a - b, r + i, below, lowest);
    }
    for (; i < xn; i += kGroupLimbs) {
        load(a, x + i);
        settleDifferenceGroup(a, r + i, below, lowest);
    }
    if (anyLane(lowest < Group{})) settleBorrowRipples(r, xn);
}

/// Copies the groups that hold limbs 0 .. limbs-1 of `from` to `to` (which may
/// be `from`), so the zeros after the last limb come along. Inline and a
/// register a group: a call to memcpy costs more than the copy.
inline void copyGroups(const Limb* from, int limbs, Limb* to) {
    detail::Group g;
    for (int i = 0; i < limbs; i += kGroupLimbs) {
        detail::load(g, from + i);
        detail::store(to + i, g);
    }
}

/// Index of the highest of the limbs 0 .. top-1 where a and b differ, or -1.
/// Callers check the top limb themselves: most values differ there.
///
/// Values that share a top limb are mostly equal or differ low down, so the
/// rest is compared four limbs at a time as 64-bit words, downwards: the
/// highest set bit of the first word that differs names the limb. A word needs
/// no reduction across vector lanes, which makes it faster than a group on the
/// lengths the game meets (up to a few hundred digits).
inline int highestDifferenceBelow(const Limb* a, const Limb* b, int top) {
    static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "a word's high bits must hold its highest limb");
    constexpr int kWordLimbs = sizeof(uint64_t) / sizeof(Limb);
    uint64_t wa, wb;
    while (top >= kWordLimbs) {
        const int low = top - kWordLimbs;
        std::memcpy(&wa, a + low, sizeof wa);
        std::memcpy(&wb, b + low, sizeof wb);
        const uint64_t differ = wa ^ wb;
        if (differ != 0) return low + (63 - __builtin_clzll(differ)) / 16;
        top = low;
    }
    // The first word, with only the limbs below `top` (the storage rule lets
    // it be read whole).
    std::memcpy(&wa, a, sizeof wa);
    std::memcpy(&wb, b, sizeof wb);
    const uint64_t differ = (wa ^ wb) & ((uint64_t{1} << (16 * top)) - 1);
    return differ != 0 ? (63 - __builtin_clzll(differ)) / 16 : -1;
}

}  // namespace bignum_limbs
