// The turret catalogue: the fifty levels of "config/Turret.json", read once at
// start. Answers the record of a level, builds turret nodes and publishes the
// catalogue's largest attack and fire rate in GameData for the progress bars.
//
// Thread rule: game thread only.
#pragma once

#include <rapidjson/document.h>

#include "base/Ref.h"
#include "battle/TurretInfo.h"

class Turret;

class TurretFac {
public:
    /// Created on first use (without loading), never destroyed.
    static TurretFac* getInstance();

    TurretFac(const TurretFac&) = delete;
    TurretFac& operator=(const TurretFac&) = delete;

    /// Reads the catalogue and publishes its maxima; once, by GameMgr::init. A
    /// missing or broken file is reported once and reads as an empty catalogue.
    void init();
    /// The first row of `level` in file order, or a default record (level 0).
    TurretInfo getTurretInfo(int level) const;
    /// A new turret of `level` without a parent, or null outside 1..50.
    sky::RefPtr<Turret> createTurret(int level) const;
    /// Stores the largest attack and launch rate (truncated) in GameData; -1
    /// and -1 for an empty catalogue.
    void findMaxAtr() const;

private:
    TurretFac() = default;

    rapidjson::Document m_doc;
};
