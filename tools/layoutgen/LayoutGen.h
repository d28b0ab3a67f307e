// layoutgen: turns one layout source per view into the layout files of the
// three screen classes. A source (assets/layouts/<folder>/<View>.json) is a
// layout file whose positions and sizes may also be written relative to the
// parent: "top-120" (120 pixels below the parent's top), "centre+40",
// "bottom+200", "left+30", "right-30", "50%", "100%-480". Resolving those for
// each design height gives "csb/2_16/", "csb/1_77/" and "csb/1_33/" files
// with plain numbers that the runtime's LayoutLoader reads. See
// docs/layout-format.md, "Sources".
#pragma once

#include <string>
#include <vector>

namespace sky::layoutgen {

constexpr float kDesignWidth = 1080.f;

struct Screen {
    const char* folder;  ///< layout folder under the asset folder, with its trailing "/"
    float height;        ///< design height in pixels
};

/// The three screen classes: tall 1080x2344, normal 1080x1920, wide 1080x1436.
const std::vector<Screen>& screens();

/// Resolves one source text for a screen of design height `height`. On success
/// `out` holds the layout file text; otherwise `error` says what is wrong and where.
bool resolve(const std::string& source, float height, std::string& out, std::string& error);

/// Generates every "*.json" under `sourceDir` into `outDir`/<folder>/<same path>.csb
/// for each screen, rewriting only files whose text changed. Returns the problems
/// found, one line each, naming the source file; empty when all went well.
/// `inputs`, when given, receives every source file and folder visited (for a
/// build system's dependency file: a folder changes when a source is added).
std::vector<std::string> generateAll(const std::string& sourceDir, const std::string& outDir,
                                     std::vector<std::string>* inputs = nullptr);

}  // namespace sky::layoutgen
