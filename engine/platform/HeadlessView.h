#pragma once
// A view with no window: frames are drawn by the software renderer into a
// surface of the given pixel size. For tests, automation and screenshots.

#include <memory>
#include <string>

#include "engine/platform/PointerInput.h"
#include "engine/platform/View.h"
#include "engine/render/SdlRenderer.h"

namespace engine {

class HeadlessView : public View {
public:
    // Null (logged) if the surface cannot be made.
    static HeadlessView* create(int widthPixels = 640, int heightPixels = 1136);

    Size getFrameSize() const override;
    void setDesignResolutionSize(float width, float height) override;
    Size getDesignResolutionSize() const override;
    Vec2 windowToDesign(Vec2 pixel) const override;
    Renderer* getRenderer() override { return _renderer.get(); }
    bool pollEvents() override { return true; }
    bool isHeadless() const override { return true; }

    SoftwareRenderer* getSoftwareRenderer() const { return _renderer.get(); }
    bool savePNG(const std::string& path) const { return _renderer->savePNG(path); }

    // The mouse, as a window would deliver it: pixel positions, y down.
    void mouseDown(Vec2 pixel) { _mouse.press(windowToDesign(pixel)); }
    void mouseMove(Vec2 pixel) { _mouse.move(windowToDesign(pixel)); }
    void mouseUp(Vec2 pixel) { _mouse.release(windowToDesign(pixel)); }

protected:
    HeadlessView() = default;
    std::unique_ptr<SoftwareRenderer> _renderer;
    MouseTouch _mouse;
};

}  // namespace engine
