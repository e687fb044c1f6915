// Timed call-backs and per-frame updates on the virtual clock.

#include <cmath>

#include "core_test_support.h"
#include "engine/2d/EventDispatcher.h"
#include "engine/2d/Scheduler.h"

using namespace engine;
using coretest::frames;

namespace {

// Schedules call-backs on nodes, on a touch listener and on a plain address, then counts the calls
// after an exact number of virtual frames. SetUp() puts one node into a running scene, since the
// timers of a node outside it stand still. Times become frames at 60 a second, so 0.1 s is 6
// frames and 0.5 s is 30. Timers are told apart by target and key, which is how they are replaced,
// queried and removed.
class SchedulerTest : public coretest::CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        scene = runScene();
        node = Node::create();
        scene->addChild(node);
        start = runner()->getTotalTime();
    }
    // Seconds since the test began, rounded to the frame.
    double now() const { return std::round((SceneRunner::getInstance()->getTotalTime() - start) * 60.0) / 60.0; }
    Scene* scene = nullptr;
    Node* node = nullptr;
    double start = 0;
};

struct TimerCase {
    const char* name;
    float interval;
    // Calls after the first one, so 2 means three in all and 0 means one.
    unsigned repeat;
    float delay;
    std::vector<int> frames;  // frames (from the schedule) of each call within 1 s
};

TEST_F(SchedulerTest, IntervalRepeatAndDelay) {
    const unsigned forever = Scheduler::REPEAT_FOREVER;
    // A delay takes the place of the first interval: 0.2 s gives frame 12, then 0.1 s adds 6 each
    // time. Without a delay the first call comes after one full interval, so 0.25 s starts at
    // frame 15. An interval of 0 means each frame.
    const TimerCase cases[] = {
        {"tick 0.1 s after 0.2 s", 0.1f, forever, 0.2f, {12, 18, 24, 30, 36, 42, 48, 54, 60}},
        {"tick 0.25 s, no delay", 0.25f, forever, 0.0f, {15, 30, 45, 60}},
        {"twice more after the first", 0.1f, 2, 0.0f, {6, 12, 18}},
        {"once after 0.5 s", 0.0f, 0, 0.5f, {30}},
        {"every frame, three times", 0.0f, 2, 0.0f, {1, 2, 3}},
        {"once more after a delay", 0.3f, 1, 0.1f, {6, 24}},
    };
    for (const TimerCase& c : cases) {
        std::vector<int> calls;
        // The frame count keeps growing from case to case, so calls are measured from this point.
        const uint64_t at = runner()->getFrameCount();
        node->schedule([&](float) { calls.push_back(static_cast<int>(runner()->getFrameCount() - at)); }, c.interval,
                       c.repeat, c.delay, "t");
        frames(60);
        EXPECT_EQ(calls, c.frames) << c.name;
        // Ends the endless timers before calls, which the call-back holds by reference, goes out
        // of scope.
        node->unschedule("t");
    }
}

TEST_F(SchedulerTest, CallsReceiveTheTimeSinceTheLastCall) {
    std::vector<float> dts;
    node->schedule([&](float dt) { dts.push_back(dt); }, 0.5f, 1, 0.25f, "t");
    frames(60);
    ASSERT_EQ(dts.size(), 2u);
    // The first value is the delay and the second the interval. Neither is the length of a single
    // frame.
    EXPECT_NEAR(dts[0], 0.25f, 1e-5);
    EXPECT_NEAR(dts[1], 0.5f, 1e-5);
}

TEST_F(SchedulerTest, UnscheduleAndIsScheduled) {
    int calls = 0;
    node->schedule([&](float) { ++calls; }, 0.1f, "t");
    EXPECT_TRUE(node->isScheduled("t"));
    EXPECT_FALSE(node->isScheduled("other"));
    // 12 frames are 0.2 s, time for two calls.
    frames(12);
    EXPECT_EQ(calls, 2);
    node->unschedule("t");
    EXPECT_FALSE(node->isScheduled("t"));
    frames(30);
    EXPECT_EQ(calls, 2);
    // A finished one-shot is no longer scheduled.
    node->scheduleOnce([&](float) { ++calls; }, 0.1f, "once");
    frames(6);
    EXPECT_EQ(calls, 3);
    EXPECT_FALSE(node->isScheduled("once"));
}

TEST_F(SchedulerTest, ACallBackMayUnscheduleItselfOrItsNeighbours) {
    int a = 0, b = 0;
    node->schedule([&](float) {
        ++a;
        node->unschedule("a");
        // b is due in the same frame as a and was scheduled after it. Removing it here must stop
        // that pending call too, so b stays at 0.
        node->unschedule("b");
    }, 0.1f, "a");
    node->schedule([&](float) { ++b; }, 0.1f, "b");
    frames(30);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
}

TEST_F(SchedulerTest, SchedulingTheSameKeyReplacesTheOldSchedule) {
    int first = 0, second = 0;
    node->schedule([&](float) { ++first; }, 0.1f, "t");
    node->schedule([&](float) { ++second; }, 0.5f, "t");
    frames(60);
    EXPECT_EQ(first, 0);
    // The second schedule alone is left and fires at frames 30 and 60. Had both stayed, first
    // would have counted ten calls.
    EXPECT_EQ(second, 2);
}

TEST_F(SchedulerTest, UpdateEveryFrameWithTheFrameTime) {
    struct Counter : Node {
        int calls = 0;
        float total = 0;
        void update(float dt) override {
            ++calls;
            total += dt;
        }
    };
    auto* c = new Counter();
    c->autorelease();
    scene->addChild(c);
    c->scheduleUpdate();
    frames(30);
    EXPECT_EQ(c->calls, 30);
    // 30 steps of 1/60 s add up to 0.5 s.
    EXPECT_NEAR(c->total, 0.5f, 1e-4);
    c->unscheduleUpdate();
    frames(10);
    EXPECT_EQ(c->calls, 30);
}

TEST_F(SchedulerTest, SchedulesOfANodeOutOfTheSceneWaitAndKeepTheirCount) {
    // The test needs its own reference, because the node spends time without a parent while the
    // pool is emptied.
    RefPtr<Node> keep(Node::create());
    Node* loose = keep.get();
    int calls = 0;
    loose->schedule([&](float) { ++calls; }, 0.5f, "t");
    // Two seconds, enough for four calls if time outside the scene counted.
    frames(120);
    EXPECT_EQ(calls, 0);
    scene->addChild(loose);
    // One frame short of 0.5 s, which shows that counting began on joining the scene.
    frames(29);
    EXPECT_EQ(calls, 0);
    frames(1);
    EXPECT_EQ(calls, 1);
    // Out of the scene for a while: the time away does not count.
    scene->removeChild(loose, false);
    frames(15);
    scene->addChild(loose);
    // The removal came right after a call, so a full 30 frames are needed again. The 15 frames
    // away add nothing.
    frames(29);
    EXPECT_EQ(calls, 1);
    frames(1);
    EXPECT_EQ(calls, 2);
}

TEST_F(SchedulerTest, RemovingANodeWithCleanupEndsItsSchedules) {
    int calls = 0;
    node->schedule([&](float) { ++calls; }, 0.0f, "t");
    frames(2);
    node->removeFromParent();
    frames(10);
    EXPECT_EQ(calls, 2);
}

// A touch listener is a schedule target of its own (the gesture listener
// checks for a long tap every 0.05 s on itself).
TEST_F(SchedulerTest, TouchListenerCanBeScheduled) {
    int calls = 0;
    {
        RefPtr<TouchListener> l(TouchListener::create());
        l->schedule([&](float) { ++calls; }, 0.05f, "check");
        EXPECT_TRUE(l->isScheduled("check"));
        frames(6);
        // 0.05 s is 3 frames, so 6 frames make two calls.
        EXPECT_EQ(calls, 2);
        l->unschedule("check");
        frames(6);
        EXPECT_EQ(calls, 2);
        // Left scheduled when the block ends and the RefPtr lets go, so that the last check can
        // show the timer ending with the listener.
        l->schedule([&](float) { ++calls; }, 0.05f, "check");
    }
    runner()->step(0);  // the listener goes with the pool
    frames(12);
    EXPECT_EQ(calls, 2);  // its schedule went with it
}

TEST_F(SchedulerTest, PlainTargetsCanBePausedAndResumed) {
    Scheduler* s = runner()->getScheduler();
    // A target is just an address to the scheduler. No node stands behind it to pause or clean up
    // its timers, so the test does both by hand.
    int object = 0;
    int calls = 0;
    s->schedule([&](float) { ++calls; }, &object, 0.1f, false, "t");
    frames(6);
    EXPECT_EQ(calls, 1);
    s->pauseTarget(&object);
    EXPECT_TRUE(s->isTargetPaused(&object));
    frames(60);
    EXPECT_EQ(calls, 1);
    s->resumeTarget(&object);
    // The paused second is not made up: 6 frames after resuming bring one call, not a burst of
    // them.
    frames(6);
    EXPECT_EQ(calls, 2);
    // An int cannot remove its own timer when it goes out of scope, so this has to happen before
    // the function returns.
    s->unscheduleAllForTarget(&object);
    EXPECT_FALSE(s->isScheduled("t", &object));
}

}  // namespace
