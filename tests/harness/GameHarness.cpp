/*
 * Points the process-wide file reader, director and current host at one harness object, creates
 * the registered application against them, and drives it frame by frame. The constructor only
 * prepares; launch() has to follow before the game runs, and the destructor ends the game before
 * it takes the wiring away. Touches and the back key are queued on the director and then given one
 * step, so they are not delivered while the game has stopped animation.
 */
#include "GameHarness.h"

#include <fstream>

#include "LogCapture.h"
#include "base/Assert.h"
#include "base/Random.h"
#include "data/User.h"
#include "game/GameData.h"
#include "game/GameMgr.h"
#include "game/NodeUtils.h"
#include "game/ViewBase.h"
#include "game/ViewMgr.h"
#include "layout/PngImageSize.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "signin/DaySignInMgr.h"
#include "store/FileReader.h"
#include "store/KeyValueStore.h"

namespace skytest {

namespace {
// Set once and not cleared by the destructor, so a second harness trips the assert even after the
// first is gone.
bool g_booted = false;

// True for a missing file as well, so launch() can create the save with its claim; an empty file
// leaves `head` all zero and gives false.
bool looksLikeSave(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return true;
    char head[16] = {};
    in.read(head, sizeof head);
    // The explicit length 16 keeps the zero byte that follows the 15 visible characters in the
    // comparison.
    return std::string(head, sizeof head) == std::string("SQLite format 3\0", 16);
}
}  // namespace

GameHarness::GameHarness() : GameHarness(Options()) {}

GameHarness::GameHarness(Options options) {
    SKY_ASSERT(!g_booted, "one game harness per process: the game's managers outlive it");
    g_booted = true;
    if (options.dataDir.empty()) {
        m_tempDir = std::make_unique<TempDir>();
        m_dataDir = m_tempDir->path();
    } else {
        m_dataDir = options.dataDir;
    }
    // Seeded before the application exists, so random draws during its creation and launch repeat
    // too.
    sky::seedRandom(options.seed);
    sky::FileReader& files = sky::FileReader::shared();
    files.clearRoots();
    files.addRoot(options.assetDir.empty() ? std::string(SKY_ASSET_DIR) : options.assetDir);
    sky::installPngImageSizes(files);

    sky::Director& director = sky::Director::instance();
    director.reset();
    director.setFrameSize(options.frame);
    // The design width stays 1080 and the height follows the frame's shape: a 720 x 1280 frame
    // gives 1080 x 1920.
    director.setDesignSize({1080.f, 1080.f * options.frame.height / options.frame.width});
    director.setSafeInsets(options.insets);
    director.setRenderer(&m_renderer);
    sky::Host::setCurrent(this);

    m_app = sky::createApplication();
    SKY_ASSERT(m_app, "no application registered: link the game library whole");
    m_lifecycle = std::make_unique<sky::AppLifecycle>(*m_app);
}

// Termination comes first, while the director, renderer, host and store are still there for the
// game's closing hooks. The lifecycle refers to the application, so it goes before it. The store
// is closed in the body, before the members, and with them the temporary folder, are destroyed.
GameHarness::~GameHarness() {
    m_lifecycle->terminate();
    sky::Director& director = sky::Director::instance();
    director.reset();  // the scene and the handlers may point into the application
    director.setRenderer(nullptr);
    m_lifecycle.reset();
    m_app.reset();
    sky::KeyValueStore::shared().close();
    sky::Host::setCurrent(nullptr);
}

// The daily sign-in would stand over the board at every boot of a fresh save;
// a save that says nothing about it starts with today claimed. Tests of the
// sign-in store their own claim (an empty text is "never claimed").
// Only a missing save or one that looks like a database is touched, quietly:
// a damaged or unusable one is the game's to find and report.
bool GameHarness::launch() {
    if (looksLikeSave(m_dataDir + "/save.db")) {
        LogCapture quiet;
        // A separate store object, gone with this block before the game launches.
        sky::KeyValueStore save;
        if (save.open(m_dataDir).ok() && !save.has(DaySignInMgr::DATEKEY))
            save.setString(DaySignInMgr::DATEKEY,
                           Ko::DateUtils::myDateToString(DaySignInMgr::getInstance()->now()));
    }
    return m_lifecycle->launch();
}

// The flag is read again for each frame because a frame can stop animation: if the fourth of ten
// does, the other six are skipped.
void GameHarness::step(int frames) {
    sky::Director& director = sky::Director::instance();
    for (int i = 0; i < frames; ++i)
        if (m_animating) director.step(director.getAnimationInterval());
}

// Rounds to the nearest frame: at 1/60 s, 0.5 s gives 30 frames and 0.005 s gives none.
void GameHarness::stepSeconds(double seconds) {
    const double frame = sky::Director::instance().getAnimationInterval();
    step(static_cast<int>(seconds / frame + 0.5));
}

void GameHarness::enterBackground() {
    m_lifecycle->enterBackground();
}
void GameHarness::enterForeground() {
    m_lifecycle->enterForeground();
}

void GameHarness::tap(sky::Vec2 point) {
    sky::Director& director = sky::Director::instance();
    director.queueTouch({sky::TouchPhase::Began, point});
    director.queueTouch({sky::TouchPhase::Ended, point});
    step();
}

// The touch goes to a position, not to the node, so true means only that the node was found;
// whatever takes touches at that point receives it.
bool GameHarness::tapNode(const std::string& name) {
    const sky::Node* node = findNode(name);
    if (!node) return false;
    tap(centreOf(node));
    return true;
}

void GameHarness::backKey() {
    sky::Director::instance().queueBackKey();
    step();
}

sky::Node* GameHarness::findNode(const std::string& name) const {
    return NodeUtils::getNodeFromNode(sky::Director::instance().getRunningScene(), name);
}

sky::Vec2 GameHarness::centreOf(const sky::Node* node) {
    const sky::Size size = node->getContentSize();
    return node->convertToWorldSpace({size.width * 0.5f, size.height * 0.5f});
}

GameMgr& GameHarness::game() const {
    return *GameMgr::getInstance();
}
User& GameHarness::user() const {
    return *GameMgr::getInstance()->getUser();
}
ViewMgr& GameHarness::views() const {
    return *ViewMgr::getInstance();
}
GameData& GameHarness::data() const {
    return *GameData::getInstance();
}
sky::KeyValueStore& GameHarness::store() const {
    return sky::KeyValueStore::shared();
}

int GameHarness::topViewId() const {
    ViewBase* top = ViewMgr::getInstance()->getTopView();
    return top ? top->getTag() : -1;
}

}  // namespace skytest
