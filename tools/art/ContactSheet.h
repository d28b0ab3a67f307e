// A contact sheet: one PNG showing a selection of the generated pictures side by side (all
// turrets and bullets, every obstacle as the game stacks it, UI pieces), so that the art can
// be looked at in one go after a change.
#pragma once

#include <string>

namespace sky::art {

/// Reads the pictures from `assetDir` (already generated) and writes the sheet to `file`.
bool writeContactSheet(const std::string& assetDir, const std::string& file, std::string& error);

}  // namespace sky::art
