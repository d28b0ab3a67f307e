// Yes/no chances for the game's rules (gift boxes, offers).
//
// Thread rule: game thread only (draws from the shared random engine).
#pragma once

class MathUtils {
public:
    /// True with chance p: always for p >= 1, never for p <= 0; otherwise a draw
    /// r in 0..99 from the shared engine passes when r <= int(p x 100), the product
    /// taken in single precision and truncated. So 0.5 passes 51 times in 100.
    static bool probability(float p);
};
