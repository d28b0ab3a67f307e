// When the game asks whether an offline reward is due. The two occasions end
// the popup differently: after a launch the battle has yet to start.
#pragma once

enum class OffLineRewardSource : int {
    Launch = 0,      ///< the game scene has just started
    Foreground = 1,  ///< the application came back to the front
};
