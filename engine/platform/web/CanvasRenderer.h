#pragma once
// The page's renderer: it draws in software into a picture of its own, in
// the engine's pixel order (so every copy, blend and fill takes the same
// loops, and gives the same bytes, as the desktop's software targets), and
// hands the canvas only the part of it a frame changed. A frame that
// changed nothing touches the canvas not at all.

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/SdlRenderer.h"

namespace engine {

class CanvasRenderer : public SdlRenderer {
public:
    // Null (logged) when SDL cannot make the picture or its renderer.
    static std::unique_ptr<CanvasRenderer> create(SDL_Window* window, Size design = Size(640, 1136));
    ~CanvasRenderer() override;

    // Follows the canvas's size in pixels (the browser window was resized,
    // or moved to a screen of another density) before the frame is drawn.
    void beginFrame(Color4B clear) override;

protected:
    SDL_Surface* targetSurface() const override { return _surface; }
    bool keepsPixels() const override { return true; }
    void present() override;

private:
    CanvasRenderer() = default;
    bool makeTarget(int width, int height);
    void release();

    SDL_Window* _window = nullptr;
    SDL_Surface* _surface = nullptr;
    // The canvas's copy of the picture: bytes R, G, B and an opaque alpha.
    std::vector<uint32_t> _canvasPixels;
};

}  // namespace engine
