#pragma once
// The drawing backends over SDL's 2D renderer. One implementation serves the
// software backend (draws into a surface, no display needed) and the window
// backend (the window's renderer: accelerated when there is one).

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/ShowAll.h"

namespace engine {

class SdlRenderer : public Renderer {
public:
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    void beginFrame(Color4B clear) override;
    void fillRect(const Rect& dst, Color4B color) override;
    void drawTexture(Texture* texture, const Rect& src, const Rect& dst, Color4B tint) override;
    void pushClip(const Rect& dst) override;
    void popClip() override;
    void endFrame() override;
    long drawCalls() const override { return _calls; }

    void setDesignSize(Size design);
    Size getDesignSize() const { return _mapping.design; }
    // Size of what is drawn into, in pixels.
    Size getOutputSize() const;
    // The mapping of the last frame (or of the current output size).
    ShowAll mapping() const;
    SDL_Renderer* sdlRenderer() const { return _renderer; }
    // The SDL renderer's name ("software", "opengl", ...).
    std::string backendName() const;

protected:
    SdlRenderer() = default;
    // Takes ownership of the SDL renderer.
    void adopt(SDL_Renderer* renderer);
    void applyClip();

    SDL_Renderer* _renderer = nullptr;
    ShowAll _mapping;
    std::vector<SDL_Rect> _clips;  // pixel clips; the first is the design area
    long _calls = 0;
};

// Draws into a surface of its own. Needs no display and no SDL_Init.
class SoftwareRenderer : public SdlRenderer {
public:
    // Null (logged) when SDL cannot make the surface or the renderer.
    static std::unique_ptr<SoftwareRenderer> create(int widthPixels = 640, int heightPixels = 1136, Size design = Size(640, 1136));
    ~SoftwareRenderer() override;

    SDL_Surface* getSurface() const { return _surface; }
    // Colour of one pixel of the target (pixel coordinates, y down).
    Color4B pixelAt(int x, int y) const;
    // Colour at a design point (y up) of the last frame.
    Color4B designPixel(Vec2 design) const;
    // PNG of the target. False (logged) on failure.
    bool savePNG(const std::string& path) const;

private:
    SoftwareRenderer() = default;
    SDL_Surface* _surface = nullptr;
};

// The renderer of an SDL window: accelerated when the system has one,
// software otherwise.
class WindowRenderer : public SdlRenderer {
public:
    // False on machines without a graphics device (graphics emulated on the processor).
    static bool hasGraphicsDevice();
    static std::unique_ptr<WindowRenderer> create(SDL_Window* window, Size design = Size(640, 1136));
    ~WindowRenderer() override = default;
    void endFrame() override;

private:
    WindowRenderer() = default;
};

}  // namespace engine
