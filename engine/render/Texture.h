#pragma once
// Pictures in memory. A texture keeps its pixels (an SDL surface in one
// 32-bit format) and makes the matching SDL texture for each SDL renderer the
// first time it is drawn there. Textures whose pixels change (glyph atlases)
// bump their version and are uploaded again before the next draw.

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

    int getPixelsWide() const { return _surface ? _surface->w : 0; }
    int getPixelsHigh() const { return _surface ? _surface->h : 0; }
    Size getContentSize() const { return Size(float(getPixelsWide()), float(getPixelsHigh())); }
    SDL_Surface* getSurface() const { return _surface; }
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
    // SDL cannot make one (logged).
    SDL_Texture* sdlTextureFor(SDL_Renderer* renderer);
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
    SDL_Surface* _surface = nullptr;
    std::string _path;
    unsigned _version = 1;
    bool _opaque = false;
    std::unordered_map<SDL_Renderer*, PerRenderer> _uploads;
    bool _uploadFailureLogged = false;
};

// Pictures by file name, loaded once. Names go through the search paths.
class TextureCache {
public:
    static TextureCache* getInstance();
    // Releases every cached picture (tests; the end of the process).
    static void destroyInstance();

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
    std::unordered_map<std::string, RefPtr<Texture>> _textures;
    std::unordered_map<std::string, bool> _failed;
};

}  // namespace engine
