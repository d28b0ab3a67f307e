/*
 * Turns the result of opening the save store into one sentence, and builds a still scene that
 * shows such a sentence over a fixed closing hint.
 */
#include "game/SaveProblemScene.h"

#include <algorithm>

#include "game/GameColors.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "ui/Layout.h"
#include "ui/Text.h"

namespace {
constexpr float kLineWidth = 1000.f;       // design pixels: the screen is 1080 wide
constexpr float kHeadlineSize = 52.f;      // design pixels
constexpr float kGlyphWidthRatio = 0.55f;  // of the font size, for an average glyph
}  // namespace

std::string saveProblemText(const sky::StoreOpenResult& result, const std::string& folder) {
    switch (result.status) {
        case sky::StoreStatus::Locked:
            return "This save is in use by another Skymerge window";
        case sky::StoreStatus::NewerVersion:
            return "This save was made by a newer Skymerge";
        case sky::StoreStatus::Unusable:
        // Ok has no message of its own and gets the folder one, so call this only for an open that
        // failed.
        case sky::StoreStatus::Ok:
            break;
    }
    return "Cannot write to " + (folder.empty() ? std::string("the save folder") : folder);
}

sky::RefPtr<sky::Scene> createSaveProblemScene(const std::string& text) {
    sky::RefPtr<sky::Scene> scene = sky::Scene::create();
    const sky::Size visible = sky::Director::instance().getVisibleSize();
    sky::RefPtr<sky::Layout> background = sky::Layout::create(visible);
    background->setBackgroundColor({236, 242, 248, 255});
    scene->addChild(background);

    // A long folder name gets a smaller font rather than running off the screen.
    const float fitted =
        kLineWidth / (kGlyphWidthRatio * static_cast<float>(std::max<size_t>(text.size(), 1)));
    // For 34 characters the fitted size is 1000 / (0.55 x 34) = 53.5, so the headline stays at 52;
    // 50 characters give 36.4. Length is counted in bytes, so a folder name with multi-byte
    // characters shrinks more. Counting an empty text as 1 avoids dividing by zero.
    sky::RefPtr<sky::Text> headline = sky::Text::create(text, std::min(kHeadlineSize, fitted));
    headline->setTextColor(GameColor::DarkBlue);
    headline->setPosition(visible.width * 0.5f, visible.height * 0.55f);
    scene->addChild(headline);

    sky::RefPtr<sky::Text> detail =
        sky::Text::create("Nothing was changed. Close this window to quit.", 36.f);
    detail->setTextColor(GameColor::Red);
    // Sits 90 below the headline: on a screen 1920 high they are at 966 and 1056.
    detail->setPosition(visible.width * 0.5f, visible.height * 0.55f - 90.f);
    scene->addChild(detail);
    return scene;
}
