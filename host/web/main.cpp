// Cobblewick in the browser: the page (host/web/shell) has loaded the game's
// data into /res and the player's progress into /progress before this runs,
// and holds the page's lock on that progress. The game runs as on the
// desktop, one frame each time the browser is ready to paint; nothing here
// waits, so the page never stops answering. After every frame the page is
// told to keep whatever the game wrote.
//
// The page passes its options as a command line (see shell/page.js):
// --platform android, --seed N, --ads stand-in, and --headless --script FILE
// to run one of the game's automation scripts, a line at a time.

#include <emscripten.h>
#include <sys/stat.h>
#include <unistd.h>

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "AppDelegate.h"
#include "Common/Random.h"
#include "Native/NativeLauncher.h"
#include "engine/2d/SceneRunner.h"
#include "engine/automation/ScriptDriver.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/FrameLoop.h"
#include "engine/platform/HeadlessView.h"
#include "engine/platform/web/WebView.h"
#include "engine/render/Font.h"
#include "host/desktop/CommandLine.h"
#include "host/desktop/DesktopHost.h"
#include "host/desktop/DesktopPrefs.h"
#include "host/desktop/GameScript.h"

extern "C" void cobblewickPageNeeds();  // shell/library.js

namespace {

constexpr const char* PROGRESS_FOLDER = "/progress/";

// What the page's script does with the game (see shell/page.js).
EM_JS(void, pageKeepProgress, (), { if (Module.keepProgress) Module.keepProgress(); });
EM_JS(void, pageFrameDone, (), { if (Module.frameDone) Module.frameDone(); });
EM_JS(void, pageScriptFinished, (int status, const char* message),
      { if (Module.scriptFinished) Module.scriptFinished(status, UTF8ToString(message)); });
EM_JS(void, pageGameStopped, (const char* message),
      { if (Module.gameStopped) Module.gameStopped(UTF8ToString(message)); });

struct ScriptRun {
    engine::automation::ScriptDriver driver;
    std::vector<std::string> lines;
    std::string name;
    size_t next = 0;
    bool finished = false;
};

struct Page {
    std::unique_ptr<AppDelegate> app;
    std::unique_ptr<ScriptRun> script;
    double last = 0;
};
Page g_page;

// The window's events so far, to the game. False when it was asked to quit.
bool takeEvents(engine::View* view) {
    if (view->pollEvents()) return true;
    // The page cannot close itself; a quit asked for is a trip to the background.
    g_page.app->prepareToExit();
    return false;
}

// One frame in real time: the window's events, then the game's step.
void playFrame() {
    auto* runner = engine::SceneRunner::getInstance();
    engine::View* view = runner->getView();
    if (!view) return;
    const double now = emscripten_get_now() / 1000.0;
    double dt = g_page.last > 0 ? now - g_page.last : 1.0 / 60.0;
    g_page.last = now;
    dt = std::clamp(dt, 0.0, 0.1);
    if (!takeEvents(view)) return;
    runner->step(dt);
}

// Script lines, for about one frame's worth of time; waits inside a line run
// on the virtual clock as on the desktop.
void scriptFrame() {
    ScriptRun& run = *g_page.script;
    if (run.finished) return;
    const double start = emscripten_get_now();
    while (run.next < run.lines.size() && emscripten_get_now() - start < 16.0) {
        const std::string& line = run.lines[run.next++];
        std::string error = run.driver.runLine(line);
        if (!error.empty()) {
            std::string message = run.name + ":" + std::to_string(run.next) + ": " + line + ": " + error;
            std::fprintf(stderr, "cobblewick: %s\n", message.c_str());
            run.finished = true;
            engine::AutoreleasePool::getInstance().clear();
            pageKeepProgress();
            pageScriptFinished(1, message.c_str());
            return;
        }
    }
    engine::AutoreleasePool::getInstance().clear();
    if (run.next >= run.lines.size()) {
        run.finished = true;
        pageKeepProgress();
        pageScriptFinished(0, "");
    }
}

void frame() {
    if (g_page.script)
        scriptFrame();
    else
        playFrame();
    pageFrameDone();
}

bool readScript(const std::string& path, ScriptRun* run, std::string* error) {
    std::string text;
    if (!engine::FileUtils::getInstance()->getContents(path, &text)) {
        *error = path + ": cannot read the script";
        return false;
    }
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) run->lines.push_back(line);
    run->name = path;
    return true;
}

// The page has no system fonts: the system font's place holds the game's
// own copy of the same font.
void placeSystemFont() {
    std::string path = engine::SYSTEM_FONT_PATH;
    for (size_t at = path.find('/', 1); at != std::string::npos; at = path.find('/', at + 1))
        ::mkdir(path.substr(0, at).c_str(), 0755);
    const std::string own = engine::FileUtils::getInstance()->fullPathForFilename(
        std::string("/res/Font/") + engine::FALLBACK_FONT_NAME);
    if (!own.empty() && ::symlink(own.c_str(), path.c_str()) != 0)
        engine::logAt(engine::LogLevel::Warning, "cannot place the system font at %s", path.c_str());
}

int stop(const std::string& message) {
    std::fprintf(stderr, "cobblewick: %s\n", message.c_str());
    pageGameStopped(message.c_str());
    return 1;
}

}  // namespace

// The page's way of saying the player is leaving (the tab is hidden or
// closed): the game takes its background steps, as when a phone app leaves
// the screen, and the page keeps what was written.
extern "C" EMSCRIPTEN_KEEPALIVE void cobblewickLeave() {
    if (g_page.app) g_page.app->enterBackground();
    pageKeepProgress();
}

extern "C" EMSCRIPTEN_KEEPALIVE void cobblewickReturn() {
    if (g_page.app) g_page.app->enterForeground();
}

// The page's call from within a tap's or a click's own event handler: the
// game takes the tap at once instead of at the next frame, so that a text
// box the tap opens takes the page's text field while the tap is still
// being handled (a phone's browser brings up its keyboard only then).
extern "C" EMSCRIPTEN_KEEPALIVE void cobblewickTakeInput() {
    if (g_page.script || !g_page.app) return;
    if (engine::View* view = engine::SceneRunner::getInstance()->getView()) takeEvents(view);
}

// For the benchmarks: n frames of the virtual clock, drawn as a script's
// wait draws them.
extern "C" EMSCRIPTEN_KEEPALIVE void cobblewickStepFrames(int n) {
    if (n > 0) engine::FrameLoop::runVirtualFrames(uint64_t(n));
    engine::AutoreleasePool::getInstance().clear();
}

int main(int argc, char** argv) {
    cobblewickPageNeeds();
    std::string error;
    auto options = desktop::parseCommandLine(argc, argv, &error);
    if (!options) return stop(error);
    // The browser's console is the page's log: what the player's browser
    // cannot do is said there too (--verbose adds the debug lines).
    engine::setStderrLevel(options->verbose ? engine::LogLevel::Debug : engine::LogLevel::Info);

    auto* files = engine::FileUtils::getInstance();
    files->setResourceRoot("/");
    files->setWritablePath(PROGRESS_FOLDER);
    placeSystemFont();
    // The page's lock keeps other tabs off this progress; this checks that
    // every file of it can be read.
    auto taken = engine::DataFolder::take(files->getWritablePath(), desktop::progressFileNames());
    if (taken.status != engine::DataFolder::Status::Taken) return stop(taken.message);

    NativeLauncher::setAndroid(options->android);
    if (options->seed) Lumo::Random::seed(*options->seed);
    const bool scripted = options->script.has_value();
    desktop::DesktopHost::install(scripted);
    auto* host = desktop::DesktopHost::get();
    if (options->ads) host->settings().fullScreenAds = *options->ads;

    g_page.app = std::make_unique<AppDelegate>();
    if (scripted) {
        engine::SceneRunner::getInstance()->setView(engine::HeadlessView::create());
        g_page.script = std::make_unique<ScriptRun>();
        desktop::registerGameCommands(g_page.script->driver);
        if (!readScript(*options->script, g_page.script.get(), &error)) return stop(error);
    } else {
        // The browser's page is the window: SDL's window is the page's canvas,
        // drawn in software so every edition shows the same pixels.
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        g_page.app->setViewFactory([](const char* title, float width, float height, float) -> engine::View* {
            engine::WebView* view = engine::WebView::create(title, engine::Size(width, height));
            // The host's keys, as on the desktop: Escape and Return close its
            // panels, F2-F5 and F12 set the sound.
            if (view) view->setKeyHandler([](const std::string& key) { return desktop::DesktopHost::handleKey(key); });
            return view;
        });
    }
    g_page.app->initGLContextAttrs();
    if (!g_page.app->applicationDidFinishLaunching()) return stop("the game could not start");
    if (!engine::SceneRunner::getInstance()->getView()) return stop("the page has no canvas to draw in");
    engine::log("the game is running in the page");
    // Frames when the browser is ready to paint; main returns at once.
    emscripten_set_main_loop(frame, 0, false);
    return 0;
}
