// Sections: set-up · the tick · boxes · the save · the high gift · the UFO
#include "gift/GiftMgr.h"

#include <string>
#include <vector>

#include "base/Log.h"
#include "board/TowerFootMgr.h"
#include "buff/BuffMgr.h"
#include "data/User.h"
#include "game/GameData.h"
#include "game/GameMgr.h"
#include "game/HudLayer.h"
#include "game/LayerLibrary.h"
#include "game/MathUtils.h"
#include "game/NodeUtils.h"
#include "gift/GiftBox.h"
#include "gift/GiftSave.h"
#include "gift/GiftUFO.h"
#include "platform/BIEvent.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "store/KeyValueStore.h"
#include "store/StoreBatch.h"

namespace {
// Analytics codes.
constexpr int kHighGiftClosed = 1;
constexpr int kHighGiftOpened = 2;
constexpr int kStarModeUfo = 4;
constexpr int kMethodVideo = 1;
constexpr int kMethodStars = 2;
constexpr int kNoGift = -1;
constexpr int kUfoZOrder = HudLayer::ANIMLAYOUTZORDER - 1;  // over the board, under the HUD's effects

sky::Vec2 worldPositionOf(const sky::Node* node) {
    const sky::Node* parent = node->getParent();
    return parent ? parent->convertToWorldSpace(node->getPosition()) : node->getPosition();
}

bool battlePaused() {
    return GameData::getInstance()->gameState == Paused;
}
}  // namespace

GiftMgr* GiftMgr::getInstance() {
    static GiftMgr* const instance = new GiftMgr();
    return instance;
}

// ------------------------------------------------------------------ set-up

void GiftMgr::init() {
    m_config = loadGiftConfig();
    GiftBox::m_autoOpenTime = m_config.autoOpenTime;
}

template <class F>
void GiftMgr::forEachGiftNode(F f) const {
    for (TowerFoot* foot : TowerFootMgr::getInstance()->getAllTowerFoot())
        if (TowerItemBase* item = foot->getItem(); item && item->isGiftItem()) f(item);
    if (HudLayer* hud = LayerLibrary::getHudLayer())
        if (sky::Node* ufo = hud->getChildByName(GiftUFO::NODENAME)) f(ufo);
}

void GiftMgr::pause() {
    forEachGiftNode([](sky::Node* node) { node->pause(); });
}

void GiftMgr::resume() {
    forEachGiftNode([](sky::Node* node) { node->resume(); });
}

// ---------------------------------------------------------------- the tick

void GiftMgr::scheduleDropTimer() {
    sky::Scene* scene = sky::Director::instance().getRunningScene();
    SKY_ASSERT(scene, "the gift countdowns start with the running game scene");
    if (m_dropTimerStarted && scene->isScheduled(DROPTIMERKEY)) return;
    m_dropTimerStarted = true;
    scene->schedule(
        DROPTIMERKEY, [this](float dt) { scheduleCallBack(dt); }, DROPINTERVAL);
}

void GiftMgr::startBoxGiftTimer() {
    m_boxTimerOn = true;
    m_boxTicks = 0;
    scheduleDropTimer();
}

void GiftMgr::startUFOTimer() {
    if (m_ufoOut) return;  // one UFO at a time: a second start of play must not send another
    m_ufoTimerOn = true;
    m_ufoTicks = 0;
    scheduleDropTimer();
}

void GiftMgr::scheduleCallBack(float) {
    if (GameData::getInstance()->gameState != Running) return;
    if (m_boxTimerOn && ++m_boxTicks >= m_config.boxInterval) {
        m_boxTicks = 0;
        m_boxTimerOn = false;
        dropBoxGift();
    }
    if (m_ufoTimerOn) {
        const int threshold = m_ufoClaimed ? m_config.ufoClaimedInterval : m_config.ufoUnclaimedInterval;
        if (++m_ufoTicks >= threshold) {
            m_ufoTicks = 0;
            m_ufoTimerOn = false;
            dropUFO();
        }
    }
}

// ------------------------------------------------------------------- boxes

bool GiftMgr::boxGiftCanDrop() {
    const TowerFootMgr* board = TowerFootMgr::getInstance();
    if (MathUtils::probability(m_config.createProbability) && !board->includeNormalGiftItem() &&
        board->includeEmptyTowerFoot())
        return true;
    startBoxGiftTimer();
    return false;
}

void GiftMgr::dropBoxGift() {
    if (!boxGiftCanDrop()) return;
    // While blue boxes are owed every drop is blue too; the debt stays as it is.
    const GiftLevel level = m_pendingNormal > 0 || MathUtils::probability(m_config.normalProbability)
                                ? GiftLevel::Normal
                                : GiftLevel::High;
    if (level == GiftLevel::High) m_highGiftOpened = false;
    if (!placeBox(level)) {
        startBoxGiftTimer();  // no box layout (reported): try again later rather than never
        return;
    }
    if (level == GiftLevel::High) ++m_highGiftsOut;
}

bool GiftMgr::placeBox(GiftLevel level) {
    // Only an empty slot: a box must never take the place of a turret.
    return placeBoxIn(TowerFootMgr::getInstance()->getEmptyTowerFoot(), level);
}

bool GiftMgr::placeBoxIn(TowerFoot* slot, GiftLevel level) {
    if (!slot) return false;
    sky::RefPtr<GiftBox> box = GiftBox::create(level);
    if (!box) return false;
    slot->addItem(box.get(), false);
    if (battlePaused()) box->pause();  // lands when the battle goes on
    saveBoxes();
    return true;
}

bool GiftMgr::dropNormalGiftByHighGift() {
    if (m_pendingNormal <= 0 || !placeBox(GiftLevel::Normal)) return false;
    --m_pendingNormal;
    saveBoxes();
    return true;
}

// ---------------------------------------------------------------- the save

void GiftMgr::saveBoxes() const {
    GiftSave::Boxes saved;
    int redOnBoard = 0;
    const std::vector<TowerFoot*>& slots = TowerFootMgr::getInstance()->getAllTowerFoot();
    for (size_t i = 0; i < slots.size(); ++i) {
        const TowerItemBase* item = slots[i]->getItem();
        if (!item || !item->isGiftItem()) continue;
        const auto level = static_cast<GiftLevel>(item->getGiftLevel());
        redOnBoard += level == GiftLevel::High;
        saved.boxes.push_back({static_cast<int>(i), level});
    }
    // Red boxes counted out but not on the board wait behind their open popup.
    for (int i = redOnBoard; i < m_highGiftsOut; ++i) saved.boxes.push_back({-1, GiftLevel::High});
    saved.owed = m_pendingNormal;
    sky::KeyValueStore::shared().setString(STOREKEY, GiftSave::write(saved));
}

void GiftMgr::restoreBoxes() {
    const std::string text = sky::KeyValueStore::shared().getString(STOREKEY);
    if (text.empty()) return;  // an older save, or nothing kept: no boxes
    const std::vector<TowerFoot*>& slots = TowerFootMgr::getInstance()->getAllTowerFoot();
    if (slots.empty()) return;  // no board (its layout is missing, reported): keep the save as it is
    sky::StoreBatch batch(sky::KeyValueStore::shared());  // each placed box saves: one write in the end
    int damaged = 0;
    const GiftSave::Boxes saved = GiftSave::read(text, static_cast<int>(slots.size()), &damaged);
    if (damaged > 0)
        sky::logError(std::string("stored \"") + STOREKEY + "\" \"" + text +
                      "\": " + std::to_string(damaged) + " entries are not a box; they are left out");
    m_pendingNormal = saved.owed;
    int redLost = 0;
    for (const GiftSave::Box& box : saved.boxes) {
        TowerFoot* slot = box.slot >= 0 ? slots[static_cast<size_t>(box.slot)] : nullptr;
        if (!slot || slot->getType() != TowerFootType::Idle || !slot->isEmpty())
            slot = TowerFootMgr::getInstance()->getEmptyTowerFoot();
        if (placeBoxIn(slot, box.level)) {
            if (box.level == GiftLevel::High) ++m_highGiftsOut;
        } else if (box.level == GiftLevel::Normal) {
            ++m_pendingNormal;  // owed again: it comes when a slot frees
        } else {
            ++redLost;
        }
    }
    if (redLost > 0)
        sky::logError(std::to_string(redLost) +
                      " saved red boxes found no free slot on the board; they are lost");
    while (m_pendingNormal > 0 && dropNormalGiftByHighGift()) {
    }
    saveBoxes();
}

// ----------------------------------------------------------- the high gift

void GiftMgr::highBoxGiftOpend() {
    if (m_highGiftsOut > 0) m_highGiftOpened = true;
}

void GiftMgr::highBoxGiftClosed() {
    if (m_highGiftsOut == 0) return;  // answered already: a late or repeated result pays nothing
    --m_highGiftsOut;
    int result = kHighGiftClosed;
    if (m_highGiftOpened) {
        m_highGiftOpened = false;
        m_pendingNormal += NORMALGIFTCOUNT;  // added: boxes still owed by a UFO gift stay owed
        while (m_pendingNormal > 0 && dropNormalGiftByHighGift()) {
        }
        result = kHighGiftOpened;
    }
    saveBoxes();
    BIEvent::getHighBoxGift(result);
    startBoxGiftTimer();
}

// ----------------------------------------------------------------- the UFO

void GiftMgr::dropUFO() {
    if (m_ufoOut) return;  // one UFO at a time
    const TowerFootMgr* board = TowerFootMgr::getInstance();
    HudLayer* hud = LayerLibrary::getHudLayer();
    if (board->includeHighGiftItem() || m_pendingNormal > 0 || m_highGiftsOut > 0 || !hud) {
        startUFOTimer();
        return;
    }
    sky::RefPtr<GiftUFO> ufo = GiftUFO::create();
    if (!ufo) {
        startUFOTimer();  // no UFO layout (reported): try again later
        return;
    }
    const sky::Node* bottom = NodeUtils::getNodeFromNode(hud, "ufoBtm");
    const sky::Node* top = NodeUtils::getNodeFromNode(hud, "ufoTop");
    if (bottom && top) {
        GiftUFO::m_btm = hud->convertToNodeSpace(worldPositionOf(bottom)).y;
        GiftUFO::m_top = hud->convertToNodeSpace(worldPositionOf(top)).y;
    }
    m_ufoGiftType = UFOGIFTNONE;
    hud->addChild(ufo, kUfoZOrder);
    ufo->changeState(GiftUFOState::Idle);
    if (battlePaused()) ufo->pause();
    m_ufoOut = true;
    m_ufoTimerOn = false;
    m_ufoGiftType = MathUtils::probability(0.5f) ? UFOGIFTBOXES : UFOGIFTCOIN;
    m_ufoClaimed = false;
}

void GiftMgr::ufoGet(int method, int cost) {
    if (m_ufoGiftType == UFOGIFTNONE) return;
    m_ufoClaimMethod = method;
    m_ufoClaimCost = cost;
    m_ufoClaimed = true;
}

void GiftMgr::ufoClosed() {
    if (!m_ufoOut) return;  // this UFO was settled already
    m_ufoOut = false;
    if (m_ufoClaimed) payUfoGift();
    m_ufoGiftType = UFOGIFTNONE;  // a repeated claim finds nothing to take
    startUFOTimer();
}

void GiftMgr::payUfoGift() {
    GameMgr* game = GameMgr::getInstance();
    sky::StoreBatch whole(sky::KeyValueStore::shared());  // the stars paid and the gift they pay for
    if (m_ufoClaimMethod == CLAIMSTARS) {
        if (game->getUser()->getStarCount() < m_ufoClaimCost) {
            m_ufoClaimed = false;  // nothing taken, nothing given: the next UFO comes as after a close
            return;
        }
        game->deductStar(m_ufoClaimCost);
        BIEvent::usedStar(kStarModeUfo, m_ufoClaimCost);
    }
    int type = kNoGift;
    if (m_ufoGiftType == UFOGIFTCOIN) {
        BuffMgr::getIntance()->addBuff(BuffMgr::COINBUFF, -1);
        type = UFOGIFTCOIN;
    } else if (m_ufoGiftType == UFOGIFTBOXES) {
        // The gift is a high gift already opened: its boxes come now, as the
        // picture promises, instead of waiting for a red box that would clear it.
        m_pendingNormal += NORMALGIFTCOUNT;
        while (m_pendingNormal > 0 && dropNormalGiftByHighGift()) {
        }
        saveBoxes();
        type = UFOGIFTBOXES;
    }
    BIEvent::getUfoGift(type, m_ufoClaimMethod == CLAIMSTARS ? kMethodStars : kMethodVideo);
}
