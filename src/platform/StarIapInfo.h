// One entry of the star store's catalogue ("config/StarIap.json"), copied by value.
#pragma once

#include <string>

struct StarIapInfo {
    /// How the stars are obtained.
    enum PurchaseType : int { Video = 0, Store = 1 };
    /// The badge on the row.
    enum Flag : int { NoFlag = 0, Hot = 1, Best = 2 };

    std::string id;     ///< store product id (video entries may leave it empty)
    int itemType = 0;   ///< kind of goods: kept for the store, the game gives stars only
    int itemCount = 0;  ///< stars given, at least 1
    int flag = NoFlag;
    float price = 0.f;  ///< shown on the buy button, in dollars
    int purchaseType = Video;
    int position = 0;  ///< 1-based place in the catalogue, set when the row is built
};
