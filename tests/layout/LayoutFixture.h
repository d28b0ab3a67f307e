// Layout tests: a running scene with the touch dispatcher (UiFixture), a fresh
// asset folder of the test's own as the game's file reader's only root, PNG
// header sizes through it, and every error line collected.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/Log.h"
#include "layout/PngImageSize.h"
#include "scene/ImageInfo.h"
#include "store/FileReader.h"
#include "ui/UiFixture.h"

namespace sky::testing {

class LayoutFixture : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "." + info->name();
        for (char& c : name)
            if (c == '/') c = '_';
        // A folder of this run's own: other builds may run the same test at the same time.
        std::string pattern =
            (std::filesystem::path(::testing::TempDir()) / ("sky_layout_" + name + "-XXXXXX")).string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr) << "no temporary folder for " << name;
        root = pattern;
        FileReader::shared().clearRoots();
        FileReader::shared().addRoot(root.string());
        installPngImageSizes(FileReader::shared());
        oldSink = setLogSink([this](LogLevel level, const std::string& m) {
            if (level == LogLevel::Error) errors.push_back(m);
        });
    }
    void TearDown() override {
        setLogSink(oldSink);
        setImageSizeProvider(nullptr);
        FileReader::shared().clearRoots();
        std::filesystem::remove_all(root);
        UiFixture::TearDown();
    }

    /// Writes a file under the asset folder, making its folders.
    void writeFile(const std::string& path, const std::string& text) const {
        std::filesystem::path file = root / path;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
    /// A file that starts like a PNG picture of w x h pixels (the header is all sizes need).
    void writePng(const std::string& path, uint32_t w, uint32_t h) const {
        std::string bytes = "\x89PNG\r\n\x1A\n";
        auto be = [&](uint32_t v) {
            for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>((v >> shift) & 0xFF);
        };
        be(13);
        bytes += "IHDR";
        be(w);
        be(h);
        bytes += std::string("\x08\x06\x00\x00\x00", 5);
        be(0);  // the checksum, which size reading does not look at
        writeFile(path, bytes);
    }

    std::filesystem::path root;
    std::vector<std::string> errors;
    LogSink oldSink;
};

}  // namespace sky::testing
