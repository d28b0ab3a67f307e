/*
 * Draws the time left of a long buff as four cells and two texts, and opens the buff's popup on a
 * tap. A time passes from showTime through timerUpdate, which splits it over the cells, to
 * setCell, which sets the widths. The seconds per cell must be set first, as replacePlaceholder
 * does; until then timerUpdate changes nothing. Widgets absent from the layout are skipped one by
 * one.
 */
#include "buff/BuffTimer.h"

#include <cmath>
#include <cstdio>

#include "base/Assert.h"
#include "buff/MergeSpeedLayer.h"
#include "event/GameEvent.h"
#include "event/GameSubject.h"
#include "game/GameData.h"
#include "game/LayerLibrary.h"
#include "game/NodeUtils.h"
#include "game/ViewMgr.h"
#include "scene/Sprite.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/Text.h"

namespace {
// Always two digits: "07", "30"; a longer number is cut to its first two.
std::string twoDigits(int value) {
    char text[16];
    std::snprintf(text, sizeof text, value > 9 ? "%d" : "0%d", value);
    return std::string(text).substr(0, 2);
}
}  // namespace

sky::RefPtr<BuffTimer> BuffTimer::create(int kind) {
    sky::RefPtr<BuffTimer> gauge(new BuffTimer(kind));
    return gauge->init() ? gauge : nullptr;
}

BuffTimer* BuffTimer::replacePlaceholder(sky::Node* root, const std::string& name, int kind, int secondsPerCell) {
    sky::Node* placeholder = NodeUtils::getNodeFromNode(root, name);
    // The gauge is added to the placeholder's parent, so a placeholder without one cannot be
    // replaced.
    if (!placeholder || !placeholder->getParent()) return nullptr;
    sky::RefPtr<BuffTimer> gauge = create(kind);
    if (!gauge) return nullptr;
    gauge->setName(name);  // found where its placeholder was, by the same name
    gauge->setPosition(placeholder->getPosition());
    gauge->setScale(placeholder->getScaleX(), placeholder->getScaleY());
    gauge->setDurProgressBarTime(secondsPerCell);
    gauge->updateFlag(kind == AUTOMERGE ? "res/common/merge.png" : "res/common/accelerate.png");
    placeholder->getParent()->addChild(gauge, placeholder->getLocalZOrder());
    // Removal comes last because it may destroy the placeholder, whose position, scale, parent and
    // z-order are read above.
    placeholder->removeFromParent();
    // The plain pointer stays valid after the local reference ends because the parent now holds
    // the gauge.
    return gauge.get();
}

bool BuffTimer::init() {
    sky::RefPtr<sky::Node> root =
        NodeUtils::readCsbNode(GameData::getInstance()->layoutFolder + "model/BuffPorgressTimer.csb");
    if (!root) return false;
    addChild(root);
    for (int i = 0; i < CELLS; ++i)
        m_cells[i] = NodeUtils::getImageViewFromNode(root.get(), "battery" + std::to_string(i + 1));
    // The full size must be read before the cells are emptied below, since setCell shrinks the
    // image views themselves. The first cell's size serves for all four.
    if (m_cells[0]) m_cellSize = m_cells[0]->getContentSize();
    for (int i = 0; i < 3; ++i) m_times[i] = NodeUtils::getTextFromNode(root.get(), "time" + std::to_string(i + 1));
    m_flag = NodeUtils::getSpriteFromNode(root.get(), "flag");
    m_button = NodeUtils::getButtonFromNode(root.get(), "battery");
    for (int i = 0; i < CELLS; ++i) setCell(i, 0.f);
    for (int i = 0; i < 2; ++i)
        if (m_times[i]) m_times[i]->setString("00");
    if (m_button) m_button->setClickListener([this](sky::Widget*) { btnCallBack(); });
    return true;
}

void BuffTimer::setDurProgressBarTime(int seconds) {
    m_secondsPerCell = seconds;
    m_capacity = CELLS * seconds;
}

void BuffTimer::timerUpdate(int secs, int millis) {
    if (secs < 0 || millis < 0 || m_secondsPerCell <= 0) return;
    int shown = secs;
    if (secs >= m_capacity) {
        for (int i = 0; i < CELLS; ++i) setCell(i, 1.f);
        // The texts stop at the capacity as well: with 300 s per cell, 1300 s shows as "20" and
        // "00".
        shown = m_capacity;
    } else {
        const int full = secs / m_secondsPerCell;
        const float part = (millis / 1000.f + secs % m_secondsPerCell) / m_secondsPerCell;
        for (int i = 0; i < CELLS; ++i) setCell(i, i < full ? 1.f : i == full ? part : 0.f);
    }
    if (m_times[0]) m_times[0]->setString(twoDigits(shown / 60));
    if (m_times[1]) m_times[1]->setString(twoDigits(shown % 60));
}

// 12.5 becomes 12 s and 500 ms. A value such as -0.5 gives 0 s and -500 ms, which timerUpdate
// ignores.
void BuffTimer::showTime(float seconds) {
    const int secs = static_cast<int>(seconds);
    timerUpdate(secs, static_cast<int>((seconds - secs) * 1000.f));
}

void BuffTimer::updateFlag(const std::string& path) {
    if (m_flag) NodeUtils::spriteChangeTexture(m_flag, path);
}

void BuffTimer::setTextColor(sky::Color3B color) {
    for (sky::Text* text : m_times)
        if (text) text->setTextColor(color);
}

void BuffTimer::openListener(bool open) {
    if (m_button) m_button->setEnabled(open);
}

float BuffTimer::getCellWidth(int index) const {
    SKY_ASSERT(index >= 0 && index < CELLS, "a gauge has four cells");
    return m_cells[index] ? m_cells[index]->getContentSize().width : 0.f;
}

// Only the width follows the fraction; the height stays that of a full cell.
void BuffTimer::setCell(int index, float fraction) {
    if (m_cells[index]) m_cells[index]->setContentSize({fraction * m_cellSize.width, m_cellSize.height});
}

void BuffTimer::btnCallBack() {
    ViewMgr* views = ViewMgr::getInstance();
    // The origin is set before the view is added because the popup's enter() animates from it. The
    // position is in the parent's space, hence the conversion.
    if (MergeSpeedLayer* popup = LayerLibrary::getMergeSpeedLayer())
        popup->setOrigin(getParent() ? getParent()->convertToWorldSpace(getPosition()) : getPosition());
    views->addView(MergeSpeedView);
    // Sent after addView because the popup registers as an observer only in enter(); this event
    // tells it which of the two buffs to show.
    GameSubject::getInstance()->notify(nullptr, m_kind == AUTOMERGE ? GameEvent::OpenAutoMergePage
                                                                    : GameEvent::OpenSpeedUpPage,
                                       nullptr);
}
