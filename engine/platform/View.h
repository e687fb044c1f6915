#pragma once
// What the scene runner draws into and reads input from: a desktop window,
// or an off-screen surface for headless runs.

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

namespace engine {

class Renderer;

class View : public Ref {
public:
    // Size of the drawable area in pixels.
    virtual Size getFrameSize() const = 0;
    // The design area is shown whole, scaled by one factor, with bars (show-all).
    virtual void setDesignResolutionSize(float width, float height) = 0;
    virtual Size getDesignResolutionSize() const = 0;
    // Pixel position in the window (y down) to design coordinates (y up).
    virtual Vec2 windowToDesign(Vec2 pixel) const = 0;
    virtual Renderer* getRenderer() = 0;
    // Reads pending window events and forwards them (touches, keys, text,
    // background/foreground). Returns false once the player closed the window.
    virtual bool pollEvents() = 0;
    virtual bool isHeadless() const = 0;
};

}  // namespace engine
