// Frame time of a busy screen: a colour layer, 40 pictures and 300 labels
// (a story page typed out), drawn on the software backend and, when there
// is a display, on the window backend. Reports median and P99 per frame.

#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "engine/2d/Label.h"
#include "engine/2d/Layer.h"
#include "engine/2d/Scene.h"
#include "engine/2d/Sprite.h"
#include "engine/base/Ref.h"
#include "engine/platform/DesktopView.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/TextLayout.h"
#include "engine/render/Texture.h"

using namespace engine;

namespace {

// Both backends draw this same screen, so their times can be compared.
RefPtr<Scene> buildScreen() {
    // The font folder has to be searchable before the labels below ask for their font by bare file
    // name.
    FileUtils::getInstance()->addSearchPath(std::string(COBBLEWICK_RESOURCE_ROOT) + "res/Font/");
    RefPtr<Scene> scene(Scene::create());
    scene->addChild(ColorLayer::create(Color4B(20, 20, 60, 255)));

    Texture* picture = Texture::createBlank(64, 64);
    SDL_FillRect(picture->getSurface(), nullptr, SDL_MapRGBA(picture->getSurface()->format, 200, 120, 40, 255));
    // The fill wrote to the surface directly, so the texture has to be told that its pixels
    // changed.
    picture->markDirty();
    for (int i = 0; i < 40; ++i) {
        Sprite* s = Sprite::createWithTexture(picture);
        // Eight columns by five rows, from (40, 700) to (565, 1020) for the last picture.
        s->setPosition(float(40 + (i % 8) * 75), float(700 + (i / 8) * 80));
        scene->addChild(s);
    }
    const std::u32string text = decodeUtf8(
        "地下十二階の扉が開くと冷たい風が吹き上げてきた。壁には古い文字が刻まれている。「ここから先は謎を"
        "解いた者だけが進める」と案内人は言った。コインとヒントを手に一つずつ宝箱を開けていこう。");
    for (int i = 0; i < 300; ++i) {
        std::string ch;
        // Indexing whole code points gives each label one complete character, where bytes would
        // split the Japanese text. The modulo starts the text over when it is shorter than 300
        // characters.
        appendUtf8(ch, text[size_t(i) % text.size()]);
        Label* l = Label::create(ch, "OsakaMono.ttf", 24);
        l->setAnchorPoint(Vec2(0.3f, 0));
        // Twenty-five columns by twelve rows, running down from y = 600 to y = 50.
        l->setPosition(float(20 + (i % 25) * 24), float(600 - (i / 25) * 50));
        scene->addChild(l);
    }
    // No runner is stepping here to empty the pool, so it is cleared by hand. The RefPtr must
    // already hold the scene at this point, or the scene would be freed.
    AutoreleasePool::getInstance().clear();
    return scene;
}

void report(benchmark::State& state, std::vector<double>& ms, long calls) {
    if (ms.empty()) return;
    std::sort(ms.begin(), ms.end());
    // With an even count this is the upper of the two middle values: four samples give index 2.
    state.counters["median_ms"] = ms[ms.size() / 2];
    // Up to 100 samples this is the slowest frame; 200 samples give index 198, the second slowest.
    state.counters["p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
    state.counters["draw_calls"] = double(calls);
}

void frame(benchmark::State& state, Renderer& r, Scene* scene, std::vector<double>& ms) {
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        r.beginFrame(Color4B(0, 0, 0, 255));
        Node::renderTree(scene, r);
        r.endFrame();
        // The clock is read before push_back runs, so growth of the vector stays out of the
        // recorded time.
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
}

void software_backend(benchmark::State& state) {
    RefPtr<Scene> scene = buildScreen();
    auto r = SoftwareRenderer::create();
    // The library may call this function several times with rising iteration counts to reach the
    // minimum time; a fresh vector keeps those trial runs out of the percentiles.
    std::vector<double> ms;
    frame(state, *r, scene.get(), ms);
    report(state, ms, r->drawCalls());
}
BENCHMARK(software_backend)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void window_backend(benchmark::State& state) {
    // Declared before the scene, so the view is destroyed after it. Creating it first also means
    // that a machine without a display skips before the screen is built.
    RefPtr<DesktopView> view(DesktopView::create("frame_render"));
    if (!view) {
        state.SkipWithError("no display for a window");
        return;
    }
    RefPtr<Scene> scene = buildScreen();
    std::vector<double> ms;
    frame(state, *view->getRenderer(), scene.get(), ms);
    report(state, ms, view->getRenderer()->drawCalls());
    state.SetLabel(view->getWindowRenderer()->backendName());
}
BENCHMARK(window_backend)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
