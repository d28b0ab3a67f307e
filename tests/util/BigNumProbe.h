// Reads the limbs of a BigNum, which the game never needs to see.
#pragma once

#include <vector>

#include "util/BigNum.h"

struct BigNumProbe {
    static std::vector<int> limbs(const BigNum& x) { return {x.m_limbs, x.m_limbs + x.m_len}; }
    /// The limbs after the used ones, up to the end of their group: all zeros.
    static std::vector<int> padding(const BigNum& x) {
        return {x.m_limbs + x.m_len, x.m_limbs + bignum_limbs::paddedLength(x.m_len)};
    }
};
