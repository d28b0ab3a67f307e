// The desktop window, run as a program. The window needs a display: without
// DISPLAY or WAYLAND_DISPLAY that test is skipped (CI has none; under Xvfb it
// runs). What is refused before a window opens is checked everywhere.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace sky {
namespace {

namespace fs = std::filesystem;

// Starts the desktop program through popen and judges it from outside, by exit status, by standard
// output and error joined together, and by the picture it saves. The window test runs a short demo
// to its end, and is skipped when both display variables are unset or empty, or when the display
// turns the window away. The refusal test needs no display: it sends bad command lines through
// runDesktop, which returns an Outcome to compare with a table, and then checks the text of
// --help.
bool haveDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wayland && *wayland);
}

TEST(DesktopWindowTest, ShowsTheDemoAndClosesCleanly) {
    if (!haveDisplay()) GTEST_SKIP() << "no display (DISPLAY and WAYLAND_DISPLAY are unset)";
    // mkdtemp writes the real name over the six X's in place, so it needs a writable string;
    // afterwards pattern holds the folder that was made.
    std::string pattern = (fs::temp_directory_path() / "skydesktop-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const std::string dir = pattern, shot = dir + "/window.png";
    // Leak checks stay with our own tests: GL and D-Bus libraries keep allocations until exit.
    std::string command = "ASAN_OPTIONS=detect_leaks=0 " + std::string(SKY_DESKTOP_EXE) +
                          " --demo --scale 0.25 --seconds 1.5 --screenshot " + shot + " --at 1 --data-dir " + dir +
                          "/data 2>&1";
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    char buffer[512];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
    // The loop above reads until the program closes its output, so pclose has little left to wait
    // for. It returns a wait status, not an exit code, which is why WIFEXITED comes before
    // WEXITSTATUS.
    int status = pclose(pipe);
    ASSERT_TRUE(WIFEXITED(status)) << output;
    // A display variable can be set while no display answers. Just that message with status 1
    // skips the test; any other status 1 fails at the next check.
    if (WEXITSTATUS(status) == 1 && output.find("cannot open a window") != std::string::npos)
        GTEST_SKIP() << "the display refused a window: " << output;
    ASSERT_EQ(WEXITSTATUS(status), 0) << output;
    // Closing runs the background hook first, then the shutdown.
    size_t background = output.rfind("demo: entered background"), shutdown = output.find("demo: shutting down");
    // find gives npos, the largest size_t, for missing text. A missing shutdown line is caught
    // here, and a missing background line makes the comparison below fail. Taking the last
    // background line and the first shutdown line makes the order strict.
    ASSERT_NE(shutdown, std::string::npos) << output;
    EXPECT_LT(background, shutdown) << output;

    SDL_Surface* picture = IMG_Load(shot.c_str());
    ASSERT_NE(picture, nullptr) << IMG_GetError();
    // RGBA32 puts the bytes in memory as red, green, blue, alpha on every platform, so the index 2
    // used below is blue.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(picture);
    ASSERT_NE(rgba, nullptr);
    EXPECT_EQ(rgba->w, 270);  // 1080 x 1920 at a quarter
    EXPECT_EQ(rgba->h, 480);
    // Pixel (2, 2): two rows of pitch bytes, then two pixels of four bytes. A row can be padded,
    // so pitch must not be replaced by width times 4.
    const Uint8* corner = static_cast<const Uint8*>(rgba->pixels) + 2 * rgba->pitch + 2 * 4;
    EXPECT_EQ(corner[2], 56);  // the demo's backdrop (22, 32, 56)
    SDL_FreeSurface(rgba);
    fs::remove_all(dir);
}

struct Outcome {
    // Stays -1 when popen fails, and runDesktop also stores -1 for a program ended by a signal, so
    // neither can match an expected status.
    int status = -1;
    std::string output;
};

Outcome runDesktop(const std::string& args) {
    Outcome r;
    const std::string command =
        "ASAN_OPTIONS=detect_leaks=0 " + std::string(SKY_DESKTOP_EXE) + " " + args + " 2>&1";
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[512];
        while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) r.output.append(buffer, n);
        const int status = pclose(pipe);
        r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    return r;
}

TEST(DesktopWindowTest, RefusesBadCommandLinesAndMissingAssetsBeforeOpeningAWindow) {
    // Status 2 goes with a refused command line, which includes a screenshot path whose folder is
    // missing; status 1 goes with a well-formed line whose asset folder is missing.
    const struct {
        std::string args;
        int status;
        std::string says;
    } cases[] = {
        {"--seconds 0x10", 2, "skymerge: bad value for --seconds: \"0x10\""},
        {"--scale 9", 2, "skymerge: bad value for --scale: \"9\""},
        {"--bot", 2, "skymerge: unknown option --bot; see skymerge --help"},
        {"--screenshot /proc/nowhere/shot.png", 2, "the folder /proc/nowhere does not exist"},
        {"--assets /proc/nowhere", 1, "the asset folder /proc/nowhere does not exist"},
    };
    for (const auto& c : cases) {
        const Outcome r = runDesktop(c.args);
        EXPECT_EQ(r.status, c.status) << c.args << ": " << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
        // The first newline must be the last character. Empty output would also pass, because npos
        // equals 0 - 1 in size_t, so the text check above has to stay.
        EXPECT_EQ(r.output.find('\n'), r.output.size() - 1) << "one line only: " << r.output;
    }
    const Outcome help = runDesktop("--help");
    EXPECT_EQ(help.status, 0);
    // rfind from position 0 can match at the very start and nowhere else, which makes this a
    // "begins with" test.
    EXPECT_EQ(help.output.rfind("usage: skymerge [options]\n", 0), 0u) << help.output;
    EXPECT_NE(help.output.find("--scale S"), std::string::npos) << help.output;
    EXPECT_EQ(help.output.find("--bot"), std::string::npos) << help.output;
}

}  // namespace
}  // namespace sky
