// A private asset folder for readers that take their file only through the
// shared file reader: a target writes each input as the file they read.
// The folder is removed at a normal exit (a crashing run leaves it in /tmp).
#pragma once

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "store/FileReader.h"

namespace fuzzdata {

class TempAssets {
public:
    /// Created on first use and added as a root of sky::FileReader::shared().
    static TempAssets& shared() {
        static TempAssets assets;
        return assets;
    }

    /// Replaces `path` (relative, e.g. "config/Turret.json") with `text`.
    void write(const std::string& path, const std::string& text) const {
        const std::filesystem::path file = std::filesystem::path(m_root) / path;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        if (!out.flush()) {
            std::fprintf(stderr, "cannot write %s\n", file.c_str());
            std::abort();
        }
    }

    const std::string& root() const { return m_root; }

private:
    TempAssets() {
        std::string pattern = (std::filesystem::temp_directory_path() / "skyfuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            std::perror("mkdtemp");
            std::abort();
        }
        m_root = pattern;
        sky::FileReader::shared().addRoot(m_root);
    }
    ~TempAssets() {
        std::error_code ignored;
        std::filesystem::remove_all(m_root, ignored);
    }

    std::string m_root;
};

}  // namespace fuzzdata
