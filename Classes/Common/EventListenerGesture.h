/*
 * Declares the callbacks an owner fills in, the two thresholds, and the state of the touch in
 * progress. A callback may be left empty; the gesture is then still recognised but not reported.
 */
#pragma once
// A single-touch listener that tells a tap, a long tap and a swipe apart.

#include <functional>

#include "engine/2d/EventDispatcher.h"

class EventListenerGesture : public engine::TouchListener {
public:
    enum class SwipeDirection : int { NONE = 0, UP = 1, DOWN = 2, LEFT = 3, RIGHT = 4 };
    // NONE covers both no touch and a touch not yet decided; isInTouch() tells them apart.
    enum class GestureState { NONE, LONG_TAP, SWIPE };

    static EventListenerGesture* create();
    bool init() override;

    // Receives the touch's delta at release, not its position.
    std::function<void(engine::Vec2)> onTap;
    // Receives the last recorded position, whereas onLongTapEnded receives a delta.
    std::function<void(engine::Vec2)> onLongTapBegan;
    std::function<void(engine::Vec2)> onLongTapEnded;
    std::function<void(SwipeDirection)> onSwipe;

    // A value of zero or less is logged and the old threshold stays.
    void setLongTapThreshouldSeconds(const float& seconds);
    void setSwipeThreshouldDistance(const float& distance);
    float getLongTapThreshouldSeconds() const { return longTapThreshouldSeconds; }
    float getSwipeThreshouldDistance() const { return swipeThreshouldDistance; }

    bool checkAvailable() override;
    EventListenerGesture* clone() override;

    // The periodic long-tap check while a touch is held.
    void _updateInTouch(float dt);

    GestureState getGestureState() const { return gestureState; }
    bool isInTouch() const { return inTouch; }

protected:
    EventListenerGesture() = default;

private:
    bool began(engine::Touch* touch);
    void moved(engine::Touch* touch);
    void ended(engine::Touch* touch);
    void cancelled();
    static double now();

    // Seconds a touch must exceed to become a long tap.
    float longTapThreshouldSeconds = 0.1f;
    float swipeThreshouldDistance = 10.0f;
    double startTime = 0;
    engine::Vec2 startPoint;
    engine::Vec2 currentPoint;
    GestureState gestureState = GestureState::NONE;
    bool inTouch = false;
};
