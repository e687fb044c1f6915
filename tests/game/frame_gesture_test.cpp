// Telling a tap, a long tap and a swipe apart.

#include "Common/EventListenerGesture.h"
#include "frame_support.h"

namespace frametest {
namespace {

using Dir = EventListenerGesture::SwipeDirection;

// Puts one gesture listener on a node as large as the window. Each callback appends a word to
// events, so tests can check what was reported, how often and in which order.
class GestureTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        auto* scene = engine::Scene::create();
        engine::SceneRunner::getInstance()->runWithScene(scene);
        target = engine::Node::create();
        target->setContentSize(engine::Size(640, 1136));
        scene->addChild(target);
        gesture = EventListenerGesture::create();
        gesture->onTap = [this](engine::Vec2) { events.push_back("tap"); };
        gesture->onLongTapBegan = [this](engine::Vec2) { events.push_back("long began"); };
        gesture->onLongTapEnded = [this](engine::Vec2) { events.push_back("long ended"); };
        // The direction is logged as its enum number: 1 up, 2 down, 3 left, 4 right.
        gesture->onSwipe = [this](Dir d) { events.push_back("swipe " + std::to_string(static_cast<int>(d))); };
        dispatcher()->addEventListenerWithSceneGraphPriority(gesture, target);
        frames(1);
    }
    static engine::EventDispatcher* dispatcher() {
        return engine::SceneRunner::getInstance()->getEventDispatcher();
    }
    engine::Node* target = nullptr;
    EventListenerGesture* gesture = nullptr;
    std::vector<std::string> events;
};

TEST_F(GestureTest, SwipeThresholdAndDirection) {
    // dx and dy are offsets from the starting point (300, 300), and expected is the single event
    // that the whole touch must produce.
    struct Case {
        float dx, dy;
        std::string expected;
    } cases[] = {
        {10, 0, "tap"},        // exactly the threshold: not a swipe
        {11, 0, "swipe 4"},    // right
        {-11, 0, "swipe 3"},   // left
        {0, 11, "swipe 1"},    // up (y grows upwards)
        {0, -11, "swipe 2"},   // down
        {15, 15, "swipe 4"},   // a tie counts as horizontal
        {10.9f, 3, "tap"},     // distances are truncated to whole points
    };
    for (const auto& c : cases) {
        // Events pile up over the whole test, so each case needs an empty list for its count of
        // one to mean anything.
        events.clear();
        dispatcher()->dispatchTouchBegan(0, engine::Vec2(300, 300));
        // For {10.9, 3} the touch moves to (310.9, 303). The distance 10.9 is cut to 10, which is
        // not over the threshold of 10, so it stays a tap, while 11 is over it.
        dispatcher()->dispatchTouchMoved(0, engine::Vec2(300 + c.dx, 300 + c.dy));
        dispatcher()->dispatchTouchEnded(0, engine::Vec2(300 + c.dx, 300 + c.dy));
        // Exactly one event: a swipe must not be followed by a tap when the finger lifts. The
        // assertion also protects the events[0] access below.
        ASSERT_EQ(events.size(), 1u) << c.dx << "," << c.dy;
        EXPECT_EQ(events[0], c.expected) << c.dx << "," << c.dy;
    }
}

TEST_F(GestureTest, AHeldTouchBecomesALongTapAndEndsAsOne) {
    dispatcher()->dispatchTouchBegan(0, engine::Vec2(100, 100));
    frames(6);  // 0.1 s: not longer than the threshold yet
    EXPECT_TRUE(events.empty());
    // Twelve frames make 0.2 s, clearly past the 0.1 s threshold, which has to be exceeded and not
    // just reached.
    frames(6);
    ASSERT_EQ(events, std::vector<std::string>{"long began"});
    dispatcher()->dispatchTouchMoved(0, engine::Vec2(200, 100));  // too late to become a swipe
    dispatcher()->dispatchTouchEnded(0, engine::Vec2(200, 100));
    // Once a long tap has begun, the touch can only end as one. The 100 points moved are ten times
    // the swipe threshold and still yield no swipe, and no tap follows.
    EXPECT_EQ(events, (std::vector<std::string>{"long began", "long ended"}));
}

TEST_F(GestureTest, ASecondFingerIsRefused) {
    dispatcher()->dispatchTouchBegan(0, engine::Vec2(100, 100));
    // The second finger goes down and up while the first is still held. The tap at the end shows
    // that this left the first finger's state untouched.
    dispatcher()->dispatchTouchBegan(1, engine::Vec2(200, 200));
    dispatcher()->dispatchTouchEnded(1, engine::Vec2(200, 200));
    EXPECT_TRUE(events.empty());
    dispatcher()->dispatchTouchEnded(0, engine::Vec2(100, 100));
    EXPECT_EQ(events, std::vector<std::string>{"tap"});
}

TEST_F(GestureTest, ThresholdsRefuseZeroOrLess) {
    gesture->setSwipeThreshouldDistance(0);
    gesture->setLongTapThreshouldSeconds(-1);
    // A refused value leaves the setting at what it was, here the defaults, and is reported in the
    // log.
    EXPECT_FLOAT_EQ(gesture->getSwipeThreshouldDistance(), 10.0f);
    EXPECT_FLOAT_EQ(gesture->getLongTapThreshouldSeconds(), 0.1f);
    EXPECT_TRUE(logged("setSwipeThreshouldDistance : EventListenerGesture::setSwipeThreshouldDistance can set over 0.0f!"));
    EXPECT_TRUE(logged("setLongTapThreshouldSeconds : EventListenerGesture::LongTapThreshouldTime can set over 0.0f!"));
    // A positive value is still accepted after a refusal.
    gesture->setSwipeThreshouldDistance(30);
    EXPECT_FLOAT_EQ(gesture->getSwipeThreshouldDistance(), 30.0f);
}

TEST_F(GestureTest, ACancelledTouchReportsNoLongTapAfterwards) {
    dispatcher()->dispatchTouchBegan(0, engine::Vec2(100, 100));
    dispatcher()->dispatchTouchCancelled(0, engine::Vec2(100, 100));
    // Thirty frames are 0.5 s, five times the long tap threshold, so a timer left running by the
    // cancel would have reported by now.
    frames(30);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(gesture->isInTouch());
}

TEST_F(GestureTest, CloneCopiesCallbacksAndThresholdsButNoTouch) {
    // Differs from the default of 10, so a clone that merely started with the defaults would be
    // noticed.
    gesture->setSwipeThreshouldDistance(25);
    // The original is in the middle of a touch when it is cloned. The copy must not inherit that
    // state, or it would wait for an end that belongs to another listener.
    dispatcher()->dispatchTouchBegan(0, engine::Vec2(100, 100));
    engine::RefPtr<EventListenerGesture> copy(gesture->clone());
    EXPECT_FLOAT_EQ(copy->getSwipeThreshouldDistance(), 25.0f);
    EXPECT_FALSE(copy->isInTouch());
    EXPECT_TRUE(copy->checkAvailable());
    // The copied callback still refers to this fixture, so calling it through the clone adds to
    // the same events list.
    copy->onTap(engine::Vec2());
    EXPECT_EQ(events.back(), "tap");
}

}  // namespace
}  // namespace frametest
