#pragma once
// The application object: the start-up sequence, and what happens when the
// game leaves the screen and comes back.

#include <functional>

#include "engine/platform/Application.h"
#include "engine/platform/View.h"

class AppDelegate : public engine::Application {
public:
    // Makes the window when the host has none yet: title, size in design
    // points and a zoom factor.
    using ViewFactory = std::function<engine::View*(const char* title, float width, float height, float zoom)>;

    AppDelegate() = default;
    void setViewFactory(ViewFactory factory) { viewFactory = std::move(factory); }

    void initGLContextAttrs() override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

private:
    ViewFactory viewFactory;
};
