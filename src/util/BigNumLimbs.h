// The two limb loops that BigNum runs most: the sum of two values and the
// search for the highest limb where two values differ. Both work on groups of
// eight base-10000 limbs at a time.
//
// Storage rule: every limb array handed in holds its used limbs rounded up to a
// whole group of eight (BigNum keeps 504 limbs of storage for its 500). The
// group that holds the last used limb is read or written whole; limbs past the
// used count are never trusted, only masked off or overwritten.
#pragma once

namespace bignum_limbs {

/// Writes the limbs of x + y to r for x of xn limbs and y of yn <= xn limbs
/// (xn <= capacity), and returns the carry out of limb xn - 1 (0 or 1).
/// Limbs are in 0..9999. r may be x or y.
int add(const int* x, int xn, const int* y, int yn, int* r);

/// Index of the highest of the limbs 0 .. top-1 where a and b differ, or -1.
/// Callers check the top limb themselves: most values differ there.
int highestDifferenceBelow(const int* a, const int* b, int top);

}  // namespace bignum_limbs
