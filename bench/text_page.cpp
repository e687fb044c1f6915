// Building a story page the way the story screen does: one label per
// character, 300 Japanese characters in the monospaced story font.
//
// first_build: fonts opened and every glyph rasterised (a fresh font cache).
// repeated_build: the same page again with everything cached.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/2d/Label.h"
#include "engine/2d/Layer.h"
#include "engine/base/Ref.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Font.h"
#include "engine/render/TextLayout.h"

using namespace engine;

namespace {

std::vector<std::string> pageCharacters() {
    const std::string text =
        "地下十二階の扉が開くと、冷たい風が吹き上げてきた。壁には古い文字が刻まれている。"
        "「ここから先は、謎を解いた者だけが進める」と案内人は言った。コインとヒントを手に、"
        "一つずつ宝箱を開けていこう。九つの文字を集めれば、次の階への階段が現れるはずだ。"
        "迷ったときはヒント帳を開くといい。どうしても解けない問題は諦めることもできるが、"
        "その回数には限りがある。さあ、最初の宝箱に手を伸ばしてみよう。階段の下で何が待つのか、"
        "それは誰にも分からない。足元に気をつけて、ゆっくりと進んでいこう。灯りはまだ消えていない。"
        "深く潜るほど謎は難しくなる。けれども解けたときの喜びもまた大きくなるだろう。";
    std::vector<std::string> out;
    for (char32_t c : decodeUtf8(text)) {
        if (out.size() == 300) break;
        std::string s;
        appendUtf8(s, c);
        out.push_back(s);
    }
    while (out.size() < 300) out.push_back("謎");
    return out;
}

void setUpPaths() {
    static bool done = false;
    if (done) return;
    FileUtils::getInstance()->addSearchPath(std::string(COBBLEWICK_RESOURCE_ROOT) + "res/Font/");
    done = true;
}

// One page: 300 labels on line layers of 22 characters, as the story does.
void buildPage(const std::vector<std::string>& chars) {
    RefPtr<Layer> page(Layer::create());
    Layer* line = nullptr;
    float cursor = 0;
    for (size_t i = 0; i < chars.size(); ++i) {
        if (i % 22 == 0) {
            line = Layer::create();
            line->setContentSize(Size(0, 0));
            line->setPositionY(1136 / 3.5f - 50.f * float(i / 22));
            page->addChild(line);
            cursor = 0;
        }
        Label* l = Label::create(chars[i], "OsakaMono.ttf", 24, Size(), TextHAlignment::LEFT, TextVAlignment::TOP);
        l->setAnchorPoint(Vec2(0.3f, 0));
        l->setOpacity(0);
        l->setPositionX(cursor);
        line->addChild(l);
        cursor += 24;
    }
    benchmark::DoNotOptimize(page.get());
    page.reset();
    AutoreleasePool::getInstance().clear();
}

void first_build(benchmark::State& state) {
    setUpPaths();
    const auto chars = pageCharacters();
    for (auto _ : state) {
        state.PauseTiming();
        FontCache::destroyInstance();
        AutoreleasePool::getInstance().clear();
        state.ResumeTiming();
        buildPage(chars);
    }
    state.counters["atlas_pages"] = double(FontCache::getInstance()->atlasPages());
}
BENCHMARK(first_build)->Unit(benchmark::kMillisecond)->Iterations(20);

void repeated_build(benchmark::State& state) {
    setUpPaths();
    const auto chars = pageCharacters();
    buildPage(chars);  // warm the cache
    for (auto _ : state) buildPage(chars);
}
BENCHMARK(repeated_build)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
