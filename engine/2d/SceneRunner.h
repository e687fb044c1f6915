#pragma once
// The scene runner: the one running scene, the frame step and the engine's
// clock, scheduler, actions and touch dispatch.
//
// One frame, step(dt):
//   1. the clock moves on by dt (getTotalTime() is then the frame's end);
//   2. functions queued with runOnMainThread run, in order (ones queued by
//      them wait for the next frame);
//   3. per-frame updates, then timed call-backs (Scheduler::update);
//   4. the action pass (ActionManager::update);
//   5. the fade transition moves on (and ends, when its time is up);
//   6. the picture is drawn into the renderer;
//   7. the autorelease pool is drained.
// While the frame loop is stopped (stopAnimation) a step does nothing but
// drain the pool: the clock stands still.

#include <functional>
#include <mutex>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "engine/render/Renderer.h"

namespace engine {

class Scene;
class FadeTransition;
class Scheduler;
class ActionManager;
class EventDispatcher;
class View;

class SceneRunner {
public:
    static SceneRunner* getInstance();

    // The first scene (replaces any scene directly if one runs already).
    void runWithScene(Scene* scene);
    // Direct replacement: the old scene exits now and is released at the end
    // of the frame. A FadeTransition fades over to its incoming scene.
    void replaceScene(Scene* scene);
    // The running scene; during a fade, the incoming one (it has entered).
    Scene* getRunningScene() const { return _running.get(); }
    // During a fade, the scene being faded out; null otherwise.
    Scene* getOutgoingScene() const { return _outgoing.get(); }
    bool isTransitioning() const { return static_cast<bool>(_transition); }
    // Ends the running scene (and any fade) at once.
    void end();

    // Design resolution, 640 x 1136 by default. The whole design area is
    // visible (show-all), so the visible size is the window size.
    void setDesignResolutionSize(float width, float height);
    Size getWinSize() const { return _designSize; }
    Size getVisibleSize() const { return _designSize; }
    Vec2 getVisibleOrigin() const { return {0, 0}; }

    void setAnimationInterval(double seconds);
    double getAnimationInterval() const { return _animationInterval; }
    void stopAnimation() { _animating = false; }
    void startAnimation() { _animating = true; }
    bool isAnimating() const { return _animating; }

    // Runs fn at the start of the next frame. Safe from any thread: a host
    // may queue work from its own threads; it runs on the thread that steps.
    void runOnMainThread(std::function<void()> fn);

    void step(double dt);
    double getTotalTime() const;
    uint64_t getFrameCount() const { return _frames; }

    // Where frames are drawn: the renderer set here, else the view's, else a
    // null renderer.
    void setRenderer(Renderer* renderer) { _renderer = renderer; }
    Renderer* getRenderer();
    void setView(View* view);
    View* getView() const { return _view.get(); }
    void setClearColor(const Color4B& c) { _clearColor = c; }
    // Draws the current picture (fade included) into a renderer, as the
    // frame step does into its own.
    void drawFrame(Renderer& renderer);

    Scheduler* getScheduler() const { return _scheduler; }
    ActionManager* getActionManager() const { return _actionManager; }
    EventDispatcher* getEventDispatcher() const { return _dispatcher; }

    // For tests: ends the running scene and any fade, clears the queue,
    // timers, actions, listeners and custom events, restores the defaults
    // (design size, interval, animating, renderer, view; the clock keeps
    // running forward) and drains the autorelease pool.
    void resetForTests();

private:
    SceneRunner();
    void finishTransition();
    // The picture cache and the glyph atlas let go of what is idle past their budgets.
    void keepCachesWithinBudgets();

    RefPtr<Scene> _running;
    RefPtr<Scene> _outgoing;
    RefPtr<FadeTransition> _transition;
    RefPtr<View> _view;
    Renderer* _renderer = nullptr;
    NullRenderer _nullRenderer;
    Scheduler* _scheduler;
    ActionManager* _actionManager;
    EventDispatcher* _dispatcher;
    std::mutex _queueLock;  // guards _queue
    std::vector<std::function<void()>> _queue;
    std::vector<std::function<void()>> _queueRunning;
    Size _designSize{640, 1136};
    double _animationInterval = 1.0 / 60.0;
    bool _animating = true;
    uint64_t _frames = 0;
    Color4B _clearColor{0, 0, 0, 255};
};

}  // namespace engine
