#pragma once
// The drawing backends over SDL's 2D renderer. One implementation serves the
// software backend (draws into a surface, no display needed) and the window
// backend (the window's renderer: accelerated when there is one).
//
// A frame's draw calls are recorded and drawn at endFrame, which compares
// them with the previous frame's: a frame that draws exactly what the last
// one drew changes no pixel and presents nothing; otherwise only the area
// where the two differ is drawn again (where the target keeps its pixels
// between frames and that is cheaper than the whole). Calls whose pixels a
// later opaque call covers entirely are left out. The result is the same,
// pixel for pixel, as drawing every call of the frame in order
// (setRetained(false) draws that way, as a reference).

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/ShowAll.h"
#include "engine/render/Texture.h"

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
    Rect alignToPixels(const Rect& dst) const override;

    // Off: every frame is drawn whole, call by call, as recorded.
    void setRetained(bool on) { _retained = on; _valid = false; }
    bool isRetained() const { return _retained; }
    // The next frame is drawn whole (the window was uncovered, the target's
    // pixels were changed from outside).
    void invalidate() { _valid = false; }
    // What the last endFrame did: drew nothing new, only part of the picture,
    // or all of it; and how many calls it drew and how many pixels it covered
    // (the area drawn again).
    enum class FrameWork { Unchanged, Part, Whole };
    FrameWork lastFrameWork() const { return _work; }
    long drawnCalls() const { return _drawn; }
    long redrawnPixels() const { return _redrawnPixels; }

    void setDesignSize(Size design);
    Size getDesignSize() const { return _mapping.design; }
    // Size of what is drawn into, in pixels.
    Size getOutputSize() const;
    // The mapping of the last frame (or of the current output size).
    ShowAll mapping() const;
    SDL_Renderer* sdlRenderer() const { return _renderer; }
    // The SDL renderer's name ("software", "opengl", ...).
    std::string backendName() const;

    // One recorded call, in pixels of the target.
    struct Call {
        SDL_FRect dst{};
        SDL_Rect src{};   // texture pixels (pictures)
        SDL_Rect clip{};  // where it may draw
        Color4B color;    // the fill colour, or the picture's tint
        RefPtr<Texture> texture;  // null for a fill
        unsigned version = 0;
        bool same(const Call& o) const;
        // Pixels it may change (clip included); empty when none.
        SDL_Rect reach() const;
        // Pixels it sets whatever was under them; empty when it blends.
        SDL_Rect cover() const;
    };

protected:
    SdlRenderer() = default;
    // Takes ownership of the SDL renderer.
    void adopt(SDL_Renderer* renderer);
    // The surface the renderer draws into, when it is one we may write to
    // directly (32 bits, B G R and alpha or an unused byte); null otherwise.
    virtual SDL_Surface* targetSurface() const { return nullptr; }
    // Whether the target keeps its pixels from one frame to the next.
    virtual bool keepsPixels() const { return false; }
    virtual void present() {}
    // The pixels the last endFrame drew again (the whole target, or the
    // area where it differed from the frame before); empty when none.
    SDL_Rect lastDrawnArea() const { return _drawnArea; }
    // Lets go of the pictures the recorded frames hold.
    void dropFrames();
    // Lets go of them and of the SDL renderer (and its pictures' copies).
    void releaseRenderer();

    SDL_Renderer* _renderer = nullptr;
    ShowAll _mapping;

private:
    void drawArea(const SDL_Rect& area, bool whole);
    void drawCall(const Call& c, const SDL_Rect& clip);
    void setClip(const SDL_Rect& clip);
    bool fastFill(const Call& c, const SDL_Rect& clip);
    // Scaled and tinted pictures this renderer copies into the target's
    // pixels itself (when it can reach them), in both ways of drawing.
    bool copiesItself(const Call& c) const;
    void copyPicture(const Call& c, const SDL_Rect& clip);
    // Whether SDL would smooth the picture's scaled copy.
    bool smoothed(const Call& c) const;
    void copySmoothed(const Call& c, const SDL_Rect& to, const SDL_Rect& r);

    std::vector<SDL_Rect> _clips;  // pixel clips; the first is the design area
    std::vector<Call> _frame, _last;
    Color4B _clear, _lastClear;
    ShowAll _lastMapping;
    SDL_Rect _activeClip{};
    bool _retained = true;
    bool _valid = false;  // the target holds the picture of _last
    FrameWork _work = FrameWork::Whole;
    long _calls = 0;
    long _drawn = 0;
    long _redrawnPixels = 0;
    SDL_Rect _drawnArea{0, 0, 0, 0};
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

protected:
    SDL_Surface* targetSurface() const override;
    bool keepsPixels() const override { return true; }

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

protected:
    SDL_Surface* targetSurface() const override;
    bool keepsPixels() const override { return _software; }
    void present() override;

private:
    WindowRenderer() = default;
    SDL_Window* _window = nullptr;
    bool _software = false;  // SDL's software renderer, drawing into the window's surface
};

}  // namespace engine
