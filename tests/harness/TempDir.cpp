/*
 * Gets a uniquely named folder from mkdtemp and later deletes its whole tree, passing an
 * error_code so that a failed deletion does not throw.
 */
#include "TempDir.h"

#include <stdlib.h>

#include <filesystem>
#include <system_error>

#include "base/Assert.h"

namespace skytest {

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "skymerge-test-XXXXXX").string();
    const char* made = mkdtemp(pattern.data());
    SKY_ASSERT(made != nullptr, "could not make a temporary folder");
    m_path = pattern;
}

TempDir::~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(m_path, ec);
}

}  // namespace skytest
