#pragma once
// The page's canvas as the game's window. It is as large as the page shows
// it (the page's style sizes it to the browser window) at the device's own
// pixel density, follows the browser window when that changes size, and
// otherwise behaves as the desktop window does: the whole design area
// scaled by one factor with bars, the mouse or a finger as the one touch,
// typed text and keys to the text box.

#include <string>

#include "engine/platform/DesktopView.h"

namespace engine {

class WebView : public DesktopView {
public:
    // Null (logged) when the page has no canvas to draw in.
    static WebView* create(const std::string& title, Size design = Size(640, 1136));

private:
    WebView() = default;
};

}  // namespace engine
