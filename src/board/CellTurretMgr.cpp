/*
 * Holds the one open sale as a slot index and looks up slot, turret and price from the board on
 * each request. cellTurret() opens the sale; cellSuccess() or cellError() settles it, and both
 * finish in forget(), which also releases the board's held slot.
 */
#include "board/CellTurretMgr.h"

#include "battle/Turret.h"
#include "board/TowerFoot.h"
#include "board/TowerFootMgr.h"
#include "event/GameEvent.h"
#include "event/GameSubject.h"
#include "game/GameMgr.h"
#include "gift/GiftMgr.h"
#include "store/KeyValueStore.h"
#include "store/StoreBatch.h"

CellTurretMgr* CellTurretMgr::getInstance() {
    static CellTurretMgr* const instance = new CellTurretMgr();
    return instance;
}

void CellTurretMgr::cellTurret(TowerFoot* slot) {
    SKY_ASSERT(slot, "a sale needs the slot the turret was carried from");
    // Must be set before the event goes out, because listeners ask getCellTurret() and
    // getCellPrice() for what to show.
    m_slotIndex = slot->getSlotIndex();
    GameSubject::getInstance()->notify(nullptr, GameEvent::SellTurretSelected, nullptr);
}

TowerFoot* CellTurretMgr::getCellTowerFoot() const {
    if (m_slotIndex < 0) return nullptr;
    for (TowerFoot* foot : TowerFootMgr::getInstance()->getAllTowerFoot())
        if (foot->getSlotIndex() == m_slotIndex) return foot;
    return nullptr;
}

Turret* CellTurretMgr::getCellTurret() const {
    const TowerFoot* foot = getCellTowerFoot();
    return foot ? foot->getTurret() : nullptr;
}

BigNum CellTurretMgr::getCellPrice() const {
    const Turret* turret = getCellTurret();
    return turret ? turret->getInfo().priceCell : BigNum(0);
}

void CellTurretMgr::cellSuccess() {
    TowerFoot* foot = getCellTowerFoot();
    if (foot && foot->getTurret()) {
        sky::StoreBatch whole(sky::KeyValueStore::shared());  // paid and gone together, or neither
        // The price is read from the turret still in the slot, so paying has to come before
        // remItem(); afterwards it would be 0.
        GameMgr::getInstance()->addCoin(getCellPrice());
        foot->remItem();
    }
    forget();
    GiftMgr::getInstance()->dropNormalGiftByHighGift();  // the sold turret's slot may take an owed box
}

void CellTurretMgr::cellError() {
    TowerFoot* foot = getCellTowerFoot();
    // A slot that is gone or empty has nothing to put back, yet the sale is still closed below.
    if (foot && foot->getTurret()) foot->userTouchItemReset();
    forget();
}

void CellTurretMgr::forget() {
    m_slotIndex = -1;
    TowerFootMgr::getInstance()->clearHoldTowerFoot();
}
