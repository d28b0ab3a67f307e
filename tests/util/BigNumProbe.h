// Reads the limbs of a BigNum, which the game never needs to see.
#pragma once

#include <vector>

#include "util/BigNum.h"

struct BigNumProbe {
    static std::vector<int> limbs(const BigNum& x) { return {x.m_limbs, x.m_limbs + x.m_len}; }
};
