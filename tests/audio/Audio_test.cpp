// The audio back ends: the silent one every headless run uses, and SDL_mixer,
// which runs on SDL's dummy audio driver when the machine has no sound device
// (and is skipped where even that cannot open).
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "audio/NullAudio.h"
#include "base/Log.h"
#include "sdl/MixerAudio.h"
#include "store/FileReader.h"

namespace sky {
namespace {

// A short sine beep as 16-bit mono WAV, named .mp3 like the game's sound files.
std::vector<uint8_t> beep() {
    // One fifth of a second: 4410 samples, 8820 bytes of sound data.
    const uint32_t rate = 22050, samples = rate / 5;
    std::vector<uint8_t> out;
    // WAV numbers are little-endian; shifting writes the low byte first whatever the machine's
    // byte order.
    auto put32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
    };
    auto put16 = [&](uint16_t v) {
        out.push_back(uint8_t(v));
        out.push_back(uint8_t(v >> 8));
    };
    auto tag = [&](const char* t) { out.insert(out.end(), t, t + 4); };
    tag("RIFF");
    // The RIFF size counts what follows it: 36 header bytes and the sound data, 8856 here.
    put32(36 + samples * 2);
    tag("WAVE");
    tag("fmt ");
    // The fmt chunk holds 16 bytes: PCM, one channel, the rate, then 44100 bytes per second, 2
    // bytes per sample frame and 16 bits per sample.
    put32(16);
    put16(1);
    put16(1);
    put32(rate);
    put32(rate * 2);
    put16(2);
    put16(16);
    tag("data");
    put32(samples * 2);
    // The peak of 8000 fits 16 bits. The step through int16_t is needed for the negative half of
    // the wave, because converting a negative double straight to uint16_t is undefined.
    for (uint32_t i = 0; i < samples; ++i)
        put16(uint16_t(int16_t(8000.0 * std::sin(2.0 * M_PI * 660.0 * i / rate))));
    return out;
}

class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "skyaudio-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so `pattern` holds the real folder name
        // afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_dir = pattern;
        std::filesystem::create_directories(m_dir + "/sound");
        std::vector<uint8_t> wav = beep();
        std::ofstream(m_dir + "/sound/MaxFort.mp3", std::ios::binary)
            .write(reinterpret_cast<const char*>(wav.data()), static_cast<std::streamsize>(wav.size()));
        std::ofstream(m_dir + "/sound/broken.mp3") << "not a sound";
        FileReader::shared().clearRoots();
        FileReader::shared().addRoot(m_dir);
        // The sink captures this fixture, so TearDown has to put the former sink back before the
        // fixture is destroyed.
        m_sink = setLogSink([this](LogLevel, const std::string& line) { log.push_back(line); });
    }
    void TearDown() override {
        setLogSink(m_sink);
        FileReader::shared().clearRoots();
        std::filesystem::remove_all(m_dir);
    }
    size_t logged(const std::string& part) const {
        size_t n = 0;
        // A line that holds the text twice still counts once.
        for (const std::string& line : log) n += line.find(part) != std::string::npos;
        return n;
    }

    std::vector<std::string> log;

private:
    std::string m_dir;
    LogSink m_sink;
};

TEST_F(AudioTest, CurrentIsSilentUntilAHostInstallsABackEnd) {
    EXPECT_NE(dynamic_cast<NullAudio*>(&Audio::current()), nullptr);
    NullAudio mine;
    Audio::setCurrent(&mine);
    EXPECT_EQ(&Audio::current(), &mine);
    // `mine` is a local object, so it has to be uninstalled before the test returns.
    Audio::setCurrent(nullptr);
    EXPECT_NE(&Audio::current(), &mine);
}

TEST_F(AudioTest, VolumeIsClampedToZeroToOne) {
    // Not-a-number fails every ordering comparison, so a plain pair of limits could let it
    // through; the result must be 0.
    const struct {
        float asked, kept;
    } cases[] = {{0.5f, 0.5f}, {-1.f, 0.f}, {3.f, 1.f}, {std::numeric_limits<float>::quiet_NaN(), 0.f}};
    NullAudio audio;
    for (const auto& c : cases) {
        audio.setEffectVolume(c.asked);
        EXPECT_EQ(audio.effectVolume(), c.kept) << c.asked;
    }
}

TEST_F(AudioTest, NullAudioKeepsTheStateTheGameAskedFor) {
    NullAudio audio;
    EXPECT_TRUE(audio.preloadEffect("sound/MaxFort.mp3"));
    EXPECT_TRUE(audio.isPreloaded("sound/MaxFort.mp3"));
    EXPECT_FALSE(audio.playEffect("sound/none.mp3"));
    EXPECT_FALSE(audio.playEffect("sound/none.mp3"));
    EXPECT_EQ(logged("sound/none.mp3"), 1u);
    audio.pauseAll();
    EXPECT_TRUE(audio.isPaused());
    audio.resumeAll();
    EXPECT_FALSE(audio.isPaused());
    audio.shutdown();
    EXPECT_FALSE(audio.playEffect("sound/MaxFort.mp3"));
    // Counted are the two failed plays and the one after shutdown; the preload is not.
    EXPECT_EQ(audio.playRequests(), 3);
}

// SDL_mixer on the dummy driver unless the environment chose a driver.
std::unique_ptr<MixerAudio> openMixer() {
    // The last argument, 0, keeps a driver already set in the environment. The call has to come
    // before open, as SDL reads the variable when audio starts.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    return MixerAudio::open();
}

// Keeps SDL_mixer's audio thread out of its mixing while alive, so that no
// effect can end (and leave its channel) while a test counts channels. SDL_mixer
// does not say which device it opened; it is the one playing, the only device
// this process opens. SDL's device lock is recursive, so the mixer's own calls
// from this thread still go through.
class MixingHold {
public:
    MixingHold() {
        for (SDL_AudioDeviceID id = 1; id < 64 && !m_device; ++id)
            if (SDL_GetAudioDeviceStatus(id) == SDL_AUDIO_PLAYING) m_device = id;
        if (m_device) SDL_LockAudioDevice(m_device);
    }
    ~MixingHold() {
        if (m_device) SDL_UnlockAudioDevice(m_device);
    }
    MixingHold(const MixingHold&) = delete;
    MixingHold& operator=(const MixingHold&) = delete;
    bool holds() const { return m_device != 0; }

private:
    SDL_AudioDeviceID m_device = 0;
};

TEST_F(AudioTest, MixerPlaysPausesAndResumesEffects) {
    std::unique_ptr<MixerAudio> audio = openMixer();
    if (!audio) GTEST_SKIP() << "no audio device, not even SDL's dummy driver";
    {
        MixingHold hold;
        ASSERT_TRUE(hold.holds()) << "the mixer's device is not playing";
        EXPECT_TRUE(audio->preloadEffect("sound/MaxFort.mp3"));
        EXPECT_TRUE(audio->playEffect("sound/MaxFort.mp3"));
        EXPECT_TRUE(audio->playEffect("sound/MaxFort.mp3"));
        EXPECT_EQ(audio->playingChannels(), 2);
        audio->pauseAll();
        EXPECT_EQ(audio->pausedChannels(), 2);
        audio->resumeAll();
        EXPECT_EQ(audio->pausedChannels(), 0);
        EXPECT_EQ(audio->playingChannels(), 2);
        audio->setEffectVolume(0.5f);
        EXPECT_EQ(audio->effectVolume(), 0.5f);
        audio->shutdown();
        EXPECT_EQ(audio->playingChannels(), 0);
        EXPECT_FALSE(audio->playEffect("sound/MaxFort.mp3"));
    }
}

// SDL_mixer marks a paused channel with the time of the pause in milliseconds
// of SDL's clock, so a pause in the clock's first millisecond would read as no
// pause at all; the mixer is handed over only once that clock has moved on.
TEST_F(AudioTest, MixerOpensOnlyOnceAPauseCanBeTold) {
    std::unique_ptr<MixerAudio> audio = openMixer();
    if (!audio) GTEST_SKIP() << "no audio device, not even SDL's dummy driver";
    EXPECT_GT(SDL_GetTicks(), 0u);
}

// Everything written to the process's stderr while it lives.
class StderrCapture {
public:
    StderrCapture() {
        std::fflush(stderr);
        m_file = std::tmpfile();
        m_saved = dup(STDERR_FILENO);
        dup2(fileno(m_file), STDERR_FILENO);
    }
    ~StderrCapture() {
        restore();
        std::fclose(m_file);
    }
    std::string text() {
        restore();
        std::string out;
        std::rewind(m_file);
        for (int c; (c = std::fgetc(m_file)) != EOF;) out += static_cast<char>(c);
        return out;
    }

private:
    void restore() {
        if (m_saved < 0) return;
        std::fflush(stderr);
        dup2(m_saved, STDERR_FILENO);
        close(m_saved);
        m_saved = -1;
    }
    FILE* m_file = nullptr;
    int m_saved = -1;
};

TEST_F(AudioTest, MissingSoundCardGivesOneLineAndNoLibraryNoise) {
    const char* chosen = std::getenv("SDL_AUDIODRIVER");
    const std::string before = chosen ? chosen : "";
    setenv("SDL_AUDIODRIVER", "alsa", 1);  // the driver that complains most when there is no card
    StderrCapture err;
    std::unique_ptr<MixerAudio> audio = MixerAudio::open();
    const std::string noise = err.text();
    chosen ? setenv("SDL_AUDIODRIVER", before.c_str(), 1) : unsetenv("SDL_AUDIODRIVER");
    if (audio) GTEST_SKIP() << "this machine has a sound card";
    EXPECT_EQ(noise, "");
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("the game runs silent"), std::string::npos) << log[0];
}

TEST_F(AudioTest, MixerReportsBadSoundsOnceAndStaysSilent) {
    std::unique_ptr<MixerAudio> audio = openMixer();
    if (!audio) GTEST_SKIP() << "no audio device, not even SDL's dummy driver";
    for (int i = 0; i < 2; ++i) {
        // The first file does not exist and the second holds plain text, so one fails at the
        // lookup and the other at decoding; the second round must add no log line.
        EXPECT_FALSE(audio->playEffect("sound/none.mp3"));
        EXPECT_FALSE(audio->preloadEffect("sound/broken.mp3"));
    }
    EXPECT_EQ(logged("sound/none.mp3"), 1u);
    EXPECT_EQ(logged("sound/broken.mp3"), 1u);
    EXPECT_EQ(audio->playingChannels(), 0);
}

// Every effect the game ships is MP3 data that SDL_mixer decodes (Mix_LoadWAV, as the desktop
// back end loads effects): short, loud enough, not clipping, and without a click at either end.
TEST_F(AudioTest, MixerDecodesEveryShippedEffect) {
    std::unique_ptr<MixerAudio> audio = openMixer();
    if (!audio) GTEST_SKIP() << "no audio device, not even SDL's dummy driver";
    int rate = 0, channels = 0;
    Uint16 format = 0;
    ASSERT_NE(Mix_QuerySpec(&rate, &format, &channels), 0);
    ASSERT_EQ(format, AUDIO_S16SYS) << "the check below reads 16-bit samples";
    const char* const effects[] = {"MaxFort", "ButtonClick2", "SpeedUp2", "MergeFort2",
                                   "boomb",   "openPiggy",    "SpeedUp1", "shoot1"};
    for (const char* name : effects) {
        const std::string path = std::string(SKY_ASSET_DIR) + "/sound/" + name + ".mp3";
        SCOPED_TRACE(path);
        Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
        ASSERT_NE(chunk, nullptr) << Mix_GetError();
        const auto* samples = reinterpret_cast<const int16_t*>(chunk->abuf);
        const size_t count = chunk->alen / sizeof(int16_t);
        const double seconds = double(count) / (double(rate) * channels);
        EXPECT_GT(seconds, 0.02);
        EXPECT_LT(seconds, 2.2) << "effects must stay short";
        int peak = 0;
        for (size_t i = 0; i < count; ++i) peak = std::max(peak, std::abs(int(samples[i])));
        EXPECT_GT(peak, 3000) << "(almost) silent";
        EXPECT_LT(peak, 32767) << "clips";
        // No click at either end: the decoded ends stay well below the peak (MP3 rings a little
        // where a sharp attack starts, so the bound is a share of the peak, not near silence).
        ASSERT_GT(count, 0u);
        EXPECT_LT(std::abs(int(samples[0])), peak / 8);
        EXPECT_LT(std::abs(int(samples[count - 1])), peak / 8);
        Mix_FreeChunk(chunk);
    }
}

}  // namespace
}  // namespace sky
