// One day cell of the sign-in calendar: its day and stars, the cover that
// marks it as signed, and the claim's check mark, which is revealed by
// widening in 24 steps over about a second and then bursts in a twelve-frame
// animation; the end of the burst is announced as event SignInDone.
//
// Ownership: the cell node belongs to the popup's layout tree; the model only
// points into it and lives as long as the popup.
//
// Thread rule: game thread only.
#pragma once

#include <string>

#include "base/Geometry.h"

namespace sky {
class Node;
class Sprite;
}  // namespace sky

class SignInDayNodeModel {
public:
    static constexpr int WIPESTEPS = 24;
    static constexpr float WIPETIME = 1.0f;  ///< seconds for the whole widening
    static constexpr const char* TIMERKEY = "signIn";
    static constexpr int FRAMES = 12;
    static constexpr int FIRSTFRAME = 10001;
    static constexpr float FRAMETIME = 1.0f / 24.0f;  ///< seconds per burst frame
    static constexpr float BURSTREST = 0.2f;          ///< seconds before the end is announced

    /// `node` is the cell ("day1" ... "day7") and must outlive the model.
    explicit SignInDayNodeModel(sky::Node* node);

    /// Shows `day` and its `stars`, uncovered.
    void init(int day, int stars);
    /// Covers the cell: already signed; its card turns grey.
    void dayHasSigned();
    /// Marks the cell as the day the Claim buttons pay now: a golden card that
    /// pulses gently until the cell is signed.
    void showToday();
    bool isToday() const { return m_today; }
    /// Covers the cell and starts revealing its check mark.
    void signIn();
    /// One step of the widening; the last one starts the burst.
    void update(float dt);
    void showFrameAnim();

    int getDay() const { return m_day; }
    sky::Node* getNode() const { return m_node; }

    /// "res/anim/frame/sign_in/<n>.png" for frame 0..11.
    static std::string framePath(int frame);
    static constexpr int TODAYPULSETAG = 31;

private:
    sky::Node* m_node;  // all in the popup's layout tree
    sky::Node* m_swallTouch = nullptr;
    sky::Node* m_checkMarGoup = nullptr;
    sky::Sprite* m_frameSp = nullptr;
    sky::Sprite* m_dayBg = nullptr;
    std::string m_cardImage;  // the card as authored: "res/sign_in/day.png" or the wide one
    bool m_today = false;
    sky::Size m_restScale{1.f, 1.f};  // the cell's scale before the pulse
    sky::Size m_fullSize;
    float m_step = 0.f;
    int m_stepsDone = 0;
    int m_day = 0;
};
