/*
 * Turns image files, encoded bytes and SDL surfaces into reference-counted pictures in one 32-bit
 * pixel format, and caches them by name. A picture's pixels sit in an SDL surface and are copied
 * into one SDL texture per renderer on first request, then again whenever the picture's version
 * differs from the uploaded one. A picture read from a file can drop its surface after the upload
 * and decode the file again when the pixels are wanted. Live pictures register in one shared set,
 * through which a renderer's textures are taken back from them. The cache evicts by least recent
 * request, and only pictures nobody else holds.
 */
#include "engine/render/Texture.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace engine {

namespace {
std::unordered_set<Texture*>& liveSet() {
    static std::unordered_set<Texture*> live;
    return live;
}
TextureCache* g_cache = nullptr;
}  // namespace

// The path is stored before initWithSurface runs, because a non-empty path is what lets it share
// the decoded surface instead of copying it. The SDL_FreeSurface that follows then only drops this
// function's own reference.
Texture* Texture::createWithFile(const std::string& fullPath) {
    SDL_Surface* loaded = IMG_Load(fullPath.c_str());
    if (!loaded) {
        logAt(LogLevel::Error, "Texture: cannot load %s: %s", fullPath.c_str(), IMG_GetError());
        return nullptr;
    }
    Texture* t = new Texture();
    t->_path = fullPath;
    t->_reloadable = true;
    bool ok = t->initWithSurface(loaded);
    SDL_FreeSurface(loaded);
    if (!ok) {
        delete t;
        return nullptr;
    }
    t->autorelease();
    return t;
}

Texture* Texture::createWithData(const void* bytes, size_t size) {
    // SDL_RWFromConstMem takes the size as an int, so anything above INT32_MAX is refused before
    // the cast.
    if (!bytes || size == 0 || size > size_t(INT32_MAX)) {
        logAt(LogLevel::Error, "Texture: no image bytes");
        return nullptr;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes, int(size));
    // The 1 makes SDL_image close the stream itself, on failure too.
    SDL_Surface* loaded = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!loaded) {
        logAt(LogLevel::Error, "Texture: cannot decode image bytes: %s", IMG_GetError());
        return nullptr;
    }
    Texture* t = createWithSurface(loaded);
    SDL_FreeSurface(loaded);
    return t;
}

// The caller keeps ownership of its surface. No path is set here, so initWithSurface converts into
// a new surface and later edits to either one don't reach the other.
Texture* Texture::createWithSurface(SDL_Surface* surface) {
    if (!surface) return nullptr;
    Texture* t = new Texture();
    if (!t->initWithSurface(surface)) {
        delete t;
        return nullptr;
    }
    t->autorelease();
    return t;
}

Texture* Texture::createBlank(int width, int height) {
    if (width <= 0 || height <= 0) return nullptr;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, PIXEL_FORMAT);
    if (!s) {
        logAt(LogLevel::Error, "Texture: cannot make a %dx%d picture: %s", width, height, SDL_GetError());
        return nullptr;
    }
    // All bits zero: every pixel starts fully transparent.
    SDL_FillRect(s, nullptr, 0);
    Texture* t = new Texture();
    t->setPixels(s);
    // This path bypasses initWithSurface, so it has to register the picture itself; otherwise
    // rendererDestroyed would miss its uploads.
    liveSet().insert(t);
    t->autorelease();
    return t;
}

// Takes over the caller's reference, which the destructor releases. A surface already held is not
// freed here, so call it only while there is none.
void Texture::setPixels(SDL_Surface* converted) {
    _surface = converted;
    _width = converted->w;
    _height = converted->h;
}

// Works on a copy and leaves the source's pixels alone. May decode the source's file again if its
// surface was let go.
Texture* Texture::createRounded(Texture* source, float radius, float inset) {
    SDL_Surface* from = source ? source->getSurface() : nullptr;
    if (!from) return nullptr;
    Texture* t = createWithSurface(from);
    if (!t) return nullptr;
    SDL_Surface* s = t->_surface;
    const float w = float(s->w), h = float(s->h);
    const float left = inset, top = inset, right = w - inset, bottom = h - inset;
    // The radius is limited to half the shorter side: a 100x40 picture with inset 0 and radius 30
    // gets 20.
    const float r = std::max(0.f, std::min({radius, (right - left) / 2, (bottom - top) / 2}));
    // How much of the pixel around the centre (px, py) lies inside: the
    // distance past the edge, smoothed over one pixel.
    auto coverage = [&](float px, float py) {
        // (cx, cy) is the nearest point of the rectangle that holds the corner circles' centres.
        // With radius 10 and inset 0, the top left pixel's centre (0.5, 0.5) is about 13.4 from
        // (10, 10), so 3.4 past the edge: coverage 0.
        const float cx = std::clamp(px, left + r, right - r), cy = std::clamp(py, top + r, bottom - r);
        const float outside = std::max({left - px, px - right, top - py, py - bottom});
        // With radius 0 every inner point is its own nearest point, and the distance formula would
        // give 0, which means half coverage. The signed distance to the sides is used there
        // instead.
        const float d = (px == cx && py == cy) ? outside : std::hypot(px - cx, py - cy) - r;
        const float past = std::max(d, outside);
        return std::clamp(0.5f - past, 0.f, 1.f);
    };
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            const float c = coverage(float(x) + 0.5f, float(y) + 0.5f);
            if (c >= 1.f) continue;
            const uint32_t a = (row[x] >> 24) & 0xff;
            // Only alpha is scaled, the colour stays as it was, as SDL's blend mode expects: alpha
            // 200 at coverage 0.5 becomes 100.
            row[x] = (row[x] & 0x00ffffffu) | (uint32_t(std::lround(float(a) * c)) << 24);
        }
    }
    SDL_UnlockSurface(s);
    t->markDirty();
    return t;
}

bool Texture::initWithSurface(SDL_Surface* surface) {
    // Always a copy in the one format, so uploads never convert.
    SDL_Surface* converted = surface->format->format == PIXEL_FORMAT && !_path.empty()
                                 ? (++surface->refcount, surface)  // decoded just for us: no second copy
                                 : SDL_ConvertSurfaceFormat(surface, PIXEL_FORMAT, 0);
    if (!converted) {
        logAt(LogLevel::Error, "Texture: cannot convert picture: %s", SDL_GetError());
        return false;
    }
    setPixels(converted);
    SDL_SetSurfaceBlendMode(_surface, SDL_BLENDMODE_BLEND);
    // A single pixel with alpha below 255 settles it, so the scan stops there; a fully opaque
    // picture is read to the end.
    _opaque = true;
    for (int y = 0; y < _surface->h && _opaque; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(_surface->pixels) +
                                                            size_t(y) * size_t(_surface->pitch));
        for (int x = 0; x < _surface->w; ++x)
            if ((row[x] & 0xFF000000u) != 0xFF000000u) {
                _opaque = false;
                break;
            }
    }
    liveSet().insert(this);
    return true;
}

// The textures are destroyed through their renderers, so those must still exist. A renderer that
// goes first has to be reported through rendererDestroyed.
Texture::~Texture() {
    liveSet().erase(this);
    for (auto& [renderer, up] : _uploads)
        if (up.texture) SDL_DestroyTexture(up.texture);
    if (_surface) SDL_FreeSurface(_surface);
}

// Null when the pixels cannot be had again, so callers must check. The picture keeps ownership of
// the result.
SDL_Surface* Texture::getSurface() {
    if (_surface || !_reloadable) return _surface;
    // Let go after an upload; the file is the same, so are its pixels.
    SDL_Surface* loaded = IMG_Load(_path.c_str());
    if (!loaded) {
        logAt(LogLevel::Error, "Texture: cannot load %s again: %s", _path.c_str(), IMG_GetError());
        return nullptr;
    }
    SDL_Surface* converted =
        loaded->format->format == PIXEL_FORMAT ? loaded : SDL_ConvertSurfaceFormat(loaded, PIXEL_FORMAT, 0);
    if (converted != loaded) SDL_FreeSurface(loaded);
    // Existing uploads and callers' source rectangles rely on the first size, so a file that now
    // decodes to another size is refused.
    if (!converted || converted->w != _width || converted->h != _height) {
        logAt(LogLevel::Error, "Texture: %s changed on disk", _path.c_str());
        if (converted) SDL_FreeSurface(converted);
        return nullptr;
    }
    setPixels(converted);
    SDL_SetSurfaceBlendMode(_surface, SDL_BLENDMODE_BLEND);
    return _surface;
}

// Four bytes a pixel for the surface, if held, and for each upload: 100x50 with both a surface and
// one upload counts 40000.
size_t Texture::byteSize() const {
    const size_t one = size_t(_width) * size_t(_height) * 4;
    return (_surface ? one : 0) + one * _uploads.size();
}

SDL_ScaleMode Texture::scaleMode() {
    // The hint is read once for each picture; changing it later has no effect on a picture that
    // already asked.
    if (!_scaleModeKnown) {
        // SDL's own rule for a new texture: "0"/"nearest" samples the
        // nearest pixel, anything else smooths.
        const char* hint = SDL_GetHint(SDL_HINT_RENDER_SCALE_QUALITY);
        const bool nearest = !hint || SDL_strcasecmp(hint, "nearest") == 0 || SDL_strcmp(hint, "0") == 0;
        _scaleMode = nearest ? SDL_ScaleModeNearest : SDL_ScaleModeLinear;
        _scaleModeKnown = true;
    }
    return _scaleMode;
}

SDL_Texture* Texture::sdlTextureFor(SDL_Renderer* renderer, bool keepPixels) {
    if (!renderer || _width <= 0) return nullptr;
    PerRenderer& up = _uploads[renderer];
    if (!up.texture) {
        SDL_Surface* pixels = getSurface();
        up.texture = pixels ? SDL_CreateTexture(renderer, PIXEL_FORMAT, SDL_TEXTUREACCESS_STATIC, _width, _height)
                            : nullptr;
        if (!up.texture) {
            if (!_uploadFailureLogged)
                logAt(LogLevel::Error, "Texture: cannot make a %dx%d texture: %s", _surface->w, _surface->h,
                      SDL_GetError());
            _uploadFailureLogged = true;
            // The lookup above inserted an entry. Leaving it would make byteSize count a texture
            // that doesn't exist.
            _uploads.erase(renderer);
            return nullptr;
        }
        SDL_SetTextureBlendMode(up.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(up.texture, scaleMode());
        up.version = 0;
    }
    if (up.version != _version) {
        SDL_Surface* pixels = getSurface();
        // The version stays behind, so the next call tries the upload again.
        if (!pixels) return nullptr;
        SDL_UpdateTexture(up.texture, nullptr, pixels->pixels, pixels->pitch);
        up.version = _version;
    }
    // One copy: the renderer's.
    if (!keepPixels && _reloadable && _surface) {
        SDL_FreeSurface(_surface);
        _surface = nullptr;
    }
    return up.texture;
}

void Texture::forgetRenderer(SDL_Renderer* renderer) {
    auto it = _uploads.find(renderer);
    if (it == _uploads.end()) return;
    if (it->second.texture) SDL_DestroyTexture(it->second.texture);
    _uploads.erase(it);
}

// Call this before SDL_DestroyRenderer, which frees the renderer's textures itself and would leave
// the pointers here dangling. forgetRenderer doesn't alter the live set, so the loop's iterators
// stay valid.
void Texture::rendererDestroyed(SDL_Renderer* renderer) {
    for (Texture* t : liveSet()) t->forgetRenderer(renderer);
}

size_t Texture::liveTextures() { return liveSet().size(); }

// ---- cache ----

TextureCache* TextureCache::getInstance() {
    if (!g_cache) g_cache = new TextureCache();
    return g_cache;
}

TextureCache* TextureCache::existingInstance() { return g_cache; }

// Pictures held elsewhere outlive the cache. A later getInstance starts an empty one.
void TextureCache::destroyInstance() {
    delete g_cache;
    g_cache = nullptr;
}

void TextureCache::setBudget(size_t bytes) {
    _budget = bytes;
    trim(nullptr);
}

size_t TextureCache::byteSize() const {
    size_t total = 0;
    for (const auto& [name, e] : _textures) total += e.texture->byteSize();
    return total;
}

size_t TextureCache::idleBytes() const {
    size_t total = 0;
    for (const auto& [name, e] : _textures)
        if (e.texture->getReferenceCount() == 1) total += e.texture->byteSize();
    return total;
}

// The budget limits idle pictures only; those in use may exceed it. With a budget of 100 and three
// idle pictures of 60 bytes, the two oldest go (180, 120, 60).
void TextureCache::trim(const Texture* keep) {
    // Only the cache holds an idle picture: nothing shows it or will draw it
    // without asking the cache again.
    size_t idle = idleBytes();
    while (idle > _budget) {
        auto oldest = _textures.end();
        for (auto it = _textures.begin(); it != _textures.end(); ++it) {
            const Texture* t = it->second.texture.get();
            if (t == keep || t->getReferenceCount() != 1) continue;
            if (oldest == _textures.end() || it->second.lastUse < oldest->second.lastUse) oldest = it;
        }
        // The rest of the idle bytes belong to the picture being kept, so nothing more can go.
        if (oldest == _textures.end()) break;
        idle -= oldest->second.texture->byteSize();
        _textures.erase(oldest);
        ++_evictions;
    }
}

// The cache owns the result: a caller that wants it beyond a later eviction must retain it. A name
// that failed returns null at once, without another search or log line, until it is removed.
Texture* TextureCache::addImage(const std::string& name) {
    if (name.empty()) return nullptr;
    auto it = _textures.find(name);
    if (it != _textures.end()) {
        it->second.lastUse = ++_clock;
        return it->second.texture.get();
    }
    if (_failed.count(name)) return nullptr;

    const std::string full = FileUtils::getInstance()->fullPathForFilename(name);
    Texture* t = nullptr;
    if (full.empty()) {
        logAt(LogLevel::Error, "Texture: image %s is not in the search paths", name.c_str());
    } else {
        t = Texture::createWithFile(full);  // logs its own failure
    }
    if (!t) {
        _failed[name] = true;
        return nullptr;
    }
    _textures[name] = Entry{t, ++_clock};
    // The new picture may itself count as idle, so it is exempted from the eviction it causes.
    trim(t);
    return t;
}

// Neither loads nor counts as a use, so it doesn't delay eviction.
Texture* TextureCache::getTextureForKey(const std::string& name) const {
    auto it = _textures.find(name);
    return it == _textures.end() ? nullptr : it->second.texture.get();
}

// Also forgets a recorded failure, so the next addImage tries the file again.
void TextureCache::removeTextureForKey(const std::string& name) {
    _textures.erase(name);
    _failed.erase(name);
}

void TextureCache::removeAllTextures() {
    _textures.clear();
    _failed.clear();
}

}  // namespace engine
