#pragma once
// The desktop window. It opens at a size that fits the usable area of the
// display it opens on, can be resized, and always shows the whole design
// area scaled by one factor with bars. The mouse is one finger; typed text
// and the input method's composition go to the current text input target;
// minimising or hiding the window sends the application to the background
// and restoring it brings it back.

#include <SDL.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/platform/PointerInput.h"
#include "engine/platform/View.h"
#include "engine/render/SdlRenderer.h"

namespace engine {

class TextInputTarget;

// Where the window sits and whether it fills the screen: what a player's
// choice is remembered as. The rectangle is the window's inner area in
// screen points while it is not full screen (kept while it is).
struct WindowPlacement {
    bool fullscreen = false;
    bool hasRect = false;
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const WindowPlacement&) const = default;
};

class DesktopView : public View {
public:
    // Null (logged) when there is no display or no renderer. A remembered
    // placement is brought inside the display's usable area.
    static DesktopView* create(const std::string& title, Size design = Size(640, 1136),
                               const WindowPlacement* remembered = nullptr);

    Size getFrameSize() const override;
    void setDesignResolutionSize(float width, float height) override;
    Size getDesignResolutionSize() const override;
    // A position in the window's pixels (y down) to design coordinates.
    Vec2 windowToDesign(Vec2 pixel) const override;
    Renderer* getRenderer() override { return _renderer.get(); }
    bool pollEvents() override;
    bool isHeadless() const override { return false; }

    SDL_Window* getWindow() const { return _window; }
    SdlRenderer* getWindowRenderer() const { return _renderer.get(); }
    bool isInBackground() const { return _background; }

    // F11 and Alt+Enter toggle full screen (whether or not a text box has
    // the keyboard); the whole design area stays in view with black bars.
    void setFullscreen(bool on);
    bool isFullscreen() const { return _placement.fullscreen; }
    WindowPlacement getPlacement() const { return _placement; }
    // Told whenever the player toggles full screen.
    using PlacementObserver = std::function<void(const WindowPlacement&)>;
    void setPlacementObserver(PlacementObserver observer) { _placementObserver = std::move(observer); }

    // The window's inner rectangle for a usable display area: the remembered
    // one moved and shrunk to lie inside it, or the fitting size centred in
    // it, with room left for the title bar and frame.
    static SDL_Rect placeWindow(Size design, SDL_Rect usable, const WindowPlacement* remembered);
    // The smallest window the game stays readable in: half the design size,
    // or the fitting size on a screen too small for that.
    static Size minimumWindowSize(Size design, SDL_Rect usable);
    // The next place to ask for so that the window's inside lands on `wanted`,
    // when asking for `asked` put it at `seen` (a window manager that adds its
    // frame to the request).
    static SDL_Rect settleRequest(SDL_Rect wanted, SDL_Rect seen, SDL_Rect asked);

    // Keys pressed while no text input target is set ("Escape", "Return",
    // "Backspace" and other SDL key names), and function keys at any time
    // ("F2"). Returns true when it used the key; a function key it did not
    // use goes on to the text box.
    using KeyHandler = std::function<bool(const std::string& keyName)>;
    // The picture the desktop shows for the window (title bar, task bar).
    // false (logged) when the file cannot be read as a picture.
    bool setIcon(const std::string& path);
    void setKeyHandler(KeyHandler handler) { _keyHandler = std::move(handler); }

    // The size a window gets on a display with this usable area: the whole
    // design area at one point per pixel, or smaller to fit.
    static Size fittingWindowSize(Size design, Size usable);

protected:
    DesktopView() = default;
    ~DesktopView() override;
    // The window's own first events dropped, text input off until a box
    // asks for it, and the text box's changes followed.
    void startInput();
    void handleEvent(const SDL_Event& e);
    void handleKey(const SDL_KeyboardEvent& k);
    void enterBackground();
    void enterForeground();
    void close();
    void targetChanged(TextInputTarget* target);
    void updateInputRect();
    // The system's text input: started when a box takes the keyboard, told
    // where the box's caret is (window points), stopped when it lets go.
    // The page's canvas puts its own text field there instead.
    virtual void startTextInput() { SDL_StartTextInput(); }
    virtual void stopTextInput() { SDL_StopTextInput(); }
    virtual void placeTextInput(const SDL_Rect& rect) { SDL_SetTextInputRect(&rect); }
    // The plain window's place and size; false in full screen, maximised or minimised.
    bool plainWindowRect(int& x, int& y, int& w, int& h) const;
    void noteWindowRect();
    // For a while after the window opens or leaves full screen: the window
    // is put where it was meant to be (inside the usable area) if the window
    // manager placed it elsewhere.
    void settlePlace();
    // Window points (mouse positions) to design coordinates.
    Vec2 pointsToDesign(int x, int y) const;

    SDL_Window* _window = nullptr;
    // The window's renderer (an edition may draw its window another way).
    std::unique_ptr<SdlRenderer> _renderer;
    bool _ownsVideo = false;
    bool _closed = false;
    bool _background = false;
    bool _composing = false;
    // An input method composed since the last key that reached the game: the
    // text that follows is its commit, even after it ended the composition.
    bool _composedSinceKey = false;
    SDL_Rect _lastInputRect{0, 0, 0, 0};
    MouseTouch _mouse;
    KeyHandler _keyHandler;
    WindowPlacement _placement;
    SDL_Rect _usable{0, 0, 0, 0};
    int _settleChecks = 0;
    int _settledChecks = 0;
    int _settleMoves = 0;
    int _movePolls = 0;
    // Where the window is meant to be, and the place last asked for.
    SDL_Rect _wanted{0, 0, 0, 0};
    SDL_Rect _asked{0, 0, 0, 0};
    PlacementObserver _placementObserver;
};

}  // namespace engine
