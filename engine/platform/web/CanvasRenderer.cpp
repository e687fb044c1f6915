#include "engine/platform/web/CanvasRenderer.h"

#include <emscripten.h>

#include "engine/base/Log.h"

namespace engine {

namespace {

// The rectangle (x, y, w, h) of the picture (width x height, bytes R, G, B,
// A) onto the same place of the page's canvas. The picture is read where it
// lies in the game's memory; a canvas of another size (it is being resized)
// is left for the next frame, which draws it whole.
EM_JS(void, canvasPut, (const uint32_t* pixels, int width, int height, int x, int y, int w, int h), {
    var canvas = Module['canvas'];
    if (!canvas || canvas.width !== width || canvas.height !== height) return;
    var page = Module.cobblewickCanvas;
    if (!page || page.canvas !== canvas) page = Module.cobblewickCanvas = { canvas: canvas, context: canvas.getContext('2d') };
    var bytes = new Uint8ClampedArray(HEAPU8.buffer, pixels, width * height * 4);
    page.context.putImageData(new ImageData(bytes, width, height), 0, 0, x, y, w, h);
});

// Pixels of the engine's order (B, G, R, A in memory) as the canvas takes
// them (R, G, B, A), opaque as a window shows them. A plain loop the
// compiler turns into vector instructions.
void toCanvasOrder(const uint32_t* from, uint32_t* to, int n) {
    for (int i = 0; i < n; ++i) {
        const uint32_t p = from[i];
        to[i] = 0xFF000000u | (p & 0x0000FF00u) | ((p >> 16) & 0xFFu) | ((p & 0xFFu) << 16);
    }
}

}  // namespace

std::unique_ptr<CanvasRenderer> CanvasRenderer::create(SDL_Window* window, Size design) {
    if (!window) return nullptr;
    int w = 0, h = 0;
    SDL_GetWindowSizeInPixels(window, &w, &h);
    std::unique_ptr<CanvasRenderer> out(new CanvasRenderer());
    out->_window = window;
    out->_mapping.design = design;
    if (!out->makeTarget(w, h)) return nullptr;
    return out;
}

CanvasRenderer::~CanvasRenderer() { release(); }

void CanvasRenderer::release() {
    releaseRenderer();
    if (_surface) SDL_FreeSurface(_surface);
    _surface = nullptr;
}

bool CanvasRenderer::makeTarget(int width, int height) {
    release();
    if (width <= 0 || height <= 0) {
        logAt(LogLevel::Error, "CanvasRenderer: a canvas of %dx%d pixels", width, height);
        return false;
    }
    _surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = _surface ? SDL_CreateSoftwareRenderer(_surface) : nullptr;
    if (!r) {
        logAt(LogLevel::Error, "CanvasRenderer: cannot draw %dx%d pixels: %s", width, height, SDL_GetError());
        release();
        return false;
    }
    _canvasPixels.assign(size_t(width) * size_t(height), 0xFF000000u);
    adopt(r);
    return true;
}

void CanvasRenderer::beginFrame(Color4B clear) {
    int w = 0, h = 0;
    SDL_GetWindowSizeInPixels(_window, &w, &h);
    // A new picture of the new size; the frame is drawn whole into it.
    if (w > 0 && h > 0 && (!_surface || w != _surface->w || h != _surface->h)) makeTarget(w, h);
    SdlRenderer::beginFrame(clear);
}

void CanvasRenderer::present() {
    if (!_surface) return;
    SDL_Rect r;
    const SDL_Rect all{0, 0, _surface->w, _surface->h};
    const SDL_Rect drawn = lastDrawnArea();
    if (!SDL_IntersectRect(&drawn, &all, &r)) return;
    for (int y = r.y; y < r.y + r.h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(_surface->pixels) +
                                                            size_t(y) * size_t(_surface->pitch));
        toCanvasOrder(row + r.x, _canvasPixels.data() + size_t(y) * size_t(_surface->w) + size_t(r.x), r.w);
    }
    canvasPut(_canvasPixels.data(), _surface->w, _surface->h, r.x, r.y, r.w, r.h);
}

}  // namespace engine
