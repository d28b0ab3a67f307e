// What the hosts run when no game is linked: a small scene that shows the
// runtime working (sprites turning and stretching on timers and actions, texts,
// the mouse as a touch, the back key). It plays the part of a game's
// application, hooks included, so the hosts are exercised the same way.
#pragma once

#include "scene/Application.h"

namespace sky {

class DemoApp final : public Application {
public:
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    void applicationWillTerminate() override;
    std::string runSummary() const override;

private:
    int m_touches = 0;
};

}  // namespace sky
