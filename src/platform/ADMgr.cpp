#include "platform/ADMgr.h"

#include "event/GameEvent.h"
#include "event/GameSubject.h"
#include "platform/BIEvent.h"
#include "platform/PlatFormBridge.h"

ADMgr* ADMgr::getInstance() {
    static ADMgr* const instance = new ADMgr();
    return instance;
}

void ADMgr::requestLoad() {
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
    send(GameEvent::AdLoaded);
    BIEvent::adLoadComplete(ADTYPE);
}

void ADMgr::adLoadError(int code, const std::string& message) {
    m_state = Idle;
    m_loadErrorCode = code;
    m_loadErrorMessage = message;
    send(GameEvent::AdLoadFailed);
    BIEvent::adLoadError(ADTYPE, code, message);
}

void ADMgr::adPlayComplete() {
    const ADSource source = m_source;
    send(adSuccessEvent(source));
    m_source = ADSource::None;
    requestLoad();
}

void ADMgr::adPlayError(int code, const std::string& message) {
    m_playErrorCode = code;
    m_playErrorMessage = message;
    const ADSource source = m_source;
    send(adFailureEvent(source));
    m_state = Idle;
    m_source = ADSource::None;
}

void ADMgr::dispatchPlayADResult(bool success) {
    send(success ? adSuccessEvent(m_source) : adFailureEvent(m_source));
}
