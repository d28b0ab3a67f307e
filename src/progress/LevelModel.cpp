/*
 * Shows a level as a number on one of several backgrounds. create() gives a badge only if init()
 * could load the layout; parts not found in it are skipped later. update() makes one background
 * visible, hides the others and remembers the level to skip repeats.
 */
#include "progress/LevelModel.h"

#include <algorithm>
#include <string>

#include "game/GameData.h"
#include "game/NodeUtils.h"
#include "ui/TextAtlas.h"

sky::RefPtr<LevelModel> LevelModel::create() {
    sky::RefPtr<LevelModel> badge(new LevelModel());
    return badge->init() ? badge : nullptr;
}

bool LevelModel::init() {
    sky::RefPtr<sky::Node> root =
        NodeUtils::readCsbNode(GameData::getInstance()->layoutFolder + "model/LevelModel.csb");
    if (!root) return false;
    addChild(root);
    // The badge stands where its centre is put, as the placeholders it replaces do.
    setContentSize(root->getContentSize());
    setAnchorPoint({0.5f, 0.5f});
    for (int i = 0; i < BACKGROUNDS; ++i)
        m_backgrounds[i] = NodeUtils::getNodeFromNode(root.get(), "bg" + std::to_string(i + 1));
    m_number = NodeUtils::getTextAtlasFromNode(root.get(), "number");
    return true;
}

void LevelModel::update(int level) {
    if (level == m_level) return;
    m_level = level;
    // Rounds up in whole numbers: level 5 gives 9 / 5 = 1, level 6 gives 10 / 5 = 2. The clamp
    // keeps level 0 on the first background and levels above 50 on the last.
    const int shown = std::clamp((level + LEVELSPERBACKGROUND - 1) / LEVELSPERBACKGROUND, 1, BACKGROUNDS);
    for (int i = 0; i < BACKGROUNDS; ++i)
        if (m_backgrounds[i]) m_backgrounds[i]->setVisible(i + 1 == shown);
    if (m_number) m_number->setString(std::to_string(level));
}

int LevelModel::getShownBackground() const {
    if (m_level < 0) return 0;
    for (int i = 0; i < BACKGROUNDS; ++i)
        if (m_backgrounds[i] && m_backgrounds[i]->isVisible()) return i + 1;
    return 0;
}
