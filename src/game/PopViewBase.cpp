/*
 * Plays a popup's opening and closing along one path: enterAction and exitAction each pick a
 * movement, and startAnimation runs it and ends in a shared finishing step. Touches are blocked
 * before the movement starts and freed in that step. Opening pauses the game and the default
 * exitActionOver resumes it, so an opened popup has to be closed through exitAction.
 */
#include "game/PopViewBase.h"

#include "base/Log.h"
#include "game/GameMgr.h"
#include "game/NodeUtils.h"
#include "game/ScreenFit.h"
#include "game/ViewMgr.h"
#include "scene/Action.h"
#include "scene/Director.h"

// One flag covers both part names, so a popup logs only the first part found missing, however
// often it opens.
sky::Node* PopViewBase::findPart(const char* name) {
    sky::Node* part = NodeUtils::getNodeFromNode(this, name);
    if (!part && !m_partsReported) {
        m_partsReported = true;
        sky::logError("popup " + std::to_string(getTag()) + ": its layout has no \"" + name +
                      "\"; it opens and closes without it");
    }
    return part;
}

void PopViewBase::fitLayout() {
    sky::Node* anim = NodeUtils::getNodeFromNode(this, ANIMNODE);
    if (!anim) return;  // reported when the popup first opens
    const sky::Rect safe = ScreenFit::safeArea();
    const float m = ScreenFit::kPopupMargin;
    ScreenFit::fitChildrenInto(
        *anim, {safe.origin.x + m, safe.origin.y + m, safe.size.width - 2.f * m, safe.size.height - 2.f * m});
}

void PopViewBase::setSwallTouch(bool swallow) {
    if (sky::Node* layer = findPart(TOPSWALLOWTOUCH)) layer->setVisible(swallow);
}

void PopViewBase::enterAction(int type, sky::Vec2 point) {
    GameMgr::getInstance()->pause();
    setSwallTouch(true);
    sky::Node* anim = findPart(ANIMNODE);
    if (!anim) {
        startAnimation(nullptr, nullptr, true);
        return;
    }
    // Stopping an unfinished movement also drops the finishing step queued behind it, so a cut-off
    // closing cannot remove a popup that is opening again.
    anim->stopAllActions();
    const float top = sky::Director::instance().getVisibleSize().height;
    sky::ActionPtr movement;
    // FromTop sets no scale and FromCentre no position, so a popup should open and close with one
    // type: closed FromCentre it rests at scale 0, and FromTop would then slide it in at that
    // scale.
    switch (type) {
        case FromTop:
            anim->setPosition(0.f, top);
            movement = sky::MoveTo(ACTIONTIME, {0.f, 0.f});
            break;
        case FromPoint:
            anim->setScale(0.f);
            anim->setPosition(point);
            movement = sky::Spawn(sky::ScaleTo(ACTIONTIME, 1.f), sky::MoveTo(ACTIONTIME, {0.f, top}));
            break;
        default:
            SKY_ASSERT(type == FromCentre, "unknown popup animation type");
            anim->setScale(0.f);
            movement = sky::ScaleTo(ACTIONTIME, 1.f);
            break;
    }
    startAnimation(anim, sky::EaseSineOut(movement), true);
}

void PopViewBase::exitAction(int type, sky::Vec2 point) {
    setSwallTouch(true);
    sky::Node* anim = findPart(ANIMNODE);
    sky::ActionPtr movement;
    if (anim) {
        anim->stopAllActions();
        const float top = sky::Director::instance().getVisibleSize().height;
        switch (type) {
            case FromTop:
                movement = sky::EaseSineIn(sky::MoveTo(ACTIONTIME, {0.f, top}));
                break;
            case FromPoint:
                movement = sky::EaseSineOut(
                    sky::Spawn(sky::ScaleTo(ACTIONTIME, 0.f), sky::MoveTo(ACTIONTIME, point)));
                break;
            default:
                SKY_ASSERT(type == FromCentre, "unknown popup animation type");
                movement = sky::EaseSineOut(sky::ScaleTo(ACTIONTIME, 0.f));
                break;
        }
    }
    startAnimation(anim, movement, false);
}

void PopViewBase::startAnimation(sky::Node* anim, const sky::ActionPtr& movement, bool opening) {
    // The flag and the touch block are cleared before the hooks run, so a hook that starts another
    // animation keeps the state it sets.
    auto finish = [this, opening] {
        m_animating = false;
        setSwallTouch(false);
        if (opening) {
            enterActionOver();
        } else {
            sky::RefPtr<PopViewBase> keep(this);  // off screen, yet still in the middle of its own callback
            ViewMgr::getInstance()->remView(getTag());
            exitActionOver();
        }
    };
    // With nothing to move, the finishing step runs at once, so the hook is called before
    // enterAction or exitAction returns.
    if (!anim) {
        finish();
        return;
    }
    m_animating = true;
    anim->runAction(sky::Sequence(movement, sky::CallFunc(finish)));
}

void PopViewBase::enterActionOver() {}

void PopViewBase::exitActionOver() {
    GameMgr::getInstance()->resume();
}

void PopViewBase::backKey() {
    if (!m_animating) ViewBase::backKey();
}
