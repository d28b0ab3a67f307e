// Command lines the hosts accept and refuse.
#include "HostOptions.h"

#include <gtest/gtest.h>

#include <vector>

namespace sky {
namespace {

bool parse(std::vector<const char*> args, HostKind kind, HostOptions* o, std::string* error) {
    args.insert(args.begin(), "host");
    return parseHostOptions(static_cast<int>(args.size()), args.data(), kind, o, error);
}

TEST(HostOptionsTest, ReadsEveryOption) {
    HostOptions o;
    std::string error;
    ASSERT_TRUE(
        parse({"--frame", "1080x2400", "--data-dir", "/tmp/save", "--assets", "/opt/assets", "--seed", "42",
               "--seconds", "60", "--screenshot", "shot.png", "--at", "2.5", "--insets", "110,63"},
              HostKind::Headless, &o, &error))
        << error;
    EXPECT_EQ(o.frame, Size(1080.f, 2400.f));
    EXPECT_EQ(o.dataDir, "/tmp/save");
    EXPECT_EQ(o.assetsDir, "/opt/assets");
    EXPECT_EQ(o.seed, 42u);
    EXPECT_EQ(o.seconds, 60.0);
    EXPECT_EQ(o.screenshot, "shot.png");
    EXPECT_EQ(o.at, 2.5);
    EXPECT_EQ(o.insetTop, 110.f);
    EXPECT_EQ(o.insetBottom, 63.f);

    ASSERT_TRUE(parse({"--scale", "0.5", "--demo"}, HostKind::Desktop, &o, &error)) << error;
    EXPECT_TRUE(o.demo);
    EXPECT_EQ(o.scale, 0.5f);
    EXPECT_EQ(o.frame, Size(1080.f, 1920.f));  // defaults come back for every parse
    EXPECT_FALSE(o.seed.has_value());
    EXPECT_EQ(o.insetTop + o.insetBottom, 0.f);
}

TEST(HostOptionsTest, RefusesBadCommandLinesWithOneLine) {
    const struct {
        std::vector<const char*> args;
        HostKind kind;
        const char* says;
    } cases[] = {
        {{"--frame", "1080"}, HostKind::Desktop, "bad value for --frame"},
        {{"--frame", "0x1920"}, HostKind::Desktop, "bad value for --frame"},
        {{"--frame", "1080x1920x3"}, HostKind::Desktop, "bad value for --frame"},
        {{"--frame", "99999x1920"}, HostKind::Desktop, "bad value for --frame"},
        {{"--seed", "-1"}, HostKind::Headless, "bad value for --seed"},
        {{"--seed", "4294967296"}, HostKind::Headless, "bad value for --seed"},
        {{"--seconds", "ten"}, HostKind::Headless, "bad value for --seconds"},
        {{"--seconds", "-2"}, HostKind::Headless, "bad value for --seconds"},
        {{"--scale", "0"}, HostKind::Desktop, "bad value for --scale"},
        {{"--scale", "2"}, HostKind::Headless, "unknown option --scale"},
        {{"--data-dir", ""}, HostKind::Headless, "bad value for --data-dir"},
        {{"--assets"}, HostKind::Headless, "--assets needs a value"},
        {{"--fps", "60"}, HostKind::Desktop, "unknown option --fps"},
        {{"--at", "1"}, HostKind::Headless, "--at needs --screenshot"},
        {{"--seconds", "1", "--screenshot", "a.png", "--at", "2"}, HostKind::Headless, "after the end"},
        {{"--insets", "110"}, HostKind::Headless, "bad value for --insets"},
        {{"--insets", "110,"}, HostKind::Desktop, "bad value for --insets"},
        {{"--insets", "-5,0"}, HostKind::Headless, "bad value for --insets"},
        {{"--insets", "10,2x"}, HostKind::Headless, "bad value for --insets"},
        {{"--frame", "1080x1920", "--insets", "1000,920"}, HostKind::Desktop, "--insets leave nothing"},
    };
    for (const auto& c : cases) {
        HostOptions o;
        std::string error;
        EXPECT_FALSE(parse(c.args, c.kind, &o, &error)) << c.says;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace sky
