/*
 * Builds a toast in two steps: create() puts it on the running scene, and setText() starts the
 * actions that end by removing it. A toast that never gets a text therefore stays up.
 */
#include "game/Toast.h"

#include "game/GameData.h"
#include "game/NodeUtils.h"
#include "scene/Action.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "ui/Text.h"

Toast* Toast::create() {
    sky::Director& director = sky::Director::instance();
    sky::Scene* scene = director.getRunningScene();
    if (!scene) return nullptr;
    sky::RefPtr<Toast> toast(new Toast());
    const sky::Size visible = director.getVisibleSize();
    toast->setPosition(visible.width * 0.5f, visible.height * 0.5f);
    // The scene's reference keeps the toast alive once the local one ends, so the raw pointer
    // returned stays valid.
    scene->addChild(toast, 100);
    if (sky::RefPtr<sky::Node> layout = NodeUtils::readCsbNode(GameData::getInstance()->layoutFolder + "model/Toast.csb")) {
        toast->addChild(layout);
        toast->m_desText = NodeUtils::getTextFromNode(toast.get(), "desText");
    }
    return toast.get();
}

Toast* Toast::show(const std::string& text) {
    Toast* toast = create();
    if (toast) toast->setText(text);
    return toast;
}

void Toast::setText(const std::string& text) {
    // Without the label the actions still run, so the toast removes itself anyway.
    if (m_desText) m_desText->setString(text);
    setOpacity(0);
    runAction(sky::Sequence(sky::FadeIn(FADEINTIME), sky::DelayTime(DELAYTIME), sky::FadeOut(FADEOUTTIME),
                            sky::RemoveSelf()));
}
