#include "engine/render/SdlRenderer.h"

#include <filesystem>

#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {
SDL_Rect toPixelRect(const Rect& r) {
    // Edges rounded, so neighbouring rectangles share their edge pixel.
    const int x0 = int(std::lround(r.getMinX())), y0 = int(std::lround(r.getMinY()));
    const int x1 = int(std::lround(r.getMaxX())), y1 = int(std::lround(r.getMaxY()));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}
SDL_Rect intersect(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect out;
    if (!SDL_IntersectRect(&a, &b, &out)) out = {a.x, a.y, 0, 0};
    return out;
}
}  // namespace

SdlRenderer::~SdlRenderer() {
    if (_renderer) {
        Texture::rendererDestroyed(_renderer);
        SDL_DestroyRenderer(_renderer);
    }
}

void SdlRenderer::adopt(SDL_Renderer* renderer) {
    _renderer = renderer;
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    _mapping = ShowAll::make(_mapping.design, getOutputSize());
}

void SdlRenderer::setDesignSize(Size design) { _mapping = ShowAll::make(design, getOutputSize()); }

Size SdlRenderer::getOutputSize() const {
    int w = 0, h = 0;
    if (_renderer) SDL_GetRendererOutputSize(_renderer, &w, &h);
    return Size(float(w), float(h));
}

ShowAll SdlRenderer::mapping() const { return ShowAll::make(_mapping.design, getOutputSize()); }

std::string SdlRenderer::backendName() const {
    SDL_RendererInfo info{};
    if (_renderer && SDL_GetRendererInfo(_renderer, &info) == 0 && info.name) return info.name;
    return "none";
}

void SdlRenderer::beginFrame(Color4B clear) {
    _calls = 0;
    if (!_renderer) return;
    _mapping = ShowAll::make(_mapping.design, getOutputSize());
    SDL_RenderSetClipRect(_renderer, nullptr);
    SDL_SetRenderDrawColor(_renderer, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderClear(_renderer);
    // Nothing is drawn on the bars.
    _clips.assign(1, toPixelRect(_mapping.viewportPixels()));
    applyClip();
}

void SdlRenderer::applyClip() {
    if (_clips.empty()) {
        SDL_RenderSetClipRect(_renderer, nullptr);
        return;
    }
    const SDL_Rect& r = _clips.back();
    if (r.w <= 0 || r.h <= 0) {
        // SDL treats an empty clip as "no clip"; a one-pixel clip far outside
        // the target hides everything instead.
        SDL_Rect none{-10, -10, 1, 1};
        SDL_RenderSetClipRect(_renderer, &none);
        return;
    }
    SDL_RenderSetClipRect(_renderer, &r);
}

void SdlRenderer::pushClip(const Rect& dst) {
    if (!_renderer) return;
    SDL_Rect r = toPixelRect(_mapping.designToPixels(dst));
    if (!_clips.empty()) r = intersect(_clips.back(), r);
    _clips.push_back(r);
    applyClip();
}

void SdlRenderer::popClip() {
    if (!_renderer) return;
    // The design-area clip of the frame stays.
    if (_clips.size() > 1) _clips.pop_back();
    applyClip();
}

void SdlRenderer::fillRect(const Rect& dst, Color4B color) {
    if (!_renderer || color.a == 0 || dst.size.width <= 0 || dst.size.height <= 0) return;
    const Rect px = _mapping.designToPixels(dst);
    const SDL_FRect r{px.origin.x, px.origin.y, px.size.width, px.size.height};
    SDL_SetRenderDrawColor(_renderer, color.r, color.g, color.b, color.a);
    // An opaque fill needs no blending (much faster in software).
    SDL_SetRenderDrawBlendMode(_renderer, color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_RenderFillRectF(_renderer, &r);
    ++_calls;
}

void SdlRenderer::drawTexture(Texture* texture, const Rect& src, const Rect& dst, Color4B tint) {
    if (!_renderer || !texture || tint.a == 0) return;
    if (dst.size.width <= 0 || dst.size.height <= 0 || src.size.width <= 0 || src.size.height <= 0) return;
    SDL_Texture* t = texture->sdlTextureFor(_renderer);
    if (!t) return;
    SDL_SetTextureColorMod(t, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(t, tint.a);
    SDL_SetTextureBlendMode(t, texture->isOpaque() && tint.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    const SDL_Rect s{int(src.origin.x), int(src.origin.y), int(src.size.width), int(src.size.height)};
    const Rect px = _mapping.designToPixels(dst);
    const SDL_FRect d{px.origin.x, px.origin.y, px.size.width, px.size.height};
    SDL_RenderCopyF(_renderer, t, &s, &d);
    ++_calls;
}

void SdlRenderer::endFrame() {
    if (_renderer) SDL_RenderFlush(_renderer);
}

// ---- software ----

std::unique_ptr<SoftwareRenderer> SoftwareRenderer::create(int widthPixels, int heightPixels, Size design) {
    if (widthPixels <= 0 || heightPixels <= 0) return nullptr;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, widthPixels, heightPixels, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        logAt(LogLevel::Error, "SoftwareRenderer: cannot make a %dx%d surface: %s", widthPixels, heightPixels,
              SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
    if (!r) {
        logAt(LogLevel::Error, "SoftwareRenderer: %s", SDL_GetError());
        SDL_FreeSurface(surface);
        return nullptr;
    }
    std::unique_ptr<SoftwareRenderer> out(new SoftwareRenderer());
    out->_surface = surface;
    out->_mapping.design = design;
    out->adopt(r);
    return out;
}

SoftwareRenderer::~SoftwareRenderer() {
    if (_renderer) {
        Texture::rendererDestroyed(_renderer);
        SDL_DestroyRenderer(_renderer);
        _renderer = nullptr;
    }
    if (_surface) SDL_FreeSurface(_surface);
}

Color4B SoftwareRenderer::pixelAt(int x, int y) const {
    if (!_surface || x < 0 || y < 0 || x >= _surface->w || y >= _surface->h) return Color4B(0, 0, 0, 0);
    const auto* row = static_cast<const uint8_t*>(_surface->pixels) + size_t(y) * size_t(_surface->pitch);
    uint32_t v;
    SDL_memcpy(&v, row + size_t(x) * 4, 4);
    uint8_t r, g, b, a;
    SDL_GetRGBA(v, _surface->format, &r, &g, &b, &a);
    return Color4B(r, g, b, a);
}

Color4B SoftwareRenderer::designPixel(Vec2 design) const {
    const Vec2 px = _mapping.designToPixel(design);
    return pixelAt(int(std::floor(px.x)), int(std::floor(px.y)));
}

bool SoftwareRenderer::savePNG(const std::string& path) const {
    if (!_surface) return false;
    if (IMG_SavePNG(_surface, path.c_str()) != 0) {
        logAt(LogLevel::Error, "Screenshot: cannot write %s: %s", path.c_str(), IMG_GetError());
        return false;
    }
    return true;
}

// ---- window ----

bool WindowRenderer::hasGraphicsDevice() {
#ifdef __linux__
    // A machine whose graphics are only emulated on the processor has no
    // render node; there the plain software renderer is both quicker to start
    // and quicker to draw than an emulated accelerated one.
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec))
        if (entry.path().filename().string().rfind("renderD", 0) == 0) return true;
    return false;
#else
    return true;
#endif
}

std::unique_ptr<WindowRenderer> WindowRenderer::create(SDL_Window* window, Size design) {
    if (!window) return nullptr;
    SDL_Renderer* r = nullptr;
    const bool chosenByUser = SDL_getenv("SDL_RENDER_DRIVER") != nullptr;
    if (chosenByUser || hasGraphicsDevice()) {
        r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
        if (!r)
            logAt(LogLevel::Info, "WindowRenderer: no accelerated renderer (%s), drawing in software", SDL_GetError());
    } else {
        logAt(LogLevel::Info, "WindowRenderer: no graphics device, drawing in software");
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    if (!r) r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!r) {
        logAt(LogLevel::Error, "WindowRenderer: %s", SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<WindowRenderer> out(new WindowRenderer());
    out->_mapping.design = design;
    out->adopt(r);
    return out;
}

void WindowRenderer::endFrame() {
    if (_renderer) SDL_RenderPresent(_renderer);
}

}  // namespace engine
