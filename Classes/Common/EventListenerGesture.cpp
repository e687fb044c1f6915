/*
 * Turns one touch into a tap, a long tap or a swipe. The handlers set in init() share
 * gestureState: while it is NONE the touch is undecided, and the first of moved() or the timed
 * _updateInTouch() to recognise something sets it, which shuts out the other. ended() then reports
 * the tap or the end of the long tap, and both it and cancelled() stop the timer and reset the
 * state for the next touch.
 */
#include "Common/EventListenerGesture.h"

#include <cmath>
#include <cstdlib>

#include "engine/2d/SceneRunner.h"
#include "engine/base/Log.h"

namespace {
// Names the scheduled check, so schedule() and unschedule() must use this same key.
const char* const UPDATE_KEY = "EventListenerGesture::_updateInTouch";
}

EventListenerGesture* EventListenerGesture::create() {
    auto* listener = new EventListenerGesture();
    if (listener->init()) {
        listener->autorelease();
        return listener;
    }
    delete listener;
    return nullptr;
}

bool EventListenerGesture::init() {
    if (!engine::TouchListener::init()) return false;
    onTouchBegan = [this](engine::Touch* t, engine::Event*) { return began(t); };
    onTouchMoved = [this](engine::Touch* t, engine::Event*) { moved(t); };
    onTouchEnded = [this](engine::Touch* t, engine::Event*) { ended(t); };
    onTouchCancelled = [this](engine::Touch*, engine::Event*) { cancelled(); };
    return true;
}

// The game's clock: real time in play, the virtual clock under tests.
double EventListenerGesture::now() { return engine::SceneRunner::getInstance()->getTotalTime(); }

void EventListenerGesture::setLongTapThreshouldSeconds(const float& seconds) {
    if (seconds > 0.0f) {
        longTapThreshouldSeconds = seconds;
    } else {
        engine::log("%s : %s", "setLongTapThreshouldSeconds",
                    "EventListenerGesture::LongTapThreshouldTime can set over 0.0f!");
    }
}

void EventListenerGesture::setSwipeThreshouldDistance(const float& distance) {
    if (distance > 0.0f) {
        swipeThreshouldDistance = distance;
    } else {
        engine::log("%s : %s", "setSwipeThreshouldDistance",
                    "EventListenerGesture::setSwipeThreshouldDistance can set over 0.0f!");
    }
}

// onTouchBegan is filled in by init(), so a listener without it was not initialised.
bool EventListenerGesture::checkAvailable() {
    if (!onTouchBegan) {
        ENGINE_ASSERT(false, "Invalid EventListenerGesture!");
        return false;
    }
    return true;
}

// Only the callbacks and thresholds are copied. create() has already bound the copy's touch
// handlers to the copy itself; copying those too would send its touches to this object.
EventListenerGesture* EventListenerGesture::clone() {
    EventListenerGesture* copy = EventListenerGesture::create();
    if (!copy) return nullptr;
    copy->onTap = onTap;
    copy->onLongTapBegan = onLongTapBegan;
    copy->onLongTapEnded = onLongTapEnded;
    copy->onSwipe = onSwipe;
    copy->longTapThreshouldSeconds = longTapThreshouldSeconds;
    copy->swipeThreshouldDistance = swipeThreshouldDistance;
    return copy;
}

bool EventListenerGesture::began(engine::Touch* touch) {
    // A second finger is refused while one is held, so the start time and points belong to a
    // single touch.
    if (inTouch) return false;
    inTouch = true;
    startTime = now();
    startPoint = currentPoint = touch->getLocation();
    schedule([this](float dt) { _updateInTouch(dt); }, 0.05f, UPDATE_KEY);
    return true;
}

void EventListenerGesture::moved(engine::Touch* touch) {
    // Once a gesture is decided, movement is ignored: a long tap cannot become a swipe, and a
    // swipe is reported once.
    if (gestureState != GestureState::NONE) return;
    currentPoint = touch->getLocation();
    float dx = currentPoint.x - startPoint.x;
    float dy = currentPoint.y - startPoint.y;
    // The fraction is cut off before comparing, so with a threshold of 10 a move of 10.9 is no
    // swipe and one of 11 is.
    int ax = std::abs(static_cast<int>(dx));
    int ay = std::abs(static_cast<int>(dy));
    SwipeDirection direction = SwipeDirection::NONE;
    // The larger axis decides, and a tie counts as horizontal: dx -12 with dy 5 gives LEFT.
    if (ax >= ay) {
        if (static_cast<float>(ax) > swipeThreshouldDistance)
            direction = dx >= 0 ? SwipeDirection::RIGHT : SwipeDirection::LEFT;
    } else if (static_cast<float>(ay) > swipeThreshouldDistance) {
        direction = dy >= 0 ? SwipeDirection::UP : SwipeDirection::DOWN;
    }
    if (direction != SwipeDirection::NONE) {
        gestureState = GestureState::SWIPE;
        if (onSwipe) onSwipe(direction);
    }
}

void EventListenerGesture::_updateInTouch(float) {
    // After a long tap or swipe the next tick ends the check itself.
    if (gestureState != GestureState::NONE || !inTouch) {
        unschedule(UPDATE_KEY);
        return;
    }
    if (now() - startTime > static_cast<double>(longTapThreshouldSeconds)) {
        gestureState = GestureState::LONG_TAP;
        if (onLongTapBegan) onLongTapBegan(currentPoint);
    }
}

void EventListenerGesture::ended(engine::Touch* touch) {
    // Still undecided at release means a tap. A swipe was already reported in moved(), so nothing
    // is called for it here.
    if (gestureState == GestureState::NONE) {
        if (onTap) onTap(touch->getDelta());
    } else if (gestureState == GestureState::LONG_TAP) {
        if (onLongTapEnded) onLongTapEnded(touch->getDelta());
    }
    unschedule(UPDATE_KEY);
    gestureState = GestureState::NONE;
    inTouch = false;
}

// A cancelled touch also stops the long-tap check, so no long tap is
// reported for a finger that is gone.
void EventListenerGesture::cancelled() {
    unschedule(UPDATE_KEY);
    inTouch = false;
    gestureState = GestureState::NONE;
}
