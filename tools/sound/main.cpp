// soundgen: synthesises the game's sound effects at the paths the asset manifest names.
//
//   soundgen --manifest tools/art/asset_manifest.txt --out build/assets [--lame /usr/bin/lame]
//
// The files are what their names say: MP3 data ("sound/MaxFort.mp3"). Each effect is
// synthesised into a WAV file next to its target, encoded by LAME (the program given with
// --lame, else "lame" on PATH) and the WAV removed. SDL_mixer and the Android host decode MP3.
// Every manifest entry under "sound/" needs an effect here, and every effect a manifest entry.
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>

#include "../art/Manifest.h"
#include "Effects.h"
#include "Mp3.h"
#include "Wav.h"

namespace fs = std::filesystem;
using namespace sky;

int main(int argc, char** argv) {
    std::string manifestFile, outDir, lame = "lame";
    bool usage = argc % 2 == 0;
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string a = argv[i];
        if (a == "--manifest")
            manifestFile = argv[i + 1];
        else if (a == "--out")
            outDir = argv[i + 1];
        else if (a == "--lame")
            lame = argv[i + 1];
        else
            usage = true;
    }
    if (manifestFile.empty() || outDir.empty() || usage) {
        std::fprintf(stderr, "usage: soundgen --manifest FILE --out DIR [--lame PROGRAM]\n");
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
        const std::string wav = file.string() + ".wav";
        const bool written = sound::writeWav(wav, b.samples, sound::kRate, error) &&
                             sound::encodeMp3(lame, wav, file.string(), error);
        fs::remove(wav, ec);
        if (!written) {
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
