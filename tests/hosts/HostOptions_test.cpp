// Command lines the hosts accept and refuse, and the reader both hosts share.
#include "HostOptions.h"

#include <gtest/gtest.h>

#include <vector>

#include "CommandLine.h"

namespace sky {
namespace {

// Checks command line reading at two levels: parseHostOptions, which fills a HostOptions for one
// HostKind, and the shared pieces CommandLine, readDecimal and readWhole. The parse helper puts a
// program name in front of the arguments, since a real argv has one, and passes the rest on
// unchanged. The tests then look at the filled fields or at the error text. Tables hold the
// refused lines and the number formats, so a new rule usually means a new row.
bool parse(std::vector<const char*> args, HostKind kind, HostOptions* o, std::string* error) {
    // args is a copy, so the insertion leaves the caller's table row as it was.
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

    // Reuses the HostOptions filled above, so that values left over from the first parse would
    // show. It also covers the --name=value form and the largest seed, 4294967295; the table below
    // refuses 4294967296.
    ASSERT_TRUE(parse({"--scale=0.5", "--demo", "--seed", "4294967295"}, HostKind::Desktop, &o, &error))
        << error;
    EXPECT_TRUE(o.demo);
    EXPECT_EQ(o.scale, 0.5f);
    EXPECT_EQ(o.seed, 4294967295u);
    EXPECT_EQ(o.frame, Size(1080.f, 1920.f));  // defaults come back for every parse
    // An unset length is different from a length of 0, so seconds is an optional that must be
    // empty again after the earlier 60.
    EXPECT_FALSE(o.seconds.has_value());
    // Left over from the first parse, the insets would add up to 110 + 63 = 173.
    EXPECT_EQ(o.insetTop + o.insetBottom, 0.f);
}

TEST(HostOptionsTest, RefusesBadCommandLinesWithOneLineNamingTheOption) {
    // Each row needs only a piece of the message. A next argument that begins with two dashes is
    // not taken as a value, so "--screenshot --demo" lacks one, while "-1" after --seed is read as
    // a value and refused as a bad one. Some rows are refused for a combination: a picture at
    // second 2 of a 1 second run, or insets of 1000 + 920 that use up all 1920 pixels of height.
    const struct {
        std::vector<const char*> args;
        HostKind kind;
        const char* says;
    } cases[] = {
        {{"--frame", "1080"}, HostKind::Desktop, "bad value for --frame: \"1080\" (width x height"},
        {{"--frame", "0x1920"}, HostKind::Desktop, "bad value for --frame"},
        {{"--frame", "1080x1920x3"}, HostKind::Desktop, "bad value for --frame"},
        {{"--frame", "99999x1920"}, HostKind::Desktop, "bad value for --frame"},
        {{"--frame", "+1080x1920"}, HostKind::Desktop, "bad value for --frame"},
        {{"--seed", "-1"}, HostKind::Headless, "bad value for --seed"},
        {{"--seed", "4294967296"}, HostKind::Headless, "bad value for --seed"},
        {{"--seed", "0x10"}, HostKind::Headless, "bad value for --seed"},
        {{"--seed", " 7"}, HostKind::Headless, "bad value for --seed"},
        {{"--seconds", "0x10"},
         HostKind::Headless,
         "bad value for --seconds: \"0x10\" (seconds as a plain decimal"},
        {{"--seconds", "1e3"}, HostKind::Headless, "bad value for --seconds"},
        {{"--seconds", "inf"}, HostKind::Headless, "bad value for --seconds"},
        {{"--seconds", "ten"}, HostKind::Headless, "bad value for --seconds"},
        {{"--seconds", "-2"}, HostKind::Headless, "bad value for --seconds"},
        {{"--seconds", "2."}, HostKind::Headless, "bad value for --seconds"},
        {{"--at", ".5", "--screenshot", "a.png"}, HostKind::Headless, "bad value for --at"},
        {{"--scale", "0"}, HostKind::Desktop, "bad value for --scale"},
        {{"--scale", "2"}, HostKind::Headless, "unknown option --scale"},
        {{"--data-dir", ""}, HostKind::Headless, "bad value for --data-dir"},
        {{"--data-dir="}, HostKind::Headless, "bad value for --data-dir"},
        {{"--assets"}, HostKind::Headless, "--assets needs a value (DIR)"},
        {{"--screenshot", "--demo"}, HostKind::Headless, "--screenshot needs a value (FILE)"},
        {{"--demo=yes"}, HostKind::Headless, "--demo takes no value"},
        {{"--fps", "60"}, HostKind::Desktop, "unknown option --fps"},
        {{"shot.png"}, HostKind::Desktop, "unexpected argument \"shot.png\""},
        {{"--at", "1"}, HostKind::Headless, "--at needs --screenshot"},
        {{"--seconds", "1", "--screenshot", "a.png", "--at", "2"}, HostKind::Headless, "after the end"},
        {{"--insets", "110"}, HostKind::Headless, "bad value for --insets"},
        {{"--insets", "110,"}, HostKind::Desktop, "bad value for --insets"},
        {{"--insets", "-5,0"}, HostKind::Headless, "bad value for --insets"},
        {{"--insets", "10,2x"}, HostKind::Headless, "bad value for --insets"},
        {{"--frame", "1080x1920", "--insets", "1000,920"}, HostKind::Desktop, "--insets leave nothing"},
    };
    for (const auto& c : cases) {
        // Fresh objects for each row, so an error from one row cannot satisfy the next.
        HostOptions o;
        std::string error;
        EXPECT_FALSE(parse(c.args, c.kind, &o, &error)) << c.says;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        // The message carries no newline of its own, not even at the end.
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
}

TEST(HostOptionsTest, RefusesAScreenshotThatCannotBeWritten) {
    HostOptions o;
    std::string error;
    // The folder is looked for while the options are read, and a missing one is an error rather
    // than something to create.
    EXPECT_FALSE(parse({"--screenshot", "no-such-folder/shot.png"}, HostKind::Headless, &o, &error));
    EXPECT_EQ(error,
              "cannot write --screenshot no-such-folder/shot.png: the folder no-such-folder does not exist");
    // An existing path is not enough: a folder cannot be replaced by the picture.
    EXPECT_FALSE(parse({"--screenshot", "."}, HostKind::Desktop, &o, &error));
    EXPECT_EQ(error, "cannot write --screenshot .: it is a folder");
}

TEST(CommandLineTest, DecimalNumbersArePlainOrRefused) {
    // Accepted text is digits, with at most one point that has digits on both sides. Leading zeros
    // are fine, so "007.25" reads as 7.25, but a sign, a space, an exponent, a comma, a hex prefix
    // or a word such as "inf" refuses the whole text.
    const struct {
        const char* text;
        bool ok;
        double value;
    } cases[] = {{"90", true, 90.0}, {"2.5", true, 2.5}, {"0", true, 0.0},  {"007.25", true, 7.25},
                 {"", false, 0},     {".5", false, 0},   {"5.", false, 0},  {"0x10", false, 0},
                 {"1e3", false, 0},  {"+1", false, 0},   {"-1", false, 0},  {" 1", false, 0},
                 {"1 ", false, 0},   {"inf", false, 0},  {"nan", false, 0}, {"1.2.3", false, 0},
                 {"1,5", false, 0}};
    for (const auto& c : cases) {
        // No accepted number is negative, so -1.0 left in place proves that a refused text wrote
        // nothing.
        double value = -1.0;
        EXPECT_EQ(readDecimal(c.text, &value), c.ok) << '"' << c.text << '"';
        EXPECT_EQ(value, c.ok ? c.value : -1.0) << "a refused text leaves the value alone: " << c.text;
    }
    // The largest 64-bit value must be read exactly, and one more must be refused instead of
    // wrapping round to 0. The second argument is an inclusive upper limit in the first call, and
    // 11 is over a limit of 10.
    uint64_t whole = 0;
    EXPECT_TRUE(readWhole("18446744073709551615", UINT64_MAX, &whole));
    EXPECT_EQ(whole, UINT64_MAX);
    EXPECT_FALSE(readWhole("18446744073709551616", UINT64_MAX, &whole));
    EXPECT_FALSE(readWhole("11", 10, &whole));
    EXPECT_FALSE(readWhole("1.0", 10, &whole));
}

TEST(CommandLineTest, ReadsOptionsInOrderAndWritesTheUsageForHelpOnly) {
    bool bot = false;
    std::vector<std::string> seen;
    CommandLine line;
    line.addFlag("--bot", &bot, "let the bot play");
    // The handler gets the raw text and returns true to accept it; its second argument is not
    // needed here. It runs once per appearance, so a repeated option is seen twice.
    line.addValue("--insets", "TOP,BOTTOM", "safe area in pixels",
                  [&seen](const std::string& v, std::string*) {
                      seen.push_back(v);
                      return true;
                  });
    // Mixes both ways of giving a value, with a flag between them. The 5 passed to parse counts
    // the program name as well.
    const char* argv[] = {"host", "--insets", "1,2", "--bot", "--insets=3,4"};
    std::string error;
    ASSERT_TRUE(line.parse(5, argv, &error)) << error;
    EXPECT_TRUE(bot);
    EXPECT_EQ(seen, (std::vector<std::string>{"1,2", "3,4"}));
    EXPECT_FALSE(line.helpAsked());

    const char* help[] = {"host", "-h"};
    // Asking for help is a successful parse, so a caller has to look at helpAsked before going on.
    // The same CommandLine is parsed again here, and the earlier parse had left helpAsked false.
    ASSERT_TRUE(line.parse(2, help, &error));
    EXPECT_TRUE(line.helpAsked());
    // Options appear in the order they were added, and the help line comes last without being
    // added. The widest entry, "--insets TOP,BOTTOM", has 19 characters; with two spaces before
    // and two after, every description starts after 23 characters.
    EXPECT_EQ(line.usage(),
              "  --bot                let the bot play\n"
              "  --insets TOP,BOTTOM  safe area in pixels\n"
              "  --help, -h           this list\n");
}

}  // namespace
}  // namespace sky
