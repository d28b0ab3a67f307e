// soundgen: synthesises the game's sound effects at the paths the asset manifest names.
//
//   soundgen --manifest tools/art/asset_manifest.txt --out build/assets
//
// The files keep the names the game asks for ("sound/MaxFort.mp3") but hold RIFF WAV data:
// SDL_mixer's Mix_LoadWAV and Mix_LoadWAV_RW look at the header, not at the extension, and play
// WAV data whatever the file is called. The Android host reads them the same way. Every manifest
// entry under "sound/" needs an effect here, and every effect a manifest entry.
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>

#include "../art/Manifest.h"
#include "Effects.h"
#include "Wav.h"

namespace fs = std::filesystem;
using namespace sky;

int main(int argc, char** argv) {
    std::string manifestFile, outDir;
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string a = argv[i];
        if (a == "--manifest")
            manifestFile = argv[i + 1];
        else if (a == "--out")
            outDir = argv[i + 1];
    }
    if (manifestFile.empty() || outDir.empty() || argc != 5) {
        std::fprintf(stderr, "usage: soundgen --manifest FILE --out DIR\n");
        return 2;
    }
    std::vector<assets::ManifestEntry> entries;
    std::string error;
    if (!assets::loadManifest(manifestFile, entries, error)) {
        std::fprintf(stderr, "soundgen: %s\n", error.c_str());
        return 1;
    }
    const std::string prefix = "sound/";
    std::set<std::string> made;
    bool ok = true;
    for (const assets::AssetPath& a : assets::expandManifest(entries)) {
        if (a.path.compare(0, prefix.size(), prefix) != 0) continue;
        std::string name = a.path.substr(prefix.size());
        const sound::Effect* effect = nullptr;
        for (const sound::Effect& e : sound::effects())
            if (name == e.file) effect = &e;
        if (!effect) {
            std::fprintf(stderr, "soundgen: no effect for %s\n", a.path.c_str());
            ok = false;
            continue;
        }
        fs::path file = fs::path(outDir) / a.path;
        std::error_code ec;
        fs::create_directories(file.parent_path(), ec);
        sound::Buffer b = effect->make();
        if (!sound::writeWav(file.string(), b.samples, sound::kRate, error)) {
            std::fprintf(stderr, "soundgen: %s\n", error.c_str());
            ok = false;
            continue;
        }
        made.insert(effect->file);
    }
    for (const sound::Effect& e : sound::effects()) {
        if (!made.count(e.file) && ok) {
            std::fprintf(stderr, "soundgen: effect %s has no manifest entry\n", e.file);
            ok = false;
        }
    }
    if (ok) std::printf("soundgen: %zu effects in %s\n", made.size(), outDir.c_str());
    return ok ? 0 : 1;
}
