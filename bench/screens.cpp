// Frame cost of the real screens: the game runs headless from a new game in
// an empty data folder and walks its screens through the script driver
// (host/desktop/ScreenTour). At each screen it times every frame (the whole
// step: the game's updates and the drawing on the software renderer) in
// processor time, and reports the median and the 99th percentile per screen,
// for a 640x1136 picture and for a scaled one.
//
//   bench_screens [--runs N] [--size WxH]... [--shots DIR]
//
// --shots writes the last frame of each screen as DIR/WxH-NN.png, to see
// that the walk reached the screens it names.
//
// Each run is a fresh process (a child), so every walk starts from a new
// game; the samples of all runs are pooled per screen and size.

#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "AppDelegate.h"
#include "Common/Random.h"
#include "engine/2d/SceneRunner.h"
#include "engine/automation/ScriptDriver.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/HeadlessView.h"
#include "engine/render/Screenshot.h"
#include "host/desktop/DesktopHost.h"
#include "host/desktop/GameScript.h"
#include "host/desktop/ScreenTour.h"

namespace fs = std::filesystem;

namespace {

double threadMs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

// One walk in this process; writes "screen<TAB>ms" lines to out.
std::string g_shots;

int walk(int width, int height, FILE* out) {
    const fs::path data = fs::temp_directory_path() / ("cobblewick-bench-" + std::to_string(::getpid()));
    fs::create_directories(data);
    engine::FileUtils::getInstance()->setWritablePath(data.string());
    // Only problems reach the log; the samples go to out.
    engine::setLogSink([](engine::LogLevel level, const std::string& line) {
        if (level >= engine::LogLevel::Warning) std::fprintf(stderr, "%s\n", line.c_str());
    });
    Lumo::Random::seed(1);
    desktop::DesktopHost::install(true);
    AppDelegate app;
    auto* runner = engine::SceneRunner::getInstance();
    runner->setView(engine::HeadlessView::create(width, height));
    app.initGLContextAttrs();
    if (!app.applicationDidFinishLaunching()) return 1;

    engine::automation::ScriptDriver driver;
    desktop::registerGameCommands(driver);
    int stops = 0;
    const std::string error = desktop::runScreenTour(driver, [&](const desktop::TourStop& stop) {
        for (int i = 0; i < stop.frames; ++i) {
            const double t0 = threadMs();
            runner->step(engine::automation::ScriptDriver::FRAME);
            std::fprintf(out, "%s\t%.4f\n", stop.name, threadMs() - t0);
        }
        if (!g_shots.empty())
            engine::saveScreenshot(g_shots + "/" + std::to_string(width) + "x" + std::to_string(height) + "-" +
                                   (stops < 9 ? "0" : "") + std::to_string(stops + 1) + ".png");
        ++stops;
    });
    std::fflush(out);
    std::error_code ec;
    fs::remove_all(data, ec);
    if (!error.empty()) {
        std::fprintf(stderr, "bench_screens: the walk stopped: %s\n", error.c_str());
        return 1;
    }
    return 0;
}

// Runs one walk in a child process and reads its samples.
bool walkInChild(int width, int height, std::vector<std::pair<std::string, double>>& samples) {
    int pipeFd[2];
    if (pipe(pipeFd) != 0) return false;
    const pid_t pid = fork();
    if (pid < 0) return false;
    if (pid == 0) {
        close(pipeFd[0]);
        FILE* out = fdopen(pipeFd[1], "w");
        _exit(out ? walk(width, height, out) : 1);
    }
    close(pipeFd[1]);
    FILE* in = fdopen(pipeFd[0], "r");
    char line[512];
    while (in && std::fgets(line, sizeof line, in)) {
        char* tab = std::strchr(line, '\t');
        if (!tab) continue;
        *tab = 0;
        samples.emplace_back(line, std::atof(tab + 1));
    }
    if (in) std::fclose(in);
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t i = std::min(v.size() - 1, size_t(p * double(v.size() - 1) + 0.5));
    return v[i];
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 3;
    std::vector<std::pair<int, int>> sizes;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--runs") && i + 1 < argc) {
            runs = std::max(1, std::atoi(argv[++i]));
        } else if (!std::strcmp(argv[i], "--size") && i + 1 < argc) {
            int w = 0, h = 0;
            if (std::sscanf(argv[++i], "%dx%d", &w, &h) == 2 && w > 0 && h > 0) sizes.emplace_back(w, h);
        } else if (!std::strcmp(argv[i], "--shots") && i + 1 < argc) {
            g_shots = argv[++i];
        } else {
            std::fprintf(stderr, "usage: %s [--runs N] [--size WxH]... [--shots DIR]\n", argv[0]);
            return 2;
        }
    }
    // The design size, and the window the game opens on a 1280x1024 screen.
    if (sizes.empty()) sizes = {{640, 1136}, {549, 975}};
    ::setenv("SDL_VIDEODRIVER", "dummy", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);

    int rc = 0;
    for (auto [w, h] : sizes) {
        std::vector<std::pair<std::string, double>> samples;
        for (int r = 0; r < runs; ++r)
            if (!walkInChild(w, h, samples)) rc = 1;
        std::vector<std::string> order;
        std::map<std::string, std::vector<double>> byScreen;
        for (auto& [name, ms] : samples) {
            if (!byScreen.count(name)) order.push_back(name);
            byScreen[name].push_back(ms);
        }
        std::printf("software renderer, %dx%d pixels, %d runs: processor time per frame (ms)\n", w, h, runs);
        std::printf("  %-26s %8s %8s %8s %7s\n", "screen", "median", "p99", "max", "frames");
        for (const std::string& name : order) {
            const auto& v = byScreen[name];
            std::printf("  %-26s %8.3f %8.3f %8.3f %7zu\n", name.c_str(), percentile(v, 0.5), percentile(v, 0.99),
                        percentile(v, 1.0), v.size());
        }
        std::fflush(stdout);
    }
    return rc;
}
