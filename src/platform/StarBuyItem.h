// One row of the star store: a catalogue entry with its stars, its badge and
// either a buy button (a store purchase) or a video button (stars for a video).
//
// A video row hands its stars to StarIapMgr when its video starts; the manager
// pays them when the reward arrives, so the reward does not depend on the row
// or its page still being on screen.
//
// Ownership: the store's list owns its rows; a row owns its layout.
//
// Thread rule: game thread only.
#pragma once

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

    /// The buy button: event IapPayStarted, then the store purchase.
    void buyBtnCallBack();
    /// The video button: a video for the star store (its stars then wait in
    /// StarIapMgr), or the not-ready tip.
    void adBtnCallBack();
    void adNotReadyWhenPlay();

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
};
