/*
 * Steps the scene runner frame by frame, either by a count of fixed steps with no waiting or
 * against a steady clock until the view or a quit flag ends the loop. The flag is an atomic shared
 * by requestQuit and the real-time loop, which looks at it once a frame.
 */
#include "engine/platform/FrameLoop.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>

#include "engine/2d/SceneRunner.h"
#include "engine/base/Log.h"
#include "engine/platform/View.h"

namespace engine {

namespace {
std::atomic<bool> g_quit{false};
}

void FrameLoop::runVirtualFrames(uint64_t n) {
    SceneRunner* runner = SceneRunner::getInstance();
    for (uint64_t i = 0; i < n; ++i) runner->step(VIRTUAL_FRAME);
}

uint64_t FrameLoop::framesFor(double seconds) {
    // Written as !(seconds > 0) so that NaN is refused too. 0.5 s gives 30 frames, and 0.005 s
    // rounds to none.
    if (!(seconds > 0) || !std::isfinite(seconds)) return 0;
    return static_cast<uint64_t>(std::llround(seconds / VIRTUAL_FRAME));
}

uint64_t FrameLoop::advanceVirtual(double seconds) {
    const uint64_t n = framesFor(seconds);
    runVirtualFrames(n);
    return n;
}

void FrameLoop::requestQuit() { g_quit = true; }

uint64_t FrameLoop::runRealTime() {
    using Clock = std::chrono::steady_clock;
    SceneRunner* runner = SceneRunner::getInstance();
    if (!runner->getView()) {
        logAt(LogLevel::Error, "FrameLoop::runRealTime: there is no view to run frames in");
        return 0;
    }
    uint64_t frames = 0;
    auto last = Clock::now();
    while (!g_quit) {
        const auto frameStart = Clock::now();
        View* view = runner->getView();
        if (!view || !view->pollEvents()) break;
        double dt = std::chrono::duration<double>(frameStart - last).count();
        last = frameStart;
        // After a 3 s stall the scene moves on by 0.1 s, not 3 s; the lost time is not made up.
        dt = std::clamp(dt, 0.0, 0.1);
        runner->step(dt);
        ++frames;
        const auto target = frameStart + std::chrono::duration_cast<Clock::duration>(
                                             std::chrono::duration<double>(runner->getAnimationInterval()));
        std::this_thread::sleep_until(target);
    }
    // A quit asked before the loop began (a signal during start-up) ends it
    // at once; once it has ended, the next run starts afresh.
    g_quit = false;
    return frames;
}

}  // namespace engine
