// The build's asset folder against the manifest: every listed file exists and is well-formed,
// and every picture a layout names exists.
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <regex>
#include <set>

#include "AssetFiles.h"
#include "Manifest.h"

namespace fs = std::filesystem;

namespace sky::assets {
namespace {

using test::assetDir;

class AssetFolder : public ::testing::Test {
protected:
    void SetUp() override {
        std::vector<ManifestEntry> entries;
        std::string error;
        ASSERT_TRUE(loadManifest(SKY_ASSET_MANIFEST, entries, error)) << error;
        paths_ = expandManifest(entries);
        ASSERT_FALSE(paths_.empty());
    }

    std::vector<AssetPath> withSuffix(const std::string& suffix) const {
        std::vector<AssetPath> out;
        for (const AssetPath& p : paths_)
            if (p.path.size() >= suffix.size() &&
                p.path.compare(p.path.size() - suffix.size(), suffix.size(), suffix) == 0)
                out.push_back(p);
        return out;
    }

    std::vector<AssetPath> paths_;
};

TEST_F(AssetFolder, EveryManifestPathExists) {
    std::vector<std::string> missing;
    for (const AssetPath& p : paths_) {
        std::error_code ec;
        if (!fs::is_regular_file(assetDir() + "/" + p.path, ec) ||
            fs::file_size(assetDir() + "/" + p.path, ec) == 0)
            missing.push_back(p.path);
    }
    EXPECT_TRUE(missing.empty()) << missing.size() << " missing or empty, first: " << missing.front();
}

TEST_F(AssetFolder, PicturesAreWholePngs) {
    size_t checked = 0;
    for (const AssetPath& p : withSuffix(".png")) {
        std::string bytes;
        ASSERT_TRUE(test::readFile(assetDir() + "/" + p.path, bytes)) << p.path;
        test::PngInfo png = test::readPng(bytes);
        EXPECT_TRUE(png.ok) << p.path << ": " << png.why;
        ++checked;
    }
    EXPECT_GT(checked, 300u);
}

// A sprite whose texture the game swaps keeps its content size, so pictures of one family must
// share one size: turrets by level, obstacles by colour set, animation frames, star packs. Bullets
// are the exception on purpose: their size gives the body its shape.
TEST_F(AssetFolder, FamiliesShareOneSize) {
    std::map<std::string, std::set<std::pair<uint32_t, uint32_t>>> sizes;
    for (const AssetPath& p : withSuffix(".png")) {
        if (p.key == p.path || p.key == "res/bullet/bullet_{}.png") continue;
        std::string bytes;
        ASSERT_TRUE(test::readFile(assetDir() + "/" + p.path, bytes)) << p.path;
        test::PngInfo png = test::readPng(bytes);
        sizes[p.key].insert({png.width, png.height});
    }
    EXPECT_GE(sizes.size(), 14u);
    for (const auto& [key, set] : sizes) EXPECT_EQ(set.size(), 1u) << key << " comes in several sizes";
}

TEST_F(AssetFolder, BulletShapesFollowTheirPictures) {
    // The game makes a circle body when |w - h| <= 8 and a box otherwise; every bullet must be
    // clearly one or the other, never on the edge where a one-pixel change flips it.
    for (const AssetPath& p : withSuffix(".png")) {
        if (p.key != "res/bullet/bullet_{}.png") continue;
        std::string bytes;
        ASSERT_TRUE(test::readFile(assetDir() + "/" + p.path, bytes));
        test::PngInfo png = test::readPng(bytes);
        int diff = std::abs(int(png.width) - int(png.height));
        EXPECT_TRUE(diff <= 4 || diff >= 12) << p.path << " is " << png.width << "x" << png.height;
    }
}

// The sounds are what their names say: MPEG-1 Layer III frames (after LAME's optional ID3 tag),
// not WAV data under an ".mp3" name. tests/audio decodes them through SDL_mixer.
TEST_F(AssetFolder, SoundsAreMp3Data) {
    std::vector<AssetPath> sounds;
    for (const AssetPath& p : paths_)
        if (p.path.rfind("sound/", 0) == 0) sounds.push_back(p);
    ASSERT_EQ(sounds.size(), 8u);
    for (const AssetPath& p : sounds) {
        std::string bytes;
        ASSERT_TRUE(test::readFile(assetDir() + "/" + p.path, bytes)) << p.path;
        ASSERT_GT(bytes.size(), 1000u) << p.path;
        EXPECT_NE(bytes.compare(0, 4, "RIFF"), 0) << p.path << " holds WAV data";
        size_t at = 0;
        if (bytes.compare(0, 3, "ID3") == 0) {  // a tag first: 10 bytes of header, a synchsafe size
            at = 10 + ((size_t(uint8_t(bytes[6])) << 21) | (size_t(uint8_t(bytes[7])) << 14) |
                       (size_t(uint8_t(bytes[8])) << 7) | size_t(uint8_t(bytes[9])));
        }
        ASSERT_LT(at + 4, bytes.size()) << p.path;
        const uint8_t b0 = uint8_t(bytes[at]), b1 = uint8_t(bytes[at + 1]);
        EXPECT_EQ(b0, 0xff) << p.path << ": no MPEG frame sync";
        EXPECT_EQ(b1 & 0xfe, 0xfa) << p.path << ": not MPEG-1 Layer III";
    }
}

TEST_F(AssetFolder, CoinShowerParticleFileIsComplete) {
    std::string text;
    ASSERT_TRUE(test::readFile(assetDir() + "/res/anim/particle/coin_down.plist", text));
    rapidjson::Document doc;
    doc.Parse(text.c_str(), text.size());
    ASSERT_FALSE(doc.HasParseError());
    ASSERT_TRUE(doc.IsObject());
    ASSERT_TRUE(doc.HasMember("format") && doc["format"].IsString());
    EXPECT_STREQ(doc["format"].GetString(), "sky-particles");
    ASSERT_TRUE(doc.HasMember("version") && doc["version"].IsInt());
    EXPECT_EQ(doc["version"].GetInt(), 1);
    for (const char* key : {"emissionRate", "duration", "life", "angle", "speed", "startSize"})
        EXPECT_TRUE(doc.HasMember(key) && doc[key].IsNumber()) << key;
    ASSERT_TRUE(doc.HasMember("maxParticles") && doc["maxParticles"].IsInt());
    EXPECT_GT(doc["maxParticles"].GetInt(), 0);
    ASSERT_TRUE(doc.HasMember("startColor") && doc["startColor"].IsArray());
    EXPECT_EQ(doc["startColor"].Size(), 4u);
    // It rains: launched downwards (clockwise from straight up) and pulled down.
    EXPECT_GT(doc["angle"].GetDouble(), 90);
    EXPECT_LT(doc["angle"].GetDouble(), 270);
    ASSERT_TRUE(doc.HasMember("gravity") && doc["gravity"].IsObject());
    EXPECT_LT(doc["gravity"]["y"].GetDouble(), 0);
    ASSERT_TRUE(doc.HasMember("texture") && doc["texture"].IsString());
    std::string texture = doc["texture"].GetString();
    EXPECT_TRUE(fs::is_regular_file(assetDir() + "/" + texture)) << texture;
    EXPECT_TRUE(
        std::any_of(paths_.begin(), paths_.end(), [&](const AssetPath& p) { return p.path == texture; }))
        << texture << " is not in the manifest";
}

// Layouts name pictures by path; whatever the layout format, those paths are quoted strings that
// start with "res/". Each must exist in the asset folder.
TEST_F(AssetFolder, EveryPictureALayoutNamesExists) {
    const fs::path layouts = fs::path(assetDir()) / "csb";
    if (!fs::is_directory(layouts)) GTEST_SKIP() << "no layouts generated into " << layouts;
    const std::regex quoted("\"(res/[^\"]+)\"");
    size_t files = 0, names = 0;
    std::set<std::string> missing;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(layouts)) {
        if (!e.is_regular_file()) continue;
        std::string text;
        ASSERT_TRUE(test::readFile(e.path().string(), text));
        ++files;
        for (std::sregex_iterator it(text.begin(), text.end(), quoted), end; it != end; ++it) {
            ++names;
            std::string path = (*it)[1];
            if (!fs::is_regular_file(fs::path(assetDir()) / path))
                missing.insert(path + " (" + fs::relative(e.path(), layouts).string() + ")");
        }
    }
    EXPECT_GT(files, 0u);
    EXPECT_TRUE(missing.empty()) << missing.size() << " pictures missing, first: " << *missing.begin()
                                 << " of " << names << " named";
}

}  // namespace
}  // namespace sky::assets
