/*
 * Ties beginBatch and endBatch to one scope, so early returns stay balanced.
 */
#include "store/StoreBatch.h"

#include "store/KeyValueStore.h"

namespace sky {

StoreBatch::StoreBatch(KeyValueStore& store) : store_(store) {
    store_.beginBatch();
}

StoreBatch::~StoreBatch() {
    store_.endBatch();
}

}  // namespace sky
