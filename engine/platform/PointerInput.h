#pragma once
// The mouse as one finger: a press begins a touch, motion with the button
// held moves it, the release ends it. Positions are design coordinates.

#include "engine/base/Types.h"

namespace engine {

class MouseTouch {
public:
    static constexpr int TOUCH_ID = 0;
    void press(Vec2 design);
    void move(Vec2 design);
    void release(Vec2 design);
    // Cancels a touch in progress (the window went away under the finger).
    void cancel();
    bool isDown() const { return _down; }

private:
    bool _down = false;
    Vec2 _last;
};

}  // namespace engine
