/*
 * Runs the game from launch to exit and passes on background changes once per transition. A failed
 * launch returns status 1 without any frames or exit steps. After the frame loop, prepareToExit()
 * goes through the same flag, so a game already in the background is not notified twice.
 */
#include "engine/platform/Application.h"

#include "engine/2d/SceneRunner.h"
#include "engine/base/Log.h"
#include "engine/platform/FrameLoop.h"

namespace engine {

namespace {
Application* g_application = nullptr;
}

Application::Application() {
    ENGINE_ASSERT(g_application == nullptr, "Application: a second application object was made");
    g_application = this;
}

Application::~Application() {
    if (g_application == this) g_application = nullptr;
}

Application* Application::getInstance() { return g_application; }

GLContextAttrs& Application::getGLContextAttrs() {
    static GLContextAttrs attrs;
    return attrs;
}

void Application::enterBackground() {
    if (_inBackground) return;
    // Set before the callback, so a nested call from inside it returns at once.
    _inBackground = true;
    applicationDidEnterBackground();
}

void Application::enterForeground() {
    if (!_inBackground) return;
    _inBackground = false;
    applicationWillEnterForeground();
}

int Application::run() {
    initGLContextAttrs();
    if (!applicationDidFinishLaunching()) {
        logAt(LogLevel::Error, "the application did not finish launching");
        return 1;
    }
    FrameLoop::runRealTime();
    prepareToExit();
    return 0;
}

}  // namespace engine
