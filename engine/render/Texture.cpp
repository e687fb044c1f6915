/*
 * Turns image files, encoded bytes and surfaces into pictures of one pixel format, uploads them to
 * a renderer when drawn there, and caches them by name. Loaded pictures pass through
 * initWithSurface, while blank ones are built directly in that format. A set of live textures lets
 * rendererDestroyed reach each upload made for a renderer; it has to run before the renderer is
 * destroyed, because SDL frees a renderer's textures with it. Version numbers tell sdlTextureFor
 * when an upload is out of date.
 */
#include "engine/render/Texture.h"

#include <SDL_image.h>

#include <unordered_set>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace engine {

namespace {
// Holds plain pointers, not references: a texture enters once it has pixels and its destructor
// takes it out. The local static is built on first use, so static initialization order does not
// matter.
std::unordered_set<Texture*>& liveSet() {
    static std::unordered_set<Texture*> live;
    return live;
}
TextureCache* g_cache = nullptr;
}  // namespace

Texture* Texture::createWithFile(const std::string& fullPath) {
    SDL_Surface* loaded = IMG_Load(fullPath.c_str());
    if (!loaded) {
        logAt(LogLevel::Error, "Texture: cannot load %s: %s", fullPath.c_str(), IMG_GetError());
        return nullptr;
    }
    Texture* t = new Texture();
    t->_path = fullPath;
    bool ok = t->initWithSurface(loaded);
    // initWithSurface made its own copy, so the loaded surface is freed whether or not that
    // succeeded.
    SDL_FreeSurface(loaded);
    if (!ok) {
        delete t;
        return nullptr;
    }
    t->autorelease();
    return t;
}

Texture* Texture::createWithData(const void* bytes, size_t size) {
    // SDL_RWFromConstMem takes an int size, hence the upper limit.
    if (!bytes || size == 0 || size > size_t(INT32_MAX)) {
        logAt(LogLevel::Error, "Texture: no image bytes");
        return nullptr;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes, int(size));
    // The 1 makes SDL_image close the stream, on failure too. Decoding finishes here, so the
    // caller's bytes need not outlive this call.
    SDL_Surface* loaded = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!loaded) {
        logAt(LogLevel::Error, "Texture: cannot decode image bytes: %s", IMG_GetError());
        return nullptr;
    }
    Texture* t = createWithSurface(loaded);
    SDL_FreeSurface(loaded);
    return t;
}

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
    // Zero is transparent black in this format. _opaque keeps its default of false, so the picture
    // is drawn with blending.
    SDL_FillRect(s, nullptr, 0);
    Texture* t = new Texture();
    t->_surface = s;
    liveSet().insert(t);
    t->autorelease();
    return t;
}

bool Texture::initWithSurface(SDL_Surface* surface) {
    // Always a copy in the one format, so uploads never convert.
    _surface = SDL_ConvertSurfaceFormat(surface, PIXEL_FORMAT, 0);
    if (!_surface) {
        logAt(LogLevel::Error, "Texture: cannot convert picture: %s", SDL_GetError());
        return false;
    }
    SDL_SetSurfaceBlendMode(_surface, SDL_BLENDMODE_BLEND);
    // Assumed opaque until a pixel's top byte, its alpha, is below 255: 0x80FFFFFF ends the scan.
    // Rows are found through pitch because a surface may pad them.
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

Texture::~Texture() {
    liveSet().erase(this);
    // Entries for renderers already destroyed must be gone by now; rendererDestroyed removes them.
    for (auto& [renderer, up] : _uploads)
        if (up.texture) SDL_DestroyTexture(up.texture);
    if (_surface) SDL_FreeSurface(_surface);
}

SDL_Texture* Texture::sdlTextureFor(SDL_Renderer* renderer) {
    if (!_surface || !renderer) return nullptr;
    // Looking up a new renderer adds an entry with no texture and version 0.
    PerRenderer& up = _uploads[renderer];
    if (!up.texture) {
        up.texture = SDL_CreateTexture(renderer, PIXEL_FORMAT, SDL_TEXTUREACCESS_STATIC, _surface->w, _surface->h);
        if (!up.texture) {
            if (!_uploadFailureLogged)
                logAt(LogLevel::Error, "Texture: cannot make a %dx%d texture: %s", _surface->w, _surface->h,
                      SDL_GetError());
            // Later draws try again, but the failure is logged once per texture.
            _uploadFailureLogged = true;
            // This leaves the reference up dangling, so it must not be used afterwards.
            _uploads.erase(renderer);
            return nullptr;
        }
        SDL_SetTextureBlendMode(up.texture, SDL_BLENDMODE_BLEND);
        // _version starts at 1, so 0 makes the test below upload the pixels at once.
        up.version = 0;
    }
    if (up.version != _version) {
        // The whole picture is sent, however few pixels changed.
        SDL_UpdateTexture(up.texture, nullptr, _surface->pixels, _surface->pitch);
        up.version = _version;
    }
    return up.texture;
}

void Texture::forgetRenderer(SDL_Renderer* renderer) {
    auto it = _uploads.find(renderer);
    if (it == _uploads.end()) return;
    if (it->second.texture) SDL_DestroyTexture(it->second.texture);
    _uploads.erase(it);
}

void Texture::rendererDestroyed(SDL_Renderer* renderer) {
    // forgetRenderer changes each texture's own map and not the live set, so the loop stays valid.
    for (Texture* t : liveSet()) t->forgetRenderer(renderer);
}

size_t Texture::liveTextures() { return liveSet().size(); }

// ---- cache ----

TextureCache* TextureCache::getInstance() {
    if (!g_cache) g_cache = new TextureCache();
    return g_cache;
}

void TextureCache::destroyInstance() {
    delete g_cache;
    g_cache = nullptr;
}

// The key is the name as asked for, not the resolved path, so two names that lead to the same file
// load it twice.
Texture* TextureCache::addImage(const std::string& name) {
    if (name.empty()) return nullptr;
    auto it = _textures.find(name);
    if (it != _textures.end()) return it->second.get();
    // A picture that failed once costs no further file search or log line, even if asked for every
    // frame.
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
    _textures[name] = t;
    return t;
}

Texture* TextureCache::getTextureForKey(const std::string& name) const {
    auto it = _textures.find(name);
    return it == _textures.end() ? nullptr : it->second.get();
}

void TextureCache::removeTextureForKey(const std::string& name) {
    _textures.erase(name);
    // Forgetting the failure as well lets addImage try the name again, for instance after a search
    // path was added.
    _failed.erase(name);
}

void TextureCache::removeAllTextures() {
    _textures.clear();
    _failed.clear();
}

}  // namespace engine
