// The game's sound effects, by file name (the last part of their path under "sound/").
#pragma once

#include <string>
#include <vector>

#include "Synth.h"

namespace sky::sound {

struct Effect {
    const char* file;  // "MaxFort.mp3"
    const char* what;  // the moment it belongs to
    Buffer (*make)();
};

const std::vector<Effect>& effects();

}  // namespace sky::sound
