// Writes mono 16-bit PCM RIFF WAV files.
#pragma once

#include <string>
#include <vector>

namespace sky::sound {

/// Samples in [-1, 1] (clamped) at `rate` Hz. Returns false with `error` set when the file
/// cannot be written.
bool writeWav(const std::string& file, const std::vector<float>& samples, int rate, std::string& error);

}  // namespace sky::sound
