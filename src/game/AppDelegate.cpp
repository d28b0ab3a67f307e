/*
 * Brings the game up and takes it through background, foreground and shutdown. The launch order
 * matters: the layout folder and design size are set before any layer loads a layout, and the
 * store is opened before GameMgr starts and the scene is built. Going to the background stops
 * frames and sound, and coming back restarts both.
 */
#include "game/AppDelegate.h"

#include "audio/Audio.h"
#include "game/DesignResolution.h"
#include "game/GameData.h"
#include "game/GameMgr.h"
#include "game/GameScene.h"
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
    // A store the host opened is left alone, and without a host or a data folder nothing is
    // opened.
    if (!store.isOpen() && host && !host->dataDir().empty()) {
        store.open(host->dataDir());  // a refusal is logged; the game then runs without keeping progress
        // Asks the store again because open may have refused; the flag then limits the closing at
        // termination to a store opened here.
        m_openedStore = store.isOpen();
    }
    m_touches.install(director);

    GameMgr::getInstance()->init();
    director.runScene(GameScene::createScene());
    BIEvent::gameStart();
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    if (sky::Host* host = sky::Host::current()) host->stopAnimation();
    sky::Audio::current().pauseAll();
    BIEvent::gameBackGround();
    // Runs before the director pauses, just as onLine runs after it resumes, so neither call meets
    // a paused director.
    GameMgr::getInstance()->offLine();
    sky::Director::instance().pause();
}

void AppDelegate::applicationWillEnterForeground() {
    if (sky::Host* host = sky::Host::current()) host->startAnimation();
    sky::Audio::current().resumeAll();
    sky::Director::instance().resume();
    BIEvent::gameFrontGround();
    GameMgr::getInstance()->onLine();
}

void AppDelegate::applicationWillTerminate() {
    sky::Audio::current().shutdown();
    if (m_openedStore) sky::KeyValueStore::shared().close();
}
