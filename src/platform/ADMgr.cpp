#include "platform/ADMgr.h"

#include <algorithm>

#include "event/GameEvent.h"
#include "event/GameSubject.h"
#include "platform/BIEvent.h"
#include "platform/PlatFormBridge.h"
#include "scene/Director.h"
#include "scene/Scene.h"

ADMgr* ADMgr::getInstance() {
    static ADMgr* const instance = new ADMgr();
    return instance;
}

void ADMgr::requestLoad() {
    // Set before the bridge is called, so that a result delivered during loadAD is not overwritten
    // with Loading.
    m_state = Loading;
    PlatFormBridge::getInstance()->loadAD();
    BIEvent::adRequest(ADTYPE);
}

void ADMgr::send(int event) {
    GameSubject::getInstance()->notify(this, event, nullptr);
}

void ADMgr::loadAD() {
    if (m_state != Idle) return;
    requestLoad();
}

void ADMgr::statusAnalysis() {
    PlatFormBridge* bridge = PlatFormBridge::getInstance();
    // The host is asked first, whatever m_state says. If it has no video while m_state is Loading,
    // no branch runs, so the running load is not doubled and playAD returns false.
    if (bridge->isAdReady()) {
        m_state = Ready;
        bridge->showAD();
    } else if (m_state == Ready) {
        // We were told of a loaded video that the host now denies: let the host decide.
        bridge->showAD();
    } else if (m_state == Idle) {
        requestLoad();
    }
}

bool ADMgr::playAD(ADSource source) {
    m_source = source;
    statusAnalysis();
    if (m_state == Ready) {
        BIEvent::adShow(ADTYPE, adTrigger(source));
        return true;
    }
    BIEvent::adShowFail(ADTYPE, adTrigger(source), NOT_READY);
    m_source = ADSource::None;
    return false;
}

void ADMgr::adLoadComplete() {
    m_state = Ready;
    m_retryDelay = FIRSTRETRY;
    send(GameEvent::AdLoaded);
    BIEvent::adLoadComplete(ADTYPE);
}

void ADMgr::adLoadError(int code, const std::string& message) {
    m_state = Idle;
    m_loadErrorCode = code;
    m_loadErrorMessage = message;
    send(GameEvent::AdLoadFailed);
    BIEvent::adLoadError(ADTYPE, code, message);
    scheduleRetry();
}

// The retry waits on the running scene, so it keeps game time and goes with
// the scene; a load asked for meanwhile (a tap) makes it do nothing.
void ADMgr::scheduleRetry() {
    sky::Scene* scene = sky::Director::instance().getRunningScene();
    if (!scene) return;
    const float delay = m_retryDelay;
    m_retryDelay = std::min(m_retryDelay * 2.f, LASTRETRY);
    scene->unschedule(RETRYKEY);
    scene->scheduleOnce(
        RETRYKEY, [this](float) { loadAD(); }, delay);
}

void ADMgr::adPlayComplete() {
    const ADSource source = m_source;
    send(adSuccessEvent(source));
    m_source = ADSource::None;
    // The watched video is used up, so the next is requested right away. After adPlayError the
    // load waits for the next loadAD or playAD.
    requestLoad();
}

void ADMgr::adPlayError(int code, const std::string& message) {
    m_playErrorCode = code;
    m_playErrorMessage = message;
    const ADSource source = m_source;
    send(adFailureEvent(source));
    m_source = ADSource::None;
    // The next video is asked for at once, as after a reward, so the next tap finds one.
    if (m_state != Loading) requestLoad();
}

void ADMgr::dispatchPlayADResult(bool success) {
    send(success ? adSuccessEvent(m_source) : adFailureEvent(m_source));
}
