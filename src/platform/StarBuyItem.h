// One row of the star store: a catalogue entry with its stars, its badge and
// either a buy button (a store purchase) or a video button (stars for a video).
//
// A video row pays only for a video it asked for itself: the store gives every
// video row the reward event, and the row that did not ask ignores it, so one
// video pays one row however many video rows the catalogue has.
//
// Ownership: the store's list owns its rows; a row owns its layout.
//
// Thread rule: game thread only.
#pragma once

#include <functional>

#include "base/Ref.h"
#include "platform/StarIapInfo.h"
#include "scene/Node.h"

namespace sky {
class Button;
class ImageView;
class Sprite;
class Text;
}  // namespace sky

class StarBuyItem : public sky::Node {
public:
    /// The row of "model/StarBuyItem.csb" in the current layout folder; null
    /// (reported by the loader) without it.
    static sky::RefPtr<StarBuyItem> create();

    /// Keeps a copy of `info` and shows it.
    void setInfo(const StarIapInfo& info);
    const StarIapInfo& getInfo() const { return m_info; }
    void updateInfo();
    /// Pixels: the height of the row's background.
    float getItemHeight() const;

    /// Called when this row has handed a video to the player; the store uses it
    /// so that only the latest asking row waits for the reward.
    void setVideoAskedListener(std::function<void(StarBuyItem*)> listener) {
        m_videoAsked = std::move(listener);
    }
    /// The row no longer waits for a video reward.
    void cancelVideo() { m_waitingForVideo = false; }
    bool isWaitingForVideo() const { return m_waitingForVideo; }

    /// The buy button: event IapPayStarted, then the store purchase.
    void buyBtnCallBack();
    /// The video button: a video for the star store, or the not-ready tip.
    void adBtnCallBack();
    void adNotReadyWhenPlay();
    /// A video for the star store was watched: a row waiting for it pays its stars.
    void adPlayComplete();

    const char* typeName() const override { return "StarBuyItem"; }

private:
    StarBuyItem() = default;
    bool init();

    StarIapInfo m_info;
    sky::Button* m_coinBuyBtn = nullptr;  // all in the layout tree
    sky::Button* m_videoBuyBtn = nullptr;
    sky::Text* m_starText = nullptr;
    sky::Sprite* m_flag = nullptr;
    sky::Sprite* m_starFlag = nullptr;
    sky::Node* m_tipBg = nullptr;
    sky::ImageView* m_whiteBg = nullptr;
    std::function<void(StarBuyItem*)> m_videoAsked;
    bool m_waitingForVideo = false;
};
