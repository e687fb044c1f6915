// Touch routing: claiming, swallowing, the offer order, fades, listeners
// that come and go; and named custom events.

#include "core_test_support.h"
#include "engine/2d/EventDispatcher.h"
#include "engine/2d/FadeTransition.h"
#include "engine/base/Log.h"

using namespace engine;
using coretest::frames;

namespace {

// Records the touch phases it sees, under a name.
struct Probe {
    // Not owned. The list has to outlive the listener, whose handlers go on writing to it.
    std::vector<std::string>* log;
    std::string name;
    // The answer given when a touch begins. A listener that answers false hears nothing more of
    // that touch.
    bool claim = true;
    // Together with a claim, this keeps the touch from the listeners that would be offered it
    // later.
    bool swallow = false;
};

// Registers a listener on the node that logs each phase as "name:phase". It claims by the probe's
// flag and not by position, so the touch point and the node's size play no part.
TouchListener* listen(Node* node, const Probe& p) {
    auto* l = TouchListener::create();
    l->setSwallowTouches(p.swallow);
    // Taken out as separate values, because the Probe is usually a temporary that is gone once
    // this call returns, while the handlers live on.
    auto* log = p.log;
    const std::string name = p.name;
    const bool claim = p.claim;
    l->onTouchBegan = [=](Touch*, Event*) {
        log->push_back(name + ":began");
        return claim;
    };
    l->onTouchMoved = [=](Touch*, Event*) { log->push_back(name + ":moved"); };
    l->onTouchEnded = [=](Touch*, Event*) { log->push_back(name + ":ended"); };
    l->onTouchCancelled = [=](Touch*, Event*) { log->push_back(name + ":cancelled"); };
    SceneRunner::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, node);
    return l;
}

// Feeds touches straight into the dispatcher and reads the log the listeners write. Dispatch is
// immediate, so frames() is needed only to move a fade along or to let the pool free objects.
class TouchTest : public coretest::CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        scene = runScene();
        d = runner()->getEventDispatcher();
    }
    // Begins and ends a touch at one point with no move between. The end releases the id, so the
    // next tap can use it again.
    void tap(Vec2 p, int id = 0) {
        d->dispatchTouchBegan(id, p);
        d->dispatchTouchEnded(id, p);
    }
    Scene* scene = nullptr;
    EventDispatcher* d = nullptr;
    std::vector<std::string> log;
};

// A panel made like the game's: a transparent colour layer that claims
// touches inside its rectangle.
ColorLayer* panel(Node* parent, bool swallow, std::vector<std::string>* log, const std::string& name) {
    // With no size given the layer covers the whole design area. An alpha of 0 means it draws
    // nothing, yet it still takes part in touch routing.
    ColorLayer* layer = ColorLayer::create(Color4B(0, 0, 0, 0));
    parent->addChild(layer);
    auto* l = TouchListener::create();
    l->setSwallowTouches(swallow);
    l->onTouchBegan = [=](Touch* t, Event*) {
        // The bounding box is in the parent's coordinates. Comparing it with the touch location
        // works here because the panels hang directly under the scene, whose origin is that of the
        // design area.
        const bool inside = layer->getBoundingBox().containsPoint(t->getLocation());
        log->push_back(name + (inside ? ":claimed" : ":refused"));
        return inside;
    };
    SceneRunner::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, layer);
    return layer;
}

TEST_F(TouchTest, SwallowingTransparentLayerHidesTheButtonBeneath) {
    struct Case { bool swallow; bool buttonSeesIt; };
    // A claiming panel that swallows hides the button. One that merely claims lets the touch go on
    // to it.
    for (const Case c : {Case{true, false}, Case{false, true}}) {
        log.clear();
        Node* button = Node::create();
        button->setContentSize(Size(100, 100));
        scene->addChild(button);
        listen(button, {&log, "button"});
        // Added after the button at the same z, so it is drawn later and asked first.
        ColorLayer* cover = panel(scene, c.swallow, &log, "panel");
        tap(Vec2(50, 50));
        const bool seen = std::find(log.begin(), log.end(), "button:began") != log.end();
        EXPECT_EQ(seen, c.buttonSeesIt) << "swallow " << c.swallow;
        EXPECT_EQ(log.front(), "panel:claimed");  // the panel is drawn later
        // Both leave the scene, so the next round starts without listeners from this one.
        button->removeFromParent();
        cover->removeFromParent();
    }
}

TEST_F(TouchTest, AButtonOnASwallowingPanelStillWorks) {
    ColorLayer* p = panel(scene, true, &log, "panel");
    Node* button = Node::create();
    p->addChild(button);
    listen(button, {&log, "button", true, true});
    tap(Vec2(10, 10));
    // The child is drawn after its panel and so asked first. It swallows the touch, which is why
    // the log has no entry from the panel at all.
    EXPECT_EQ(log, (std::vector<std::string>{"button:began", "button:ended"}));
}

TEST_F(TouchTest, OfferOrderIsGlobalZThenReverseDrawOrder) {
    Node* a = Node::create();
    Node* b = Node::create();
    Node* c = Node::create();
    Node* child = Node::create();
    Node* behind = Node::create();
    scene->addChild(a);
    scene->addChild(b);
    a->addChild(child);           // drawn after a, before b
    a->addChild(behind, -1);      // drawn before a
    scene->addChild(c, -5);       // drawn first of all
    Node* gate = Node::create();
    gate->setGlobalZOrder(1000);
    Node* iface = Node::create();
    iface->setGlobalZOrder(255);
    scene->addChild(gate, -10);   // global z beats local z and arrival
    scene->addChild(iface);
    // None of them claims, so the offer passes through the whole list. They are registered in a
    // different order from the one expected, which shows that registration does not decide it.
    for (auto [n, name] : {std::pair<Node*, const char*>{a, "a"}, {b, "b"}, {c, "c"}, {child, "child"},
                           {behind, "behind"}, {gate, "gate"}, {iface, "iface"}})
        listen(n, {&log, name, false});
    d->dispatchTouchBegan(0, Vec2(1, 1));
    // gate at 1000 and iface at 255 lead. The rest are drawn as c, behind, a, child, b, and are
    // asked in reverse.
    EXPECT_EQ(log, (std::vector<std::string>{"gate:began", "iface:began", "b:began", "child:began", "a:began",
                                             "behind:began", "c:began"}));
    EXPECT_FALSE(d->hasTouch(0));  // nobody claimed it
}

TEST_F(TouchTest, MovedAndEndedGoToEveryClaimerWithLocationAndDelta) {
    Node* under = Node::create();
    Node* over = Node::create();
    scene->addChild(under);
    scene->addChild(over);
    // Claims without swallowing, as does the listener on over, so both follow the same touch to
    // its end.
    listen(under, {&log, "under"});
    std::vector<Vec2> deltas;
    Vec2 start, ended;
    auto* l = TouchListener::create();
    l->onTouchBegan = [&](Touch* t, Event*) {
        start = t->getStartLocation();
        return true;
    };
    l->onTouchMoved = [&](Touch* t, Event*) { deltas.push_back(t->getDelta()); };
    l->onTouchEnded = [&](Touch* t, Event*) {
        ended = t->getLocation();
        // When the touch ends at (31, 41), the previous location is that of the last move.
        EXPECT_EQ(t->getPreviousLocation(), Vec2(30, 40));
        EXPECT_EQ(t->getStartLocation(), Vec2(10, 10));
        EXPECT_EQ(t->getId(), 3);
    };
    d->addEventListenerWithSceneGraphPriority(l, over);
    d->dispatchTouchBegan(3, Vec2(10, 10));
    d->dispatchTouchMoved(3, Vec2(20, 15));
    d->dispatchTouchMoved(3, Vec2(30, 40));
    d->dispatchTouchEnded(3, Vec2(31, 41));
    EXPECT_EQ(start, Vec2(10, 10));
    // Each delta is measured from the previous event, not from the start: (20 - 10, 15 - 10), then
    // (30 - 20, 40 - 15).
    EXPECT_EQ(deltas, (std::vector<Vec2>{Vec2(10, 5), Vec2(10, 25)}));
    EXPECT_EQ(ended, Vec2(31, 41));
    EXPECT_EQ(log, (std::vector<std::string>{"under:began", "under:moved", "under:moved", "under:ended"}));
    EXPECT_FALSE(d->hasTouch(3));
}

TEST_F(TouchTest, ATouchThatBeginsOutsideTheDesignAreaReachesNoListener) {
    // Listeners that take every touch, wherever it lands.
    Node* n = Node::create();
    scene->addChild(n);
    listen(n, {&log, "all"});
    const Size area = runner()->getWinSize();
    struct Case { Vec2 at; bool offered; };
    // The borders belong to the area: (0, 0) and the far corner (640, 1136) are offered, while -1
    // or half a unit beyond the width is not.
    for (const Case& c : {Case{{-1, 500}, false}, Case{{area.width + 0.5f, 500}, false}, Case{{300, -3}, false},
                          Case{{300, area.height + 1}, false}, Case{{-200, -200}, false}, Case{{0, 0}, true},
                          Case{{area.width, area.height}, true}, Case{{320, 568}, true}}) {
        SCOPED_TRACE(testing::Message() << c.at.x << "," << c.at.y);
        log.clear();
        tap(c.at);
        const std::vector<std::string> offered{"all:began", "all:ended"};
        EXPECT_EQ(log, c.offered ? offered : std::vector<std::string>());
        // Holds for both kinds of case: a touch outside was never taken up, and one inside has
        // already ended.
        EXPECT_FALSE(d->hasTouch(0));
    }
    // A drag that leaves the area keeps its claimer to the end.
    log.clear();
    d->dispatchTouchBegan(0, Vec2(600, 500));
    // The area is tested when a touch begins. Testing moves and ends as well would leave a claimer
    // waiting for an end that never comes.
    d->dispatchTouchMoved(0, Vec2(area.width + 50, 500));
    d->dispatchTouchEnded(0, Vec2(area.width + 80, 500));
    EXPECT_EQ(log, (std::vector<std::string>{"all:began", "all:moved", "all:ended"}));
}

TEST_F(TouchTest, TouchesAreIgnoredDuringAFade) {
    Node* n = Node::create();
    scene->addChild(n);
    listen(n, {&log, "old"});
    d->dispatchTouchBegan(1, Vec2(5, 5));  // claimed before the fade
    Scene* next = Scene::create();
    Node* m = Node::create();
    next->addChild(m);
    listen(m, {&log, "new"});
    // Starting the fade cancels the claimed touch inside this call, so the old listener can drop
    // its pressed state.
    runner()->replaceScene(FadeTransition::create(1.0, next, Color3B::WHITE));
    EXPECT_EQ(log, (std::vector<std::string>{"old:began", "old:cancelled"}));
    log.clear();
    // Half of the one-second fade, so neither scene may answer the tap that follows.
    frames(30);
    tap(Vec2(5, 5), 2);
    // Touch 1 was cancelled when the fade began, so its end finds no claimer.
    d->dispatchTouchEnded(1, Vec2(5, 5));
    EXPECT_TRUE(log.empty());
    // Completes the 60 frames. The new scene takes touches again from here.
    frames(30);
    tap(Vec2(5, 5), 2);
    EXPECT_EQ(log, (std::vector<std::string>{"new:began", "new:ended"}));
}

TEST_F(TouchTest, TouchesAreIgnoredWhileTheFrameLoopIsStopped) {
    listen(scene, {&log, "scene"});
    runner()->stopAnimation();
    tap(Vec2(1, 1));
    EXPECT_TRUE(log.empty());
    runner()->startAnimation();
    tap(Vec2(1, 1));
    // The tap made while stopped is dropped and not kept for later, so the log holds one began and
    // one ended.
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(TouchTest, ListenerLeavesWithItsNodeAndSleepsWhileItIsAway) {
    Node* n = Node::create();
    // Keeps the node alive while it is out of the scene. It is paired with the release() near the
    // end.
    n->retain();
    scene->addChild(n);
    // A weak pointer, so the test can watch the listener without prolonging its life.
    WeakPtr<TouchListener> l(listen(n, {&log, "n"}));
    // Passing false leaves out the clean-up, so the listener stays attached and works again once
    // the node is back.
    scene->removeChild(n, false);
    tap(Vec2(1, 1));
    EXPECT_TRUE(log.empty());  // not in the running scene
    scene->addChild(n);
    n->setVisible(false);
    tap(Vec2(1, 1));
    EXPECT_TRUE(log.empty());  // hidden
    n->setVisible(true);
    tap(Vec2(1, 1));
    EXPECT_EQ(log.size(), 2u);
    n->removeFromParent();
    n->release();  // destroyed: its listener goes too
    // No frame has run so far in this test, so the pool still has its reference to the node until
    // this one.
    frames(1);
    EXPECT_EQ(l.get(), nullptr);
    EXPECT_EQ(d->touchListenerCount(), 0u);
}

TEST_F(TouchTest, ListenersAddedOrRemovedDuringDispatchAreSafe) {
    Node* top = Node::create();
    Node* mid = Node::create();
    Node* low = Node::create();
    scene->addChild(low);
    scene->addChild(mid);
    scene->addChild(top);
    // Neither this listener nor the one on low claims, and top does not either, so an unchanged
    // list would have been offered the touch to its end.
    TouchListener* midListener = listen(mid, {&log, "mid", false});
    listen(low, {&log, "low", false});
    auto* l = TouchListener::create();
    l->onTouchBegan = [&](Touch*, Event*) {
        log.push_back("top:began");
        d->removeEventListener(midListener);  // not offered any more
        listen(top, {&log, "late", false});   // offered from the next touch on
        low->removeFromParent();              // its node leaves mid-offer
        return false;
    };
    // top was added last and is asked first, so its handler changes the list while two listeners
    // are still waiting for their turn.
    d->addEventListenerWithSceneGraphPriority(l, top);
    d->dispatchTouchBegan(0, Vec2(1, 1));
    // Removals count at once, even in the middle of an offer, while an added listener waits for
    // the next touch.
    EXPECT_EQ(log, std::vector<std::string>{"top:began"});
}

TEST_F(TouchTest, ARemovedClaimerGetsNoEnd) {
    Node* n = Node::create();
    scene->addChild(n);
    listen(n, {&log, "n"});
    d->dispatchTouchBegan(0, Vec2(1, 1));
    n->removeFromParent();
    d->dispatchTouchMoved(0, Vec2(2, 2));
    d->dispatchTouchEnded(0, Vec2(2, 2));
    // Moves and the end find nobody, and the removal itself sends no cancel: the log stops at
    // began.
    EXPECT_EQ(log, std::vector<std::string>{"n:began"});
}

TEST_F(TouchTest, ListenerWithoutBeganHandlerIsRefused) {
    std::vector<std::string> lines;
    // Catches the message that goes with the refusal, so the test can check it.
    setLogSink([&](LogLevel, const std::string& line) { lines.push_back(line); });
    auto* l = TouchListener::create();
    d->addEventListenerWithSceneGraphPriority(l, scene);
    EXPECT_EQ(d->touchListenerCount(), 0u);
    EXPECT_FALSE(l->isRegistered());
    // The sink holds lines by reference, so it is taken out before the list ends. It also stands
    // ahead of the ASSERT, which would leave the function on failure.
    resetLogSink();
    ASSERT_FALSE(lines.empty());
    // rfind with position 0 can match only at the start, so this tests the prefix.
    EXPECT_EQ(lines[0].rfind("Assert failed: ", 0), 0u);
}

TEST_F(TouchTest, CloneCopiesHandlersAndSwallowing) {
    auto* l = TouchListener::create();
    l->setSwallowTouches(true);
    l->onTouchBegan = [&](Touch*, Event*) {
        log.push_back("clone:began");
        return true;
    };
    // The copy takes the handlers and the swallow flag but not a registration. The original is
    // never registered, so the logged touch can come from the copy alone.
    TouchListener* c = l->clone();
    EXPECT_TRUE(c->isSwallowTouches());
    EXPECT_FALSE(c->isRegistered());
    d->addEventListenerWithSceneGraphPriority(c, scene);
    tap(Vec2(1, 1));
    EXPECT_EQ(log, std::vector<std::string>{"clone:began"});
}

TEST_F(TouchTest, CustomEvents) {
    std::vector<std::string> got;
    int payload = 42;
    // The payload arrives as an untyped pointer, so sender and listener have to agree on its type.
    // Here it is an int.
    auto h1 = d->addCustomEventListener("coins", [&](void* data) { got.push_back("a" + std::to_string(*static_cast<int*>(data))); });
    // Declared before the call that fills it, because the handler captures it by reference and
    // reads it only when the event arrives.
    EventDispatcher::CustomHandle h2 = 0;
    h2 = d->addCustomEventListener("coins", [&](void*) {
        got.push_back("b");
        d->removeCustomEventListener(h2);  // removes itself while dispatching
    });
    d->addCustomEventListener("other", [&](void*) { got.push_back("other"); });
    d->dispatchCustomEvent("coins", &payload);
    d->dispatchCustomEvent("coins", &payload);
    // The first dispatch reaches both listeners in the order they were added. By the second, b has
    // removed itself.
    EXPECT_EQ(got, (std::vector<std::string>{"a42", "b", "a42"}));
    d->removeCustomEventListener(h1);
    d->dispatchCustomEvent("coins", &payload);
    d->removeCustomEventListeners("other");
    // Dispatching a name whose listeners are gone, or one that never had any, does nothing, so the
    // count stays at three.
    d->dispatchCustomEvent("other");
    d->dispatchCustomEvent("nobody");
    EXPECT_EQ(got.size(), 3u);
}

}  // namespace
