// Helpers for the store tests: a scratch folder removed afterwards, and a log
// sink that keeps what was reported.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>
#include <vector>

#include "base/Log.h"

namespace sky::test {

class ScratchDir {
public:
    ScratchDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "skymerge-test-XXXXXX").string();
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~ScratchDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

// Collects error lines until destroyed; the store's checkpointer may log from
// its own thread, hence the lock.
class LogCapture {
public:
    LogCapture() {
        previous_ = setLogSink([this](LogLevel level, const std::string& message) {
            if (level != LogLevel::Error) return;
            std::lock_guard<std::mutex> lock(mutex_);
            errors_.push_back(message);
        });
    }
    ~LogCapture() { setLogSink(std::move(previous_)); }

    std::vector<std::string> errors() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return errors_;
    }
    void clear() {
        std::lock_guard<std::mutex> lock(mutex_);
        errors_.clear();
    }

private:
    LogSink previous_;
    mutable std::mutex mutex_;
    std::vector<std::string> errors_;
};

inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace sky::test
