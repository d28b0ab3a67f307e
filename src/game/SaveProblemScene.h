// What the player sees instead of the game when the save cannot be opened: a
// plain screen with one sentence saying why ("This save is in use by another
// Skymerge window", "Cannot write to FOLDER") and how to leave. Nothing of the
// game runs behind it, so nothing is played that could not be kept.
//
// Thread rule: game thread only.
#pragma once

#include <string>

#include "base/Ref.h"
#include "store/KeyValueStore.h"

namespace sky {
class Scene;
}

/// The sentence for a refused open of the save in `folder`.
std::string saveProblemText(const sky::StoreOpenResult& result, const std::string& folder);

/// A scene showing `text` and the way out, sized to the visible area.
sky::RefPtr<sky::Scene> createSaveProblemScene(const std::string& text);
