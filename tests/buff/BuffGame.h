// The game booted headless for the buff tests, with a recorder of the buff
// events and short ways to read a buff.
#pragma once

#include <utility>
#include <vector>

#include "../progress/ProgressGame.h"
#include "buff/BuffMgr.h"
#include "event/GameEvent.h"
#include "event/GameSubject.h"
#include "event/VexObserver.h"

namespace skytest {

/// Keeps every 7020 (bool), 35000 and 35100 (float) event while it lives.
class BuffEvents : public VexObserver {
public:
    BuffEvents() {
        for (int id : kIds) GameSubject::getInstance()->addObserver(id, this);
    }
    ~BuffEvents() override {
        for (int id : kIds) GameSubject::getInstance()->removeObserver(id, this);
    }
    void onNotify(void*, int id, void* data) override {
        const float value = id == GameEvent::CoinBuffChanged ? float(*static_cast<bool*>(data))
                                                             : *static_cast<float*>(data);
        events.emplace_back(id, value);
    }
    /// The values sent with `id`, in order.
    std::vector<float> of(int id) const {
        std::vector<float> values;
        for (const auto& e : events)
            if (e.first == id) values.push_back(e.second);
        return values;
    }
    void clear() { events.clear(); }

    std::vector<std::pair<int, float>> events;

private:
    static constexpr int kIds[] = {GameEvent::CoinBuffChanged, GameEvent::SpeedUpTimeChanged,
                                   GameEvent::AutoMergeTimeChanged};
};

class BuffGame : public ProgressGame {
protected:
    static BuffMgr* buffs() { return BuffMgr::getIntance(); }
    static float left(const char* name) { return buffs()->getBuffLeftTime(name); }
    static bool on(const char* name) { return buffs()->buffIsEffect(name) != nullptr; }
};

}  // namespace skytest
