// The whole game booted with a small money-box table (level 1 uses row "1",
// 1000 coins), the effects recorded, and the change announcements counted.
#pragma once

#include <string>

#include "../platform/RecordingAudio.h"
#include "../progress/ProgressGame.h"
#include "audio/Audio.h"
#include "event/GameEvent.h"
#include "event/GameSubject.h"
#include "event/VexObserver.h"
#include "reward/MoneyBoxMgr.h"
#include "util/BigNum.h"

namespace skytest {

class MoneyBoxGame : public ProgressGame, public VexObserver {
protected:
    static constexpr const char* kTable =
        R"([{"id": "1", "limit": "1000"}, {"id": "2", "limit": "1.5e+4"}, {"id": "01", "limit": "7"},
            {"id": "1", "limit": "99"}])";
    static constexpr const char* kBoxSound = "sound/openPiggy.mp3";

    void SetUp() override {
        sky::Audio::setCurrent(&audio);
        config("MoneyBox.json", kTable);
    }
    void TearDown() override {
        GameSubject::getInstance()->removeObserver(GameEvent::SaveMoneyChanged, this);
        ProgressGame::TearDown();
        sky::Audio::setCurrent(nullptr);
    }
    /// boot(), then counts SaveMoneyChanged from here on.
    void bootBox() {
        boot();
        GameSubject::getInstance()->addObserver(GameEvent::SaveMoneyChanged, this);
    }
    void onNotify(void*, int id, void*) override { changes += id == GameEvent::SaveMoneyChanged; }

    static MoneyBoxMgr& box() { return *MoneyBoxMgr::getIntance(); }
    std::string saved() const { return box().getSaved().getValueStr(); }
    std::string storedSaved() const { return game->store().getString("saveMoney"); }

    RecordingAudio audio;
    int changes = 0;
};

}  // namespace skytest
