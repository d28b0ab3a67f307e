// Encodes a WAV file to MP3 with the LAME command-line encoder (Debian's "lame" package).
#pragma once

#include <string>

namespace sky::sound {

/// Runs `lame` (a program path or a name found on PATH) on `wavFile`, writing `mp3File`:
/// mono, constant 96 kbit/s, no console output. The program is started directly, without a
/// shell, so no path is ever read as a command. False with `error` set when LAME cannot be
/// started or fails.
bool encodeMp3(const std::string& lame, const std::string& wavFile, const std::string& mp3File,
               std::string& error);

}  // namespace sky::sound
