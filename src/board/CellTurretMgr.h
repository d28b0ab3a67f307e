// The sale of one turret: the player dropped it on the HUD's garbage bin and
// the sale popup (view 135) asks to confirm. Until the popup is answered the
// turret stays lifted on the touch layer over the bin, and it is still its
// slot's item and saved entry, so a game closed mid-sale keeps it.
//
// The sale slot is remembered by its slot index, not by pointer, so a slot that
// is gone can never be reached through it.
//
// Thread rule: game thread only.
#pragma once

#include "util/BigNum.h"

class Turret;
class TowerFoot;

class CellTurretMgr {
public:
    /// Created on first use, never destroyed.
    static CellTurretMgr* getInstance();

    CellTurretMgr(const CellTurretMgr&) = delete;
    CellTurretMgr& operator=(const CellTurretMgr&) = delete;

    /// Opens the sale of `slot`'s turret and sends event 4000; the sale popup
    /// is on screen already and fills itself from getCellTurret().
    void cellTurret(TowerFoot* slot);
    // Both end the sale; with no turret on offer they only end it.
    /// Pays the turret's sell price and takes it off the board for good.
    void cellSuccess();
    /// Puts the turret back into its own slot, as it was before the drag.
    void cellError();

    /// The slot of the open sale, or null.
    TowerFoot* getCellTowerFoot() const;
    /// The turret on offer, or null.
    Turret* getCellTurret() const;
    /// What the turret on offer pays in coins; 0 without one.
    BigNum getCellPrice() const;

private:
    CellTurretMgr() = default;
    /// The sale is over: no slot on offer, none held on the board.
    void forget();

    int m_slotIndex = -1;  // -1: no sale open
};
