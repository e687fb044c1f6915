#pragma once
// Pictures in memory, each held once. A texture's pixels are an SDL surface
// in one 32-bit format; renderers that draw into memory of their own read
// them from there. A renderer with pictures of its own (an accelerated
// window) gets its SDL texture the first time the picture is drawn there,
// and a picture that came from a file then lets its decoded pixels go: they
// are decoded again only if something asks for them. Textures whose pixels
// change (glyph atlases) keep them, bump their version and are uploaded
// again before the next draw.

#include <SDL.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

namespace engine {

class Texture : public Ref {
public:
    // Every texture's pixels are converted to this format.
    static constexpr uint32_t PIXEL_FORMAT = SDL_PIXELFORMAT_ARGB8888;

    // PNG or JPEG from a full path. Null (and an SDL_image message in the
    // log) when the file cannot be read or decoded.
    static Texture* createWithFile(const std::string& fullPath);
    // From encoded image bytes (PNG, JPEG, ...).
    static Texture* createWithData(const void* bytes, size_t size);
    // Takes a copy of the surface's pixels; the caller keeps its surface.
    static Texture* createWithSurface(SDL_Surface* surface);
    // A blank, fully transparent picture.
    static Texture* createBlank(int width, int height);
    // A copy of the picture cut to a rounded rectangle: `inset` pixels in
    // from each edge, corners of `radius` pixels, its edge smoothed over a
    // pixel; what lies outside is transparent. Null if the picture has no
    // pixels.
    static Texture* createRounded(Texture* source, float radius, float inset = 0);

    int getPixelsWide() const { return _width; }
    int getPixelsHigh() const { return _height; }
    Size getContentSize() const { return Size(float(getPixelsWide()), float(getPixelsHigh())); }
    // The pixels, decoded again from the file if they were let go. Null
    // only if that fails (logged).
    SDL_Surface* getSurface();
    // Whether the decoded pixels are in memory now.
    bool holdsPixels() const { return _surface != nullptr; }
    // Bytes this picture holds now: its pixels and every renderer's copy.
    size_t byteSize() const;
    // The file it came from, if any (for messages).
    const std::string& getPath() const { return _path; }

    // After changing the surface's pixels: the next draw uploads them again.
    void markDirty() {
        ++_version;
        _opaque = false;
    }
    // Every pixel fully opaque (checked when the picture was loaded): such a
    // picture drawn without fading needs no blending.
    bool isOpaque() const { return _opaque; }
    unsigned getVersion() const { return _version; }

    // The SDL texture for this renderer, made or refreshed on demand. Null if
    // SDL cannot make one (logged). keepPixels false: the renderer never
    // reads the pixels, so a picture from a file drops them once uploaded.
    SDL_Texture* sdlTextureFor(SDL_Renderer* renderer, bool keepPixels = true);
    // How SDL would sample this picture when scaling it: the render scale
    // quality asked for when it was first drawn (as SDL's own textures take it).
    SDL_ScaleMode scaleMode();
    // Drops this texture's SDL texture for the renderer.
    void forgetRenderer(SDL_Renderer* renderer);
    // Called before an SDL renderer is destroyed: every live texture drops
    // what it made for it.
    static void rendererDestroyed(SDL_Renderer* renderer);
    static size_t liveTextures();

protected:
    Texture() = default;
    ~Texture() override;
    bool initWithSurface(SDL_Surface* surface);

private:
    struct PerRenderer {
        SDL_Texture* texture = nullptr;
        unsigned version = 0;
    };
    void setPixels(SDL_Surface* converted);

    SDL_Surface* _surface = nullptr;
    int _width = 0, _height = 0;
    std::string _path;
    // Pixels may be let go after an upload (a picture read from a file).
    bool _reloadable = false;
    bool _scaleModeKnown = false;
    SDL_ScaleMode _scaleMode = SDL_ScaleModeNearest;
    unsigned _version = 1;
    bool _opaque = false;
    std::unordered_map<SDL_Renderer*, PerRenderer> _uploads;
    bool _uploadFailureLogged = false;
};

// Pictures by file name, loaded once. Names go through the search paths.
// The cache keeps pictures nothing else holds up to a budget in bytes: past
// it, the least recently asked-for of them are let go (and read again when
// next asked for). A picture that something holds (a sprite, a button, the
// frame on screen) is never let go, so the cache may hold more than its
// budget while more than that is in use.
class TextureCache {
public:
    static TextureCache* getInstance();
    // Releases every cached picture (tests; the end of the process).
    static void destroyInstance();

    static constexpr size_t DEFAULT_BUDGET = size_t(8) << 20;
    void setBudget(size_t bytes);
    size_t getBudget() const { return _budget; }
    // Bytes of every cached picture, and of those nothing else holds.
    size_t byteSize() const;
    size_t idleBytes() const;
    // Pictures let go to keep within the budget, since the start.
    size_t evictions() const { return _evictions; }
    // Lets go of the least recently used idle pictures past the budget (at
    // the end of every frame, when what the frame let go has become idle).
    void keepWithinBudget() { trim(nullptr); }
    // The cache if it was made (the frame's end makes none).
    static TextureCache* existingInstance();

    // The picture for a bare file name (or a full path). Null when the file
    // is not in the search paths or does not decode; that is logged once per
    // name.
    Texture* addImage(const std::string& name);
    // Null if not loaded yet.
    Texture* getTextureForKey(const std::string& name) const;
    void removeTextureForKey(const std::string& name);
    void removeAllTextures();
    size_t size() const { return _textures.size(); }

private:
    TextureCache() = default;
    void trim(const Texture* keep);

    struct Entry {
        RefPtr<Texture> texture;
        unsigned long lastUse = 0;
    };
    std::unordered_map<std::string, Entry> _textures;
    std::unordered_map<std::string, bool> _failed;
    size_t _budget = DEFAULT_BUDGET;
    unsigned long _clock = 0;
    size_t _evictions = 0;
};

}  // namespace engine
