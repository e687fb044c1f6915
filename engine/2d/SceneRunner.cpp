/*
 * Drives the game frame by frame and carries out the change from one scene to the next. step()
 * moves the clock, runs queued functions, timers and actions, then draws and frees what the frame
 * let go of. A direct replacement retires the old scene at once, while a fade parks it in
 * _outgoing until step() finds the fade's time is up. Only the queue has a lock, so everything but
 * runOnMainThread belongs on the thread that steps.
 */
#include "engine/2d/SceneRunner.h"

#include <cmath>

#include "engine/2d/ActionManager.h"
#include "engine/2d/EventDispatcher.h"
#include "engine/2d/FadeTransition.h"
#include "engine/2d/Scene.h"
#include "engine/2d/Scheduler.h"
#include "engine/base/Log.h"
#include "engine/platform/View.h"
#include "engine/render/CacheSizes.h"
#include "engine/render/Font.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {
// Ends a scene that leaves the screen: it exits now, its actions and
// schedules stop, and our hold on it is given to the autorelease pool so it
// outlives the call-back that replaced it and goes at the end of the frame.
void retire(RefPtr<Scene>& slot) {
    if (!slot) return;
    Scene* scene = slot.get();
    scene->retain();
    scene->autorelease();
    // The slot is emptied before the call-backs, so code run by onExit no longer finds this scene
    // through the runner; the pool's reference keeps it alive meanwhile.
    slot.reset();
    if (scene->isRunning()) scene->onExit();
    scene->cleanup();
}
}  // namespace

SceneRunner* SceneRunner::getInstance() {
    // Lives until the process ends (nodes freed at exit still reach it).
    static SceneRunner* instance = new SceneRunner();
    return instance;
}

// Members are initialised in the order they are declared, so _scheduler must stay above
// _actionManager, which receives it here.
SceneRunner::SceneRunner()
    : _scheduler(new Scheduler()),
      _actionManager(new ActionManager(_scheduler)),
      _dispatcher(new EventDispatcher()) {}

void SceneRunner::runWithScene(Scene* scene) {
    if (!scene) {
        ENGINE_ASSERT(false, "runWithScene: scene is null");
        return;
    }
    if (_running) {
        replaceScene(scene);
        return;
    }
    // With nothing on screen there is nothing to fade from, so the incoming scene is taken out of
    // the fade and enters directly.
    if (auto* fade = dynamic_cast<FadeTransition*>(scene)) scene = fade->getIncomingScene();
    _running = scene;
    scene->onEnter();
}

void SceneRunner::replaceScene(Scene* scene) {
    if (!scene) {
        ENGINE_ASSERT(false, "replaceScene: scene is null");
        return;
    }
    // Ending an earlier fade runs exit call-backs that may drop the last other reference to this
    // scene.
    RefPtr<Scene> hold(scene);
    // There is one _outgoing slot, so a fade under way is cut short; its incoming scene is then
    // the one replaced below.
    if (isTransitioning()) finishTransition();
    auto* fade = dynamic_cast<FadeTransition*>(scene);
    Scene* incoming = fade ? fade->getIncomingScene() : scene;
    if (!_running) {
        _running = incoming;
        incoming->onEnter();
        return;
    }
    if (incoming == _running.get()) return;
    _dispatcher->cancelAllTouches();
    if (fade) {
        // The old scene does not exit yet: both scenes stay entered during the fade, and
        // finishTransition() retires this one.
        _outgoing = _running;
        _running = incoming;
        _transition = fade;
        fade->begin(getTotalTime());
        incoming->onEnter();
        logCacheSizes("at a new screen");
        return;
    }
    retire(_running);
    _running = incoming;
    incoming->onEnter();
    logCacheSizes("at a new screen");
}

void SceneRunner::finishTransition() {
    // Cleared first, so an exit call-back that replaces the scene again does not see a fade still
    // under way.
    _transition.reset();
    retire(_outgoing);
}

void SceneRunner::end() {
    _transition.reset();
    retire(_outgoing);
    retire(_running);
}

void SceneRunner::setDesignResolutionSize(float width, float height) {
    // Written as a negated test so that NaN is refused too; width <= 0 would let it through.
    if (!(width > 0) || !(height > 0)) {
        ENGINE_ASSERT(false, "setDesignResolutionSize: the size must be positive");
        return;
    }
    _designSize = Size(width, height);
    if (_view) _view->setDesignResolutionSize(width, height);
}

void SceneRunner::setAnimationInterval(double seconds) {
    if (!(seconds > 0) || !std::isfinite(seconds)) {
        ENGINE_ASSERT(false, "setAnimationInterval: the interval must be positive");
        return;
    }
    _animationInterval = seconds;
}

void SceneRunner::runOnMainThread(std::function<void()> fn) {
    if (!fn) return;
    std::lock_guard<std::mutex> hold(_queueLock);
    _queue.push_back(std::move(fn));
}

double SceneRunner::getTotalTime() const { return _scheduler->getCurrentTime(); }

Renderer* SceneRunner::getRenderer() {
    if (_renderer) return _renderer;
    if (_view && _view->getRenderer()) return _view->getRenderer();
    return &_nullRenderer;
}

void SceneRunner::setView(View* view) {
    _view = view;
    if (view) view->setDesignResolutionSize(_designSize.width, _designSize.height);
}

void SceneRunner::step(double dt) {
    if (!_animating) {
        AutoreleasePool::getInstance().clear();
        keepCachesWithinBudgets();
        return;
    }
    // A negative, NaN or infinite step counts as 0: the frame still runs, but the clock stays put.
    if (!(dt >= 0) || !std::isfinite(dt)) dt = 0;
    ++_frames;
    _scheduler->setCurrentTime(_scheduler->getCurrentTime() + dt);

    {
        // The lock covers just the swap. A queued function may then call runOnMainThread itself
        // without deadlock, and its addition lands in _queue for the next frame.
        std::lock_guard<std::mutex> hold(_queueLock);
        _queueRunning.swap(_queue);
    }
    for (size_t i = 0; i < _queueRunning.size(); ++i) _queueRunning[i]();
    _queueRunning.clear();

    _scheduler->update(static_cast<float>(dt));
    _actionManager->update();

    // Tested before drawing, so the frame in which the time runs out already shows the new scene
    // without a cover.
    if (_transition && _transition->isFinished(getTotalTime())) finishTransition();

    drawFrame(*getRenderer());
    // The pool goes first: pictures and fonts held by objects freed here can then count as idle
    // when the caches are trimmed.
    AutoreleasePool::getInstance().clear();
    keepCachesWithinBudgets();
}

void SceneRunner::keepCachesWithinBudgets() {
    // What the frame let go of is idle now.
    if (TextureCache* pictures = TextureCache::existingInstance()) pictures->keepWithinBudget();
    if (FontCache* fonts = FontCache::existingInstance()) fonts->keepWithinBudget();
}

void SceneRunner::drawFrame(Renderer& r) {
    r.beginFrame(_clearColor);
    if (_transition) {
        const double now = getTotalTime();
        const uint8_t cover = _transition->coverOpacity(now);
        Scene* under = _transition->showsIncoming(now) ? _running.get() : _outgoing.get();
        // At cover 255 the fill hides the scene, so it is not drawn; at 0 the fill is left out; at
        // 128, say, both are drawn, scene first.
        if (cover < 255 && under) Node::renderTree(under, r);
        if (cover > 0) {
            const Color3B c = _transition->getFadeColor();
            r.fillRect(Rect(0, 0, _designSize.width, _designSize.height), Color4B(c.r, c.g, c.b, cover));
        }
    } else if (_running) {
        Node::renderTree(_running.get(), r);
    }
    r.endFrame();
}

void SceneRunner::resetForTests() {
    end();
    {
        std::lock_guard<std::mutex> hold(_queueLock);
        _queue.clear();
    }
    _queueRunning.clear();
    AutoreleasePool::getInstance().clear();
    _dispatcher->removeAllEventListeners();
    _actionManager->removeAllActions();
    _scheduler->unscheduleAll();
    _designSize = Size(640, 1136);
    _animationInterval = 1.0 / 60.0;
    _animating = true;
    _renderer = nullptr;
    _view.reset();
    _clearColor = Color4B(0, 0, 0, 255);
    // Drained again for whatever the steps since the first drain may have put in the pool.
    AutoreleasePool::getInstance().clear();
}

}  // namespace engine
