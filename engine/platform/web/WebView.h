#pragma once
// The page's canvas as the game's window. The page measures the browser
// window in device pixels; the canvas gets as many pixels as it shows (one
// canvas pixel on one device pixel, so nothing is blurred by the browser),
// the game's picture at a whole multiple of its own pixels where that costs
// little room, and the page's black around it for the bars. It follows the
// browser window and the device pixel ratio when they change. Otherwise it
// behaves as the desktop window does: the mouse or a finger as the one
// touch, typed text and keys to the text box, and the page's own text field
// (see shell/page.js) standing in for the system's input method: it sits at
// the box's caret, brings up a phone's keyboard, and hands its composition
// and committed text to the box as the desktop's input method does.

#include <string>

#include "engine/platform/DesktopView.h"

namespace engine {

class WebView : public DesktopView {
public:
    // Null (logged) when the page has no canvas to draw in.
    static WebView* create(const std::string& title, Size design = Size(640, 1136));
    // The page's one view, or null.
    static WebView* current();

    // Where the canvas goes in a browser window of this many device pixels:
    // its size and its top left corner, in device pixels.
    struct Placement {
        int x = 0, y = 0, w = 0, h = 0;
        bool operator==(const Placement&) const = default;
    };
    static Placement place(Size design, int windowWidth, int windowHeight);

    // The browser window is now this many device pixels, at this ratio of
    // device pixels to the page's points.
    void fit(int windowWidth, int windowHeight, double pixelRatio);

    // The page's text field: an input method's composition (empty when it
    // ended with nothing), its committed text, and the editing keys a
    // phone's keyboard sends as text edits ("Backspace", "Return"). They
    // join the window's events in order, as the desktop's input method's do.
    static void compose(const std::string& utf8, int cursor);
    static void commit(const std::string& utf8);
    static void editKey(const std::string& name);

    // The design point the pointer last mapped to (for the page's tests).
    Vec2 lastPointer() const { return _lastPointer; }
    Vec2 windowToDesign(Vec2 pixel) const override;

protected:
    ~WebView() override;
    void startTextInput() override;
    void stopTextInput() override;
    void placeTextInput(const SDL_Rect& rect) override;

private:
    WebView() = default;
    Placement _place;
    double _ratio = 1;
    mutable Vec2 _lastPointer;
};

}  // namespace engine
