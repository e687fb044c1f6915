#pragma once
// Drives SceneRunner::step: in real time for play, or on the virtual clock
// (exactly 1/60 s a frame, no sleeping) for tests and automation.

#include <cstdint>

namespace engine {

class FrameLoop {
public:
    static constexpr double VIRTUAL_FRAME = 1.0 / 60.0;

    // Runs n frames of exactly 1/60 s.
    static void runVirtualFrames(uint64_t n);
    // Advances the virtual clock by seconds, as whole frames (rounded to the
    // nearest; a negative or zero time runs no frame). Returns the frames run.
    static uint64_t advanceVirtual(double seconds);
    static uint64_t framesFor(double seconds);

    // Real time: each frame polls the scene runner's view (ending when it
    // returns false or quit is requested), steps by the real time elapsed
    // (at most 0.1 s at once) and sleeps out the rest of the animation
    // interval. Returns the number of frames run; 0 if there is no view.
    static uint64_t runRealTime();
    // Ends the running (or the next) real-time loop after its current frame;
    // safe to call from a signal handler.
    static void requestQuit();
};

}  // namespace engine
