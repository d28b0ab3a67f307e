// A private asset folder for readers that take their file only through the
// shared file reader: a target hands each input over as the file they read.
// The folder exists only while a reader runs, so a run leaves nothing behind
// even though libFuzzer ends with _Exit (no destructors, no atexit); only an
// input that crashes the target leaves its folder in the temp folder.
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
    /// Picks the folder on first use and adds it as a root of sky::FileReader::shared().
    static TempAssets& shared() {
        static TempAssets assets;
        return assets;
    }

    /// Writes `text` as `path` (relative, e.g. "config/Turret.json"), runs `read`,
    /// then removes the folder again.
    template <typename Read>
    void withFile(const std::string& path, const std::string& text, Read read) const {
        const std::filesystem::path file = std::filesystem::path(m_root) / path;
        std::filesystem::create_directories(file.parent_path());
        {
            std::ofstream out(file, std::ios::binary | std::ios::trunc);
            out.write(text.data(), static_cast<std::streamsize>(text.size()));
            if (!out.flush()) {
                std::fprintf(stderr, "cannot write %s\n", file.c_str());
                std::abort();
            }
        }
        read();
        std::error_code ignored;
        std::filesystem::remove_all(m_root, ignored);
    }

private:
    TempAssets() {
        std::string pattern = (std::filesystem::temp_directory_path() / "skyfuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            std::perror("mkdtemp");
            std::abort();
        }
        m_root = pattern;
        std::filesystem::remove(m_root);  // made again for each file: see above
        sky::FileReader::shared().addRoot(m_root);
    }

    std::string m_root;
};

}  // namespace fuzzdata
