// artgen: paints every picture of the asset manifest at its game path under an output folder.
//
//   artgen --manifest tools/art/asset_manifest.txt --out build/assets [--sheet contact.png]
//
// Every *.png entry of the manifest needs a painter and every painter a manifest entry, so the
// list and the pictures cannot drift apart. Output is deterministic: no clock, no random device.
#include <cairo.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "ContactSheet.h"
#include "Manifest.h"
#include "Painter.h"

namespace fs = std::filesystem;
using namespace sky;

namespace {

bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// The family pointer refers to an element of the vector main holds, which stays unchanged until
// after the workers are joined.
struct Job {
    assets::AssetPath asset;
    const art::ArtFamily* family;
};

// Runs on several worker threads at once, so it works only on its own surface and context and
// hands the reason for a failure back through error. Cairo keeps the first error of a context, and
// a context made from a failed surface starts out in error, so the one status check after painting
// also covers surface creation. The PNG is written only if that status is good.
bool paintOne(const Job& job, const fs::path& outDir, std::string& error) {
    art::PixelSize size = job.family->sizeFor(job.asset.index);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size.w, size.h);
    cairo_t* cr = cairo_create(surface);
    job.family->paint(cr, size.w, size.h, job.asset.index);
    cairo_status_t status = cairo_status(cr);
    cairo_destroy(cr);
    fs::path file = outDir / job.asset.path;
    std::error_code ec;
    // Another worker may have made the folder already. The code in ec is not examined, since a
    // folder that could not be made shows up as a failed PNG write.
    fs::create_directories(file.parent_path(), ec);
    if (status == CAIRO_STATUS_SUCCESS) status = cairo_surface_write_to_png(surface, file.string().c_str());
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        error = job.asset.path + ": " + cairo_status_to_string(status);
        return false;
    }
    return true;
}

int usage() {
    std::fprintf(stderr, "usage: artgen --manifest FILE --out DIR [--sheet FILE.png]\n");
    return 2;
}

}  // namespace

// Exits with 2 for a bad command line, 1 for a manifest, painter or writing problem, and 0 on
// success.
int main(int argc, char** argv) {
    std::string manifestFile, outDir, sheetFile;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Each option takes a value, so an argument in last place is an error. This check also
        // keeps the argv[++i] reads below within range.
        if (i + 1 >= argc) return usage();
        if (a == "--manifest")
            manifestFile = argv[++i];
        else if (a == "--out")
            outDir = argv[++i];
        else if (a == "--sheet")
            sheetFile = argv[++i];
        else
            return usage();
    }
    if (manifestFile.empty() || outDir.empty()) return usage();

    std::vector<assets::ManifestEntry> entries;
    std::string error;
    if (!assets::loadManifest(manifestFile, entries, error)) {
        std::fprintf(stderr, "artgen: %s\n", error.c_str());
        return 1;
    }

    const std::vector<art::ArtFamily> families = art::allArt();
    // Holds pointers into families, so that vector must not change while the map or the jobs are
    // in use.
    std::map<std::string, const art::ArtFamily*> byKey;
    for (const art::ArtFamily& f : families) byKey[f.key] = &f;

    std::vector<Job> jobs;
    std::map<std::string, bool> used;
    // Mismatches in both directions are collected first, so one run reports them all and nothing
    // is painted if there is one.
    bool ok = true;
    for (const assets::AssetPath& a : assets::expandManifest(entries)) {
        if (!endsWith(a.path, ".png")) continue;
        auto it = byKey.find(a.key);
        if (it == byKey.end()) {
            std::fprintf(stderr, "artgen: no painter for %s\n", a.key.c_str());
            ok = false;
            continue;
        }
        used[a.key] = true;
        jobs.push_back({a, it->second});
    }
    for (const art::ArtFamily& f : families) {
        if (!used.count(f.key)) {
            std::fprintf(stderr, "artgen: painter %s has no manifest entry\n", f.key);
            ok = false;
        }
    }
    if (!ok) return 1;

    // Pictures are independent, so they are painted on all cores; each worker owns its surfaces.
    std::atomic<size_t> next{0};
    std::atomic<bool> failed{false};
    auto worker = [&] {
        std::string why;
        // The atomic counter hands each index to exactly one worker. Every worker overshoots once
        // before it stops: with 3 jobs and 2 workers, next ends at 5.
        for (size_t i; (i = next++) < jobs.size();) {
            if (!paintOne(jobs[i], outDir, why)) {
                std::fprintf(stderr, "artgen: cannot write %s\n", why.c_str());
                failed = true;
            }
        }
    };
    // hardware_concurrency may return 0 when the count is unknown, which becomes 1 thread here; 16
    // cores give 8.
    unsigned n = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
    std::vector<std::thread> pool;
    for (unsigned i = 0; i < n; ++i) pool.emplace_back(worker);
    for (std::thread& t : pool) t.join();
    if (failed) return 1;

    if (!sheetFile.empty() && !art::writeContactSheet(outDir, sheetFile, error)) {
        std::fprintf(stderr, "artgen: contact sheet: %s\n", error.c_str());
        return 1;
    }
    std::printf("artgen: %zu pictures in %s\n", jobs.size(), outDir.c_str());
    return 0;
}
