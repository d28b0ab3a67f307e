// Listens to a few event ids on the game's bus and keeps what it heard.
#pragma once

#include <initializer_list>
#include <vector>

#include "event/GameSubject.h"
#include "event/VexObserver.h"

namespace skytest {

class EventRecorder : public VexObserver {
public:
    struct Heard {
        void* sender;
        int id;
    };

    explicit EventRecorder(std::initializer_list<int> ids) : m_ids(ids) {
        for (int id : m_ids) GameSubject::getInstance()->addObserver(id, this);
    }
    ~EventRecorder() override {
        for (int id : m_ids) GameSubject::getInstance()->removeObserver(id, this);
    }

    void onNotify(void* sender, int id, void* data) override {
        heard.push_back({sender, id});
        if (data && onData) onData(id, data);
    }

    std::vector<int> ids() const {
        std::vector<int> out;
        for (const Heard& h : heard) out.push_back(h.id);
        return out;
    }

    std::vector<Heard> heard;
    /// Called with the payload of each event that has one (it lives only during the call).
    void (*onData)(int id, void* data) = nullptr;

private:
    std::vector<int> m_ids;
};

}  // namespace skytest
