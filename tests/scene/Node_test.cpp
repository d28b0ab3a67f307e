/*
 * Checks the node tree without drawing anything: how coordinates pass between parent and child,
 * how children are ordered and found, and when nodes learn that they have joined or left the
 * running scene. Nodes added through the fixture are live at once, while a tree built apart stays
 * inactive until its root is added to the scene.
 */
#include <gtest/gtest.h>

#include "SceneFixture.h"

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

    // (20, 10) is the middle of the 40 by 20 content and also the anchor, so scaling does not move
    // it and it lands on the child's position (10, 0). The parent's clockwise quarter turn makes
    // that (0, -10), and its own position gives (100, 190).
    Vec2 centre = child->convertToWorldSpace({20.f, 10.f});
    EXPECT_NEAR(centre.x, 100.f, 1e-4f);
    EXPECT_NEAR(centre.y, 190.f, 1e-4f);
    Vec2 back = child->convertToNodeSpace(centre);
    EXPECT_NEAR(back.x, 20.f, 1e-4f);
    EXPECT_NEAR(back.y, 10.f, 1e-4f);

    // The doubled width is 80 and the anchor sits in its middle, so the left edge is 10 - 40 =
    // -30.
    Rect box = child->getBoundingBox();  // in the parent's space, scaled 2x wide
    EXPECT_FLOAT_EQ(box.minX(), -30.f);
    EXPECT_FLOAT_EQ(box.size.width, 80.f);
    EXPECT_FLOAT_EQ(box.size.height, 20.f);

    // With the anchor ignored, the position names the lower left corner, so the left edge moves to
    // 10.
    child->setIgnoreAnchorPointForPosition(true);
    EXPECT_FLOAT_EQ(child->getBoundingBox().minX(), 10.f);
}

// Equal z orders keep the order of arrival: tag 2 at -1 comes first, then 1 and 3 at 0, then 0 and
// 4 at 2. Raising tag 2 to 5 afterwards must sort it to the back of the list again.
TEST_F(NodeTest, ChildrenDrawByZOrderThenArrival) {
    RefPtr<Node> root = addNode();
    const int zs[] = {2, 0, -1, 0, 2};
    for (int i = 0; i < 5; ++i) {
        RefPtr<Node> c = Node::create();
        c->setTag(i);
        root->addChild(c, zs[i]);
    }
    std::vector<int> order;
    for (const auto& c : root->getChildren()) order.push_back(c->getTag());
    EXPECT_EQ(order, (std::vector<int>{2, 1, 3, 0, 4}));
    root->getChildByTag(2)->setLocalZOrder(5);
    EXPECT_EQ(root->getChildren().back()->getTag(), 2);
}

// Joining two nodes outside the scene calls nothing. Once the parent enters the scene, both are
// told, parent first, and leaving follows the same order. The probes log before calling the base
// method, which passes the event on to the children.
TEST_F(NodeTest, EnterAndExitFollowTheRunningScene) {
    struct Probe : Node {
        std::vector<std::string>* log;
        void onEnter() override { log->push_back("enter " + getName()); Node::onEnter(); }
        void onExit() override { log->push_back("exit " + getName()); Node::onExit(); }
    };
    std::vector<std::string> log;
    auto a = make<Probe>(); a->log = &log; a->setName("a");
    auto b = make<Probe>(); b->log = &log; b->setName("b");
    a->addChild(b);
    EXPECT_TRUE(log.empty());
    scene->addChild(a);
    EXPECT_EQ(log, (std::vector<std::string>{"enter a", "enter b"}));
    EXPECT_TRUE(b->isRunning());
    a->removeFromParent();
    EXPECT_EQ(log, (std::vector<std::string>{"enter a", "enter b", "exit a", "exit b"}));
    EXPECT_FALSE(b->isRunning());
}

// The first child empties its parent while the parent is still telling its children that they have
// entered. That walk must survive the list changing under it and the removed nodes losing their
// last owner.
TEST_F(NodeTest, OnEnterMayRemoveSiblings) {
    struct Greedy : Node {
        void onEnter() override {
            Node::onEnter();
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
    root->addChild(a, 0, "panel");
    a->addChild(deep, 0, 42);
    deep->setName("button");
    EXPECT_EQ(root->getChildByName("panel"), a.get());
    EXPECT_EQ(a->getChildByTag(42), deep.get());
    EXPECT_EQ(root->findDescendant("button"), deep.get());
    // getChildByName() looks only at direct children, so the button one level deeper is found by
    // findDescendant() alone. The count of 3 includes the root itself.
    EXPECT_EQ(root->getChildByName("button"), nullptr);
    EXPECT_EQ(root->countNodes(), 3u);
    deep->setVisible(true);
    a->setVisible(false);
    // The button's own flag is set, but the hidden panel above it decides.
    EXPECT_FALSE(deep->isVisibleInTree());
}

}  // namespace
}  // namespace sky
