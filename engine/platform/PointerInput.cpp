/*
 * Turns mouse presses, motion and releases into one touch sent to the scene runner's dispatcher.
 * The _down flag guards each step, so moves and endings with no press before them go nowhere.
 */
#include "engine/platform/PointerInput.h"

#include "engine/2d/EventDispatcher.h"
#include "engine/2d/SceneRunner.h"

namespace engine {

namespace {
EventDispatcher* dispatcher() { return SceneRunner::getInstance()->getEventDispatcher(); }
}  // namespace

void MouseTouch::press(Vec2 design) {
    if (_down) release(_last);  // a lost release: end the old touch first
    _down = true;
    _last = design;
    dispatcher()->dispatchTouchBegan(TOUCH_ID, design);
}

void MouseTouch::move(Vec2 design) {
    if (!_down || design == _last) return;
    _last = design;
    dispatcher()->dispatchTouchMoved(TOUCH_ID, design);
}

void MouseTouch::release(Vec2 design) {
    if (!_down) return;
    // Cleared before the dispatch, so a handler that calls back in finds the touch already over.
    _down = false;
    _last = design;
    dispatcher()->dispatchTouchEnded(TOUCH_ID, design);
}

void MouseTouch::cancel() {
    if (!_down) return;
    _down = false;
    dispatcher()->dispatchTouchCancelled(TOUCH_ID, _last);
}

}  // namespace engine
