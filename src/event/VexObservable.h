// The event bus: a synchronous publish/subscribe of integer event ids.
//
// Ownership: observers are plain non-owning pointers; the bus never creates,
// retains or frees them. An observer must remove itself from every id before it
// is destroyed (layers do so in exit()).
//
// Delivery rules:
// - observers of an id are called in registration order, each held once per id;
// - an observer added during a delivery of its id is called in that same delivery;
// - an observer removed during a delivery before its turn is not called, and a
//   removal never makes the delivery skip another observer;
// - a notify from inside onNotify is delivered completely before the outer
//   delivery goes on (depth-first), whatever the ids.
// An observer removed and added again during a delivery counts as a new arrival.
//
// Thread rule: game thread only; no locks.
#pragma once

#include <cstddef>
#include <map>
#include <vector>

class VexObserver;

class VexObservable {
public:
    VexObservable() = default;
    VexObservable(const VexObservable&) = delete;
    VexObservable& operator=(const VexObservable&) = delete;

    /// Appends `o` to the list of `id`; does nothing if it is already there.
    void addObserver(int id, VexObserver* o);
    /// Takes `o` off the list of `id`, keeping the order of the others; ignores
    /// an observer (or id) that is not registered.
    void removeObserver(int id, VexObserver* o);
    /// Calls onNotify(sender, id, data) on every observer of `id`. Returns true if
    /// at least one observer was registered for `id` when the call began.
    bool notify(void* sender, int id, void* data);

private:
    struct List {
        // Removed entries become null while a delivery walks the list, so that
        // positions stay put; they are squeezed out when the last delivery ends.
        std::vector<VexObserver*> slots;
        std::size_t live = 0;
        int deliveries = 0;
    };
    class Delivery;

    // std::map keeps each list at a fixed address while new ids are added during
    // a delivery; lists are never erased.
    std::map<int, List> m_lists;
};
