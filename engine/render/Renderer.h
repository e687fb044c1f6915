#pragma once
// The one draw path. Nodes describe what they draw in design coordinates
// (640 x 1136, y up); a backend turns that into pixels (or nothing).

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

namespace engine {

class Texture;

class Renderer {
public:
    virtual ~Renderer() = default;

    // Start a frame: clear the whole target (bars included) to the colour.
    virtual void beginFrame(Color4B clear) = 0;
    // A filled axis-aligned rectangle in design coordinates.
    virtual void fillRect(const Rect& dst, Color4B color) = 0;
    // Part of a texture (src in texture pixels, y down as in the image) drawn
    // into an axis-aligned design rectangle, tinted and faded by `tint`.
    virtual void drawTexture(Texture* texture, const Rect& src, const Rect& dst, Color4B tint) = 0;
    // A design rectangle with its edges moved to the nearest whole pixels of
    // the output. Pictures drawn in pieces (a nine-part frame) align each
    // piece: pieces that share an edge then share it in pixels too, with no
    // gap or overlap between them at any scale.
    virtual Rect alignToPixels(const Rect& dst) const { return dst; }
    // Clipping to a design rectangle; nested clips intersect.
    virtual void pushClip(const Rect& dst) = 0;
    virtual void popClip() = 0;
    // Finish the frame (present it on a window backend).
    virtual void endFrame() = 0;

    // Draw calls since beginFrame, for tests and benchmarks.
    virtual long drawCalls() const { return 0; }
};

// Draws nothing; for logic tests and automation without pixels.
class NullRenderer : public Renderer {
public:
    void beginFrame(Color4B) override { _calls = 0; }
    void fillRect(const Rect&, Color4B) override { ++_calls; }
    void drawTexture(Texture*, const Rect&, const Rect&, Color4B) override { ++_calls; }
    void pushClip(const Rect&) override {}
    void popClip() override {}
    void endFrame() override {}
    long drawCalls() const override { return _calls; }

private:
    long _calls = 0;
};

}  // namespace engine
