// Makes one player action's writes one transaction: every setInt / setString
// on `store` while a batch is alive is kept in memory (and readable at once)
// and reaches the file in a single SQLite transaction when the outermost batch
// ends, so a crash or kill leaves the save as it was before the action or as
// it is after it, never a mix. Batches nest: an inner one joins the outer one.
//
// A commit that fails (disk full, say) keeps every value of the batch unsaved,
// as any failed write does: the store writes them again, still together, with
// its next successful write or at the next quiet moment (see KeyValueStore.h).
//
// Lifetime: on the stack, inside the store's lifetime. Thread rule: game thread
// only, like the store.
#pragma once

namespace sky {

class KeyValueStore;

class StoreBatch {
public:
    explicit StoreBatch(KeyValueStore& store);
    ~StoreBatch();
    StoreBatch(const StoreBatch&) = delete;
    StoreBatch& operator=(const StoreBatch&) = delete;

private:
    KeyValueStore& store_;
};

}  // namespace sky
