// A listener on the game's event bus. Every layer is one (through its view base)
// and reacts in onNotify with a switch on the id, ignoring ids it does not handle.
//
// Thread rule: called on the game thread only, synchronously from
// VexObservable::notify.
#pragma once

class VexObserver {
public:
    virtual ~VexObserver() = default;

    /// `data` points at the sender's own storage (often a local variable) and is
    /// valid only during this call: copy what you need. Its type is fixed per id
    /// (see GameEvent.h). `sender` is the sending object or null.
    virtual void onNotify(void* sender, int id, void* data) = 0;
};
