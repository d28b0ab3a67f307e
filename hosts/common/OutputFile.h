// Files a run writes at its end (screenshots, reports) are checked before it
// starts, so that a mistyped folder fails at once rather than after the run.
//
// Thread rule: any thread (reads the file system).
#pragma once

#include <string>

namespace sky {

/// True when `path` can be written: its folder exists and is writable, and the
/// path is not a folder or a read-only file. Creates nothing. Otherwise false,
/// with one line in `error` naming `option` and the reason.
bool checkOutputFile(const std::string& option, const std::string& path, std::string* error);

}  // namespace sky
