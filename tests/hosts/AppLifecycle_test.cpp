// The order in which hosts call a game's hooks, whatever the window reports.
#include <gtest/gtest.h>

#include <string>

#include "scene/Application.h"

namespace sky {
namespace {

class Recorder final : public Application {
public:
    bool applicationDidFinishLaunching() override {
        calls += "launch ";
        return launches;
    }
    void applicationDidEnterBackground() override { calls += "background "; }
    void applicationWillEnterForeground() override { calls += "foreground "; }
    void applicationWillTerminate() override { calls += "terminate "; }

    std::string calls;
    bool launches = true;
};

TEST(AppLifecycleTest, RepeatedReportsCollapseIntoAlternatingHooks) {
    Recorder app;
    AppLifecycle life(app);
    life.enterBackground();  // before launch: ignored
    EXPECT_TRUE(life.launch());
    life.enterForeground();  // already in front
    life.enterBackground();  // minimised ...
    life.enterBackground();  // ... and focus lost
    life.enterForeground();
    life.enterForeground();
    EXPECT_EQ(app.calls, "launch background foreground ");
}

TEST(AppLifecycleTest, ClosingSavesThroughTheBackgroundHookOnce) {
    Recorder inFront;
    AppLifecycle a(inFront);
    a.launch();
    a.terminate();
    a.terminate();
    a.enterForeground();  // after the end: ignored
    EXPECT_EQ(inFront.calls, "launch background terminate ");

    Recorder minimised;
    AppLifecycle b(minimised);
    b.launch();
    b.enterBackground();
    b.terminate();  // already saved on the way into the background
    EXPECT_EQ(minimised.calls, "launch background terminate ");

    Recorder neverStarted;
    AppLifecycle c(neverStarted);
    c.terminate();
    EXPECT_EQ(neverStarted.calls, "");
}

TEST(AppLifecycleTest, FailedLaunchIsReportedToTheHost) {
    Recorder app;
    app.launches = false;
    AppLifecycle life(app);
    EXPECT_FALSE(life.launch());
}

}  // namespace
}  // namespace sky
