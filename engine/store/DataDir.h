// Where the save and other player files live. First match wins:
//   1. a folder the host was given (--data-dir),
//   2. $SKYMERGE_DATA_DIR,
//   3. $XDG_DATA_HOME/skymerge,
//   4. $HOME/.local/share/skymerge.
// Empty variables count as unset, as the XDG rules ask.
//
// Thread rule: any thread (reads the environment, creates folders).
#pragma once

#include <string>

namespace sky {

/// Picks the folder from the list above and creates it. Returns an empty
/// string, after logging why once, when no folder can be chosen or created.
std::string resolveDataDir(const std::string& explicitDir = std::string());

namespace detail {
/// The choice alone, from given values instead of the environment (null =
/// unset); empty when nothing is set. Creates nothing.
std::string chooseDataDir(const std::string& explicitDir, const char* skymergeDataDir,
                          const char* xdgDataHome, const char* home);
}  // namespace detail

}  // namespace sky
