// Creates every layer of the game once, at start, and registers it with
// ViewMgr, which keeps it for the whole run.
//
// Thread rule: game thread only.
#pragma once

#include "base/Ref.h"
#include "game/ViewBase.h"
#include "game/ViewMgr.h"

class HudLayer;
class MergeSpeedLayer;
class PhysicsLayer;

class LayerLibrary {
public:
    LayerLibrary() = delete;

    /// Creates, initialises and registers the layers, the HUD before the layers
    /// that ask it for positions.
    static void init();

    /// The cached battle layer (view 100), or null.
    static PhysicsLayer* getPhysicsLayer();
    /// The cached HUD (view 110), or null.
    static HudLayer* getHudLayer();
    /// The cached speed-up and auto-merge popup (view 155), or null.
    static MergeSpeedLayer* getMergeSpeedLayer();

    /// Creates a T, runs its init() and registers it. A layer whose init fails,
    /// or whose id is taken already, is dropped. Returns the registered layer or
    /// null. T needs a public default constructor and `bool init()`.
    template <class T>
    static T* addLayer() {
        sky::RefPtr<T> layer = sky::make<T>();
        if (!layer->init()) return nullptr;
        ViewMgr* views = ViewMgr::getInstance();
        views->registeView(layer.get());
        return views->getViewFromCache(layer->getTag()) == layer.get() ? layer.get() : nullptr;
    }
};
