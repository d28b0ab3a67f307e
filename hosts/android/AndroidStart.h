// What the Android app starts the game with, decided from what the phone
// reports: the screen's size, the safe area (SafeArea.h), the app's internal
// storage and the APK's assets. SDL_main (AndroidMain.cpp) asks SDL for those
// and passes them in, so all of this is plain code, built and tested on any
// machine with a fake archive and a temporary folder.
//
// Thread rule: SDL's main thread, before the game launches.
#pragma once

#include <memory>
#include <string>

#include "HostOptions.h"
#include "SafeArea.h"
#include "store/AssetArchive.h"
#include "store/FileReader.h"

namespace skyandroid {

/// The font inside the APK's assets (the build copies DejaVu Sans there).
constexpr const char* kFontAsset = "fonts/DejaVuSans.ttf";
/// A file every built asset folder has; without it the APK was packaged
/// without the build's assets.
constexpr const char* kAssetWitness = "config/Level.json";

/// The options of a phone's session: the frame is the screen in portrait
/// whichever way the display reports it, the insets are the safe area's top
/// and bottom. A screen without a size (SDL could not tell) plays on the
/// desktop's default frame, after one warning.
sky::HostOptions phoneOptions(int displayWidth, int displayHeight, const SafeArea& area);

/// Makes `archive` the only source of `reader` (no folders), with the same
/// path rules as the desktop's. Empty when it holds the game's assets, else
/// one line saying why not; the reader keeps the archive either way.
std::string useAssetArchive(sky::FileReader& reader, std::shared_ptr<const sky::AssetArchive> archive);

/// The save's folder inside the app's internal storage ("<storage>/save"),
/// created. Null or empty storage (SDL could not ask Android) gives an empty
/// folder, after one error line; a folder that cannot be made is still
/// returned, so the game can name it to the player, as on the desktop.
std::string saveDirIn(const char* internalStorage);

}  // namespace skyandroid
