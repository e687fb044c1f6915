#include "engine/platform/web/WebView.h"

#include <emscripten/html5.h>

#include "engine/base/Log.h"

namespace engine {

WebView* WebView::create(const std::string& title, Size design) {
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        logAt(LogLevel::Error, "WebView: no canvas: %s", SDL_GetError());
        return nullptr;
    }
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight);
    const int w = cssWidth >= 1 ? int(cssWidth) : int(design.width);
    const int h = cssHeight >= 1 ? int(cssHeight) : int(design.height);
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    // SDL sizes the canvas's pixels from its style size and the device's
    // pixel ratio, and follows the style size when the browser window changes.
    SDL_Window* window = SDL_CreateWindow(title.c_str(), 0, 0, w, h, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        logAt(LogLevel::Error, "WebView: cannot use the canvas: %s", SDL_GetError());
        return nullptr;
    }
    auto renderer = WindowRenderer::create(window, design);
    if (!renderer) {
        SDL_DestroyWindow(window);
        return nullptr;
    }
    auto* v = new WebView();
    v->_window = window;
    v->_renderer = std::move(renderer);
    v->_usable = SDL_Rect{0, 0, w, h};
    v->_placement = WindowPlacement{false, false, 0, 0, w, h};
    const Size pixels = v->_renderer->getOutputSize();
    log("WebView: canvas of %dx%d points, %dx%d pixels, %s renderer", w, h, int(pixels.width), int(pixels.height),
        v->_renderer->backendName().c_str());
    v->startInput();
    v->autorelease();
    return v;
}

}  // namespace engine
