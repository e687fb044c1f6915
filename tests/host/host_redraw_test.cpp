// Drawing only what changed leaves the same picture as drawing everything:
// the game walks its screens (the walk the screen benchmark times) and, on
// every frame at every screen, the picture the frame step left in the
// headless view (drawn where it differs from the last one, with hidden calls
// left out) is compared byte for byte with the same frame drawn whole, call
// by call, into a second target.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "AppDelegate.h"
#include "Common/Random.h"
#include "engine/2d/SceneRunner.h"
#include "engine/automation/ScriptDriver.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/HeadlessView.h"
#include "engine/render/Font.h"
#include "engine/render/SdlRenderer.h"
#include "game/game_reset.h"
#include "host/desktop/DesktopHost.h"
#include "host/desktop/GameScript.h"
#include "host/desktop/ScreenTour.h"

namespace {

namespace fs = std::filesystem;
using engine::SdlRenderer;
using engine::SoftwareRenderer;

struct PictureSize {
    int width, height;
    // The picture cache and the glyph atlas keep nothing idle: every picture
    // and page not on show is let go and made again when next needed.
    bool smallestBudgets = false;
};

class RedrawTest : public ::testing::TestWithParam<PictureSize> {
protected:
    void SetUp() override {
        game_test::forgetTheGame();
        data = fs::temp_directory_path() / ("cobblewick-redraw-" + std::to_string(::getpid()));
        fs::remove_all(data);
        fs::create_directories(data);
        engine::FileUtils::getInstance()->setWritablePath(data.string());
    }
    void TearDown() override {
        engine::TextureCache::getInstance()->setBudget(engine::TextureCache::DEFAULT_BUDGET);
        engine::FontCache::getInstance()->setAtlasBudget(engine::FontCache::DEFAULT_ATLAS_BUDGET);
        desktop::DesktopHost::uninstall();
        game_test::forgetTheGame();
        std::error_code ec;
        fs::remove_all(data, ec);
    }


    // "" when the two pictures are the same bytes; else where they differ
    // (and both pictures are kept as PNG files next to the data folder).
    std::string compare(const SoftwareRenderer& tracked, const SoftwareRenderer& whole, const std::string& at) {
        SDL_Surface* a = tracked.getSurface();
        SDL_Surface* b = whole.getSurface();
        if (a->w != b->w || a->h != b->h) return at + ": the pictures differ in size";
        long differing = 0;
        int firstX = -1, firstY = -1;
        for (int y = 0; y < a->h; ++y) {
            const auto* ra = static_cast<const uint8_t*>(a->pixels) + size_t(y) * size_t(a->pitch);
            const auto* rb = static_cast<const uint8_t*>(b->pixels) + size_t(y) * size_t(b->pitch);
            if (std::memcmp(ra, rb, size_t(a->w) * 4) == 0) continue;
            for (int x = 0; x < a->w; ++x)
                if (std::memcmp(ra + x * 4, rb + x * 4, 4) != 0) {
                    if (firstX < 0) firstX = x, firstY = y;
                    ++differing;
                }
        }
        if (differing == 0) return "";
        const std::string stem = (data.parent_path() / ("cobblewick-redraw-" + std::to_string(::getpid()))).string();
        tracked.savePNG(stem + "-tracked.png");
        whole.savePNG(stem + "-whole.png");
        return at + ": " + std::to_string(differing) + " pixels differ, the first at (" + std::to_string(firstX) + ", " +
               std::to_string(firstY) + "); pictures in " + stem + "-tracked.png and -whole.png";
    }

    fs::path data;
};

TEST_P(RedrawTest, EveryFrameOfEveryScreenMatchesAWholeRedraw) {
    const PictureSize size = GetParam();
    desktop::DesktopHost::install(true);
    if (size.smallestBudgets) {
        desktop::DesktopHost::get()->settings().pictureCacheMiB = 0;
        desktop::DesktopHost::get()->settings().glyphAtlasMiB = 0;
        desktop::DesktopHost::get()->applyMemoryBudgets();
    }
    const size_t evictionsBefore = engine::TextureCache::getInstance()->evictions();
    const size_t reusesBefore = engine::FontCache::getInstance()->atlasReuses();
    Lumo::Random::seed(1);
    // The phone's flow: the full-screen stand-ins are drawn too.
    desktop::DesktopHost::get()->settings().fullScreenAds = "stand-in";
    AppDelegate app;
    auto* runner = engine::SceneRunner::getInstance();
    engine::HeadlessView* view = engine::HeadlessView::create(size.width, size.height);
    ASSERT_NE(view, nullptr);
    runner->setView(view);
    app.initGLContextAttrs();
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    SoftwareRenderer* tracked = view->getSoftwareRenderer();
    ASSERT_TRUE(tracked->isRetained());
    auto whole = SoftwareRenderer::create(size.width, size.height);
    ASSERT_NE(whole, nullptr);
    whole->setRetained(false);

    // Between the screens no picture is needed: the frames go to a renderer
    // that draws nothing (the tracked target keeps its last picture, which the
    // next frame at a screen must bring up to date).
    engine::NullRenderer noPixels;
    runner->setRenderer(&noPixels);
    long unchanged = 0, part = 0;
    std::string firstDifference;
    engine::automation::ScriptDriver driver;
    desktop::registerGameCommands(driver);
    const std::string walked = desktop::runScreenTour(driver, [&](const desktop::TourStop& stop) {
        runner->setRenderer(nullptr);
        for (int i = 0; i < stop.frames; ++i) {
            runner->step(engine::automation::ScriptDriver::FRAME);
            if (tracked->lastFrameWork() == SdlRenderer::FrameWork::Unchanged) ++unchanged;
            if (tracked->lastFrameWork() == SdlRenderer::FrameWork::Part) ++part;
            runner->drawFrame(*whole);
            if (firstDifference.empty())
                firstDifference = compare(*tracked, *whole, std::string(stop.name) + ", frame " + std::to_string(i + 1));
        }
        runner->setRenderer(&noPixels);
    });
    runner->setRenderer(nullptr);
    EXPECT_EQ(walked, "");
    EXPECT_EQ(firstDifference, "");
    // The walk met still frames (nothing drawn) and frames drawn in part (at
    // the smaller size, over pictures that are all scaled): both ways were
    // compared.
    EXPECT_GT(unchanged, 0);
    EXPECT_GT(part, 0);
    // With no room for what is idle, pictures and atlas pages were let go
    // and made again on the way.
    if (size.smallestBudgets) {
        EXPECT_GT(engine::TextureCache::getInstance()->evictions(), evictionsBefore);
        EXPECT_GT(engine::FontCache::getInstance()->atlasReuses(), reusesBefore);
    }
    runner->end();
}

INSTANTIATE_TEST_SUITE_P(Sizes, RedrawTest,
                         ::testing::Values(PictureSize{640, 1136}, PictureSize{549, 975}, PictureSize{549, 975, true}),
                         [](const ::testing::TestParamInfo<PictureSize>& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height) +
                                    (info.param.smallestBudgets ? "_smallestBudgets" : "");
                         });

}  // namespace
