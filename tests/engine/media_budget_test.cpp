// Bounded memory: the picture cache and the glyph atlas keep within their
// budgets with what nothing holds, never let go of what something holds,
// and what was let go comes back the same; a picture holds one copy of its
// pixels.

#include <gtest/gtest.h>
#include <SDL_image.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/2d/SceneRunner.h"
#include "engine/base/Ref.h"
#include "engine/render/Font.h"
#include "engine/render/Texture.h"
#include "media_support.h"

using namespace engine;

namespace {

namespace fs = std::filesystem;

// One frame: at its end, what was made during it and nothing took is let go,
// and the caches keep within their budgets.
void endOfFrame() { SceneRunner::getInstance()->step(1.0 / 60); }

bool samePixels(SDL_Surface* a, SDL_Surface* b) {
    if (!a || !b || a->w != b->w || a->h != b->h) return false;
    for (int y = 0; y < a->h; ++y)
        if (std::memcmp(static_cast<uint8_t*>(a->pixels) + size_t(y) * size_t(a->pitch),
                        static_cast<uint8_t*>(b->pixels) + size_t(y) * size_t(b->pitch), size_t(a->w) * 4) != 0)
            return false;
    return true;
}

class BudgetTest : public media_test::MediaTest {
protected:
    void SetUp() override {
        media_test::MediaTest::SetUp();
        folder = fs::temp_directory_path() / ("cobblewick-budget-" + std::to_string(::getpid()));
        fs::create_directories(folder);
        FileUtils::getInstance()->addSearchPath(folder.string());
        // Eight pictures of 100 x 100 (40,000 bytes each), every one different.
        for (int i = 0; i < 8; ++i) {
            SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 100, 100, 32, Texture::PIXEL_FORMAT);
            for (int y = 0; y < 100; ++y)
                for (int x = 0; x < 100; ++x)
                    static_cast<uint32_t*>(s->pixels)[y * (s->pitch / 4) + x] =
                        SDL_MapRGBA(s->format, uint8_t(x * 2 + i), uint8_t(y * 2), uint8_t(i * 30), uint8_t(100 + x));
            ASSERT_EQ(IMG_SavePNG(s, (folder / name(i)).c_str()), 0);
            SDL_FreeSurface(s);
        }
    }
    void TearDown() override {
        TextureCache::getInstance()->setBudget(TextureCache::DEFAULT_BUDGET);
        FontCache::getInstance()->setAtlasBudget(FontCache::DEFAULT_ATLAS_BUDGET);
        FontCache::destroyInstance();
        media_test::MediaTest::TearDown();
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
    static std::string name(int i) { return "budget" + std::to_string(i) + ".png"; }
    fs::path folder;
};

constexpr size_t PICTURE_BYTES = 100 * 100 * 4;

TEST_F(BudgetTest, IdlePicturesStayWithinTheBudgetAndHeldOnesAreNeverLetGo) {
    TextureCache* cache = TextureCache::getInstance();
    cache->setBudget(3 * PICTURE_BYTES);
    // Two pictures stay in use the whole time (as a sprite holds its picture).
    RefPtr<Texture> held0 = cache->addImage(name(0));
    RefPtr<Texture> held1 = cache->addImage(name(1));
    endOfFrame();
    for (int round = 0; round < 3; ++round)
        for (int i = 2; i < 8; ++i) {
            ASSERT_NE(cache->addImage(name(i)), nullptr);
            endOfFrame();
            // What nothing else holds never passes the budget.
            EXPECT_LE(cache->idleBytes(), cache->getBudget()) << name(i);
            EXPECT_EQ(cache->getTextureForKey(name(0)), held0.get());
            EXPECT_EQ(cache->getTextureForKey(name(1)), held1.get());
        }
    EXPECT_GT(cache->evictions(), 0u);
    // The most recently asked-for idle pictures are the ones kept.
    EXPECT_NE(cache->getTextureForKey(name(7)), nullptr);
    EXPECT_NE(cache->getTextureForKey(name(6)), nullptr);
    EXPECT_EQ(cache->getTextureForKey(name(2)), nullptr);

    // A budget of nothing keeps only the pictures in use.
    cache->setBudget(0);
    EXPECT_EQ(cache->size(), 2u);
    held1.reset();
    endOfFrame();
    EXPECT_EQ(cache->getTextureForKey(name(1)), nullptr);
    EXPECT_EQ(cache->getTextureForKey(name(0)), held0.get());
}

TEST_F(BudgetTest, APictureLetGoComesBackWithTheSamePixels) {
    TextureCache* cache = TextureCache::getInstance();
    cache->setBudget(0);
    RefPtr<Texture> first = cache->addImage(name(3));
    ASSERT_NE(first, nullptr);
    endOfFrame();
    SDL_Surface* before = SDL_DuplicateSurface(first->getSurface());
    const bool opaque = first->isOpaque();
    first.reset();
    endOfFrame();
    ASSERT_EQ(cache->getTextureForKey(name(3)), nullptr);
    RefPtr<Texture> again = cache->addImage(name(3));
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(samePixels(before, again->getSurface()));
    EXPECT_EQ(again->isOpaque(), opaque);
    SDL_FreeSurface(before);
}

TEST_F(BudgetTest, APictureFromAFileKeepsOneCopyOnceARendererHasItsOwn) {
    TextureCache* cache = TextureCache::getInstance();
    RefPtr<Texture> t = cache->addImage(name(2));
    ASSERT_NE(t, nullptr);
    SDL_Surface* before = SDL_DuplicateSurface(t->getSurface());
    EXPECT_EQ(t->byteSize(), PICTURE_BYTES);

    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
    ASSERT_NE(r, nullptr);
    // A renderer that reads the pixels: both forms stay.
    ASSERT_NE(t->sdlTextureFor(r, true), nullptr);
    EXPECT_TRUE(t->holdsPixels());
    t->forgetRenderer(r);
    // One that never reads them: only its copy stays.
    ASSERT_NE(t->sdlTextureFor(r, false), nullptr);
    EXPECT_FALSE(t->holdsPixels());
    EXPECT_EQ(t->byteSize(), PICTURE_BYTES);
    // Asked for again, the pixels are the file's.
    EXPECT_TRUE(samePixels(before, t->getSurface()));
    t->forgetRenderer(r);

    // A picture made in memory has no file to come back from: it keeps its pixels.
    RefPtr<Texture> made = Texture::createWithSurface(before);
    ASSERT_NE(made->sdlTextureFor(r, false), nullptr);
    EXPECT_TRUE(made->holdsPixels());
    made->forgetRenderer(r);
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(target);
    SDL_FreeSurface(before);
}

// Glyph pictures of many sizes, enough to fill several atlas pages.
void manyGlyphs(int fromSize, int toSize) {
    const std::u32string letters = U"謎解き階ヒントコイン獲得キーワード動画視聴最初と最後の文字目鏡に映すと左右が反転";
    for (int size = fromSize; size <= toSize; size += 2) {
        Font* font = FontCache::getInstance()->getFont("OsakaMono.ttf", size);
        for (char32_t c : letters) font->glyph(c);
        endOfFrame();
    }
}

TEST_F(BudgetTest, AFullAtlasPageNothingShowsIsClearedAndUsedAgain) {
    FontCache* fonts = FontCache::getInstance();
    const size_t page = 1024 * 1024 * 4;
    fonts->setAtlasBudget(2 * page);
    // A text on show holds its page the whole time.
    Font* shown = fonts->getFont("OsakaMono.ttf", 30);
    const LaidOutText held = layoutText(shown, "謎解き", 0, Size(), TextHAlignment::LEFT, TextVAlignment::TOP);
    ASSERT_EQ(held.quads.size(), 3u);
    endOfFrame();
    Texture* heldPage = held.quads[0].page.get();
    SDL_Surface* before = SDL_DuplicateSurface(heldPage->getSurface());

    manyGlyphs(40, 140);
    EXPECT_GT(fonts->atlasReuses(), 0u);
    EXPECT_LE(fonts->atlasBytes(), 2 * page);
    // The page on show was never cleared: its pixels are as they were where
    // the text's glyphs stand, and its glyphs are still the cached ones.
    for (const TextQuad& q : held.quads) {
        EXPECT_EQ(q.page.get(), heldPage);
        SDL_Rect r{int(q.src.origin.x), int(q.src.origin.y), int(q.src.size.width), int(q.src.size.height)};
        SDL_Surface* now = heldPage->getSurface();
        for (int y = r.y; y < r.y + r.h; ++y)
            EXPECT_EQ(std::memcmp(static_cast<uint8_t*>(before->pixels) + size_t(y) * size_t(before->pitch) + r.x * 4,
                                  static_cast<uint8_t*>(now->pixels) + size_t(y) * size_t(now->pitch) + r.x * 4,
                                  size_t(r.w) * 4),
                      0);
    }
    EXPECT_EQ(shown->glyph(U'謎').page, heldPage);
    SDL_FreeSurface(before);
}

TEST_F(BudgetTest, AGlyphForgottenWithItsPageIsDrawnTheSameAgain) {
    FontCache* fonts = FontCache::getInstance();
    fonts->setAtlasBudget(0);
    Font* font = fonts->getFont("OsakaMono.ttf", 48);
    const Glyph first = font->glyph(U'鏡');
    ASSERT_NE(first.page, nullptr);
    SDL_Surface* before = SDL_CreateRGBSurfaceWithFormat(0, int(first.src.size.width), int(first.src.size.height), 32,
                                                         Texture::PIXEL_FORMAT);
    SDL_Rect from{int(first.src.origin.x), int(first.src.origin.y), before->w, before->h};
    SDL_SetSurfaceBlendMode(first.page->getSurface(), SDL_BLENDMODE_NONE);
    SDL_BlitSurface(first.page->getSurface(), &from, before, nullptr);
    SDL_SetSurfaceBlendMode(first.page->getSurface(), SDL_BLENDMODE_BLEND);
    endOfFrame();  // nothing holds the page: it goes
    EXPECT_EQ(fonts->atlasPages(), 0u);

    manyGlyphs(50, 120);
    const Glyph again = font->glyph(U'鏡');
    ASSERT_NE(again.page, nullptr);
    EXPECT_EQ(again.advance, first.advance);
    SDL_Surface* after = SDL_CreateRGBSurfaceWithFormat(0, before->w, before->h, 32, Texture::PIXEL_FORMAT);
    SDL_Rect at{int(again.src.origin.x), int(again.src.origin.y), before->w, before->h};
    SDL_SetSurfaceBlendMode(again.page->getSurface(), SDL_BLENDMODE_NONE);
    SDL_BlitSurface(again.page->getSurface(), &at, after, nullptr);
    EXPECT_TRUE(samePixels(before, after));
    SDL_SetSurfaceBlendMode(again.page->getSurface(), SDL_BLENDMODE_BLEND);
    SDL_FreeSurface(before);
    SDL_FreeSurface(after);
}

}  // namespace
