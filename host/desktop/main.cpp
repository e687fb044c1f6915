// Cobblewick on the desktop: reads the command line, sets up the host and
// the player's data folder, and runs the game in a window, or headless under
// a script or the monkey.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "AppDelegate.h"
#include "Common/ContentChecker.h"
#include "Common/Random.h"
#include "Native/NativeLauncher.h"
#include "engine/2d/SceneRunner.h"
#include "engine/2d/Scheduler.h"
#include "engine/automation/ScriptDriver.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/DesktopView.h"
#include "engine/platform/FrameLoop.h"
#include "engine/platform/HeadlessView.h"
#include "host/desktop/CommandLine.h"
#include "host/desktop/DesktopHost.h"
#include "host/desktop/GameScript.h"
#include "host/desktop/ResourceFolder.h"

#ifndef COBBLEWICK_VERSION
#define COBBLEWICK_VERSION "0.1.0"
#endif

namespace {

// Logs how long the first frame took to appear, and (for start-up
// benchmarks) quits after COBBLEWICK_EXIT_AFTER_FRAMES frames.
void watchFirstFrames(std::chrono::steady_clock::time_point started) {
    static long frames = 0;
    static long quitAfter = 0;
    if (const char* n = std::getenv("COBBLEWICK_EXIT_AFTER_FRAMES")) quitAfter = std::atol(n);
    static const int key = 0;
    engine::SceneRunner::getInstance()->getScheduler()->schedule(
        [started](float) {
            if (++frames == 2) {
                // The first frame was presented at the end of the previous step.
                auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
                engine::log("first frame presented %lld ms after start", static_cast<long long>(ms.count()));
            }
            if (quitAfter > 0 && frames >= quitAfter) engine::FrameLoop::requestQuit();
        },
        &key, 0, false, "first-frames");
}

}  // namespace

int main(int argc, char** argv) {
    const auto started = std::chrono::steady_clock::now();
    std::string error;
    auto options = desktop::parseCommandLine(argc, argv, &error);
    if (!options) {
        std::fprintf(stderr, "cobblewick: %s\n\n%s", error.c_str(), desktop::usage(argv[0]).c_str());
        return 2;
    }
    if (options->help) {
        std::fputs(desktop::usage(argv[0]).c_str(), stdout);
        return 0;
    }
    if (options->version) {
        std::printf("Cobblewick %s\n", COBBLEWICK_VERSION);
        return 0;
    }
    auto resources = desktop::findResourceFolder(desktop::resourceSearchForThisBinary(options->resourceDir), &error);
    if (!resources) {
        std::fprintf(stderr, "cobblewick: %s\n", error.c_str());
        return 1;
    }
    engine::FileUtils::getInstance()->setResourceRoot(*resources);
    engine::log("game data: %s/res", resources->c_str());

    if (options->checkContent) {
        // The shipped content against the rules the game relies on; no window.
        auto problems = ContentChecker::check(ContentChecker::shippedFolder());
        for (const auto& problem : problems) std::printf("%s\n", problem.c_str());
        if (problems.empty())
            std::printf("content: ok (108 riddles, 12 keywords, 3 stories)\n");
        else
            std::printf("content: %zu problems\n", problems.size());
        return problems.empty() ? 0 : 1;
    }

    auto* files = engine::FileUtils::getInstance();
    if (options->dataDir) files->setWritablePath(*options->dataDir);
    NativeLauncher::setAndroid(options->android);
    if (options->seed) Lumo::Random::seed(*options->seed);
    desktop::DesktopHost::install(options->headless);

    AppDelegate app;
    if (options->headless) {
        // No window: frames are drawn by the software renderer, on the virtual clock.
        engine::SceneRunner::getInstance()->setView(engine::HeadlessView::create());
    } else {
        const std::string icon = *resources + "/res/Images/windowIcon.png";
        app.setViewFactory([icon](const char* title, float width, float height, float) -> engine::View* {
            engine::DesktopView* view = engine::DesktopView::create(title, engine::Size(width, height));
            if (view) {
                view->setIcon(icon);
                view->setKeyHandler([](const std::string& key) { return desktop::DesktopHost::handleKey(key); });
            }
            return view;
        });
    }
    app.initGLContextAttrs();
    if (!app.applicationDidFinishLaunching()) return 1;
    if (!engine::SceneRunner::getInstance()->getView()) {
        std::fprintf(stderr, "cobblewick: cannot open a window (is there a display?); try --headless --script FILE\n");
        return 1;
    }

    if (options->script) {
        engine::automation::ScriptDriver driver;
        desktop::registerGameCommands(driver);
        int rc = driver.runFile(*options->script);
        if (rc != 0) std::fprintf(stderr, "cobblewick: %s\n", driver.lastError().c_str());
        engine::AutoreleasePool::getInstance().clear();
        return rc;
    }
    if (options->monkeySteps) {
        // The monkey looks at no pictures: frames are stepped without drawing.
        static engine::NullRenderer noPixels;
        engine::SceneRunner::getInstance()->setRenderer(&noPixels);
        int rc = desktop::runMonkey(*options->monkeySteps, options->seed.value_or(1), &error);
        if (rc != 0) std::fprintf(stderr, "cobblewick: monkey: %s\n", error.c_str());
        engine::AutoreleasePool::getInstance().clear();
        return rc;
    }
    watchFirstFrames(started);
    engine::FrameLoop::runRealTime();
    // The window is closed. The running screens are left as they are: a story
    // left by closing the game is shown again next time.
    engine::AutoreleasePool::getInstance().clear();
    return 0;
}
