// Included before every translation unit that links sky::rapidjson (the top
// CMakeLists.txt forces it in with -include), so all of them agree.
//
// A JSON value holds doubles and 64-bit integers and needs 8-byte alignment;
// RapidJSON 1.1.0 aligns its pool to 4 bytes on 32-bit targets (armv7
// phones), where such a value is then misaligned.
#pragma once

#include <cstddef>

#define RAPIDJSON_ALIGN(x) (((x) + static_cast<std::size_t>(7u)) & ~static_cast<std::size_t>(7u))
