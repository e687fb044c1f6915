// The input gate and the screens' touch routing.

#include "Common/LumoScene.h"
#include "Scene/MainScene.h"
#include "frame_support.h"

namespace frametest {
namespace {

// A screen that records what its touch routing layer tells it.
class RecordingScreen : public Lumo::Scene {
public:
    ENGINE_CREATE_FUNC(RecordingScreen)
    void touch(engine::Vec2 p) override { seen.push_back("began " + where(p)); }
    void touchMoved(engine::Vec2 p) override { seen.push_back("moved " + where(p)); }
    void touchEnded(engine::Vec2 p) override { seen.push_back("ended " + where(p)); }
    std::vector<std::string> seen;

private:
    // Casting to int drops the fraction, so a touch at (10, 20) is recorded as the plain string
    // "10,20" and tests can compare text instead of floats.
    static std::string where(engine::Vec2 p) {
        return std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y));
    }
};

// A node that counts the touches it is offered and claims.
struct Counter {
    int began = 0;
    engine::Node* node = nullptr;
    // The rectangle is in the parent's coordinates. Call this before anything reads node, which is
    // null until then.
    void attach(engine::Node* parent, engine::Rect rect) {
        node = engine::Node::create();
        node->setPosition(rect.origin);
        node->setContentSize(rect.size);
        parent->addChild(node);
        auto* l = engine::TouchListener::create();
        // A claimed touch stops here. One that is turned down goes on to whatever lies beneath.
        l->setSwallowTouches(true);
        // The listener keeps the address of this Counter, so the Counter must stay where it is for
        // as long as touches can arrive. A copy would not receive the counts.
        l->onTouchBegan = [this](engine::Touch* t, engine::Event*) {
            // The bounding box is expressed in the parent's space, so the window position has to
            // be converted through the parent, not through the node itself.
            engine::Vec2 p = node->getParent()->convertToNodeSpace(t->getLocation());
            if (!node->getBoundingBox().containsPoint(p)) return false;
            ++began;
            return true;
        };
        engine::SceneRunner::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, node);
    }
};

// Runs on the launched game with one extra button on the current screen. Whether the button counts
// a tap tells if input is open.
class GateTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        // The game has to be launched first, because the button is attached to the screen that the
        // launch puts up.
        launch();
        screen = SceneManager::getInstance()->getCurrentScene();
        button.attach(screen, engine::Rect(100, 100, 200, 80));
        frames(1);
    }
    // The centre of the button from SetUp: 100 + 200 / 2 = 200 across and 100 + 80 / 2 = 140 up.
    void tapButton() { engine::automation::ScriptDriver::tapAt(engine::Vec2(200, 140)); }
    Lumo::Scene* screen = nullptr;
    Counter button;
};

TEST_F(GateTest, BeginBeginEndOpensInputAgain) {
    auto* gate = GameManager::getInstance();
    gate->beginIgnoringInteractionEvents();
    tapButton();
    EXPECT_EQ(button.began, 0);
    gate->beginIgnoringInteractionEvents();  // no second layer, no count
    gate->endIgnoringInteractionEvents();
    // Two begins are undone by a single end. If begins were counted, the layer would still be here
    // and the second tap below would be lost.
    EXPECT_EQ(gate->getGateLayer(), nullptr);
    tapButton();
    EXPECT_EQ(button.began, 1);
}

TEST_F(GateTest, EndWithNoGateDoesNothing) {
    // The child count shows that an end without a gate removes nothing from the screen, and the
    // tap afterwards shows that input is still open.
    size_t children = screen->getChildrenCount();
    GameManager::getInstance()->endIgnoringInteractionEvents();
    EXPECT_EQ(screen->getChildrenCount(), children);
    tapButton();
    EXPECT_EQ(button.began, 1);
}

TEST_F(GateTest, TheGateIsOneTransparentLayerAboveEverything) {
    GameManager::getInstance()->beginIgnoringInteractionEvents();
    BaseLayer* gate = GameManager::getInstance()->getGateLayer();
    ASSERT_NE(gate, nullptr);
    EXPECT_EQ(gate->getParent(), screen);
    // This order lies above the 255 that the routing layer gets in RoutingTest, so the gate is
    // offered a touch before the screen's own hooks are.
    EXPECT_FLOAT_EQ(gate->getGlobalZOrder(), 1000.0f);
    EXPECT_EQ(gate->getColor(), engine::Color3B(0, 0, 0));
    // Fully transparent, yet it still takes touches: being invisible does not switch a layer's
    // touch handling off.
    EXPECT_EQ(gate->getOpacity(), 0);
    EXPECT_EQ(gate->getContentSize(), engine::Size(640, 1136));
}

TEST_F(GateTest, AGateLeftOnAReplacedScreenDoesNotDangle) {
    GameManager::getInstance()->beginIgnoringInteractionEvents();
    // The gate is a child of the screen being replaced and goes away with it, so the manager must
    // not hold on to its pointer beyond this call.
    SceneManager::getInstance()->sceneWithFade(SceneManager::MAIN);
    // The old screen still fades out, but the gate counts as down for the new one.
    EXPECT_EQ(GameManager::getInstance()->getGateLayer(), nullptr);
    seconds(1.2);  // the fade ends and the old screen (with its gate) is freed
    GameManager::getInstance()->endIgnoringInteractionEvents();  // must not touch freed memory
    GameManager::getInstance()->beginIgnoringInteractionEvents();
    BaseLayer* gate = GameManager::getInstance()->getGateLayer();
    ASSERT_NE(gate, nullptr);
    // A begin after the change has to build a new gate on the new screen. A remembered old one
    // would leave the new screen open to touches.
    EXPECT_EQ(gate->getParent(), SceneManager::getInstance()->getCurrentScene());
}

// Uses a bare scene with a recording screen and does not launch the game, so the only touch
// listeners are those a test adds and those the screen itself has.
class RoutingTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        auto* scene = engine::Scene::create();
        screen = RecordingScreen::create();
        scene->addChild(screen);
        engine::SceneRunner::getInstance()->runWithScene(scene);
        frames(1);
    }
    // Kept out of SetUp because some tests need a screen without routing, or with a routing layer
    // that knows no screen.
    void addRouting() {
        Interface* routing = Interface::create();
        routing->setScene(screen);
        // Above widgets left at the default order, so the screen hears of a touch first, but below
        // the gate's 1000.
        routing->setGlobalZOrder(255.0f);
        screen->addChild(routing);
    }
    RecordingScreen* screen = nullptr;
};

TEST_F(RoutingTest, InterfaceTellsTheScreenWithoutTakingTheTouch) {
    addRouting();
    Counter widget;
    // The widget covers the whole window and swallows, so it would count the touch at (10, 20)
    // only if the routing layer reported it without claiming it exclusively.
    widget.attach(screen, engine::Rect(0, 0, 640, 1136));
    auto* d = engine::SceneRunner::getInstance()->getEventDispatcher();
    d->dispatchTouchBegan(0, engine::Vec2(10, 20));
    d->dispatchTouchMoved(0, engine::Vec2(30, 40));
    d->dispatchTouchEnded(0, engine::Vec2(50, 60));
    EXPECT_EQ(screen->seen, (std::vector<std::string>{"began 10,20", "moved 30,40", "ended 50,60"}));
    EXPECT_EQ(widget.began, 1);  // the widget beneath still got it
}

TEST_F(RoutingTest, InterfaceWithoutAScreenRefusesTouches) {
    // setScene is left out on purpose. With no screen to tell, the layer has to decline the touch
    // rather than use a null pointer.
    Interface* routing = Interface::create();
    screen->addChild(routing);
    engine::automation::ScriptDriver::tapAt(engine::Vec2(10, 10));
    EXPECT_TRUE(screen->seen.empty());
}

// Taps the same point three times and changes only the panel in between, so the count beneath goes
// 0, 1, 2.
TEST_F(RoutingTest, PanelsSwallowInsideTheirRectangleOnly) {
    Counter below;
    below.attach(screen, engine::Rect(0, 0, 640, 1136));
    BaseLayer* panel = BaseLayer::create();
    // Added after the widget, so the panel lies above it and is offered the touch first.
    screen->addChild(panel);
    engine::automation::ScriptDriver::tapAt(engine::Vec2(320, 500));
    EXPECT_EQ(below.began, 0) << "a transparent panel still takes the touch";

    // A shift by the full window width of 640 leaves the point at x = 320 outside the panel, which
    // must then decline it although it still swallows.
    panel->setPositionX(640);  // moved off the window, like the hidden answer tab
    engine::automation::ScriptDriver::tapAt(engine::Vec2(320, 500));
    EXPECT_EQ(below.began, 1);

    panel->setPositionX(0);
    panel->setSwallowTouches(false);  // a story page lets touches through
    engine::automation::ScriptDriver::tapAt(engine::Vec2(320, 500));
    EXPECT_EQ(below.began, 2);
}

TEST_F(RoutingTest, AWidgetOnAPanelStillWorks) {
    BaseLayer* panel = BaseLayer::create();
    screen->addChild(panel);
    Counter onPanel;
    // The widget is a child of the panel and so comes before it in touch order. If the panel were
    // asked first, it would swallow the tap and the count would stay 0.
    onPanel.attach(panel, engine::Rect(100, 100, 100, 100));
    engine::automation::ScriptDriver::tapAt(engine::Vec2(150, 150));
    EXPECT_EQ(onPanel.began, 1);
}

TEST_F(RoutingTest, GateHidesTouchesFromTheScreenHooksToo) {
    addRouting();
    SceneManager::getInstance();  // the gate goes on the current screen
    // This gate is made by hand, with the order GateTest expects of the real one, because the
    // recording screen was not put up through SceneManager.
    auto* gate = BaseLayer::create();
    gate->setGlobalZOrder(1000.0f);
    screen->addChild(gate);
    engine::automation::ScriptDriver::tapAt(engine::Vec2(10, 10));
    EXPECT_TRUE(screen->seen.empty());
}

}  // namespace
}  // namespace frametest
