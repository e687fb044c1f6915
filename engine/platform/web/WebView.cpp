/*
 * Fits the game's canvas into the browser window and turns the page's text field into SDL events.
 * Creation measures the browser window through the page's script functions, computes a placement,
 * makes the SDL window and its renderer, then registers the view as the current one. Later size
 * changes come in through the exported C functions and run the same placement again. Composed
 * text, committed text and editing keys go onto SDL's event queue, stamped with the current view's
 * window, so they keep their order among themselves.
 */
#include "engine/platform/web/WebView.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/platform/web/CanvasRenderer.h"

namespace engine {

namespace {

// The game's picture goes at a whole multiple of its pixels when that keeps
// at least this share of the size it could have; else it takes all the room.
constexpr double WHOLE_SHARE = 0.9;

// Set by create and cleared by the destructor. It is a plain pointer that holds no reference, so
// its users check it for null.
WebView* s_view = nullptr;

// The page's side (shell/page.js): the browser window's size in device
// pixels, where the canvas goes, and its text field.
EM_JS(int, pageWindowWidth, (), { return Module.windowPixels ? Module.windowPixels().w : 0; });
// A size of 0 means the page offers no windowPixels; create then falls back to the design size.
EM_JS(int, pageWindowHeight, (), { return Module.windowPixels ? Module.windowPixels().h : 0; });
EM_JS(double, pagePixelRatio, (), { return Module.windowPixels ? Module.windowPixels().ratio : 1; });
EM_JS(void, pagePlaceCanvas, (int x, int y, int w, int h, double ratio),
      { if (Module.placeCanvas) Module.placeCanvas(x, y, w, h, ratio); });
EM_JS(void, pageStartTextInput, (), { if (Module.startTextInput) Module.startTextInput(); });
EM_JS(void, pageStopTextInput, (), { if (Module.stopTextInput) Module.stopTextInput(); });
EM_JS(void, pagePlaceTextInput, (int x, int y, int w, int h),
      { if (Module.placeTextInput) Module.placeTextInput(x, y, w, h); });

Uint32 windowId() { return s_view && s_view->getWindow() ? SDL_GetWindowID(s_view->getWindow()) : 0; }

// The event carries a heap copy of the text, whose ownership passes to the receiver with a
// successful push.
void pushEditing(const std::string& utf8, int cursor) {
    SDL_Event e{};
    e.editExt.type = SDL_TEXTEDITING_EXT;
    e.editExt.windowID = windowId();
    e.editExt.text = SDL_strdup(utf8.c_str());  // freed by the view that takes it
    e.editExt.start = cursor;
    e.editExt.length = 0;
    // SDL_PushEvent gives 0 when a filter dropped the event and a negative number on failure.
    // Nobody will receive the copy in either case, so it is freed here.
    if (SDL_PushEvent(&e) != 1) SDL_free(e.editExt.text);
}

}  // namespace

WebView::Placement WebView::place(Size design, int windowWidth, int windowHeight) {
    Placement p;
    if (design.width <= 0 || design.height <= 0 || windowWidth < 1 || windowHeight < 1) {
        // With no usable design or window size the canvas fills what there is, at least 1 by 1,
        // and the divisions below never see a zero design.
        p.w = std::max(1, windowWidth);
        p.h = std::max(1, windowHeight);
        return p;
    }
    const double fits = std::min(windowWidth / double(design.width), windowHeight / double(design.height));
    const double whole = std::floor(fits);
    // A 640x1136 design in a 1400x2400 window fits 2.11 times; 2 is above 0.9 * 2.11, so the
    // canvas is 1280x2272 at 60,64. In a 1920x1080 window it fits 0.95 times, the whole part is 0,
    // and the fraction is used: 608x1080 at 656,0.
    const double scale = whole >= 1 && whole >= WHOLE_SHARE * fits ? whole : fits;
    // The clamp keeps each side between 1 and the window's own size, so the margins computed below
    // cannot be negative.
    p.w = std::clamp(int(std::lround(design.width * scale)), 1, windowWidth);
    p.h = std::clamp(int(std::lround(design.height * scale)), 1, windowHeight);
    p.x = (windowWidth - p.w) / 2;
    p.y = (windowHeight - p.h) / 2;
    return p;
}

WebView* WebView::current() { return s_view; }

WebView* WebView::create(const std::string& title, Size design) {
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        logAt(LogLevel::Error, "WebView: no canvas: %s", SDL_GetError());
        return nullptr;
    }
    int ww = pageWindowWidth(), wh = pageWindowHeight();
    if (ww < 1 || wh < 1) {
        ww = int(design.width);
        wh = int(design.height);
    }
    const double ratio = pagePixelRatio();
    const Placement at = place(design, ww, wh);
    // SDL reads this hint when a texture is created, so it is set before the renderer exists; "1"
    // asks for linear filtering.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    // The window's points are the canvas's pixels, which are device pixels:
    // the page sizes and places the canvas (neither SDL's own resizing nor
    // its pixel ratio take part).
    SDL_Window* window = SDL_CreateWindow(title.c_str(), 0, 0, at.w, at.h, 0);
    if (!window) {
        logAt(LogLevel::Error, "WebView: cannot use the canvas: %s", SDL_GetError());
        return nullptr;
    }
    auto renderer = CanvasRenderer::create(window, design);
    if (!renderer) {
        // No view owns the window yet, so it has to be destroyed here.
        SDL_DestroyWindow(window);
        return nullptr;
    }
    auto* v = new WebView();
    v->_window = window;
    v->_renderer = std::move(renderer);
    v->_usable = SDL_Rect{0, 0, ww, wh};
    v->_placement = WindowPlacement{false, false, 0, 0, at.w, at.h};
    v->_place = at;
    v->_ratio = ratio;
    s_view = v;
    pagePlaceCanvas(at.x, at.y, at.w, at.h, ratio);
    log("WebView: a canvas of %dx%d pixels at %d,%d in a window of %dx%d device pixels (ratio %.3g), %s renderer",
        at.w, at.h, at.x, at.y, ww, wh, ratio, v->_renderer->backendName().c_str());
    v->startInput();
    v->autorelease();
    return v;
}

// A newer view may have taken the slot, so it is cleared only when it still points here.
WebView::~WebView() {
    if (s_view == this) s_view = nullptr;
}

void WebView::fit(int windowWidth, int windowHeight, double pixelRatio) {
    // Written as a negated comparison so that a NaN ratio is refused along with zero and negative
    // ones.
    if (windowWidth < 1 || windowHeight < 1 || !(pixelRatio > 0)) return;
    const Placement at = place(getDesignResolutionSize(), windowWidth, windowHeight);
    if (at == _place && pixelRatio == _ratio) return;
    _usable = SDL_Rect{0, 0, windowWidth, windowHeight};
    // A move or a new ratio alone leaves the pixel size as it was, and then SDL's window is not
    // resized; the page is still told the new place below.
    if (at.w != _place.w || at.h != _place.h) {
        SDL_SetWindowSize(_window, at.w, at.h);
        _placement.w = at.w;
        _placement.h = at.h;
    }
    _place = at;
    _ratio = pixelRatio;
    pagePlaceCanvas(at.x, at.y, at.w, at.h, pixelRatio);
    log("WebView: the canvas is now %dx%d pixels at %d,%d in %dx%d (ratio %.3g)", at.w, at.h, at.x, at.y, windowWidth,
        windowHeight, pixelRatio);
}

// Keeps the mapped point for lastPointer as a side effect, which is why that field is mutable in a
// const method.
Vec2 WebView::windowToDesign(Vec2 pixel) const {
    _lastPointer = DesktopView::windowToDesign(pixel);
    return _lastPointer;
}

void WebView::startTextInput() {
    DesktopView::startTextInput();
    pageStartTextInput();
}

void WebView::stopTextInput() {
    DesktopView::stopTextInput();
    pageStopTextInput();
}

void WebView::placeTextInput(const SDL_Rect& rect) { pagePlaceTextInput(rect.x, rect.y, rect.w, rect.h); }

void WebView::compose(const std::string& utf8, int cursor) { pushEditing(utf8, cursor); }

void WebView::commit(const std::string& utf8) {
    // A text event holds a few characters; a longer word goes in pieces, each
    // the end of a composition of what is left, so every piece is taken as
    // the input method's word and not as typed keys.
    constexpr size_t ROOM = sizeof(SDL_TextInputEvent::text) - 1;
    size_t at = 0;
    while (at < utf8.size()) {
        // Steps back from the middle of a UTF-8 character, so no piece ends in half of one. With
        // room for 31 bytes, twelve three-byte characters (36 bytes) go as 30 bytes and then 6.
        size_t end = std::min(utf8.size(), at + ROOM);
        while (end > at && end < utf8.size() && (static_cast<unsigned char>(utf8[end]) & 0xC0) == 0x80) --end;
        // Reached only by malformed text, a run of continuation bytes with no character start to
        // cut at; stopping avoids an endless loop.
        if (end == at) break;
        pushEditing(utf8.substr(at), 0);
        SDL_Event e{};
        e.text.type = SDL_TEXTINPUT;
        e.text.windowID = windowId();
        // The event was zeroed and a piece leaves at least one byte of the array free, so the text
        // stays zero-terminated.
        std::copy(utf8.begin() + long(at), utf8.begin() + long(end), e.text.text);
        SDL_PushEvent(&e);
        at = end;
    }
}

void WebView::editKey(const std::string& name) {
    SDL_Keycode key = name == "Backspace" ? SDLK_BACKSPACE : name == "Return" ? SDLK_RETURN : SDLK_UNKNOWN;
    // Names other than the two above queue nothing.
    if (key == SDLK_UNKNOWN) return;
    SDL_Event e{};
    e.key.type = SDL_KEYDOWN;
    e.key.windowID = windowId();
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = key;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    SDL_PushEvent(&e);
}

}  // namespace engine

// The page's calls (shell/page.js).
extern "C" {

// The keep-alive mark stops the linker from dropping these functions, which no C++ code calls.
// Before a view exists this one does nothing.
EMSCRIPTEN_KEEPALIVE void cobblewickFitCanvas(int width, int height, double ratio) {
    if (engine::WebView* v = engine::WebView::current()) v->fit(width, height, ratio);
}
// The text calls build a std::string from the pointer, so the page must pass zero-terminated text
// and never null. They need no view: without one the events carry window 0.
EMSCRIPTEN_KEEPALIVE void cobblewickCompose(const char* utf8, int cursor) { engine::WebView::compose(utf8, cursor); }
EMSCRIPTEN_KEEPALIVE void cobblewickCommit(const char* utf8) { engine::WebView::commit(utf8); }
EMSCRIPTEN_KEEPALIVE void cobblewickEditKey(const char* name) { engine::WebView::editKey(name); }
// Gives -1 while there is no view.
EMSCRIPTEN_KEEPALIVE float cobblewickPointerX() {
    engine::WebView* v = engine::WebView::current();
    return v ? v->lastPointer().x : -1;
}
EMSCRIPTEN_KEEPALIVE float cobblewickPointerY() {
    engine::WebView* v = engine::WebView::current();
    return v ? v->lastPointer().y : -1;
}
}
