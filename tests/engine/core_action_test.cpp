// Actions on the virtual clock: exact completion frames, zero-length steps,
// sequences, repeats and the safety of call-backs that tear things down.

#include <climits>

#include "core_test_support.h"
#include "engine/2d/Action.h"
#include "engine/2d/ActionManager.h"

using namespace engine;
using coretest::frames;

namespace {

// Steps actions one frame at a time and compares values and call-back times with frame counts
// worked out by hand at 60 frames a second, so 0.4 s is 24 frames. The fixture puts one node into
// a running scene; tests start actions on it and then call frames(), the only thing that moves
// time on. Many tests stop one frame short of a deadline and then step once more, so that an early
// and a late completion both fail.
class ActionTest : public coretest::CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        scene = runScene();
        node = Node::create();
        scene->addChild(node);
    }
    Scene* scene = nullptr;
    // Not an owner: the scene's reference keeps the node alive, so this pointer dangles once the
    // node is removed, unless a test retains it first.
    Node* node = nullptr;
};

TEST_F(ActionTest, FadeInThenCallBackFiresOnceOnFrame24) {
    node->setOpacity(0);
    int calls = 0;
    uint64_t frameOfCall = 0;
    node->runAction(Sequence::create({FadeIn::create(0.4), CallBack::create([&] {
                                          ++calls;
                                          frameOfCall = runner()->getFrameCount();
                                          EXPECT_EQ(node->getOpacity(), 255);
                                      })}));
    // Read before the first frame runs, so the difference taken in the call-back counts frames
    // from 1. The fade and the call-back share frame 24: the fade sets 255 before the sequence
    // moves on.
    const uint64_t start = runner()->getFrameCount();
    frames(23);
    EXPECT_EQ(calls, 0);
    EXPECT_LT(node->getOpacity(), 255);
    frames(1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(frameOfCall - start, 24u);
    // Half a second more would show a second firing.
    frames(30);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// Linear interpolation and an exact landing, for each kind of timed action.
TEST_F(ActionTest, TimedActionsInterpolateLinearlyAndLandExactly) {
    node->setPosition(0, 0);
    node->setOpacity(0);
    node->setScale(1);
    node->runAction(MoveTo::create(1.0, Vec2(60, -120)));
    node->runAction(FadeTo::create(1.0, 200));
    node->runAction(ScaleTo::create(1.0, 3.0f, 0.5f));
    // Half way, x goes 0 to 30 of 60, opacity 0 to 100 of 200, scale x 1 to 2 on its way to 3, and
    // scale y 1 to 0.75 on its way to 0.5.
    frames(30);  // half way
    EXPECT_NEAR(node->getPositionX(), 30, 1e-3);
    EXPECT_NEAR(node->getPositionY(), -60, 1e-3);
    EXPECT_EQ(node->getOpacity(), 100);
    EXPECT_NEAR(node->getScaleX(), 2.0f, 1e-4);
    EXPECT_NEAR(node->getScaleY(), 0.75f, 1e-4);
    frames(30);
    // Compared without tolerance, so a rounding remainder left by the last step would fail.
    EXPECT_EQ(node->getPosition(), Vec2(60, -120));
    EXPECT_EQ(node->getOpacity(), 200);
    EXPECT_EQ(node->getScaleX(), 3.0f);
    EXPECT_EQ(node->getScaleY(), 0.5f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, FadeOutAndUniformScaleTo) {
    // With one factor, ScaleTo applies it to both axes.
    node->runAction(Spawn::create({FadeOut::create(0.5), ScaleTo::create(0.5, 0.04f)}));
    frames(30);
    EXPECT_EQ(node->getOpacity(), 0);
    EXPECT_EQ(node->getScaleX(), 0.04f);
    EXPECT_EQ(node->getScaleY(), 0.04f);
}

// Completion frame of a duration started on a frame boundary: the first frame
// whose end is at or after start + duration.
TEST_F(ActionTest, CompletionFrameMatchesDurationForManyDurations) {
    struct Case { double seconds; uint64_t frame; };
    // Part frames round up: 0.01 s is 0.6 of a frame and ends on frame 1, 0.02 s is 1.2 frames and
    // ends on frame 2. Whole ones must not slip: 0.1 s has no exact binary value, yet has to end
    // on frame 6, not 7.
    const Case cases[] = {{0.1, 6}, {0.2, 12}, {0.4, 24}, {0.5, 30}, {1.0, 60}, {2.0, 120}, {0.01, 1}, {0.02, 2}};
    for (const Case& c : cases) {
        Node* n = Node::create();
        scene->addChild(n);
        uint64_t firedAt = 0;
        const uint64_t start = runner()->getFrameCount();
        n->runAction(Sequence::create({Delay::create(c.seconds),
                                       CallBack::create([&] { firedAt = runner()->getFrameCount() - start; })}));
        // Two frames of slack let a late call-back record its wrong frame instead of leaving
        // firedAt at 0.
        frames(c.frame + 2);
        EXPECT_EQ(firedAt, c.frame) << "duration " << c.seconds;
        // The call-back refers to locals of this round, so a sequence still waiting must not
        // outlive it.
        n->removeFromParent();
    }
}

TEST_F(ActionTest, ZeroLengthActionsCompleteInTheFrameTheyStart) {
    node->setOpacity(0);
    node->runAction(FadeIn::create(0));
    int calls = 0;
    node->runAction(CallBack::create([&] { ++calls; }));
    // Nothing happens before a frame runs.
    EXPECT_EQ(node->getOpacity(), 0);
    frames(1);
    EXPECT_EQ(node->getOpacity(), 255);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// A call-back that starts another zero-length action: it runs in the same
// action pass, not a frame later.
TEST_F(ActionTest, ActionStartedInsideTheActionPassRunsInThatPass) {
    Node* other = Node::create();
    scene->addChild(other);
    other->setOpacity(0);
    // The new action belongs to another node and arrives while the pass is under way, so the pass
    // must also pick up what is added during it.
    node->runAction(CallBack::create([&] { other->runAction(FadeIn::create(0)); }));
    frames(1);
    EXPECT_EQ(other->getOpacity(), 255);
}

// Started from a timed call-back (which runs before the action pass).
TEST_F(ActionTest, ActionStartedFromScheduleRunsInTheSameFrame) {
    node->setOpacity(0);
    node->scheduleOnce([&](float) { node->runAction(FadeIn::create(0)); }, 0.1f, "show");
    // The 0.1 s timer is due on frame 6. Five frames leave the opacity at 0; on the sixth the
    // timer starts the fade and the action pass after it completes it.
    frames(5);
    EXPECT_EQ(node->getOpacity(), 0);
    frames(1);
    EXPECT_EQ(node->getOpacity(), 255);
}

TEST_F(ActionTest, SequenceCallBacksRunOnTheFrameTheirTurnComes) {
    std::vector<std::pair<int, uint64_t>> log;
    const uint64_t start = runner()->getFrameCount();
    // id is captured by value because mark's parameter is gone by the time the call-back runs.
    auto mark = [&](int id) { return CallBack::create([&, id] { log.push_back({id, runner()->getFrameCount() - start}); }); };
    node->runAction(Sequence::create({mark(1), Delay::create(0.1), mark(2), mark(3), Delay::create(0.2), mark(4)}));
    frames(30);
    // Call-backs take no time, so the first delay counts from the start and ends on frame 6, not
    // 7. Marks 2 and 3 share that frame, and 0.1 + 0.2 s puts mark 4 on frame 18.
    const std::vector<std::pair<int, uint64_t>> expected = {{1, 1}, {2, 6}, {3, 6}, {4, 18}};
    EXPECT_EQ(log, expected);
}

TEST_F(ActionTest, SpawnEndsWithItsLongestPart) {
    std::vector<uint64_t> at;
    const uint64_t start = runner()->getFrameCount();
    // The delay is over on frame 6, but the call-back has to wait for the move, which ends on
    // frame 30.
    node->runAction(Sequence::create({Spawn::create({Delay::create(0.1), MoveTo::create(0.5, Vec2(10, 10))}),
                                      CallBack::create([&] { at.push_back(runner()->getFrameCount() - start); })}));
    frames(40);
    EXPECT_EQ(at, std::vector<uint64_t>{30});
    EXPECT_EQ(node->getPosition(), Vec2(10, 10));
}

TEST_F(ActionTest, RepeatRunsItsActionTheGivenNumberOfTimes) {
    int calls = 0;
    node->runAction(Repeat::create(Sequence::create({Delay::create(0.1), CallBack::create([&] { ++calls; })}), 3));
    // Runs end on frames 6, 12 and 18, so frame 17 has seen two.
    frames(17);
    EXPECT_EQ(calls, 2);
    frames(1);
    EXPECT_EQ(calls, 3);
    frames(60);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, RepeatWithTheLargestCountDoesNotOverflow) {
    int calls = 0;
    Repeat* r = Repeat::create(Sequence::create({Delay::create(0.5), CallBack::create([&] { ++calls; })}), UINT_MAX);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->getTimes(), 4294967295u);
    // About 2.1 billion seconds, ending in .5: a float could not hold that half, so the duration
    // has to be computed as a double.
    EXPECT_DOUBLE_EQ(r->getDuration(), 0.5 * 4294967295.0);
    node->runAction(r);
    // 600 frames hold 20 runs of 30 frames. The action is still running afterwards, which is why r
    // can still be read.
    frames(600);  // 10 s
    EXPECT_EQ(calls, 20);
    EXPECT_EQ(r->getCompletedRuns(), 20u);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

TEST_F(ActionTest, RepeatForeverKeepsGoingUntilStopped) {
    int calls = 0;
    Action* a = node->runAction(
        RepeatForever::create(Sequence::create({Delay::create(0.25), CallBack::create([&] { ++calls; })})));
    frames(60);
    EXPECT_EQ(calls, 4);
    node->stopAction(a);
    frames(60);
    EXPECT_EQ(calls, 4);
    // A zero-length body runs once a frame rather than without end.
    int instant = 0;
    node->runAction(RepeatForever::create(CallBack::create([&] { ++instant; })));
    frames(5);
    EXPECT_EQ(instant, 5);
}

// A screen's initialisation starts its delays before the screen is shown:
// they count from the moment the node enters a running scene.
TEST_F(ActionTest, ActionOnANodeThatIsNotRunningWaitsForItToEnter) {
    // No parent holds the node yet, so this reference keeps it alive through the 60 frames before
    // it is added.
    RefPtr<Node> pending(Node::create());  // built, not yet shown
    int calls = 0;
    pending->runAction(Sequence::create({Delay::create(0.5), CallBack::create([&] { ++calls; })}));
    frames(60);
    EXPECT_EQ(calls, 0);
    scene->addChild(pending.get());
    frames(29);
    EXPECT_EQ(calls, 0);
    frames(1);
    EXPECT_EQ(calls, 1);
}

TEST_F(ActionTest, ActionsPauseWhileTheNodeIsOutOfTheScene) {
    // Removal drops the scene's reference; without this one the node would be freed while out of
    // the scene. The release at the end pairs with it.
    node->retain();
    node->runAction(MoveTo::create(1.0, Vec2(100, 0)));
    frames(30);
    // Passing false skips the clean-up, so the move waits at x = 50 with 30 frames left to run.
    scene->removeChild(node, false);  // keep its actions
    EXPECT_FALSE(node->isRunning());
    frames(60);
    EXPECT_NEAR(node->getPositionX(), 50, 1e-3);
    scene->addChild(node);
    frames(30);
    EXPECT_EQ(node->getPositionX(), 100);
    node->release();
}

TEST_F(ActionTest, StopAllActionsAndTags) {
    Action* a = MoveTo::create(1.0, Vec2(100, 0));
    a->setTag(7);
    node->runAction(a);
    node->runAction(FadeOut::create(1.0));
    EXPECT_EQ(node->getActionByTag(7), a);
    EXPECT_EQ(node->getNumberOfRunningActions(), 2u);
    node->stopActionByTag(7);
    EXPECT_EQ(node->getActionByTag(7), nullptr);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    node->stopAllActions();
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    // No frame ran before the stops, so both values are still the initial ones: stopping an action
    // does not jump to its end.
    frames(60);
    EXPECT_EQ(node->getPosition(), Vec2(0, 0));
    EXPECT_EQ(node->getOpacity(), 255);
}

TEST_F(ActionTest, CallBackThatStopsAllActionsEndsItsOwnSequence) {
    int after = 0;
    node->runAction(Sequence::create({CallBack::create([&] { node->stopAllActions(); }),
                                      CallBack::create([&] { ++after; })}));
    // Started after the sequence, so it is stopped before its first step; a single frame of
    // movement would leave x at about 1.7.
    node->runAction(MoveTo::create(1.0, Vec2(100, 0)));
    frames(60);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(node->getPositionX(), 0);
}

TEST_F(ActionTest, CallBackThatRemovesItsOwnNodeIsSafe) {
    // Watches the node without keeping it alive. After the removal on frame 6 the fixture's node
    // pointer must not be used.
    WeakPtr<Node> weak(node);
    int after = 0;
    node->runAction(Sequence::create({Delay::create(0.1), CallBack::create([&] { node->removeFromParent(); }),
                                      CallBack::create([&] { ++after; })}));
    frames(10);
    EXPECT_EQ(weak.get(), nullptr);  // freed
    EXPECT_EQ(after, 0);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(ActionTest, RunningOneActionObjectTwiceIsRefused) {
    Node* other = Node::create();
    scene->addChild(other);
    Action* a = MoveTo::create(1.0, Vec2(10, 0));
    node->runAction(a);
    // An action object keeps the progress of one run on one node, so a second node needs a clone.
    other->runAction(a);  // logged, ignored
    EXPECT_EQ(other->getNumberOfRunningActions(), 0u);
    other->runAction(a->clone());
    frames(60);
    EXPECT_EQ(node->getPositionX(), 10);
    EXPECT_EQ(other->getPositionX(), 10);
}

}  // namespace
