// A fresh folder under the system's temp folder, removed with everything in
// it when the object goes.
#pragma once

#include <string>

namespace skytest {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return m_path; }

private:
    std::string m_path;
};

}  // namespace skytest
