/*
 * Checks how manifest text becomes the list of asset paths, first on small texts held in the tests
 * and then on the game's real manifest. Parsing gives one entry per path line, and expandManifest
 * turns the entries into paths in the same order, with one path per number of a {A..B} range. The
 * tests share no state: each passes its own entry list and error text, and reads the error after a
 * parse that must fail.
 */
#include "Manifest.h"

#include <gtest/gtest.h>

namespace sky::assets {
namespace {

TEST(Manifest, ExpandsFamiliesAndKeepsOrder) {
    std::vector<ManifestEntry> entries;
    std::string error;
    ASSERT_TRUE(parseManifest("# comment\n\n  res/a.png  \nres/t_{0..2}.png\nsound/x.mp3\n", entries, error))
        << error;
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[1].key, "res/t_{}.png");
    EXPECT_EQ(entries[1].line, 4);
    std::vector<AssetPath> paths = expandManifest(entries);
    std::vector<std::string> got;
    // Joining path and index lets one comparison check both, and the order too; a path without a
    // range has index 0.
    for (const AssetPath& p : paths) got.push_back(p.path + "#" + std::to_string(p.index));
    EXPECT_EQ(got, (std::vector<std::string>{"res/a.png#0", "res/t_0.png#0", "res/t_1.png#1", "res/t_2.png#2",
                                             "sound/x.mp3#0"}));
    EXPECT_EQ(paths[2].key, "res/t_{}.png");
}

TEST(Manifest, SingleNumberRangeAndLargeBounds) {
    std::vector<ManifestEntry> entries;
    std::string error;
    ASSERT_TRUE(parseManifest("f/{10001..10012}.png\ng/{7..7}.png\n", entries, error)) << error;
    std::vector<AssetPath> paths = expandManifest(entries);
    // Both bounds belong to the range: 10001 to 10012 gives 12 paths, at positions 0 to 11, and
    // {7..7} gives one more.
    ASSERT_EQ(paths.size(), 13u);
    EXPECT_EQ(paths.front().path, "f/10001.png");
    EXPECT_EQ(paths[11].path, "f/10012.png");
    EXPECT_EQ(paths.back().path, "g/7.png");
}

TEST(Manifest, RejectsBadLinesNamingTheLine) {
    struct Case {
        const char* text;
        const char* fault;
    };
    const Case cases[] = {
        {"res/a_{3..1}.png", "backwards"},
        {"res/a_{1..}.png", "{A..B}"},
        {"res/a_{x..2}.png", "{A..B}"},
        {"res/a_{1..2.png", "{A..B}"},
        {"res/a_{1..2}_{1..2}.png", "one range"},
        {"res/a}.png", "'}'"},
        {"/abs/a.png", "relative"},
        {"res/../../etc/passwd", "relative"},
        {"res//a.png", "relative"},
        {"res/a b.png", "spaces"},
        {"res/a_{1234567..1234568}.png", "{A..B}"},
        {"ok/first.png", "twice"},
    };
    for (const Case& c : cases) {
        std::vector<ManifestEntry> entries;
        std::string error;
        EXPECT_FALSE(parseManifest(std::string("ok/first.png\n") + c.text, entries, error)) << c.text;
        EXPECT_TRUE(entries.empty()) << c.text;
        EXPECT_NE(error.find(c.fault), std::string::npos) << c.text << " -> " << error;
        EXPECT_NE(error.find("line 2"), std::string::npos) << c.text << " -> " << error;
    }
}

TEST(Manifest, MissingFileIsAnError) {
    std::vector<ManifestEntry> entries;
    std::string error;
    EXPECT_FALSE(loadManifest(std::string(SKY_ASSET_DIR) + "/no-such-manifest.txt", entries, error));
    EXPECT_NE(error.find("no-such-manifest.txt"), std::string::npos);
}

TEST(Manifest, TheGameManifestParses) {
    std::vector<ManifestEntry> entries;
    std::string error;
    ASSERT_TRUE(loadManifest(SKY_ASSET_MANIFEST, entries, error)) << error;
    std::vector<AssetPath> paths = expandManifest(entries);
    auto count = [&](const std::string& key) {
        size_t n = 0;
        // The comparison adds 1 or 0; the members of a family share the key that has {} in place
        // of the number.
        for (const AssetPath& p : paths) n += p.key == key;
        return n;
    };
    // The families the game indexes by number, with the counts it relies on.
    EXPECT_EQ(count("res/turret/aircraft_{}.png"), 51u);
    EXPECT_EQ(count("res/bullet/bullet_{}.png"), 50u);
    for (const char* family :
         {"stroke", "hyaline", "shine", "hexagram", "flower", "triangle", "black", "six", "irregular"})
        EXPECT_EQ(count(std::string("res/obstacle/") + family + "_{}.png"), 8u) << family;
    for (const char* anim : {"hud_level_up_light", "new_turret", "sign_in"})
        EXPECT_EQ(count(std::string("res/anim/frame/") + anim + "/{}.png"), 12u) << anim;
    EXPECT_EQ(count("res/star_buy/stars_{}.png"), 7u);
    size_t sounds = 0;
    // rfind from position 0 can match just at the start, so this is a prefix test.
    for (const AssetPath& p : paths) sounds += p.path.rfind("sound/", 0) == 0;
    EXPECT_EQ(sounds, 8u);
}

}  // namespace
}  // namespace sky::assets
