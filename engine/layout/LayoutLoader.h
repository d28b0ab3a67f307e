// Builds node trees from layout files: our own JSON format, one tree per file,
// described property by property in docs/layout-format.md. The game names its
// layout files by their paths under the asset folder, such as
// "csb/1_77/layer/HudLayer.csb" (tools/layoutgen writes them from the sources
// under assets/layouts).
//
// A file that is missing, empty, truncated or malformed, or that breaks the
// format in any way (an unknown type or property, a value of the wrong kind,
// nesting deeper than kMaxDepth), gives no tree and one error line naming the
// file and, where it applies, the node and the property.
//
// Nodes with a "fit" member are placed and sized against their parent's real
// size as the tree is built; the root's parent is the screen (LayoutScreen), by
// default the director's visible size and safe insets at the time of loading.
//
// Image content sizes come from sky::imageSize (install the PNG header reader
// of PngImageSize.h at start-up); text sizes from the current TextMetrics.
//
// Thread rule: game thread only (it makes nodes).
#pragma once

#include <string>

#include "scene/Director.h"
#include "scene/Node.h"

namespace sky {

class FileReader;

/// The area a layout's root is fitted to, in design pixels.
struct LayoutScreen {
    Size size;          ///< the visible size
    SafeInsets insets;  ///< kept clear by a root fitted with "safe"

    /// The director's visible size and safe insets.
    static LayoutScreen current();
};

class LayoutLoader {
public:
    /// Node nesting a file may use; deeper files are refused.
    static constexpr int kMaxDepth = 64;

    /// Loads through the game's file reader (FileReader::shared()).
    static RefPtr<Node> load(const std::string& path);
    /// Loads through `files`; particle files named by the layout are read there too.
    static RefPtr<Node> load(const FileReader& files, const std::string& path);
    /// Builds from a layout file's text; `source` names it in messages.
    static RefPtr<Node> parse(const std::string& text, const std::string& source);
    static RefPtr<Node> parse(const FileReader& files, const std::string& text, const std::string& source);
    /// As above, fitted to `screen` instead of the current one.
    static RefPtr<Node> parse(const FileReader& files, const std::string& text, const std::string& source,
                              const LayoutScreen& screen);
};

}  // namespace sky
