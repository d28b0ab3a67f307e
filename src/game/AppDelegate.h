// The game's side of the host: launch, background, foreground and shutdown.
// Both hosts (desktop, headless) and the Android glue create it through the
// registered application factory.
//
// The save: when the host has not opened the shared store yet, the game opens
// it in the host's data folder at launch and closes it when it terminates. A
// save that cannot be opened (held by another game, an unwritable folder, a
// newer format) is never played around: the game shows why instead
// (SaveProblemScene.h) and sets a failing exit status. Only a host that plays
// without a save on purpose (--no-save) gets a game that keeps nothing.
//
// Thread rule: game thread only.
#pragma once

#include <string>

#include "scene/Application.h"
#include "ui/TouchDispatcher.h"

class AppDelegate : public sky::Application {
public:
    /// 8 bits per colour channel and alpha, 24-bit depth, 8-bit stencil, no multisampling.
    sky::ContextAttributes contextAttributes() const override;
    /// Picks the screen class from the frame size, builds the managers and
    /// runs the game scene.
    bool applicationDidFinishLaunching() override;
    /// Stops frames, sound and the engine until the game comes back.
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    /// Shuts the audio down and closes the save if the game opened it.
    void applicationWillTerminate() override;

private:
    sky::TouchDispatcher m_touches;
    bool m_openedStore = false;
    std::string m_saveProblem;  // what the player was shown instead of the game; empty when it runs
};
