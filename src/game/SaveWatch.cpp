/*
 * Ties the store's retry to a repeating timer on the owner node, with one file-wide flag shared by
 * all checks.
 */
#include "game/SaveWatch.h"

#include "base/Assert.h"
#include "game/Toast.h"
#include "scene/Node.h"
#include "store/KeyValueStore.h"

namespace {
bool noticeShown = false;  // for the outage going on now
}

void SaveWatch::start(sky::Node* owner) {
    SKY_ASSERT(owner, "SaveWatch::start needs the node whose timers it runs on");
    owner->schedule(
        TIMERNAME, [](float) { check(); }, RETRYINTERVAL);
}

void SaveWatch::check() {
    sky::KeyValueStore& store = sky::KeyValueStore::shared();
    // With nothing unsaved the retry is skipped; either success re-arms the notice for the next
    // outage.
    if (!store.hasUnsavedValues() || store.retryUnsaved()) {
        noticeShown = false;
        return;
    }
    if (noticeShown) return;
    if (Toast* toast = Toast::create()) toast->setText(NOTICE);
    noticeShown = true;
}
