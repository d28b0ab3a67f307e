#include "platform/desktop/DesktopServices.h"

bool readAdsBehaviour(const std::string& text, AdsBehaviour* ads) {
    if (text == "ready")
        *ads = AdsBehaviour::Ready;
    else if (text == "slow")
        *ads = AdsBehaviour::Slow;
    else if (text == "none")
        *ads = AdsBehaviour::None;
    else if (text == "fail")
        *ads = AdsBehaviour::Fail;
    else
        return false;
    return true;
}

bool readStoreBehaviour(const std::string& text, StoreBehaviour* store) {
    if (text == "ok")
        *store = StoreBehaviour::Ok;
    else if (text == "fail")
        *store = StoreBehaviour::Fail;
    else
        return false;
    return true;
}
