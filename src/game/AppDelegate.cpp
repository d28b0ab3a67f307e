#include "game/AppDelegate.h"

#include "audio/Audio.h"
#include "base/Log.h"
#include "game/DesignResolution.h"
#include "game/GameData.h"
#include "game/GameMgr.h"
#include "game/GameScene.h"
#include "game/SaveProblemScene.h"
#include "game/SaveWatch.h"
#include "platform/BIEvent.h"
#include "scene/Director.h"
#include "store/KeyValueStore.h"

SKY_REGISTER_APPLICATION(AppDelegate)

namespace {

// The design size follows the frame's shape so that every layout folder sits right.
void adaptToFrame(sky::Director& director) {
    // Sets the global design size, the shared layout folder and the director from one choice; they
    // must agree, or layouts made for one shape would be shown in another.
    const ScreenClass screen = chooseScreenClass(director.getFrameSize());
    designSize = screen.designSize;
    GameData* data = GameData::getInstance();
    data->layoutFolder = screen.layoutFolder;
    data->screenRatioIndex = screen.ratioIndex;
    director.setDesignSize(designSize);
}

}  // namespace

sky::ContextAttributes AppDelegate::contextAttributes() const {
    sky::ContextAttributes attributes;
    attributes.red = attributes.green = attributes.blue = attributes.alpha = 8;
    attributes.depth = 24;
    attributes.stencil = 8;
    attributes.samples = 0;
    return attributes;
}

bool AppDelegate::applicationDidFinishLaunching() {
    sky::Director& director = sky::Director::instance();
    sky::Host* host = sky::Host::current();
    if (host) host->setFrameStatsVisible(true);
    director.setAnimationInterval(1.f / 60.f);
    adaptToFrame(director);

    sky::KeyValueStore& store = sky::KeyValueStore::shared();
    if (!store.isOpen() && host && host->playsWithoutSave()) {
        sky::logInfo("playing without a save, as asked: nothing of this game is kept");
        store.keepInMemoryOnPurpose();
    } else if (!store.isOpen() && host) {
        sky::StoreOpenResult opened;
        if (host->dataDir().empty()) {
            opened.status = sky::StoreStatus::Unusable;  // the host has said why
        } else {
            opened = store.open(host->dataDir());
        }
        m_openedStore = store.isOpen();
        if (!opened.ok()) {
            // Never a game that looks normal but keeps nothing: the player is told and the run fails.
            m_saveProblem = saveProblemText(opened, host->dataDir());
            sky::logError(m_saveProblem + "; close the window to quit");
            host->setExitStatus(1);
            m_touches.install(director);
            director.runScene(createSaveProblemScene(m_saveProblem));
            return true;
        }
    }
    m_touches.install(director);

    GameMgr::getInstance()->init();
    sky::RefPtr<GameScene> scene = GameScene::createScene();
    if (store.isOpen()) SaveWatch::start(scene.get());
    director.runScene(scene);
    BIEvent::gameStart();
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    if (sky::Host* host = sky::Host::current()) host->stopAnimation();
    if (!m_saveProblem.empty()) return;  // no game runs
    sky::Audio::current().pauseAll();
    BIEvent::gameBackGround();
    GameMgr::getInstance()->offLine();
    // No frame is due while in the background: the moment to cut the save's
    // log back from its largest size, after the last writes above.
    sky::KeyValueStore::shared().compactLog();
    sky::Director::instance().pause();
}

void AppDelegate::applicationWillEnterForeground() {
    if (sky::Host* host = sky::Host::current()) host->startAnimation();
    if (!m_saveProblem.empty()) return;
    sky::Audio::current().resumeAll();
    sky::Director::instance().resume();
    BIEvent::gameFrontGround();
    GameMgr::getInstance()->onLine();
}

void AppDelegate::applicationWillTerminate() {
    sky::Audio::current().shutdown();
    if (m_openedStore) sky::KeyValueStore::shared().close();
}
