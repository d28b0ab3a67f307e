/*
 * Checks the node tree: transforms, child order, entering and leaving a scene, lookup, and
 * drawing. The early tests build small trees and read them back directly. The drawing tests
 * instead call visit on the scene with a Recorder in place of a real renderer; Picture nodes pass
 * it their path, world transform and opacity, so what would reach the screen can be compared as
 * plain lists. No frames are stepped here, so changes have to show in the very next read or visit.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "SceneFixture.h"
#include "render/Renderer.h"

namespace sky {
namespace {

class NodeTest : public testing::SceneFixture {};

TEST_F(NodeTest, TransformsFollowPositionAnchorScaleAndClockwiseRotation) {
    RefPtr<Node> parent = addNode();
    parent->setPosition(100.f, 200.f);
    parent->setRotation(90.f);  // clockwise: +x of the child points down in the world
    RefPtr<Node> child = Node::create();
    child->setContentSize({40.f, 20.f});
    child->setAnchorPoint({0.5f, 0.5f});
    child->setPosition(10.f, 0.f);
    child->setScale(2.f, 1.f);
    parent->addChild(child);

    // The point (20, 10) is the middle of a 40 by 20 node and so its anchor point, which lies at
    // the child's position whatever the scale. The parent's turn takes (10, 0) to (0, -10), and
    // adding (100, 200) gives (100, 190).
    Vec2 centre = child->convertToWorldSpace({20.f, 10.f});
    EXPECT_NEAR(centre.x, 100.f, 1e-4f);
    EXPECT_NEAR(centre.y, 190.f, 1e-4f);
    Vec2 back = child->convertToNodeSpace(centre);
    EXPECT_NEAR(back.x, 20.f, 1e-4f);
    EXPECT_NEAR(back.y, 10.f, 1e-4f);

    // The width is 40 times 2, and half of that lies left of the anchor at x 10, so the left edge
    // is 10 - 40 = -30. The parent's rotation plays no part.
    Rect box = child->getBoundingBox();  // in the parent's space, scaled 2x wide
    EXPECT_FLOAT_EQ(box.minX(), -30.f);
    EXPECT_FLOAT_EQ(box.size.width, 80.f);
    EXPECT_FLOAT_EQ(box.size.height, 20.f);

    // Now the position places the left edge itself, so the box starts at x 10.
    child->setIgnoreAnchorPointForPosition(true);
    EXPECT_FLOAT_EQ(child->getBoundingBox().minX(), 10.f);
}

TEST_F(NodeTest, ChildrenDrawByZOrderThenArrival) {
    RefPtr<Node> root = addNode();
    const int zs[] = {2, 0, -1, 0, 2};
    for (int i = 0; i < 5; ++i) {
        RefPtr<Node> c = Node::create();
        // The tag keeps the order of arrival, so the sorted list shows how ties were settled: tags
        // 1 and 3 share z 0, and tags 0 and 4 share z 2.
        c->setTag(i);
        root->addChild(c, zs[i]);
    }
    std::vector<int> order;
    for (const auto& c : root->getChildren()) order.push_back(c->getTag());
    EXPECT_EQ(order, (std::vector<int>{2, 1, 3, 0, 4}));
    // Changing z on a child already in the list must move it; tag 2 goes from first to last.
    root->getChildByTag(2)->setLocalZOrder(5);
    EXPECT_EQ(root->getChildren().back()->getTag(), 2);
}

TEST_F(NodeTest, EnterAndExitFollowTheRunningScene) {
    struct Probe : Node {
        // Has no default, so it must be set before the node enters a scene, as onEnter writes
        // through it.
        std::vector<std::string>* log;
        // Logs before calling the base method, which passes the event on to the children; that is
        // why the parent's line comes first, here and in onExit.
        void onEnter() override { log->push_back("enter " + getName()); Node::onEnter(); }
        void onExit() override { log->push_back("exit " + getName()); Node::onExit(); }
    };
    std::vector<std::string> log;
    auto a = make<Probe>(); a->log = &log; a->setName("a");
    auto b = make<Probe>(); b->log = &log; b->setName("b");
    // The parent is not in a running scene yet, so adding a child must not call onEnter.
    a->addChild(b);
    EXPECT_TRUE(log.empty());
    scene->addChild(a);
    EXPECT_EQ(log, (std::vector<std::string>{"enter a", "enter b"}));
    EXPECT_TRUE(b->isRunning());
    a->removeFromParent();
    EXPECT_EQ(log, (std::vector<std::string>{"enter a", "enter b", "exit a", "exit b"}));
    EXPECT_FALSE(b->isRunning());
}

TEST_F(NodeTest, OnEnterMayRemoveSiblings) {
    struct Greedy : Node {
        void onEnter() override {
            Node::onEnter();
            // Empties the parent's child list, this node included, while the parent is still
            // bringing its children into the scene. The walk over the children has to survive
            // that.
            if (getParent()) getParent()->removeAllChildren();
        }
    };
    RefPtr<Node> holder = Node::create();
    holder->addChild(make<Greedy>());
    holder->addChild(Node::create());
    holder->addChild(Node::create());
    scene->addChild(holder);
    EXPECT_EQ(holder->getChildrenCount(), 0u);
}

TEST_F(NodeTest, FindsByNameAndTagAndCountsTheSubtree) {
    RefPtr<Node> root = addNode();
    RefPtr<Node> a = Node::create();
    RefPtr<Node> deep = Node::create();
    // The third argument is a name when it is a string and a tag when it is a number.
    root->addChild(a, 0, "panel");
    a->addChild(deep, 0, 42);
    deep->setName("button");
    EXPECT_EQ(root->getChildByName("panel"), a.get());
    EXPECT_EQ(a->getChildByTag(42), deep.get());
    EXPECT_EQ(root->findDescendant("button"), deep.get());
    // getChildByName looks at direct children only; the button is a grandchild, which
    // findDescendant reaches.
    EXPECT_EQ(root->getChildByName("button"), nullptr);
    // The count includes the root itself.
    EXPECT_EQ(root->countNodes(), 3u);
    deep->setVisible(true);
    // The deep node's own flag stays true, but a hidden ancestor hides it in the tree.
    a->setVisible(false);
    EXPECT_FALSE(deep->isVisibleInTree());
}

// Each change, made after the transform was read once, shows in the next read
// exactly as on a node that was given the same state and never read before.
TEST_F(NodeTest, TransformFollowsEveryChangeMadeAfterItWasRead) {
    struct Change {
        // Label shown in the trace when a case fails.
        const char* what;
        // Applied to both nodes of a pair, so it must depend on nothing but the node it is given.
        std::function<void(Node&)> apply;
    };
    const Change changes[] = {
        {"position", [](Node& n) { n.setPosition(31.f, -7.f); }},
        {"position x", [](Node& n) { n.setPositionX(12.f); }},
        {"position y", [](Node& n) { n.setPositionY(-40.f); }},
        {"anchor",
         [](Node& n) {
             // Of a 40 by 20 node this is the point (10, 20), where the old anchor was (20, 10).
             n.setAnchorPoint({0.25f, 1.f});
         }},
        {"anchor ignored", [](Node& n) { n.setIgnoreAnchorPointForPosition(true); }},
        {"content size",
         [](Node& n) {
             // The anchor stays at half the size, so its point shifts from (20, 10) to (45, 7) and
             // the transform's offset changes with it.
             n.setContentSize({90.f, 14.f});
         }},
        {"scale", [](Node& n) { n.setScale(1.5f); }},
        {"scale x", [](Node& n) { n.setScaleX(-2.f); }},
        {"scale y", [](Node& n) { n.setScaleY(0.5f); }},
        {"rotation", [](Node& n) { n.setRotation(33.f); }},
        {"moved by its body",
         [](Node& n) {
             n.setTransformFromBody({5.f, 6.f}, -120.f);
         }},
        {"moved by its body without turning", [](Node& n) { n.setTransformFromBody({5.f, 6.f}, 15.f); }},
        // A move alone keeps the turn and scale worked out; whatever else
        // changes with it, before or after, must still be taken in.
        {"turned, then moved",
         [](Node& n) {
             n.setRotation(-70.f);
             n.setPosition(1.f, 2.f);
         }},
        {"moved, then turned",
         [](Node& n) {
             n.setPosition(1.f, 2.f);
             n.setRotation(-70.f);
         }},
        {"scaled, then moved",
         [](Node& n) {
             n.setScale(0.75f);
             n.setPositionX(-8.f);
         }},
        {"resized, then moved",
         [](Node& n) {
             n.setContentSize({7.f, 70.f});
             n.setPositionY(3.f);
         }},
        {"anchor moved, then the node",
         [](Node& n) {
             n.setAnchorPoint({0.f, 1.f});
             n.setPosition(30.f, 30.f);
         }},
    };
    // The common starting state, in which each part matters: with an anchor of zero, a new content
    // size or ignoring the anchor would leave the transform as it was, and the check that the node
    // moved would fail.
    auto start = [](Node& n) {
        n.setContentSize({40.f, 20.f});
        n.setAnchorPoint({0.5f, 0.5f});
        n.setPosition(10.f, 20.f);
        // The case that moves by the body without turning passes this same angle, so that only its
        // position differs.
        n.setRotation(15.f);
        n.setScale(2.f, 3.f);
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        RefPtr<Node> read = Node::create(), fresh = Node::create();
        start(*read);
        start(*fresh);
        // This read is the point of the test: it makes the node work out its transform before the
        // change. The other node must not be read until the change is made, or both could be stale
        // in the same way.
        const Affine before = read->nodeToParentTransform();
        change.apply(*read);
        change.apply(*fresh);
        const Affine after = read->nodeToParentTransform(), expected = fresh->nodeToParentTransform();
        // Guards against a case that changes nothing, which would pass the comparisons below even
        // if the old transform were returned.
        EXPECT_FALSE(before.a == after.a && before.b == after.b && before.c == after.c &&
                     before.d == after.d && before.tx == after.tx && before.ty == after.ty)
            << "the change should move the node";
        EXPECT_FLOAT_EQ(after.a, expected.a);
        EXPECT_FLOAT_EQ(after.b, expected.b);
        EXPECT_FLOAT_EQ(after.c, expected.c);
        EXPECT_FLOAT_EQ(after.d, expected.d);
        EXPECT_FLOAT_EQ(after.tx, expected.tx);
        EXPECT_FLOAT_EQ(after.ty, expected.ty);
    }
}

// Writes down the pictures it is asked to draw, where and how faded, and the clips.
struct Recorder final : Renderer {
    std::vector<std::string> images;
    // Where each picture's local (0, 0) lands in the world; entry i belongs to images[i].
    std::vector<Vec2> origins;
    // Opacity from 0 to 1 as handed down by the visit, with the parents' fade already in it.
    std::vector<float> opacities;
    std::vector<std::string> clips;  // "push" and "pop", in call order
    void beginFrame(Size, Color4B) override {}
    void endFrame() override {}
    // Appends and never clears, so a second visit with the same recorder needs the lists emptied
    // first.
    void drawImage(const std::string& path, const Affine& world, Size, Color3B, float opacity) override {
        images.push_back(path);
        origins.push_back(world.apply(Vec2{}));
        opacities.push_back(opacity);
    }
    void fillRect(const Affine&, Size, Color4B) override {}
    void drawText(const std::string&, float, const Affine&, Size, TextAlign, Color3B, float) override {}
    void pushClip(const Rect&) override { clips.push_back("push"); }
    void popClip() override { clips.push_back("pop"); }
};

// A node that draws one named picture with the transform and opacity it receives, so the
// recorder's lists show what the tree walk worked out.
struct Picture final : Node {
    std::string path;
    void draw(Renderer& r, const Affine& world, float opacity) override {
        r.drawImage(path, world, getContentSize(), getColor(), opacity);
    }
};

RefPtr<Picture> picture(const std::string& path, float x) {
    RefPtr<Picture> p = make<Picture>();
    p->path = path;
    p->setPosition(x, 0.f);
    return p;
}

// Drawing walks the tree: below-zero children, the node, then the rest, by z
// then arrival; hidden subtrees are left out; each picture sits where its
// node is now, also when the node moved since the last frame.
TEST_F(NodeTest, DrawingVisitsChildrenByZAroundTheirParentAtTheirCurrentPlace) {
    RefPtr<Picture> parent = picture("parent", 100.f);
    scene->addChild(parent);
    parent->addChild(picture("above 1", 1.f), 1);
    parent->addChild(picture("below -1", 2.f), -1);
    parent->addChild(picture("level 0", 3.f));
    RefPtr<Picture> hidden = picture("hidden", 4.f);
    hidden->setVisible(false);
    // This child is visible itself; only its hidden parent keeps it out of the list.
    hidden->addChild(picture("under hidden", 5.f));
    parent->addChild(hidden);
    parent->addChild(picture("below -2", 6.f), -2);
    RefPtr<Picture> late = picture("below -1 later", 7.f);
    parent->addChild(late, -1);

    Recorder recorder;
    scene->visit(recorder, Affine::identity(), 1.f);
    EXPECT_EQ(recorder.images, (std::vector<std::string>{"below -2", "below -1", "below -1 later", "parent",
                                                         "level 0", "above 1"}));
    ASSERT_EQ(recorder.origins.size(), 6u);
    // The third picture drawn is the later one at z -1: the parent's 100 plus its own 7.
    EXPECT_FLOAT_EQ(recorder.origins[2].x, 107.f);

    parent->setPosition(200.f, 50.f);
    // Moves the child from before its parent to after all the others, so the drawing order must be
    // sorted anew as well as the places.
    late->setLocalZOrder(2);
    recorder.images.clear();
    recorder.origins.clear();
    scene->visit(recorder, Affine::identity(), 1.f);
    EXPECT_EQ(recorder.images, (std::vector<std::string>{"below -2", "below -1", "parent", "level 0",
                                                         "above 1", "below -1 later"}));
    ASSERT_EQ(recorder.origins.size(), 6u);
    EXPECT_FLOAT_EQ(recorder.origins.back().x, 207.f);
    EXPECT_FLOAT_EQ(recorder.origins.back().y, 50.f);
}

// Plain nodes draw nothing themselves, and drawing passes over them quickly,
// but what they hold is drawn in z order, moved and faded by them; a plain
// node that was empty and gains a child draws it where the node is now.
TEST_F(NodeTest, PlainNodesPassTheirPlaceAndFadeOnToWhatTheyHold) {
    RefPtr<Node> group = addNode();
    group->setPosition(100.f, 0.f);
    // 51 / 255 is 0.2, the opacity expected for the pictures below.
    group->setOpacity(51);  // a fifth
    group->addChild(picture("above", 1.f), 1);
    group->addChild(picture("below", 2.f), -1);
    group->addChild(Node::create());  // an empty marker among them
    RefPtr<Node> unfaded = Node::create();
    // If this were passed on, the picture inside would be drawn at about 0.1 instead of 0.2.
    unfaded->setOpacity(128);
    unfaded->setCascadeOpacityEnabled(false);
    unfaded->addChild(picture("unfaded", 3.f));
    group->addChild(unfaded);
    // Empty during the first visit, so anything remembered then about its having nothing to draw
    // must be dropped later.
    RefPtr<Node> marker = addNode();

    Recorder first;
    scene->visit(first, Affine::identity(), 1.f);
    EXPECT_EQ(first.images, (std::vector<std::string>{"below", "unfaded", "above"}));
    ASSERT_EQ(first.origins.size(), 3u);
    EXPECT_FLOAT_EQ(first.origins[0].x, 102.f);
    EXPECT_FLOAT_EQ(first.origins[1].x, 103.f);
    EXPECT_FLOAT_EQ(first.opacities[0], 0.2f);
    EXPECT_FLOAT_EQ(first.opacities[1], 0.2f)
        << "without cascade a node passes on its parent's fade, not its own";
    EXPECT_FLOAT_EQ(first.opacities[2], 0.2f);

    marker->setPosition(0.f, 40.f);
    RefPtr<Node> inner = Node::create();
    inner->setPosition(5.f, 0.f);
    // The inner node is still empty when it is attached and gets its picture only afterwards, so
    // the news has to travel up two levels to the marker.
    marker->addChild(inner);
    inner->addChild(picture("late", 1.f));
    Recorder second;
    scene->visit(second, Affine::identity(), 1.f);
    ASSERT_EQ(second.images.size(), 4u);
    EXPECT_EQ(second.images.back(), "late");
    // The marker's 0, the inner node's 5 and the picture's 1 add up to 6; the marker's new y of 40
    // carries through.
    EXPECT_FLOAT_EQ(second.origins.back().x, 6.f);
    EXPECT_FLOAT_EQ(second.origins.back().y, 40.f);
}

// Only nodes of the plain type are passed over: a type of its own that
// brackets its drawing is called, also with no children and nothing to draw.
TEST_F(NodeTest, ANodeTypeThatBracketsItsDrawingIsVisitedWithoutChildren) {
    struct Clipper final : Node {
        // The recorder ignores the rectangle, so an empty one will do; only the calls and their
        // order count.
        void visitBegin(Renderer& r, const Affine&, float) override { r.pushClip(Rect{}); }
        void visitEnd(Renderer& r, const Affine&, float) override { r.popClip(); }
    };
    RefPtr<Node> group = addNode();
    group->addChild(make<Clipper>());
    Recorder recorder;
    scene->visit(recorder, Affine::identity(), 1.f);
    // One push followed by one pop: a push left unmatched would go on clipping whatever is drawn
    // next.
    EXPECT_EQ(recorder.clips, (std::vector<std::string>{"push", "pop"}));
}

}  // namespace
}  // namespace sky
