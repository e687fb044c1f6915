// The scene runner: first scene, direct and faded replacement, the main
// thread queue, stopping the frame loop, and what is drawn meanwhile.

#include "core_test_support.h"
#include "engine/2d/Action.h"
#include "engine/2d/EventDispatcher.h"
#include "engine/2d/FadeTransition.h"
#include "engine/base/Log.h"
#include "engine/2d/Scheduler.h"
#include "engine/automation/ScriptDriver.h"

using namespace engine;
using coretest::frames;
using coretest::RecordingRenderer;

namespace {

// Drives the real scene runner on a virtual clock of 60 frames a second and checks both its state
// and the rectangles it draws. A test puts up a scene, advances time with frames(n), then reads
// what rec holds. Objects without an owner are freed when the frame ends, so a WeakPtr taken
// beforehand shows whether a scene has gone. The base fixture compares the count of live engine
// objects before and after, so a leaked scene fails a test whose own checks pass.
class SceneRunnerTest : public coretest::CoreTest {
protected:
    // The base resets the runner first; the renderer is attached after that, so it is in place
    // whatever the reset clears.
    void SetUp() override {
        CoreTest::SetUp();
        runner()->setRenderer(&rec);
    }
    // A scene whose picture is one full-screen rectangle of the given red.
    Scene* paintedScene(uint8_t id) {
        // The id becomes the rectangle's red value, which drawnIds() reads back. Nobody owns the
        // returned scene yet: run it or hand it to a transition before the next frame, or it is
        // freed.
        Scene* s = Scene::create();
        s->addChild(coretest::marker(id, 0, 0, 640, 1136));
        return s;
    }
    // Holds the rectangles of the last frame only, since beginFrame() clears them, while its frame
    // counter keeps growing.
    RecordingRenderer rec;
};

TEST_F(SceneRunnerTest, DesignSizeDefaultsAndScenesTakeIt) {
    EXPECT_EQ(runner()->getWinSize(), Size(640, 1136));
    EXPECT_EQ(runner()->getVisibleSize(), Size(640, 1136));
    Scene* s = Scene::create();
    EXPECT_EQ(s->getContentSize(), Size(640, 1136));
    EXPECT_TRUE(s->isIgnoreAnchorPointForPosition());
    EXPECT_DOUBLE_EQ(runner()->getAnimationInterval(), 1.0 / 60.0);
    runner()->setAnimationInterval(1.0 / 30.0);
    EXPECT_DOUBLE_EQ(runner()->getAnimationInterval(), 1.0 / 30.0);
    runner()->setAnimationInterval(0);  // refused
    EXPECT_DOUBLE_EQ(runner()->getAnimationInterval(), 1.0 / 30.0);
}

TEST_F(SceneRunnerTest, RunWithSceneEntersItAndDrawsIt) {
    Scene* s = paintedScene(7);
    runner()->runWithScene(s);
    EXPECT_EQ(runner()->getRunningScene(), s);
    EXPECT_TRUE(s->isRunning());
    // Entering reaches the children at once, before any frame has run.
    EXPECT_TRUE(s->getChildren()[0]->isRunning());
    frames(1);
    EXPECT_EQ(coretest::drawnIds(rec), std::vector<int>{7});
}

TEST_F(SceneRunnerTest, DirectReplaceExitsTheOldSceneAndFreesItAfterTheFrame) {
    Scene* a = paintedScene(1);
    runner()->runWithScene(a);
    frames(1);
    WeakPtr<Scene> weakA(a);
    Scene* b = paintedScene(2);
    runner()->replaceScene(b);
    // The old scene has already exited but can still be read through the plain pointer, because it
    // is freed only when the frame ends.
    EXPECT_FALSE(a->isRunning());
    EXPECT_TRUE(b->isRunning());
    EXPECT_EQ(runner()->getRunningScene(), b);
    EXPECT_FALSE(runner()->isTransitioning());
    frames(1);
    EXPECT_EQ(weakA.get(), nullptr);
    EXPECT_EQ(coretest::drawnIds(rec), std::vector<int>{2});
}

// The game's screen change: 1.0 s through white.
TEST_F(SceneRunnerTest, FadeThroughWhite) {
    Scene* oldScene = paintedScene(1);
    runner()->runWithScene(oldScene);
    frames(1);
    WeakPtr<Scene> weakOld(oldScene);

    // The new screen's initialisation starts a 1.0 s delay before the switch.
    Scene* newScene = paintedScene(2);
    int fired = 0;
    // Starts as true, so it proves nothing unless the callback ran; the check that fired is 1
    // covers that.
    bool oldAliveWhenFired = true;
    // The delay is as long as the fade and starts with it, so both end in frame 60. The callback
    // tests the weak pointer before using it, as the old scene may be gone by then.
    newScene->runAction(Sequence::create({Delay::create(1.0), CallBack::create([&] {
                                              ++fired;
                                              oldAliveWhenFired = weakOld.get() != nullptr && weakOld->isRunning();
                                          })}));
    runner()->replaceScene(FadeTransition::create(1.0, newScene, Color3B::WHITE));
    EXPECT_TRUE(runner()->isTransitioning());
    EXPECT_TRUE(newScene->isRunning());  // it entered when the fade began
    EXPECT_TRUE(oldScene->isRunning());
    EXPECT_EQ(runner()->getRunningScene(), newScene);
    EXPECT_EQ(runner()->getOutgoingScene(), oldScene);

    // The cover takes half the fade, 30 frames, to become opaque: 15 / 30 * 255 = 127.5, hence the
    // tolerance of 1 around 128.
    frames(15);  // 0.25 s: the old picture under half-covering white
    ASSERT_EQ(rec.rects.size(), 2u);
    EXPECT_EQ(rec.rects[0].color.r, 1);
    EXPECT_EQ(Color3B(rec.rects[1].color.r, rec.rects[1].color.g, rec.rects[1].color.b), Color3B::WHITE);
    EXPECT_NEAR(rec.rects[1].color.a, 128, 1);
    EXPECT_EQ(rec.rects[1].rect, Rect(0, 0, 640, 1136));

    // At full cover neither scene is drawn, so one rectangle is left instead of two.
    frames(15);  // 0.5 s: only the colour
    ASSERT_EQ(rec.rects.size(), 1u);
    EXPECT_EQ(rec.rects[0].color, Color4B(255, 255, 255, 255));
    EXPECT_EQ(rec.rects[0].rect, Rect(0, 0, 640, 1136));

    frames(15);  // 0.75 s: the new picture coming through
    ASSERT_EQ(rec.rects.size(), 2u);
    EXPECT_EQ(rec.rects[0].color.r, 2);
    EXPECT_NEAR(rec.rects[1].color.a, 128, 1);

    frames(14);  // 59 frames: still fading, old scene alive, delay pending
    EXPECT_TRUE(runner()->isTransitioning());
    EXPECT_NE(weakOld.get(), nullptr);
    EXPECT_EQ(fired, 0);

    frames(1);  // 1.0 s
    EXPECT_FALSE(runner()->isTransitioning());
    EXPECT_EQ(weakOld.get(), nullptr);
    EXPECT_EQ(fired, 1);
    EXPECT_TRUE(oldAliveWhenFired);  // the delay fired in the frame the fade ended
    EXPECT_EQ(coretest::drawnIds(rec), std::vector<int>{2});
    EXPECT_EQ(runner()->getOutgoingScene(), nullptr);
}

// A second replacement does not stack fades: the first ends on the spot, its old scene exits, and
// its new scene becomes the outgoing one.
TEST_F(SceneRunnerTest, ReplacingDuringAFadeFinishesTheFirstFade) {
    Scene* a = paintedScene(1);
    runner()->runWithScene(a);
    WeakPtr<Scene> weakA(a);
    Scene* b = paintedScene(2);
    runner()->replaceScene(FadeTransition::create(1.0, b, Color3B::WHITE));
    frames(10);
    WeakPtr<Scene> weakB(b);
    Scene* c = paintedScene(3);
    runner()->replaceScene(FadeTransition::create(1.0, c, Color3B::BLACK));
    EXPECT_FALSE(a->isRunning());
    EXPECT_EQ(runner()->getOutgoingScene(), b);
    // Covers the whole 1.0 s of the second fade, counted from its own start.
    frames(60);
    EXPECT_EQ(weakA.get(), nullptr);
    EXPECT_EQ(weakB.get(), nullptr);
    EXPECT_EQ(runner()->getRunningScene(), c);
}

// With no scene running there is nothing to fade from, so the transition's scene is taken out and
// run directly.
TEST_F(SceneRunnerTest, FadeAsTheFirstSceneRunsItsSceneAtOnce) {
    Scene* s = paintedScene(4);
    runner()->replaceScene(FadeTransition::create(1.0, s, Color3B::WHITE));
    EXPECT_FALSE(runner()->isTransitioning());
    EXPECT_EQ(runner()->getRunningScene(), s);
}

TEST_F(SceneRunnerTest, QueuedFunctionsRunAtTheStartOfTheNextFrame) {
    runScene();
    std::vector<int> order;
    runner()->runOnMainThread([&] {
        order.push_back(1);
        // Queued while the queue is being run, so it must wait a frame. Otherwise a function that
        // queues itself again would keep the frame from ever ending.
        runner()->runOnMainThread([&] { order.push_back(3); });  // next frame
    });
    runner()->runOnMainThread([&] { order.push_back(2); });
    EXPECT_TRUE(order.empty());
    frames(1);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    frames(1);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST_F(SceneRunnerTest, StoppedFrameLoopDoesNothing) {
    Scene* s = runScene();
    int calls = 0;
    s->schedule([&](float) { ++calls; }, "t");
    runner()->stopAnimation();
    EXPECT_FALSE(runner()->isAnimating());
    const double t = runner()->getTotalTime();
    int queued = 0;
    // Work queued while stopped is kept, not dropped: it runs in the first frame after the
    // restart.
    runner()->runOnMainThread([&] { ++queued; });
    frames(30);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(queued, 0);
    EXPECT_EQ(runner()->getTotalTime(), t);
    EXPECT_EQ(rec.frames, 0);
    runner()->startAnimation();
    frames(1);
    // One call, not 31: the frames skipped while stopped are not made up.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(queued, 1);
    EXPECT_EQ(rec.frames, 1);
}

TEST_F(SceneRunnerTest, ObjectCreatedAndNotAddedIsFreedAfterTheFrame) {
    runScene();
    // Counted after runScene(), so the scene is already included and only the two nodes below add
    // to it.
    const long before = Ref::liveObjects();
    WeakPtr<Node> loose(Node::create());
    Node* kept = Node::create();
    runner()->getRunningScene()->addChild(kept);
    EXPECT_EQ(Ref::liveObjects(), before + 2);
    frames(1);
    EXPECT_EQ(loose.get(), nullptr);
    EXPECT_EQ(Ref::liveObjects(), before + 1);
    // The one reference left is the parent's; the hold from create() ended with the frame.
    EXPECT_EQ(kept->getReferenceCount(), 1u);
}

TEST_F(SceneRunnerTest, VirtualClockAdvancesInWholeFrames) {
    const double t0 = runner()->getTotalTime();
    EXPECT_EQ(FrameLoop::advanceVirtual(0.5), 30u);
    EXPECT_NEAR(runner()->getTotalTime() - t0, 0.5, 1e-9);
    EXPECT_EQ(FrameLoop::framesFor(0.1), 6u);
    // Time is rounded to the nearest frame. This is just over half a frame, the 1e-9 keeping it
    // off the tie, and gives 1; 0.004 s is 0.24 of a frame and gives 0.
    EXPECT_EQ(FrameLoop::framesFor(1.0 / 120.0 + 1e-9), 1u);
    EXPECT_EQ(FrameLoop::framesFor(0.004), 0u);
    EXPECT_EQ(FrameLoop::framesFor(-1), 0u);
    EXPECT_EQ(FrameLoop::advanceVirtual(0), 0u);
}

// Before: "wait 1e308" overflowed the frame count and silently did nothing.
TEST_F(SceneRunnerTest, AScriptWaitBeyondWhatTheClockCanCountIsAnError) {
    // At 60 frames a second 1e18 s is 6e19 frames, more than an unsigned 64-bit count holds (about
    // 1.8e19), and 1e308 * 60 overflows even a double.
    runScene();
    struct Case {
        const char* wait;
        bool accepted;
        double seconds;
    } cases[] = {
        {"wait 0.05", true, 0.05}, {"wait 0", true, 0},          {"wait 1e308", false, 0},
        {"wait 1e18", false, 0},   {"wait 9.3e18", false, 0},       {"wait -1", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wait);
        automation::ScriptDriver driver;
        const double t0 = runner()->getTotalTime();
        const std::string error = driver.runLine(c.wait);
        EXPECT_EQ(error.empty(), c.accepted) << error;
        // A negative wait is refused too, but the wording of its error is not checked here.
        if (!c.accepted && std::string(c.wait) != "wait -1") {
            EXPECT_NE(error.find("longer than the game's clock can count"), std::string::npos) << error;
        }
        // A refused wait must leave the clock where it was, so its expected time is 0.
        EXPECT_NEAR(runner()->getTotalTime() - t0, c.seconds, 1e-9);
    }
}

TEST_F(SceneRunnerTest, ResetForTestsClearsEverything) {
    Scene* s = runScene();
    // Shared by the timer, the repeating action and the queued function, so a single count shows
    // whether any of them outlived the reset.
    int calls = 0;
    s->schedule([&](float) { ++calls; }, "t");
    s->runAction(RepeatForever::create(CallBack::create([&] { ++calls; })));
    runner()->runOnMainThread([&] { ++calls; });
    auto* l = TouchListener::create();
    l->onTouchBegan = [](Touch*, Event*) { return true; };
    runner()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, s);
    runner()->setDesignResolutionSize(320, 480);
    runner()->stopAnimation();
    runner()->resetForTests();
    EXPECT_EQ(runner()->getRunningScene(), nullptr);
    EXPECT_EQ(runner()->getEventDispatcher()->touchListenerCount(), 0u);
    EXPECT_EQ(runner()->getScheduler()->timerCount(), 0u);
    EXPECT_EQ(runner()->getWinSize(), Size(640, 1136));
    // Needed for the last check to mean anything: in a stopped loop the frames below would do
    // nothing and calls would stay 0 anyway.
    EXPECT_TRUE(runner()->isAnimating());
    frames(5);
    EXPECT_EQ(calls, 0);
}

}  // namespace
