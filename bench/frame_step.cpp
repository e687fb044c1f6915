// Cost of one frame step with a large scene: 10,000 nodes, 5,000 of them
// running an endless move, fade and scale cycle, drawn into the null renderer.
// Each frame is timed with a steady clock; the median and the 99th
// percentile are printed and reported as counters.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "engine/2d/Action.h"
#include "engine/2d/Layer.h"
#include "engine/2d/Scene.h"
#include "engine/2d/SceneRunner.h"
#include "engine/render/Renderer.h"

using namespace engine;

namespace {

constexpr int kNodes = 10000;
constexpr int kAnimated = 5000;
// COBBLEWICK_BENCH_FRAMES overrides the number of timed frames (e.g. a few
// dozen under callgrind); the scene is the same.
int frameCount() {
    const char* env = std::getenv("COBBLEWICK_BENCH_FRAMES");
    const int n = env ? std::atoi(env) : 0;
    return n > 0 ? n : 2000;
}
const int kFrames = frameCount();

// The kinds of actions the game runs: moves and fades back and forth, a
// scale-to and delays ending in a call-back.
Action* gameLikeAction(int k) {
    switch (k % 10) {
        case 0: case 1: case 2: case 3:
            return RepeatForever::create(
                Sequence::create({MoveTo::create(0.7, Vec2(100, 200)), MoveTo::create(0.7, Vec2(0, 0))}));
        case 4: case 5: case 6:
            return RepeatForever::create(Sequence::create({FadeTo::create(0.5, 40), FadeIn::create(0.5)}));
        case 7: case 8:
            return Sequence::create({ScaleTo::create(1000.0, 2.0f), CallBack::create([] {})});
        default:
            return Sequence::create({Delay::create(1000.0), CallBack::create([] {})});
    }
}

// Deeply composed actions: two spawns, scales and a delay in an endless cycle.
Action* nestedAction(int) {
    return RepeatForever::create(Sequence::create(
        {Spawn::create({MoveTo::create(0.7, Vec2(100, 200)), FadeTo::create(0.7, 40)}), ScaleTo::create(0.3, 1.5f),
         Delay::create(0.1), Spawn::create({MoveTo::create(0.7, Vec2(0, 0)), FadeIn::create(0.7)}),
         ScaleTo::create(0.3, 1.0f)}));
}

Scene* buildScene(Action* (*makeAction)(int)) {
    Scene* scene = Scene::create();
    // 100 groups of 100 nodes, a quarter of them colour layers; every other
    // node runs an action.
    int made = 0, animated = 0;
    while (made < kNodes) {
        Node* group = Node::create();
        group->setPosition(static_cast<float>(made % 640), static_cast<float>(made % 1136));
        scene->addChild(group, made % 3);
        ++made;
        for (int i = 0; i < 99 && made < kNodes; ++i, ++made) {
            Node* n = (i % 4 == 0) ? ColorLayer::create(Color4B(10, 20, 30, 200), 8, 8) : Node::create();
            n->setContentSize(Size(8, 8));
            n->setPosition(static_cast<float>(i * 6), static_cast<float>(i * 11));
            group->addChild(n, i % 5 - 2);
            if (animated < kAnimated && (made % 2 == 0)) {
                n->runAction(makeAction(animated));
                ++animated;
            }
        }
    }
    return scene;
}

void frameStep(benchmark::State& state, Action* (*makeAction)(int), const char* label) {
    SceneRunner* runner = SceneRunner::getInstance();
    runner->resetForTests();
    NullRenderer renderer;
    runner->setRenderer(&renderer);
    runner->runWithScene(buildScene(makeAction));
    runner->step(1.0 / 60.0);  // settle the pool and first sort

    std::vector<double> micros;
    micros.reserve(kFrames);
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        runner->step(1.0 / 60.0);
        const auto t1 = std::chrono::steady_clock::now();
        micros.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
    }
    std::sort(micros.begin(), micros.end());
    auto pct = [&](double p) { return micros[std::min(micros.size() - 1, static_cast<size_t>(p * micros.size()))]; };
    const double median = pct(0.5), p99 = pct(0.99);
    state.counters["median_us"] = median;
    state.counters["p99_us"] = p99;
    state.counters["draw_calls"] = static_cast<double>(renderer.drawCalls());
    std::printf("frame step (%s), %d nodes, %d running actions: median %.1f us, P99 %.1f us over %zu frames\n",
                label, kNodes, kAnimated, median, p99, micros.size());
    runner->resetForTests();
}

void BM_FrameStep(benchmark::State& state) { frameStep(state, gameLikeAction, "game-like actions"); }
void BM_FrameStepNested(benchmark::State& state) { frameStep(state, nestedAction, "nested spawns"); }

BENCHMARK(BM_FrameStep)->Iterations(kFrames)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameStepNested)->Iterations(kFrames)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
