package com.skymerge.game.services;

import java.util.List;

/** What a store reports, on the scheduler's thread. */
public interface PurchaseListener {
    /** The products the store offers, out of the ids requested. */
    void onProducts(List<String> known);

    /** A payment went through; {@code orderId} is unique and never reused. */
    void onPurchased(String productId, String orderId);

    /** A payment did not go through; nothing was charged. */
    void onPurchaseFailed(String productId, int errorCode);
}
