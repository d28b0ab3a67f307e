// The whole game booted headless with a gift table the test chooses. The
// default table makes every chance certain (a box attempt always drops a
// blue box) and keeps the UFO away; tests pass their own values to make a
// draw go the other way. The board starts empty.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "../progress/ProgressGame.h"
#include "battle/Turret.h"
#include "battle/TurretMgr.h"
#include "board/TowerFoot.h"
#include "board/TowerFootMgr.h"
#include "game/GameMgr.h"
#include "event/GameSubject.h"
#include "game/HudLayer.h"
#include "game/LayerLibrary.h"
#include "gift/GiftBox.h"
#include "gift/GiftMgr.h"
#include "gift/GiftUFO.h"
#include "platform/ADMgr.h"
#include "scene/Director.h"

namespace skytest {

struct GiftTable {
    float create = 1.f;
    int autoOpenTime = 1000;
    float normal = 1.f;
    int boxTime = 2;
    int ufoUnclaimed = 100000;
    int ufoClaimed = 100000;

    std::string json() const {
        return "{\"box\": {\"create\": " + std::to_string(create) + ", \"autoOpenTime\": " +
               std::to_string(autoOpenTime) + ", \"normal\": " + std::to_string(normal) +
               ", \"higher\": 0.2, \"time\": " + std::to_string(boxTime) + "}, \"ufo\": {\"unGetTime\": " +
               std::to_string(ufoUnclaimed) + ", \"getTime\": " + std::to_string(ufoClaimed) + "}}";
    }
};

class GiftGame : public ProgressGame {
protected:
    static constexpr double kLanding = 1.1;  ///< seconds: a box's drop-in and a frame to spare

    /// Boots with `table`, an empty board and the battle running.
    void bootGifts(const GiftTable& table = GiftTable()) {
        config("Gift.json", table.json());
        boot();
        clearBoard();
    }

    static GiftMgr& gifts() { return *GiftMgr::getInstance(); }
    static TowerFootMgr& feet() { return *TowerFootMgr::getInstance(); }
    static TowerFoot* slot(int index) { return feet().getAllTowerFoot().at(static_cast<size_t>(index)); }

    static void clearBoard() {
        for (TowerFoot* foot : feet().getAllTowerFoot()) foot->remItem();
    }
    /// Turrets of `level` on every slot but those listed in `leaveEmpty`.
    static void fillBoard(int level, const std::vector<int>& leaveEmpty = {}) {
        for (TowerFoot* foot : feet().getAllTowerFoot()) {
            bool skip = false;
            for (int i : leaveEmpty) skip = skip || foot->getSlotIndex() == i;
            if (skip) continue;
            sky::RefPtr<Turret> turret = TurretMgr::getInstance()->creaTurret(level);
            foot->addItem(turret.get(), false);
        }
    }
    static GiftBox* boxAt(int index) { return dynamic_cast<GiftBox*>(slot(index)->getItem()); }
    /// The gift boxes on the board, slot by slot.
    static std::vector<GiftBox*> boxes() {
        std::vector<GiftBox*> found;
        for (TowerFoot* foot : feet().getAllTowerFoot())
            if (auto* box = dynamic_cast<GiftBox*>(foot->getItem())) found.push_back(box);
        return found;
    }
    static int turretLevelAt(int index) {
        const Turret* turret = slot(index)->getTurret();
        return turret ? turret->getInfo().level : 0;
    }
    static GiftUFO* ufo() {
        HudLayer* hud = LayerLibrary::getHudLayer();
        return hud ? dynamic_cast<GiftUFO*>(hud->getChildByName(GiftUFO::NODENAME)) : nullptr;
    }

    /// Taps the box's button where it stands on the screen.
    void tapBox(const GiftBox* box) {
        const sky::Node* button = NodeUtils::getNodeFromNode(box, "giftBtn");
        ASSERT_NE(button, nullptr);
        game->tap(GameHarness::centreOf(button));
        game->step(2);
    }
    void tapUFO() {
        ASSERT_NE(ufo(), nullptr);
        game->tap(GameHarness::centreOf(NodeUtils::getNodeFromNode(ufo(), "ufoBtn")));
        game->step(2);
    }
    /// A finger from one slot's centre to another's, one frame per phase.
    void drag(int from, int to) {
        const sky::Vec2 a = slot(from)->convertToWorldSpace({0.f, 0.f});
        const sky::Vec2 b = slot(to)->convertToWorldSpace({0.f, 0.f});
        for (auto [phase, point] : {std::pair{sky::TouchPhase::Began, a}, std::pair{sky::TouchPhase::Moved, b},
                                    std::pair{sky::TouchPhase::Ended, b}}) {
            sky::Director::instance().queueTouch({phase, point});
            game->step();
        }
    }
    /// An event on the bus, as ADMgr sends a video's result.
    static void sendEvent(int id) { GameSubject::getInstance()->notify(nullptr, id, nullptr); }
    /// The host reports the video watched to the end (or not), as the bridge does.
    static void videoWatched() { ADMgr::getInstance()->adPlayComplete(); }
    static void videoFailed() { ADMgr::getInstance()->adPlayError(1, "cut short"); }
    /// Plays a video for `source` as a ready host would show it.
    void startVideo(int view, const std::string& button) {
        platform->ready = true;
        ASSERT_TRUE(tapPart(view, button));
        game->step(2);
    }
    /// The "result" of every "pro_gift_box" analytics event, in order.
    std::vector<int> highGiftResults() const {
        std::vector<int> results;
        for (const RecordingPlatform::Event& e : platform->events)
            if (e.name == "pro_gift_box") results.push_back(e.data["result"].get<int>());
        return results;
    }
};

}  // namespace skytest
