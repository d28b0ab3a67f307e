// The game's one event bus. Managers and game objects send through it; layers
// subscribe while they are on screen.
//
// Thread rule: game thread only (results from other threads are moved to the
// game thread before they are sent).
#pragma once

#include "event/VexObservable.h"

class GameSubject {
public:
    GameSubject() = delete;

    /// The global bus, created empty on first use. It is never destroyed, so
    /// observers may still remove themselves while the process shuts down.
    static VexObservable* getInstance();
};
