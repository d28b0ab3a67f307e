// Contact callbacks: what they see, what their answers do, and changes made
// from inside them.
#include <gtest/gtest.h>

#include <algorithm>

#include "PhysicsFixture.h"
#include "physics/testing/BattleScene.h"

namespace sky {
namespace {

using testing::Call;
using testing::CallRecord;

class ContactTest : public testing::PhysicsFixture {};

// Ball a moves 10 px a frame and has 50 px to close (100 between the centres, less the radii 10
// and 40), so it hits after about five of the 30 frames.
TEST_F(ContactTest, CallbacksReachBothBodiesTheirGroupsAndNodes) {
    BodyDef a = ball(10.f, {600.f, 0.f});
    a.group = 1;
    BodyDef b = ball(40.f);
    b.group = 2;
    // So heavy that the hit hardly moves it, which sends a back at nearly its full 600 px/s.
    b.mass = 1e6f;
    RefPtr<Node> na = addBody(a, {100.f, 300.f});
    RefPtr<Node> nb = addBody(b, {200.f, 300.f});
    int checked = 0;
    // Shared by all four callbacks, so one call from each already brings checked to 4. After
    // matchGroups(2, 1) says yes, A is expected to be the group 2 body, though a was added first.
    auto check = [&](Contact& c) {
        EXPECT_TRUE(c.matchGroups(2, 1));
        EXPECT_EQ(c.getGroupA(), 2);
        EXPECT_EQ(&c.getBodyA(), &body(nb));
        EXPECT_EQ(c.getNodeA(), nb.get());
        EXPECT_EQ(c.getNodeB(), na.get());
        EXPECT_FALSE(c.matchGroups(1, 3));
        ++checked;
    };
    ContactListener l;
    l.onBegin = [&](Contact& c) {
        check(c);
        return true;
    };
    l.onPreSolve = [&](Contact& c) {
        check(c);
        return true;
    };
    l.onPostSolve = check;
    l.onSeparate = check;
    world->setContactListener(l);
    frames(30);
    EXPECT_GE(checked, 4);
    EXPECT_LT(body(na).getVelocity().x, -590.f);  // bounced off the heavy ball
}

TEST_F(ContactTest, NeverTouchingGroupsCrossWithoutCallbacks) {
    world->setGroupsNeverTouch(1, 1);
    BodyDef a = ball(10.f, {600.f, 0.f});
    a.group = 1;
    BodyDef b = ball(10.f, {-600.f, 0.f});
    b.group = 1;
    RefPtr<Node> na = addBody(a, {100.f, 300.f});
    RefPtr<Node> nb = addBody(b, {300.f, 300.f});
    BodyDef c = ball(10.f, {0.f, -600.f});  // another group still collides with them
    c.group = 2;
    // Both c and a move 10 px a frame. After 13 frames c is at (250, 320) and a at (230, 300), 28
    // px apart and still clear of the 20 px of their radii. One frame later they are 14 px apart
    // and touch, while b is already at x 160.
    addBody(c, {250.f, 450.f});  // meets a alone, after the crossing
    record();
    frames(13);
    // After 13 frames a is at 230 and b at 170: 60 px apart, well over the sum of their radii.
    EXPECT_GT(na->getPositionX(), nb->getPositionX() + 20.f);  // crossed and apart
    EXPECT_FLOAT_EQ(body(na).getVelocity().x, 600.f);
    EXPECT_FLOAT_EQ(body(nb).getVelocity().x, -600.f);
    EXPECT_TRUE(calls.empty());
    frames(20);
    EXPECT_EQ(count(Call::Begin), 1);  // c hit a on its way down
    EXPECT_TRUE(std::none_of(calls.begin(), calls.end(), [&](const CallRecord& r) {
        return r.involves(&body(na)) && r.involves(&body(nb));
    }));
}

TEST_F(ContactTest, GroupsDeclaredNeverTouchingWhileTouchingSeparateAtTheNextStep) {
    BodyDef a = ball(20.f, {60.f, 0.f});
    a.group = 3;
    BodyDef b = ball(20.f, {-60.f, 0.f});
    b.group = 3;
    addBody(a, {300.f, 300.f});
    addBody(b, {350.f, 300.f});
    record([](Contact&) { return false; });
    // The gap closes by 2 px a frame. The centres start 50 px apart and the radii add up to 40, so
    // the balls touch after about 5 frames and would part by themselves only around frame 45. At
    // frame 20 they still overlap.
    frames(20);  // overlapping, crossing slowly
    ASSERT_EQ(count(Call::Begin), 1);
    ASSERT_EQ(count(Call::Separate), 0);
    world->setGroupsNeverTouch(3, 3);
    frames(1);
    EXPECT_EQ(count(Call::Separate), 1);
    frames(60);
    // The calls are one begin and one separate. When the balls really move apart, within these 60
    // frames, nothing more is reported.
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(ContactTest, BodyRemovedAndAddedBackInOneStepComesBackFresh) {
    addBody(wall({1000.f, 30.f}), {500.f, 500.f});
    RefPtr<Node> n = addBody(ball(10.f, {0.f, 300.f}), {500.f, 400.f});
    bool recycled = false;
    record([&](Contact&) {
        if (!recycled) {  // what a bullet pool firing at once would do
            // Set before the node is moved, so that the second begin leaves it alone and the
            // exchange happens once.
            recycled = true;
            n->removeFromParent();
            scene->addChild(n);
        }
        return false;
    });
    frames(60);
    // The first contact ended silently with the old body; the fresh one began anew.
    EXPECT_EQ(count(Call::Begin), 2);
    EXPECT_EQ(count(Call::Separate), 1);
    // The wall ends at y 515, so a ball beyond 550 has gone right through it.
    EXPECT_GT(n->getPositionY(), 550.f);
}

TEST_F(ContactTest, PairsThatDoNotCollideCrossAndReportOnce) {
    enum class Refusal { Begin, PreSolve, Masks };
    struct Case {
        const char* name;
        Refusal refusal;
        bool staticLine;
    };
    const Case cases[] = {
        {"begin answers no, two balls", Refusal::Begin, false},
        {"begin answers no, a ball through a line", Refusal::Begin, true},
        {"pre-solve answers no each step", Refusal::PreSolve, false},
        {"masks ask for callbacks only", Refusal::Masks, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Gives a new world and an empty call list, so that each case counts from zero.
        restart();
        BodyDef a = ball(10.f, {900.f, 300.f});
        BodyDef b = c.staticLine ? wall({1000.f, 30.f}) : ball(20.f, {0.f, -300.f});
        // Here a collides only with category 1 and b is category 2, so they pass through each
        // other. The contactTestMask of 1 that b has from ball() matches a's category, so the
        // contact is still reported.
        if (c.refusal == Refusal::Masks) {
            a.categoryMask = 1;
            a.collisionMask = 1;
            b.categoryMask = 2;
        }
        RefPtr<Node> na = addBody(a, {200.f, 200.f});
        // In 20 frames a moves by (300, 100) to (500, 300), where the second ball, coming up from
        // y 400, arrives at the same moment. The line lies across that same point.
        addBody(b, c.staticLine ? Vec2{500.f, 300.f} : Vec2{500.f, 400.f});
        // At most one callback refuses per case. In the masks case both answer yes, so the masks
        // alone must prevent the collision.
        record([&](Contact&) { return c.refusal != Refusal::Begin; }, c.refusal != Refusal::PreSolve);
        frames(40);
        EXPECT_EQ(body(na).getVelocity(), (Vec2{900.f, 300.f}));
        EXPECT_EQ(count(Call::Begin), 1);
        EXPECT_EQ(count(Call::Separate), 1);
        EXPECT_EQ(count(Call::PostSolve), 0);
        if (c.refusal == Refusal::PreSolve)
            EXPECT_GE(count(Call::PreSolve), 1);
        else
            EXPECT_EQ(count(Call::PreSolve), 0);
    }
}

// Two bodies collide only if each one's collision mask holds the other's category, and a contact
// is reported if either test mask holds the other's category. In "excluded but tested", collisionB
// ~1 leaves out a's category 1, so nothing bounces, yet testA 2 matches b's category 2 and the
// callbacks come.
TEST_F(ContactTest, MasksDecideCollisionAndCallbacks) {
    struct Case {
        const char* name;
        uint32_t categoryA, collisionA, testA, categoryB, collisionB, testB;
        bool collides, reports;
    };
    const Case cases[] = {
        {"defaults: collide silently", ~0u, ~0u, 0, ~0u, ~0u, 0, true, false},
        {"one side tests", 1, ~0u, 0, 2, ~0u, 1, true, true},
        {"test mask misses the category", 1, ~0u, 0, 2, ~0u, 2, true, false},
        {"collision mask excludes: pass silently", 1, ~0u, 0, 2, ~1u, 0, false, false},
        {"excluded but tested", 1, ~0u, 2, 2, ~1u, 0, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        BodyDef a = ball(10.f, {600.f, 0.f});
        a.categoryMask = c.categoryA;
        a.collisionMask = c.collisionA;
        a.contactTestMask = c.testA;
        BodyDef b = ball(10.f, {-600.f, 0.f});
        b.categoryMask = c.categoryB;
        b.collisionMask = c.collisionB;
        // Replaces the 1 that ball() sets, which would match a's category and make the silent
        // cases report.
        b.contactTestMask = c.testB;
        RefPtr<Node> na = addBody(a, {100.f, 300.f});
        addBody(b, {300.f, 300.f});
        record();
        frames(30);
        // Equal balls that meet head-on swap velocities, so a bounce shows as a negative x.
        EXPECT_EQ(body(na).getVelocity().x < 0.f, c.collides);
        EXPECT_EQ(count(Call::Begin), c.reports ? 1 : 0);
        EXPECT_EQ(count(Call::Separate), c.reports ? 1 : 0);
    }
}

TEST_F(ContactTest, ListenerReplacedInACallbackTakesOverWhenTheStepEnds) {
    addBody(ball(10.f, {600.f, 0.f}), {100.f, 300.f});
    addBody(wall({30.f, 400.f}), {300.f, 300.f});
    int first = 0, second = 0;
    ContactListener next;
    next.onSeparate = [&](Contact&) { ++second; };
    ContactListener l;
    l.onBegin = [&](Contact&) {
        world->setContactListener(next);
        // Refusing lets the ball run on through the wall. It overlaps the wall for 50 px at 10 px
        // a frame, so the separate comes about five frames later, when next is in place.
        return false;
    };
    l.onSeparate = [&](Contact&) { ++first; };
    world->setContactListener(l);
    frames(30);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

/// Three pairs of balls meeting head-on in the same step; one callback removes
/// one ball, or every body, at its first call and lets the nodes die.
TEST_F(ContactTest, RemovalInsideACallbackIsSafeAndSilencesTheRemoved) {
    struct Case {
        const char* name;
        Call when;
        bool every;
    };
    const Case cases[] = {
        {"one, in begin", Call::Begin, false},          {"every body, in begin", Call::Begin, true},
        {"one, in pre-solve", Call::PreSolve, false},   {"every body, in pre-solve", Call::PreSolve, true},
        {"one, in post-solve", Call::PostSolve, false}, {"every body, in post-solve", Call::PostSolve, true},
        {"one, in separate", Call::Separate, false},    {"every body, in separate", Call::Separate, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        std::vector<RefPtr<Node>> nodes;
        std::vector<RefPtr<PhysicsBody>> bodies;  // outlive their nodes, for the checks
        for (int i = 0; i < 3; ++i) {
            // Rows 100 px apart keep the pairs from touching one another, and equal gaps and
            // speeds make all three meet in the same step.
            float y = 200.f + 100.f * static_cast<float>(i);
            nodes.push_back(addBody(ball(10.f, {600.f, 0.f}), {100.f, y}));
            nodes.push_back(addBody(ball(10.f, {-600.f, 0.f}), {200.f, y}));
        }
        for (auto& n : nodes) bodies.emplace_back(&body(n));
        std::vector<const PhysicsBody*> removed;
        size_t removedAt = 0;
        auto act = [&](Call call, Contact& contact) {
            // Recorded before anything is removed, so removedAt is the index just after the
            // triggering call, and the calls from there on must not name a removed body.
            calls.push_back({call, &contact.getBodyA(), &contact.getBodyB()});
            // A non-empty removed list doubles as the mark that the removal has been done.
            if (call != c.when || !removed.empty()) return;
            removedAt = calls.size();
            if (c.every) {
                for (auto& b : bodies) removed.push_back(b.get());
                scene->removeAllChildren();
                // Drops the test's own references, so the nodes die while the callback is still
                // running.
                nodes.clear();
            } else {
                Node* victim = contact.getNodeA();
                removed.push_back(&contact.getBodyA());
                victim->removeFromParent();
                // The vector still holds the node after removeFromParent, so victim stays valid up
                // to this erase, which destroys it.
                nodes.erase(std::find(nodes.begin(), nodes.end(), victim));
                EXPECT_EQ(contact.getNodeA(), nullptr);  // the node died here
            }
        };
        ContactListener l;
        l.onBegin = [&](Contact& ct) {
            act(Call::Begin, ct);
            return true;
        };
        l.onPreSolve = [&](Contact& ct) {
            act(Call::PreSolve, ct);
            return true;
        };
        l.onPostSolve = [&](Contact& ct) { act(Call::PostSolve, ct); };
        l.onSeparate = [&](Contact& ct) { act(Call::Separate, ct); };
        world->setContactListener(l);
        frames(20);
        ASSERT_FALSE(removed.empty());
        for (size_t i = removedAt; i < calls.size(); ++i)
            for (const PhysicsBody* r : removed) EXPECT_FALSE(calls[i].involves(r));
        EXPECT_EQ(world->getBodyCount(), c.every ? 0u : 5u);
        if (!c.every) {
            // The two untouched pairs go on to separate.
            int separates = 0;
            for (size_t i = removedAt; i < calls.size(); ++i) separates += calls[i].call == Call::Separate;
            EXPECT_GE(separates, c.when == Call::Separate ? 1 : 2);
        }
    }
}

TEST_F(ContactTest, BodyRemovedOrDisabledInACallbackStopsCollidingAtOnce) {
    struct Case {
        const char* name;
        bool disable;
    };
    for (const Case c : {Case{"removed", false}, Case{"disabled", true}}) {
        SCOPED_TRACE(c.name);
        restart();
        // A slow ball and a fast one reach the wall in the same step. The fast
        // one's contact is the newer, so Box2D has let it collide before the slow
        // one's begin takes the wall away.
        RefPtr<Node> target = addBody(wall({30.f, 400.f}), {500.f, 300.f});
        // The slow ball has 50.5 px to go at 1 px a frame and the fast one 500.5 px at 10, so both
        // touch during step 51. The odd half pixel keeps the contact off a step boundary.
        RefPtr<Node> slow = addBody(ball(10.f, {60.f, 0.f}), {500.f - 25.f - 50.5f, 250.f});
        RefPtr<Node> fast = addBody(ball(10.f, {-600.f, 0.f}), {500.f + 25.f + 500.5f, 350.f});
        record([&](Contact& ct) {
            if (&ct.getBodyA() == &body(slow) || &ct.getBodyB() == &body(slow)) {
                if (c.disable)
                    body(target).setEnabled(false);
                else
                    target->removeFromParent();
            }
            return true;
        });
        frames(60);
        ASSERT_GE(count(Call::Begin), 1);
        // An unchanged -600 means that the wall gave the fast ball no impulse, although both balls
        // reached it in the same step.
        EXPECT_FLOAT_EQ(body(fast).getVelocity().x, -600.f);
        EXPECT_FLOAT_EQ(body(slow).getVelocity().x, 60.f);
    }
}

TEST_F(ContactTest, ClearingTheWholeBattleInsideBeginIsSafe) {
    scene = Scene::create();
    testing::Battle battle = testing::buildBattle(*scene, testing::makeBattlePlan(300, 7));
    world = battle.world;
    // Stays at -1 until the battle is cleared, then counts the callbacks that arrive afterwards.
    long after = -1;
    bool armed = false;
    ContactListener l;
    l.onBegin = [&](Contact&) {
        // Comes before the armed check, so the clearing call, which sets after to 0 further down,
        // does not count itself.
        if (after >= 0) ++after;
        if (!armed) return true;
        armed = false;
        after = 0;
        // What a game over does: the board empties from inside the callback.
        battle.layer->removeAllChildren();
        battle.edge->removeFromParent();
        battle.lines.clear();
        battle.obstacles.clear();
        battle.bullets.clear();
        battle.edge = nullptr;
        return false;
    };
    l.onSeparate = [&](Contact&) {
        if (after >= 0) ++after;
    };
    world->setContactListener(l);
    Director::instance().runScene(scene);
    frames(30);
    EXPECT_GT(world->getBodyCount(), 330u);
    armed = true;
    for (int i = 0; i < 60 && after < 0; ++i) frames(1);
    // A value of -1 would mean that no contact began within 60 frames, and one above 0 that a
    // callback followed the clearing in the same step.
    ASSERT_EQ(after, 0);
    EXPECT_EQ(world->getBodyCount(), 0u);
    frames(10);
    EXPECT_EQ(after, 0);
}

}  // namespace
}  // namespace sky
