// The whole game booted headless with a recording audio back end and a
// recording platform, for the sound, settings and debug panel tests.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "../progress/ProgressGame.h"
#include "RecordingAudio.h"
#include "audio/Audio.h"
#include "scene/Node.h"

namespace skytest {

class SettingsGame : public ProgressGame {
protected:
    void SetUp() override { sky::Audio::setCurrent(&audio); }
    void TearDown() override {
        ProgressGame::TearDown();
        sky::Audio::setCurrent(nullptr);
    }

    /// Whether the part `name` of view `id` is shown; fails the test without it.
    bool shown(int id, const std::string& name) const {
        const sky::Node* node = part(id, name);
        EXPECT_TRUE(node) << name;
        return node && node->isVisible();
    }
    /// Taps a part of view `id` and lets a frame pass; fails the test without it.
    void press(int id, const std::string& name) {
        EXPECT_TRUE(tapPart(id, name)) << name;
        game->step(2);
    }

    RecordingAudio audio;
};

}  // namespace skytest
