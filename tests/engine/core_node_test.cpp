// Nodes: the child list, geometry, opacity and colour, running state, draw
// order and ownership.

#include "core_test_support.h"
#include "engine/2d/Action.h"
#include "engine/2d/ActionManager.h"
#include "engine/2d/Scheduler.h"

using namespace engine;
using coretest::frames;
using coretest::marker;
using coretest::RecordingRenderer;

namespace {

// Builds small node trees and checks what they answer, what they draw and when they are freed.
// Tests of lookup, geometry and colour need no running scene and ask the nodes directly. The
// others put nodes under runScene() and advance the virtual clock with frames(). A new node starts
// with a reference held by the pool, which the next frame gives back. A test that expects removal
// to destroy a node therefore runs a frame first. Draw tests install a RecordingRenderer and
// compare the order of its rectangles.
class NodeTest : public coretest::CoreTest {};

TEST_F(NodeTest, ChildrenAreRetainedAndFoundByNameAndTag) {
    RefPtr<Node> parent(Node::create());
    Node* a = Node::create();
    Node* b = Node::create();
    Node* grandchild = Node::create();
    parent->addChild(a, 0, "a");
    parent->addChild(b, 0, 12);
    // Two levels below parent, which tells a lookup among direct children from a search of the
    // whole subtree.
    b->addChild(grandchild, 0, "deep");
    EXPECT_EQ(a->getReferenceCount(), 2u);  // the pool's and the parent's
    EXPECT_EQ(parent->getChildByName("a"), a);
    EXPECT_EQ(parent->getChildByTag(12), b);
    EXPECT_EQ(parent->getChildByName("deep"), nullptr);
    EXPECT_EQ(parent->findDescendantByName("deep"), grandchild);
    EXPECT_EQ(parent->getChildByName<Node>("a"), a);
    EXPECT_EQ(a->getParent(), parent.get());
    // The frame drops the pool's references, so from here the tree alone keeps a, b and grandchild
    // alive.
    frames(1);
    EXPECT_EQ(a->getReferenceCount(), 1u);
    WeakPtr<Node> weakB(b);
    // The parent holds the last reference to b, so b is destroyed inside this call and the weak
    // pointer reads null without another frame.
    b->removeFromParent();
    EXPECT_EQ(weakB.get(), nullptr);
    EXPECT_EQ(parent->getChildrenCount(), 1u);
    parent->removeAllChildren();
    EXPECT_EQ(parent->getChildrenCount(), 0u);
}

TEST_F(NodeTest, FindDescendantPrefersShallowMatchesOfEarlierChildren) {
    RefPtr<Node> root(Node::create());
    Node* first = Node::create();
    Node* second = Node::create();
    root->addChild(first);
    root->addChild(second);
    Node* deepInFirst = Node::create();
    first->addChild(deepInFirst, 0, "x");
    Node* inSecond = Node::create();
    second->addChild(inSecond, 0, "x");
    // Both matches sit two levels below root, so the choice falls to the one under the child that
    // was added earlier.
    EXPECT_EQ(root->findDescendantByName("x"), deepInFirst);
    EXPECT_EQ(root->findDescendantByName("missing"), nullptr);
}

// A refused call has to leave both sides as they were, so the parent and all three child counts
// are checked after the whole series.
TEST_F(NodeTest, BadAddChildIsRefused) {
    RefPtr<Node> p(Node::create());
    RefPtr<Node> q(Node::create());
    Node* c = Node::create();
    p->addChild(c);
    q->addChild(c);        // already has a parent
    p->addChild(nullptr);  // null
    p->addChild(p.get());  // itself
    // Accepting this would make p and c each other's parent, a cycle that a walk up or down the
    // tree would never leave.
    c->addChild(p.get());  // its own ancestor
    EXPECT_EQ(c->getParent(), p.get());
    EXPECT_EQ(q->getChildrenCount(), 0u);
    EXPECT_EQ(p->getChildrenCount(), 1u);
    EXPECT_EQ(c->getChildrenCount(), 0u);
}

// One row of the table below: the settings given to a node, then the box and corner expected in
// its parent's coordinates.
struct GeometryCase {
    const char* name;
    Vec2 position, anchor;
    Size size;
    // When true, position places the node's corner instead of its anchor point, while scaling
    // still works about the anchor.
    bool ignoreAnchor;
    float sx, sy;
    Rect box;            // bounding box in the parent
    Vec2 localOrigin;    // where the node's (0, 0) lands in the parent
};

TEST_F(NodeTest, PositionAnchorScaleAndBoundingBox) {
    // With the anchor in use, the corner is position minus anchor times size times scale. For
    // "centred, scaled 2" that is 100 - 0.5 * 100 * 2 = 0 and 100 - 0.5 * 50 * 2 = 50. In the last
    // row the corner starts at 0 and shrinks towards the centre at 50, giving 50 - 50 * 0.5 = 25.
    const GeometryCase cases[] = {
        {"plain, anchor at origin", {10, 20}, {0, 0}, {100, 50}, false, 1, 1, {10, 20, 100, 50}, {10, 20}},
        {"centred anchor", {100, 100}, {0.5f, 0.5f}, {100, 50}, false, 1, 1, {50, 75, 100, 50}, {50, 75}},
        {"centred, scaled 2", {100, 100}, {0.5f, 0.5f}, {100, 50}, false, 2, 2, {0, 50, 200, 100}, {0, 50}},
        {"x and y scale", {0, 0}, {0, 0}, {10, 10}, false, 3, 0.5f, {0, 0, 30, 5}, {0, 0}},
        {"top-left anchor", {2, 1134}, {0, 1}, {57, 57}, false, 1, 1, {2, 1077, 57, 57}, {2, 1077}},
        {"ignoring anchor: position is the corner", {640, 0}, {0.5f, 0.5f}, {640, 1136}, true, 1, 1,
         {640, 0, 640, 1136}, {640, 0}},
        {"ignoring anchor, scaled about the centre", {0, 0}, {0.5f, 0.5f}, {100, 100}, true, 0.5f, 0.5f,
         {25, 25, 50, 50}, {25, 25}},
    };
    for (const GeometryCase& c : cases) {
        RefPtr<Node> n(Node::create());
        n->setPosition(c.position);
        n->setAnchorPoint(c.anchor);
        n->setContentSize(c.size);
        n->setIgnoreAnchorPointForPosition(c.ignoreAnchor);
        n->setScaleX(c.sx);
        n->setScaleY(c.sy);
        const Rect b = n->getBoundingBox();
        EXPECT_NEAR(b.origin.x, c.box.origin.x, 1e-4) << c.name;
        EXPECT_NEAR(b.origin.y, c.box.origin.y, 1e-4) << c.name;
        EXPECT_NEAR(b.size.width, c.box.size.width, 1e-4) << c.name;
        EXPECT_NEAR(b.size.height, c.box.size.height, 1e-4) << c.name;
        // The transform is checked apart from the box. The rows have positive scales and no
        // rotation, so the node's (0, 0) has to land on the box's origin.
        const Vec2 o = n->getNodeToParentTransform().apply({0, 0});
        EXPECT_NEAR(o.x, c.localOrigin.x, 1e-4) << c.name;
        EXPECT_NEAR(o.y, c.localOrigin.y, 1e-4) << c.name;
    }
}

TEST_F(NodeTest, NodeAndWorldCoordinatesRoundTrip) {
    RefPtr<Node> root(Node::create());
    Node* mid = Node::create();
    Node* leaf = Node::create();
    root->addChild(mid);
    mid->addChild(leaf);
    mid->setPosition(100, 200);
    mid->setScale(2);
    leaf->setPosition(10, 10);
    leaf->setContentSize(Size(20, 20));
    leaf->setAnchorPoint(Vec2(0.5f, 0.5f));
    // leaf's (0,0) is at mid's (0,0): 10 - 10; mid maps it to (100, 200).
    EXPECT_EQ(leaf->convertToWorldSpace(Vec2(0, 0)), Vec2(100, 200));
    // The leaf's offset of 10 - 10 leaves (20, 20) unchanged in mid, which doubles it and adds its
    // position: 100 + 40 and 200 + 40.
    EXPECT_EQ(leaf->convertToWorldSpace(Vec2(20, 20)), Vec2(140, 240));
    const Vec2 back = leaf->convertToNodeSpace(Vec2(140, 240));
    EXPECT_NEAR(back.x, 20, 1e-4);
    EXPECT_NEAR(back.y, 20, 1e-4);
}

TEST_F(NodeTest, OpacityCascadesOnlyWhenAsked) {
    RefPtr<Node> parent(Node::create());
    Node* child = Node::create();
    parent->addChild(child);
    parent->setOpacity(128);
    child->setOpacity(255);
    EXPECT_EQ(child->getDisplayedOpacity(), 255);
    parent->setCascadeOpacityEnabled(true);
    // Switching the cascade on updates the child at once, without its opacity being set again: 255
    // * 128 / 255 = 128.
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
    child->setOpacity(128);
    // The two opacities multiply: 128 * 128 / 255 is about 64. The child's own value stays 128, so
    // the displayed value can be worked out again when the parent changes.
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
    EXPECT_EQ(child->getOpacity(), 128);
    parent->setColor(Color3B(255, 0, 128));
    child->setColor(Color3B(128, 255, 255));
    EXPECT_EQ(child->getDisplayedColor(), Color3B(128, 255, 255));
    parent->setCascadeColorEnabled(true);
    // Colours multiply channel by channel: red 128 * 255 / 255 = 128, green 255 * 0 / 255 = 0,
    // blue 255 * 128 / 255 = 128.
    EXPECT_EQ(child->getDisplayedColor(), Color3B(128, 0, 128));
}

TEST_F(NodeTest, EnterAndExitFollowTheRunningScene) {
    struct Tracker : Node {
        std::vector<std::string>* log = nullptr;
        std::string name;
        void onEnter() override {
            // Logged before the base method runs, so a parent is recorded ahead of its children
            // even where the base method is what reaches them.
            log->push_back(name + ":enter");
            Node::onEnter();
        }
        void onExit() override {
            log->push_back(name + ":exit");
            Node::onExit();
        }
    };
    // The trackers keep a bare pointer to this local. The parent leaves the scene before the test
    // body ends, so no later exit writes to a log that has gone.
    std::vector<std::string> log;
    auto make = [&](const char* name) {
        // Handing the new object to the pool gives it the same ownership as one from create():
        // addChild takes its own reference and the pool's ends later.
        auto* t = new Tracker();
        t->autorelease();
        t->log = &log;
        t->name = name;
        return t;
    };
    Tracker* parent = make("parent");
    Tracker* child = make("child");
    parent->addChild(child);
    EXPECT_FALSE(child->isRunning());
    Scene* scene = runScene();
    scene->addChild(parent);
    EXPECT_TRUE(child->isRunning());
    Tracker* late = make("late");
    child->addChild(late);  // joins a running node: enters at once
    EXPECT_TRUE(late->isRunning());
    parent->removeFromParent();
    EXPECT_EQ(log, (std::vector<std::string>{"parent:enter", "child:enter", "late:enter", "parent:exit",
                                             "child:exit", "late:exit"}));
}

TEST_F(NodeTest, WeakPtrToARemovedAndFreedNodeReadsNull) {
    Scene* scene = runScene();
    Node* n = Node::create();
    scene->addChild(n);
    WeakPtr<Node> weak(n);
    // Without this frame the pool would still hold n, and removing it from the scene would not yet
    // free it.
    frames(1);
    EXPECT_EQ(weak.get(), n);
    n->removeFromParent();
    EXPECT_EQ(weak.get(), nullptr);
    EXPECT_FALSE(weak);
}

TEST_F(NodeTest, DrawOrderFollowsLocalZThenArrival) {
    RecordingRenderer rec;
    runner()->setRenderer(&rec);
    Scene* scene = runScene();
    // Children with a negative z are drawn before this layer and the others after it, so its id
    // marks the border between the two groups.
    ColorLayer* base = marker(10);
    scene->addChild(base);
    base->addChild(marker(11), -1);  // under its parent
    base->addChild(marker(12));
    base->addChild(marker(13), 0);   // same z: arrival order
    base->addChild(marker(14), 5);
    Node* moved = marker(15);
    base->addChild(moved, 9);
    moved->setLocalZOrder(-2);       // now drawn before everything in base
    Node* hidden = marker(16);
    base->addChild(hidden);
    hidden->setVisible(false);
    frames(1);
    // By z the order is 15 at -2, 11 at -1, the base itself, 12 and 13 at 0, then 14 at 5. The
    // hidden 16 leaves no rectangle.
    EXPECT_EQ(coretest::drawnIds(rec), (std::vector<int>{15, 11, 10, 12, 13, 14}));
}

TEST_F(NodeTest, NonZeroGlobalZDrawsAfterTheRestInIncreasingOrder) {
    RecordingRenderer rec;
    runner()->setRenderer(&rec);
    Scene* scene = runScene();
    Node* gate = marker(1);
    gate->setGlobalZOrder(1000);
    Node* iface = marker(2);
    iface->setGlobalZOrder(255);
    iface->addChild(marker(3));  // drawn with its parent
    Node* alsoIface = marker(4);
    alsoIface->setGlobalZOrder(255);
    scene->addChild(gate);
    scene->addChild(iface);
    scene->addChild(marker(5));
    scene->addChild(alsoIface);
    scene->addChild(marker(6), 3);
    frames(1);
    // 5 and 6 have global z 0 and go first, by local z. At 255 comes 2 with its child 3, then 4,
    // which arrived later. 1 at 1000 is last although it was added first.
    EXPECT_EQ(coretest::drawnIds(rec), (std::vector<int>{5, 6, 2, 3, 4, 1}));
}

TEST_F(NodeTest, ColorLayerFillsItsRectangleAtItsOpacity) {
    RecordingRenderer rec;
    runner()->setRenderer(&rec);
    Scene* scene = runScene();
    // Without a width and height the layer takes the design size, and its opacity starts as the
    // colour's alpha.
    ColorLayer* full = ColorLayer::create(Color4B(0, 0, 0, 1));
    EXPECT_EQ(full->getContentSize(), Size(640, 1136));
    EXPECT_EQ(full->getOpacity(), 1);
    scene->addChild(full);
    ColorLayer* clear = ColorLayer::create(Color4B(9, 9, 9, 0));
    scene->addChild(clear);
    ColorLayer* part = ColorLayer::create(Color4B(200, 100, 50, 255), 40, 30);
    part->setPosition(5, 6);
    // Replaces the alpha of 255 given at creation, so the recorded colour carries 77.
    part->setOpacity(77);
    scene->addChild(part);
    frames(1);
    ASSERT_EQ(rec.rects.size(), 2u);  // the transparent one draws nothing
    EXPECT_EQ(rec.rects[0].rect, Rect(0, 0, 640, 1136));
    EXPECT_EQ(rec.rects[0].color, Color4B(0, 0, 0, 1));
    EXPECT_EQ(rec.rects[1].rect, Rect(5, 6, 40, 30));
    EXPECT_EQ(rec.rects[1].color, Color4B(200, 100, 50, 77));
}

TEST_F(NodeTest, DestroyedNodeTakesItsActionsSchedulesAndListenersAlong) {
    Scene* scene = runScene();
    Node* n = Node::create();
    scene->addChild(n);
    int calls = 0;
    // The call-back takes no time, so repeating it forever gives one call a frame. With the
    // schedule below, the first frame makes two.
    n->runAction(RepeatForever::create(CallBack::create([&] { ++calls; })));
    n->schedule([&](float) { ++calls; }, "t");
    frames(1);
    EXPECT_EQ(calls, 2);
    n->removeFromParent();
    frames(5);
    EXPECT_EQ(calls, 2);
    // A steady call count could also come from paused entries. The empty action and timer lists
    // show that the entries themselves are gone.
    EXPECT_EQ(runner()->getActionManager()->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(runner()->getScheduler()->timerCount(), 0u);
}

}  // namespace
