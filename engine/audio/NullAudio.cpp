/*
 * Plays nothing: a request succeeds if its file exists, and found paths are remembered until
 * shutdown, after which requests fail.
 */
#include "audio/NullAudio.h"

#include "base/Log.h"
#include "store/FileReader.h"

namespace sky {

bool NullAudio::preloadEffect(const std::string& path) {
    if (m_shutDown) return false;
    if (m_loaded.count(path)) return true;
    if (!FileReader::shared().exists(path)) {
        // A missing path is looked up again on each request, so a file that appears later still
        // loads.
        if (m_missing.insert(path).second) logError("sound \"" + path + "\" not found");
        return false;
    }
    m_loaded.insert(path);
    return true;
}

bool NullAudio::playEffect(const std::string& path) {
    ++m_plays;
    ++m_playsByPath[path];
    return preloadEffect(path);
}

int NullAudio::playRequests(const std::string& path) const {
    auto it = m_playsByPath.find(path);
    return it == m_playsByPath.end() ? 0 : it->second;
}

void NullAudio::setEffectVolume(float volume) {
    m_volume = clampVolume(volume);
}

void NullAudio::shutdown() {
    // The play counts stay readable after shutdown.
    m_loaded.clear();
    m_shutDown = true;
}

}  // namespace sky
