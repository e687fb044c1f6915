#include "engine/platform/DesktopView.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/2d/EventDispatcher.h"
#include "engine/2d/SceneRunner.h"
#include "engine/base/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/TextInput.h"

namespace engine {

namespace {
// Room left for the window's title bar and frame: a border on each side and
// below, the title bar above.
constexpr float DECORATION_W = 16, DECORATION_H = 48;
constexpr int BORDER = 8, TITLE_BAR = int(DECORATION_H) - BORDER;
// For this many event polls after the window opens, a window manager that
// placed it elsewhere (under the taskbar) sees it moved back where it belongs.
constexpr int SETTLE_CHECKS = 120;
// It is in place once it has been seen there this many polls in a row; it is
// asked to move at most this many times, and each move is given this many
// polls to happen before the window is looked at again.
constexpr int SETTLED_CHECKS = 10, SETTLE_MOVES = 4, MOVE_POLLS = 10;
}  // namespace

SDL_Rect DesktopView::placeWindow(Size design, SDL_Rect usable, const WindowPlacement* remembered) {
    const int availW = std::max(1, usable.w - int(DECORATION_W));
    const int availH = std::max(1, usable.h - int(DECORATION_H));
    const int left = usable.x + BORDER, top = usable.y + TITLE_BAR;
    SDL_Rect r{};
    if (remembered && remembered->hasRect && remembered->w > 0 && remembered->h > 0) {
        const Size least = minimumWindowSize(design, usable);
        r = SDL_Rect{remembered->x, remembered->y, std::min(std::max(remembered->w, int(least.width)), availW),
                     std::min(std::max(remembered->h, int(least.height)), availH)};
    } else {
        const Size size = fittingWindowSize(design, Size(float(usable.w), float(usable.h)));
        r = SDL_Rect{0, 0, int(size.width), int(size.height)};
        r.x = left + (availW - r.w) / 2;
        r.y = top + (availH - r.h) / 2;
    }
    r.x = std::clamp(r.x, left, left + availW - r.w);
    r.y = std::clamp(r.y, top, top + availH - r.h);
    return r;
}

Size DesktopView::minimumWindowSize(Size design, SDL_Rect usable) {
    const Size fitting = fittingWindowSize(design, Size(float(usable.w), float(usable.h)));
    return Size(std::min(fitting.width, std::floor(design.width / 2)), std::min(fitting.height, std::floor(design.height / 2)));
}

Size DesktopView::fittingWindowSize(Size design, Size usable) {
    if (design.width <= 0 || design.height <= 0) return design;
    const float availW = std::max(1.f, usable.width - DECORATION_W);
    const float availH = std::max(1.f, usable.height - DECORATION_H);
    const float s = std::min({1.f, availW / design.width, availH / design.height});
    return Size(std::max(1.f, std::floor(design.width * s)), std::max(1.f, std::floor(design.height * s)));
}

DesktopView* DesktopView::create(const std::string& title, Size design, const WindowPlacement* remembered) {
    bool ownsVideo = false;
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            logAt(LogLevel::Error, "DesktopView: no display: %s", SDL_GetError());
            return nullptr;
        }
        ownsVideo = true;
    }
    // Long compositions (more than a few kana) arrive whole.
    SDL_SetHint(SDL_HINT_IME_SUPPORT_EXTENDED_TEXT, "1");
    // Smooth scaling when the window is not at one point per pixel.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    // The first click on a window that has no focus still counts as a tap.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");

    const int display = 0;
    SDL_Rect usable{0, 0, int(design.width), int(design.height)};
    if (SDL_GetDisplayUsableBounds(display, &usable) != 0) SDL_GetDisplayBounds(display, &usable);
    const SDL_Rect place = placeWindow(design, usable, remembered);
    const bool fullscreen = remembered && remembered->fullscreen;

    SDL_Window* window = SDL_CreateWindow(title.c_str(), place.x, place.y, place.w, place.h,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                                              (fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0));
    if (!window) {
        logAt(LogLevel::Error, "DesktopView: cannot open a window: %s", SDL_GetError());
        if (ownsVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    const Size least = minimumWindowSize(design, usable);
    SDL_SetWindowMinimumSize(window, std::max(1, int(least.width)), std::max(1, int(least.height)));
    auto renderer = WindowRenderer::create(window, design);
    if (!renderer) {
        SDL_DestroyWindow(window);
        if (ownsVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    auto* v = new DesktopView();
    v->_window = window;
    v->_renderer = std::move(renderer);
    v->_ownsVideo = ownsVideo;
    v->_placement = WindowPlacement{fullscreen, true, place.x, place.y, place.w, place.h};
    v->_usable = usable;
    v->_wanted = place;
    v->_asked = place;
    v->_settleChecks = fullscreen ? 0 : SETTLE_CHECKS;
    log("DesktopView: %dx%d window at %d,%d%s in a usable area of %dx%d at %d,%d, %s renderer", place.w, place.h,
        place.x, place.y, fullscreen ? " (full screen)" : "", usable.w, usable.h, usable.x, usable.y,
        v->_renderer->backendName().c_str());
    v->startInput();
    v->autorelease();
    return v;
}

void DesktopView::startInput() {
    // Opening a window queues shown/hidden events of its own; they say
    // nothing about the player leaving and must not send the game to the
    // background on its first frame.
    SDL_PumpEvents();
    SDL_FlushEvent(SDL_WINDOWEVENT);
    // The system starts text input with the video subsystem; it stays off
    // until an edit box asks for it.
    SDL_StopTextInput();
    TextInput::setObserver([this](TextInputTarget* t) { targetChanged(t); });
    if (TextInput::getTarget()) targetChanged(TextInput::getTarget());
}

DesktopView::~DesktopView() {
    TextInput::setObserver(nullptr);
    if (SDL_IsTextInputActive()) SDL_StopTextInput();
    _renderer.reset();
    if (_window) SDL_DestroyWindow(_window);
    if (_ownsVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool DesktopView::setIcon(const std::string& path) {
    SDL_Surface* icon = IMG_Load(path.c_str());
    if (!icon) {
        logAt(LogLevel::Warning, "DesktopView: no window icon from %s: %s", path.c_str(), IMG_GetError());
        return false;
    }
    SDL_SetWindowIcon(_window, icon);
    SDL_FreeSurface(icon);
    return true;
}

Size DesktopView::getFrameSize() const { return _renderer->getOutputSize(); }

void DesktopView::setDesignResolutionSize(float width, float height) { _renderer->setDesignSize(Size(width, height)); }

Size DesktopView::getDesignResolutionSize() const { return _renderer->getDesignSize(); }

Vec2 DesktopView::windowToDesign(Vec2 pixel) const { return _renderer->mapping().pixelToDesign(pixel); }

Vec2 DesktopView::pointsToDesign(int x, int y) const {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(_window, &ww, &wh);
    const Size out = _renderer->getOutputSize();
    const float kx = ww > 0 ? out.width / float(ww) : 1.f;
    const float ky = wh > 0 ? out.height / float(wh) : 1.f;
    return windowToDesign(Vec2(float(x) * kx, float(y) * ky));
}

bool DesktopView::pollEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) handleEvent(e);
    if (_settleChecks > 0) settlePlace();
    updateInputRect();
    return !_closed;
}

void DesktopView::handleEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            close();
            break;
        case SDL_WINDOWEVENT:
            if (e.window.windowID != SDL_GetWindowID(_window)) break;
            {
                // Uncovered, resized, shown again: the window's pixels may be
                // gone, so the next frame is drawn whole. (Focus, the pointer
                // crossing the edge or a move lose nothing.)
                const Uint8 ev = e.window.event;
                const bool pixelsLost = ev == SDL_WINDOWEVENT_EXPOSED || ev == SDL_WINDOWEVENT_SHOWN ||
                                        ev == SDL_WINDOWEVENT_RESTORED || ev == SDL_WINDOWEVENT_MAXIMIZED ||
                                        ev == SDL_WINDOWEVENT_RESIZED || ev == SDL_WINDOWEVENT_SIZE_CHANGED;
                if (pixelsLost && _renderer) _renderer->invalidate();
            }
            switch (e.window.event) {
                case SDL_WINDOWEVENT_CLOSE: close(); break;
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN: enterBackground(); break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_MAXIMIZED: enterForeground(); break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    _lastInputRect = {0, 0, 0, 0};
                    noteWindowRect();
                    break;
                case SDL_WINDOWEVENT_MOVED: noteWindowRect(); break;
                default: break;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT && !_background) _mouse.press(pointsToDesign(e.button.x, e.button.y));
            break;
        case SDL_MOUSEMOTION:
            if (_mouse.isDown()) _mouse.move(pointsToDesign(e.motion.x, e.motion.y));
            break;
        case SDL_MOUSEWHEEL:
            if (!_background && e.wheel.windowID == SDL_GetWindowID(_window)) {
                int mx = 0, my = 0;
                SDL_GetMouseState(&mx, &my);
                float steps = e.wheel.preciseY;
                if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) steps = -steps;
                if (steps != 0)
                    SceneRunner::getInstance()->getEventDispatcher()->dispatchScroll(pointsToDesign(mx, my), steps);
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT) _mouse.release(pointsToDesign(e.button.x, e.button.y));
            break;
        case SDL_TEXTINPUT:
            if (TextInputTarget* t = TextInput::getUncoveredTarget()) {
                if (_composing || _composedSinceKey) {
                    // The end of an input method's composition: its word, as
                    // it is, whether the composition was ended before it or
                    // is ended by it.
                    if (_composing) t->setComposition("", 0);
                    t->insertText(e.text.text);
                } else {
                    t->typeText(e.text.text);  // a key typed with no composition
                }
            }
            _composing = false;
            _composedSinceKey = false;
            break;
        case SDL_TEXTEDITING:
            _composing = e.edit.text[0] != '\0';
            _composedSinceKey = _composedSinceKey || _composing;
            if (TextInputTarget* t = TextInput::getUncoveredTarget()) t->setComposition(e.edit.text, e.edit.start);
            break;
        case SDL_TEXTEDITING_EXT:
            _composing = e.editExt.text && e.editExt.text[0] != '\0';
            _composedSinceKey = _composedSinceKey || _composing;
            if (TextInputTarget* t = TextInput::getUncoveredTarget())
                t->setComposition(e.editExt.text ? e.editExt.text : "", e.editExt.start);
            SDL_free(e.editExt.text);
            break;
        case SDL_KEYDOWN:
            handleKey(e.key);
            break;
        default:
            break;
    }
}

void DesktopView::handleKey(const SDL_KeyboardEvent& k) {
    // While the input method converts, its own keys are its business.
    if (_composing) return;
    // A key the game gets: what is typed next is that key's text, not an
    // input method's (a composition cancelled with no commit left nothing).
    _composedSinceKey = false;
    const SDL_Keycode key = k.keysym.sym;
    const bool enter = key == SDLK_RETURN || key == SDLK_KP_ENTER;
    if (key == SDLK_F11 || (enter && (k.keysym.mod & KMOD_ALT))) {
        if (!k.repeat) setFullscreen(!_placement.fullscreen);
        return;
    }
    // Function keys are offered to the host first, even while a text box
    // has the keyboard; those it does not use go on to the box.
    if (key >= SDLK_F1 && key <= SDLK_F12 && _keyHandler && _keyHandler(SDL_GetKeyName(key))) return;
    std::string name = SDL_GetKeyName(key);
    if (enter) name = "Return";
    // Keys go to the box being edited unless a panel lies over it; then the
    // panel's owner (the host) has them, or nobody.
    if (TextInput::getUncoveredTarget()) {
        TextInput::sendKey(name);
        return;
    }
    if (_keyHandler && _keyHandler(name)) return;
    // Else the game's topmost panel: Return for its default button, Escape
    // for its cancel. A held key presses once.
    if (!k.repeat) SceneRunner::getInstance()->getEventDispatcher()->dispatchKey(name);
}

void DesktopView::setFullscreen(bool on) {
    if (on == _placement.fullscreen) return;
    if (SDL_SetWindowFullscreen(_window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        logAt(LogLevel::Warning, "DesktopView: cannot %s full screen: %s", on ? "enter" : "leave", SDL_GetError());
        return;
    }
    _placement.fullscreen = on;
    _lastInputRect = {0, 0, 0, 0};
    if (on) {
        _settleChecks = 0;
    } else if (_placement.hasRect) {
        // Back exactly where the window was before: the window manager may
        // bring it back a frame's width off, so it is watched again.
        _wanted = SDL_Rect{_placement.x, _placement.y, _placement.w, _placement.h};
        SDL_SetWindowSize(_window, _wanted.w, _wanted.h);
        SDL_SetWindowPosition(_window, _wanted.x, _wanted.y);
        _asked = _wanted;
        _settleChecks = SETTLE_CHECKS;
        _settledChecks = 0;
        _settleMoves = 0;
        _movePolls = MOVE_POLLS;
    }
    log("DesktopView: full screen %s", on ? "on" : "off");
    if (_placementObserver) _placementObserver(_placement);
}

bool DesktopView::plainWindowRect(int& x, int& y, int& w, int& h) const {
    const Uint32 flags = SDL_GetWindowFlags(_window);
    if (_placement.fullscreen || (flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED)))
        return false;
    SDL_GetWindowPosition(_window, &x, &y);
    SDL_GetWindowSize(_window, &w, &h);
    return true;
}

SDL_Rect DesktopView::settleRequest(SDL_Rect wanted, SDL_Rect seen, SDL_Rect asked) {
    // What the window manager added to the last request (its frame, counted
    // once more) is taken off the next one.
    return SDL_Rect{asked.x + (wanted.x - seen.x), asked.y + (wanted.y - seen.y), wanted.w, wanted.h};
}

void DesktopView::settlePlace() {
    --_settleChecks;
    if (_movePolls > 0) {
        --_movePolls;
        return;
    }
    int x = 0, y = 0, w = 0, h = 0;
    if (!plainWindowRect(x, y, w, h)) return;
    WindowPlacement wanted{false, true, _wanted.x, _wanted.y, _wanted.w, _wanted.h};
    const SDL_Rect inside = placeWindow(getDesignResolutionSize(), _usable, &wanted);
    _wanted = inside;
    if (inside.x == x && inside.y == y && inside.w == w && inside.h == h) {
        // In place; a few quiet checks more, then the player's own moves count.
        if (++_settledChecks >= SETTLED_CHECKS) _settleChecks = 0;
        return;
    }
    _settledChecks = 0;
    if (++_settleMoves > SETTLE_MOVES) return;  // a window manager that will not have it
    // The first time the window is simply asked to go there (the window
    // manager's frame is known by now); if it still lands off, the offset it
    // added is taken off the next request.
    const SDL_Rect ask = _settleMoves == 1 ? inside : settleRequest(inside, SDL_Rect{x, y, w, h}, _asked);
    _asked = ask;
    _movePolls = MOVE_POLLS;
    SDL_SetWindowSize(_window, ask.w, ask.h);
    SDL_SetWindowPosition(_window, ask.x, ask.y);
    log("DesktopView: the window was put back at %d,%d %dx%d (the window manager had it at %d,%d)", inside.x, inside.y,
        inside.w, inside.h, x, y);
}

void DesktopView::noteWindowRect() {
    // Only the plain window's rectangle is remembered, not full screen's or a maximised one.
    int x = 0, y = 0, w = 0, h = 0;
    // While the window is being put in its place, the place it is going to is the one kept.
    if (_settleChecks > 0) {
        _placement.hasRect = true;
        _placement.x = _wanted.x;
        _placement.y = _wanted.y;
        _placement.w = _wanted.w;
        _placement.h = _wanted.h;
        return;
    }
    if (!plainWindowRect(x, y, w, h) || w <= 0 || h <= 0) return;
    _placement.hasRect = true;
    _placement.x = x;
    _placement.y = y;
    _placement.w = w;
    _placement.h = h;
}

void DesktopView::enterBackground() {
    if (_background) return;
    _background = true;
    _mouse.cancel();
    SceneRunner::getInstance()->getEventDispatcher()->cancelAllTouches();
    if (Application* app = Application::getInstance()) app->enterBackground();
}

void DesktopView::close() {
    // Closing the window is leaving the screen for good: the game saves and
    // hands over its reminder on the way out.
    _closed = true;
    enterBackground();
}

void DesktopView::enterForeground() {
    if (!_background) return;
    _background = false;
    if (Application* app = Application::getInstance()) app->enterForeground();
}

void DesktopView::targetChanged(TextInputTarget* target) {
    _composing = false;
    _composedSinceKey = false;
    _lastInputRect = {0, 0, 0, 0};
    if (target) {
        updateInputRect();
        startTextInput();
    } else {
        stopTextInput();
    }
}

void DesktopView::updateInputRect() {
    TextInputTarget* t = TextInput::getTarget();
    if (!t || !_window) return;
    // Design rectangle -> renderer pixels -> window points.
    const Rect px = _renderer->mapping().designToPixels(t->inputRect());
    int ww = 0, wh = 0;
    SDL_GetWindowSize(_window, &ww, &wh);
    const Size out = _renderer->getOutputSize();
    const float kx = out.width > 0 ? float(ww) / out.width : 1.f;
    const float ky = out.height > 0 ? float(wh) / out.height : 1.f;
    SDL_Rect r{int(std::lround(px.origin.x * kx)), int(std::lround(px.origin.y * ky)),
               int(std::lround(px.size.width * kx)), int(std::lround(px.size.height * ky))};
    if (r.x == _lastInputRect.x && r.y == _lastInputRect.y && r.w == _lastInputRect.w && r.h == _lastInputRect.h)
        return;
    _lastInputRect = r;
    placeTextInput(r);
}

}  // namespace engine
