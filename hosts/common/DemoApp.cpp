/*
 * Builds one scene from boxes, captions and optional turret pictures, and sets it moving with
 * actions and one scheduled callback. The launch hook does all the wiring: it places the nodes,
 * gives the Director its touch and back-key handlers, and starts the scene last. From then on the
 * callbacks do the work, updating the clock text, counting presses and moving the marker. The
 * background and foreground hooks mirror each other across host animation, audio and Director. The
 * callbacks hold plain pointers into the scene and the application, so both must outlive them.
 */
#include "DemoApp.h"

#include <cmath>
#include <cstdio>

#include "audio/Audio.h"
#include "base/Log.h"
#include "render/Renderer.h"
#include "scene/Action.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"
#include "store/FileReader.h"

namespace sky {

namespace {

// A filled rectangle over the content size.
class Box final : public Node {
public:
    static RefPtr<Box> create(Size size, Color3B color) {
        RefPtr<Box> box(new Box());
        box->setContentSize(size);
        box->setColor(color);
        box->setAnchorPoint({0.5f, 0.5f});
        return box;
    }
    // Opacity is a factor from 0 to 1 and becomes the alpha byte by truncation: 0.5 gives 127.5,
    // stored as 127. A factor outside that range would not fit the byte.
    void draw(Renderer& renderer, const Affine& world, float opacity) override {
        Color3B c = getColor();
        renderer.fillRect(world, getContentSize(),
                          Color4B{c.r, c.g, c.b, static_cast<uint8_t>(255.f * opacity)});
    }

private:
    Box() = default;
};

// One centred line of text over the content size.
class Caption final : public Node {
public:
    static RefPtr<Caption> create(const std::string& text, float fontSize, Color3B color) {
        RefPtr<Caption> caption(new Caption());
        // The font size has to be set before setText, which measures with it; otherwise the
        // content size would be that of the default 40.
        caption->m_fontSize = fontSize;
        caption->setColor(color);
        caption->setAnchorPoint({0.5f, 0.5f});
        caption->setText(text);
        return caption;
    }
    void setText(const std::string& text) {
        m_text = text;
        // The content size follows the text, so with the anchor in the middle a caption stays
        // centred on its position when its text grows or shrinks.
        setContentSize(TextMetrics::current().measure(text, m_fontSize));
    }
    void draw(Renderer& renderer, const Affine& world, float opacity) override {
        renderer.drawText(m_text, m_fontSize, world, getContentSize(), TextAlign::Center, getColor(),
                          opacity);
    }

private:
    Caption() = default;
    std::string m_text;
    float m_fontSize = 40.f;
};

// A turret picture when the generated art is there, else a coloured square.
RefPtr<Node> orbiter(int level, Color3B color) {
    std::string path = "res/turret/aircraft_" + std::to_string(level) + ".png";
    if (FileReader::shared().exists(path)) {
        RefPtr<Sprite> sprite = Sprite::create(path);
        sprite->setAnchorPoint({0.5f, 0.5f});
        return sprite;
    }
    return Box::create({150.f, 150.f}, color);
}

}  // namespace

bool DemoApp::applicationDidFinishLaunching() {
    Director& director = Director::instance();
    Size visible = director.getVisibleSize();
    Vec2 centre{visible.width / 2.f, visible.height / 2.f};
    RefPtr<Scene> scene = Scene::create();

    RefPtr<Box> backdrop = Box::create(visible, Color3B{22, 32, 56});
    backdrop->setPosition(centre);
    scene->addChild(backdrop, -10);

    scene->addChild(Caption::create("Skymerge", 110.f, Color3B::white()));
    // The caption was created inline, so it is reached again as the last child. This line must
    // directly follow its addChild, before another child goes in.
    scene->getChildren().back()->setPosition(centre.x, visible.height - 200.f);
    scene->addChild(Caption::create("runtime demo: no game is linked", 44.f, Color3B{170, 190, 220}));
    scene->getChildren().back()->setPosition(centre.x, visible.height - 300.f);
    scene->addChild(
        Caption::create("click or drag: touch   F3: statistics   Esc: quit", 36.f, Color3B{140, 160, 190}));
    scene->getChildren().back()->setPosition(centre.x, 120.f);

    RefPtr<Caption> clock = Caption::create("0.0 s", 48.f, Color3B{255, 214, 90});
    clock->setPosition(centre.x, visible.height - 400.f);
    // A plain pointer on purpose: a RefPtr inside a callback scheduled on this same caption could
    // make the caption keep itself alive.
    Caption* clockText = clock.get();
    clock->schedule(
        "clock",
        [clockText](float) {
            char text[32];
            std::snprintf(text, sizeof text, "%.1f s", Director::instance().getTotalTime());
            clockText->setText(text);
        },
        0.1f);
    scene->addChild(clock);

    // Five pictures orbit the centre, each turning and stretching on its own:
    // rotation, non-uniform scale and anchors all show at once.
    RefPtr<Node> orbit = Node::create();
    // The pictures are children of this node and placed relative to it, so turning it carries them
    // all around the centre.
    orbit->setPosition(centre);
    orbit->runAction(RepeatForever(RotateBy(12.f, 360.f)));
    const Color3B colors[5] = {
        {236, 94, 84}, {90, 200, 120}, {80, 150, 240}, {240, 200, 70}, {190, 110, 230}};
    for (int i = 0; i < 5; ++i) {
        // The levels tried are 1, 11, 21, 31 and 41; each picture that is missing falls back to a
        // square in its own colour.
        RefPtr<Node> item = orbiter(1 + 10 * i, colors[i]);
        // Five equal steps of 72 degrees on a circle of radius 300: for i = 1 the position is
        // about (92.7, 285.3).
        float angle = 6.2831853f * static_cast<float>(i) / 5.f;
        item->setPosition(300.f * std::cos(angle), 300.f * std::sin(angle));
        // One turn takes 3 to 7 seconds depending on i, against the sign of the orbit's own turn,
        // so the pictures do not spin in step.
        item->runAction(RepeatForever(RotateBy(3.f + static_cast<float>(i), -360.f)));
        item->runAction(RepeatForever(
            Sequence(EaseSineInOut(ScaleTo(1.2f, 1.3f, 0.75f)), EaseSineInOut(ScaleTo(1.2f, 0.75f, 1.3f)))));
        orbit->addChild(item);
    }
    scene->addChild(orbit);

    RefPtr<Box> heart = Box::create({120.f, 120.f}, Color3B{255, 255, 255});
    heart->setPosition(centre);
    // The two one-second fades together last as long as the two-second turn, so neither part waits
    // for the other before the repeat.
    heart->runAction(RepeatForever(Spawn(RotateBy(2.f, 180.f), Sequence(FadeTo(1.f, 60), FadeTo(1.f, 255)))));
    scene->addChild(heart);

    RefPtr<Box> marker = Box::create({56.f, 56.f}, Color3B{255, 110, 80});
    marker->setPosition(centre.x, 260.f);
    marker->setRotation(45.f);
    Node* markerNode = marker.get();
    scene->addChild(marker, 5);
    // The handler uses this object and the marker without owning them, so it has to be removed
    // from the Director before either goes away.
    director.setTouchHandler([this, markerNode](const TouchEvent& touch) {
        if (touch.phase == TouchPhase::Began) ++m_touches;
        if (touch.phase == TouchPhase::Began || touch.phase == TouchPhase::Moved) {
            // A drag sends many Moved events. Stopping the previous move first leaves a single
            // MoveTo running, towards the newest point.
            markerNode->stopAllActions();
            markerNode->runAction(MoveTo(0.08f, touch.location));
        }
    });
    director.setBackKeyHandler([] {
        if (Host* host = Host::current()) host->requestQuit();
    });

    director.runScene(scene);
    return true;
}

// The demo says when its hooks run, so whoever watches a host can see them.
void DemoApp::applicationDidEnterBackground() {
    logInfo("demo: entered background, frames stopped");
    // There may be no current host, in which case only audio and Director are paused.
    if (Host* host = Host::current()) host->stopAnimation();
    Audio::current().pauseAll();
    Director::instance().pause();
}

void DemoApp::applicationWillEnterForeground() {
    logInfo("demo: back in front, frames running");
    if (Host* host = Host::current()) host->startAnimation();
    Audio::current().resumeAll();
    Director::instance().resume();
}

// Audio must still be current here; DesktopHost clears it only after the terminate hook has run.
void DemoApp::applicationWillTerminate() {
    logInfo("demo: shutting down");
    Audio::current().shutdown();
}

// Counts presses, not events: a drag adds one, however many moves it has.
std::string DemoApp::runSummary() const {
    return "demo: " + std::to_string(m_touches) + " touches";
}

}  // namespace sky
