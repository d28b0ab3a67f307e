#include "util/BigNumLimbs.h"

namespace bignum_limbs::detail {

// A limb at 10000 was a 9999 taking a carry in, so it generated none itself:
// the limb above it reaches 10000 at most, and the ripple goes on upwards.
int settleRipples(Limb* r, int n, int carry) {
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

}  // namespace bignum_limbs::detail
