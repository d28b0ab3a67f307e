// A program run as a shell would run it, its output and exit status kept, and
// a scratch folder per test for its saves and pictures.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace skytest {

struct Outcome {
    int status;          ///< the exit status, or -1 when the program did not exit normally
    std::string output;  ///< standard output and error together
};

/// Runs `command` through the shell, with its standard error joined to its output.
inline Outcome runCommand(const std::string& command) {
    Outcome r{-1, ""};
    if (FILE* pipe = popen((command + " 2>&1").c_str(), "r")) {
        char buffer[512];
        while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) r.output.append(buffer, n);
        const int status = pclose(pipe);
        r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    return r;
}

/// A fresh folder under the system's temporary folder, removed after the test.
class ScratchFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "skyhost-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::string dir;
};

}  // namespace skytest
