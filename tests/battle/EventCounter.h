// Counts deliveries of one event id on the game's bus and keeps a copy of each
// payload the test asks for.
#pragma once

#include <functional>

#include "event/GameSubject.h"
#include "event/VexObserver.h"

namespace skytest {

class EventCounter : public VexObserver {
public:
    explicit EventCounter(int id, std::function<void(void*)> onData = {}) : m_id(id), m_onData(std::move(onData)) {
        GameSubject::getInstance()->addObserver(id, this);
    }
    ~EventCounter() override { GameSubject::getInstance()->removeObserver(m_id, this); }
    EventCounter(const EventCounter&) = delete;
    EventCounter& operator=(const EventCounter&) = delete;

    void onNotify(void*, int, void* data) override {
        ++count;
        if (m_onData) m_onData(data);
    }

    int count = 0;

private:
    int m_id;
    std::function<void(void*)> m_onData;
};

}  // namespace skytest
