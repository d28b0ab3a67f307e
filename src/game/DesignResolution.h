// The three screen classes the layouts are made for, and which one a frame
// belongs to. Design widths are all 1080 pixels; the fixed-width policy maps
// that width to the frame's and lets the visible height follow.
#pragma once

#include <string>

#include "base/Geometry.h"

struct ScreenClass {
    sky::Size designSize;      ///< pixels
    int ratioIndex;            ///< GameData::screenRatioIndex
    std::string layoutFolder;  ///< GameData::layoutFolder
};

/// The first of tall (2344/1080) and normal (1920/1080) whose height/width ratio
/// lies within 0.1 of the frame's, ends included
/// (compared exactly in whole pixels); otherwise wide (1080 x 1436).
ScreenClass chooseScreenClass(sky::Size frame);

/// The design size chosen at launch.
extern sky::Size designSize;
