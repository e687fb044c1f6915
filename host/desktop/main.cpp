// Cobblewick on the desktop: reads the command line, sets up the host and
// the player's data folder, and runs the game in a window, or headless under
// a script or the monkey.

#include <malloc.h>
#include <signal.h>

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "AppDelegate.h"
#include "Common/ContentChecker.h"
#include "Common/Random.h"
#include "Native/NativeLauncher.h"
#include "engine/render/CacheSizes.h"
#include "engine/2d/SceneRunner.h"
#include "engine/2d/Scheduler.h"
#include "engine/automation/ScriptDriver.h"
#include "engine/base/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/DesktopView.h"
#include "engine/platform/FrameLoop.h"
#include "engine/platform/HeadlessView.h"
#include "host/desktop/CommandLine.h"
#include "host/desktop/DesktopHost.h"
#include "host/desktop/DesktopPrefs.h"
#include "host/desktop/GameScript.h"
#include "host/desktop/RecordCommands.h"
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

volatile sig_atomic_t g_signal = 0;

// SIGTERM, SIGINT and SIGHUP (the terminal closed, a logout) end the game as
// closing its window does: the frame being run finishes, then the progress
// is saved on the way out. SIGQUIT keeps the system's meaning: an immediate
// stop (with a core dump where those are on), like a kill.
void onTerminate(int signo) {
    g_signal = signo;
    engine::FrameLoop::requestQuit();
    engine::automation::ScriptDriver::requestStop();
}

void catchTerminationSignals() {
    struct sigaction action {};
    action.sa_handler = onTerminate;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGHUP, &action, nullptr);
}

// The way out after a termination signal: what leaving the screen does (the
// tables are saved, the reminder handed over), then the status a signal
// gives, 128 + its number.
int leaveOnSignal(AppDelegate& app) {
    engine::log("stopped by signal %d; saving", static_cast<int>(g_signal));
    app.prepareToExit();
    engine::AutoreleasePool::getInstance().clear();
    return 128 + g_signal;
}

// An error the player must see before the game can start: on standard
// error, and in a message box when the game would have had a window.
void tellThePlayer(bool window, const char* headline, const std::string& detail) {
    std::fprintf(stderr, "cobblewick: %s\n", detail.c_str());
    if (window) {
        std::string text = std::string(headline) + "\n\n" + detail;
        // With the video system up, the box comes from the display the window would have used.
        const bool video = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
        if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Cobblewick", text.c_str(), nullptr) != 0)
            std::fprintf(stderr, "cobblewick: cannot show the message on screen: %s\n", SDL_GetError());
        if (video) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

// Takes the data folder for this run; false (the player told why) when
// another copy holds it or a file of the player's progress cannot be read.
bool takeDataFolder(bool window) {
    auto taken = engine::DataFolder::take(engine::FileUtils::getInstance()->getWritablePath(), desktop::progressFileNames());
    switch (taken.status) {
        case engine::DataFolder::Status::Taken: return true;
        case engine::DataFolder::Status::Busy:
            tellThePlayer(window, "Cobblewick は同じデータフォルダですでに起動しています。", taken.message);
            return false;
        case engine::DataFolder::Status::Unreadable:
            tellThePlayer(window, "セーブデータを読み込めません。進み具合を守るため、ゲームを起動しません。",
                          taken.message);
            return false;
        case engine::DataFolder::Status::TooLong:
            tellThePlayer(window, "データフォルダのパスが長すぎて、セーブできません。短いフォルダを --data-dir で指定してください。",
                          taken.message);
            return false;
        case engine::DataFolder::Status::Failed: break;
    }
    tellThePlayer(window, "データフォルダを使えません。", taken.message);
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    const auto started = std::chrono::steady_clock::now();
    // Pictures, atlas pages and decoded sounds are large blocks: each gets
    // pages of its own that go back to the system when it is freed, instead
    // of a threshold that grows with them and leaves them in the heap.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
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
    if (options->verbose) engine::setStderrLevel(engine::LogLevel::Debug);
    if (options->stats || options->exportRecord) {
        // Only the record is read; a copy of the game may be playing meanwhile.
        auto* files = engine::FileUtils::getInstance();
        if (options->dataDir) {
            files->setWritablePath(*options->dataDir);
        } else if (engine::FileUtils::defaultWritablePath().empty()) {
            std::fprintf(stderr, "cobblewick: there is no home folder (HOME is not set); give one with --data-dir DIR\n");
            return 2;
        }
        if (options->stats) return desktop::printStats(files->getWritablePath());
        return desktop::exportRecord(files->getWritablePath(), *options->exportRecord);
    }
    auto resources = desktop::findResourceFolder(desktop::resourceSearchForThisBinary(options->resourceDir), &error);
    if (!resources) {
        // Started from the desktop's menu, the player sees no standard error.
        tellThePlayer(!options->headless && !options->checkContent, "ゲームのデータが見つかりません。", error);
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
    if (options->dataDir) {
        files->setWritablePath(*options->dataDir);
    } else if (engine::FileUtils::defaultWritablePath().empty()) {
        std::fprintf(stderr,
                     "cobblewick: there is no home folder to keep your progress in (HOME is not set); "
                     "give one with --data-dir DIR\n");
        return 2;
    }
    // One running copy per data folder, and nothing unreadable in it.
    if (!takeDataFolder(!options->headless)) return 1;
    catchTerminationSignals();
    if (options->newGame) {
        // Before anything reads the old progress.
        auto aside = desktop::moveProgressAside(files->getWritablePath(), &error);
        if (!error.empty()) {
            std::fprintf(stderr, "cobblewick: --new-game: %s\n", error.c_str());
            return 1;
        }
        if (aside)
            std::printf("cobblewick: a new game; the old progress was moved to %s\n", aside->c_str());
        else
            std::printf("cobblewick: a new game (there was no progress to move aside)\n");
    }
    NativeLauncher::setAndroid(options->android);
    if (options->seed) Lumo::Random::seed(*options->seed);
    desktop::DesktopHost::install(options->headless);
    auto* host = desktop::DesktopHost::get();
    if (options->ads) host->settings().fullScreenAds = *options->ads;
    if (options->fullscreen) host->prefs().window.fullscreen = true;

    AppDelegate app;
    if (options->headless) {
        // No window: frames are drawn by the software renderer, on the virtual clock.
        engine::SceneRunner::getInstance()->setView(engine::HeadlessView::create());
    } else {
        const std::string icon = *resources + "/res/Images/windowIcon.png";
        app.setViewFactory([icon, host](const char* title, float width, float height, float) -> engine::View* {
            engine::DesktopView* view =
                engine::DesktopView::create(title, engine::Size(width, height), &host->prefs().window);
            if (!view) return nullptr;
            view->setIcon(icon);
            view->setKeyHandler([](const std::string& key) { return desktop::DesktopHost::handleKey(key); });
            view->setPlacementObserver([host](const engine::WindowPlacement& placement) {
                host->prefs().window = placement;
                host->savePrefs();
            });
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
        engine::logCacheSizes("at the script's end");
        if (g_signal) return leaveOnSignal(app);
        if (rc != 0) std::fprintf(stderr, "cobblewick: %s\n", driver.lastError().c_str());
        engine::AutoreleasePool::getInstance().clear();
        return rc;
    }
    if (options->monkeySteps) {
        // The monkey looks at no pictures: frames are stepped without drawing.
        static engine::NullRenderer noPixels;
        engine::SceneRunner::getInstance()->setRenderer(&noPixels);
        desktop::MonkeyOptions monkey;
        monkey.steps = *options->monkeySteps;
        monkey.seed = options->seed.value_or(1);
        monkey.hostile = options->monkeyHostile;
        std::string report;
        int rc = desktop::runMonkey(monkey, &error, &report);
        engine::logCacheSizes("at the monkey's end");
        if (g_signal) return leaveOnSignal(app);
        if (rc != 0) std::fprintf(stderr, "cobblewick: monkey: %s\n", error.c_str());
        else std::printf("%s\n", report.c_str());
        engine::AutoreleasePool::getInstance().clear();
        return rc;
    }
    watchFirstFrames(started);
    engine::FrameLoop::runRealTime();
    // The window's place, size and full screen are kept for next time.
    if (auto* view = dynamic_cast<engine::DesktopView*>(engine::SceneRunner::getInstance()->getView())) {
        host->prefs().window = view->getPlacement();
        host->savePrefs();
    }
    if (g_signal) return leaveOnSignal(app);
    // Closing the window has taken the background path already; a quit
    // asked for otherwise takes it here.
    app.prepareToExit();
    // The window is closed. The running screens are left as they are: a story
    // left by closing the game is shown again next time.
    engine::AutoreleasePool::getInstance().clear();
    return 0;
}
