/*
 * Splits the command line in one pass: recognised options are parsed into DesktopServices, and the
 * other arguments are collected in order for the host. `args` is replaced only after the whole
 * pass succeeds, so a false return leaves it untouched, while `services` may already hold values
 * from options before the bad one.
 */
#include "platform/desktop/DesktopServices.h"

namespace {

bool parseAds(const std::string& value, AdsBehaviour* ads) {
    if (value == "ready")
        *ads = AdsBehaviour::Ready;
    else if (value == "slow")
        *ads = AdsBehaviour::Slow;
    else if (value == "none")
        *ads = AdsBehaviour::None;
    else if (value == "fail")
        *ads = AdsBehaviour::Fail;
    else
        return false;
    return true;
}

bool parseStore(const std::string& value, StoreBehaviour* store) {
    if (value == "ok")
        *store = StoreBehaviour::Ok;
    else if (value == "fail")
        *store = StoreBehaviour::Fail;
    else
        return false;
    return true;
}

}  // namespace

bool takeDesktopServiceOptions(std::vector<std::string>* args, DesktopServices* services,
                               std::string* error) {
    std::vector<std::string> rest;
    for (size_t i = 0; i < args->size(); ++i) {
        const std::string& name = (*args)[i];
        const bool ads = name == "--ads";
        // {"game", "--ads", "slow", "--seed", "7"} sets Slow and leaves {"game", "--seed", "7"}.
        if (i == 0 || (!ads && name != "--store")) {
            rest.push_back(name);
            continue;
        }
        if (i + 1 >= args->size()) {
            *error = name + " needs a value";
            return false;
        }
        // Consumes the value whatever it looks like: in "--ads --store", the second word is taken
        // as a bad value for --ads.
        const std::string& value = (*args)[++i];
        if (ads ? !parseAds(value, &services->ads) : !parseStore(value, &services->store)) {
            *error = "bad value for " + name + ": " + value;
            return false;
        }
    }
    args->swap(rest);
    return true;
}

std::string desktopServiceUsage() {
    return "  --ads ready|slow|none|fail  rewarded videos: ready after 1 s, after 8 s, never, or failing\n"
           "  --store ok|fail             store purchases complete or are declined\n";
}
