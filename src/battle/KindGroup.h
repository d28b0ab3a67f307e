// The kind group every battle body carries (its physics group number). The
// contact rules of PhysicsLayer are keyed on these values.
#pragma once

enum KindGroup : int {
    EdgeGroup = 0,         ///< the static box fencing the screen
    BulletGroup = 1,
    ObstacleGroup = 2,
    BottomLineGroup = 3,   ///< an obstacle touching it ends the wave
    TopLineGroup = 4,      ///< the upper edge of the battle area
    WarningLineGroup = 5,
};

/// Every battle body asks for contact callbacks with this test mask.
constexpr unsigned kBattleContactTestMask = 1u;
