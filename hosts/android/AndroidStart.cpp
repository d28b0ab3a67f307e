/*
 * Turns what the phone reports into values the shared host code takes: a frame with insets, a
 * reader bound to one archive, and a save path. The functions share no state and do not call each
 * other. A missing size or storage path is logged and answered with a fallback, while missing
 * assets come back as text for the caller to handle.
 */
#include "AndroidStart.h"

#include <algorithm>
#include <string>
#include <utility>

#include "base/Log.h"
#include "store/DataDir.h"

namespace skyandroid {

sky::HostOptions phoneOptions(int displayWidth, int displayHeight, const SafeArea& area) {
    sky::HostOptions options;
    if (displayWidth > 0 && displayHeight > 0) {
        // The app is portrait only, but a display may still report its size the way
        // its panel is mounted (landscape on tablets) before the rotation settles.
        options.frame = {static_cast<float>(std::min(displayWidth, displayHeight)),
                         static_cast<float>(std::max(displayWidth, displayHeight))};
    } else {
        // options.frame still holds its default here, so the message ends in 1080x1920; the casts
        // keep decimals out of it.
        sky::logWarning("the screen reported no size (" + std::to_string(displayWidth) + "x" +
                        std::to_string(displayHeight) + "); laying out for " +
                        std::to_string(static_cast<int>(options.frame.width)) + "x" +
                        std::to_string(static_cast<int>(options.frame.height)));
    }
    options.insetTop = static_cast<float>(std::max(area.top, 0));
    options.insetBottom = static_cast<float>(std::max(area.bottom, 0));
    return options;
}

std::string useAssetArchive(sky::FileReader& reader, std::shared_ptr<const sky::AssetArchive> archive) {
    reader.clearRoots();
    reader.setArchive(std::move(archive));
    // Looks only after the folders are cleared and the archive is set, so a leftover folder cannot
    // answer for it.
    if (reader.exists(kAssetWitness)) return std::string();
    return std::string("the app's assets lack ") + kAssetWitness +
           ": the APK was packaged without the built asset folder (scripts/build-host-tools)";
}

std::string saveDirIn(const char* internalStorage) {
    if (!internalStorage || !*internalStorage) {
        sky::logError("Android named no internal storage for the app, so nothing could be saved");
        return std::string();
    }
    const std::string wanted = std::string(internalStorage) + "/save";
    const std::string made = sky::resolveDataDir(wanted);
    return made.empty() ? wanted : made;
}

}  // namespace skyandroid
