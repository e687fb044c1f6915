// Drawing only what changed, on the software backend: a frame that repeats
// the last one draws nothing, a frame that changes a little draws a little,
// calls under an opaque cover are left out, translucent fills come out as
// SDL blends them — and every picture is the one a whole redraw gives.

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/Texture.h"
#include "media_support.h"

using namespace engine;

namespace {

using Work = SdlRenderer::FrameWork;
using Frame = std::function<void(Renderer&)>;

const Color4B BLACK(0, 0, 0, 255);

// A picture whose every pixel differs from its neighbours, opaque or with a
// band of see-through rows.
RefPtr<Texture> gradient(int w, int h, bool opaque) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, Texture::PIXEL_FORMAT);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint8_t a = opaque || y < h / 2 ? 255 : uint8_t(40 + y);
            static_cast<uint32_t*>(s->pixels)[y * (s->pitch / 4) + x] =
                SDL_MapRGBA(s->format, uint8_t(x * 7), uint8_t(y * 5), uint8_t(x * y), a);
        }
    RefPtr<Texture> t(Texture::createWithSurface(s));
    SDL_FreeSurface(s);
    return t;
}

// Every alpha from none to whole across (a width that is no multiple of
// four), over colours that change from row to row.
RefPtr<Texture> everyAlpha() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 255, 9, 32, Texture::PIXEL_FORMAT);
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x)
            static_cast<uint32_t*>(s->pixels)[y * (s->pitch / 4) + x] =
                SDL_MapRGBA(s->format, uint8_t(255 - x), uint8_t(y * 31 + x), uint8_t(x * 3 + y), uint8_t(x + (y == 0)));
    RefPtr<Texture> t(Texture::createWithSurface(s));
    SDL_FreeSurface(s);
    return t;
}

std::string firstDifference(SDL_Surface* a, SDL_Surface* b) {
    for (int y = 0; y < a->h; ++y) {
        const auto* ra = static_cast<const uint8_t*>(a->pixels) + y * a->pitch;
        const auto* rb = static_cast<const uint8_t*>(b->pixels) + y * b->pitch;
        if (std::memcmp(ra, rb, size_t(a->w) * 4) == 0) continue;
        for (int x = 0; x < a->w; ++x) {
            const auto* pa = static_cast<const uint8_t*>(a->pixels) + y * a->pitch + x * 4;
            const auto* pb = static_cast<const uint8_t*>(b->pixels) + y * b->pitch + x * 4;
            if (std::memcmp(pa, pb, 4) != 0) return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ")";
        }
    }
    return "";
}

class RedrawTest : public media_test::MediaTest {
protected:
    // Pictures are copied without smoothing unless a test asks for it (a
    // window made earlier in the same program asks for smoothing for good).
    void SetUp() override {
        media_test::MediaTest::SetUp();
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    }
    void TearDown() override {
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
        media_test::MediaTest::TearDown();
    }

    // Draws the frames in turn into a tracked target and, each one whole,
    // into a reference; after each frame the two must hold the same bytes.
    // Returns the tracked target's work for each frame.
    std::vector<Work> run(const std::vector<Frame>& frames, const std::vector<Color4B>& clears = {},
                          Size pixels = Size(640, 1136)) {
        tracked = SoftwareRenderer::create(int(pixels.width), int(pixels.height));
        auto whole = SoftwareRenderer::create(int(pixels.width), int(pixels.height));
        whole->setRetained(false);
        std::vector<Work> work;
        for (size_t i = 0; i < frames.size(); ++i) {
            const Color4B clear = i < clears.size() ? clears[i] : BLACK;
            for (SoftwareRenderer* r : {tracked.get(), whole.get()}) {
                r->beginFrame(clear);
                frames[i](*r);
                r->endFrame();
            }
            work.push_back(tracked->lastFrameWork());
            drawn.push_back(tracked->drawnCalls());
            redrawn.push_back(tracked->redrawnPixels());
            EXPECT_EQ(firstDifference(tracked->getSurface(), whole->getSurface()), "") << "frame " << i + 1;
        }
        return work;
    }
    std::unique_ptr<SoftwareRenderer> tracked;
    std::vector<long> drawn, redrawn;
};

// The picture behind everything: an opaque full-screen picture at its own
// size, a translucent fill over the whole and a see-through picture and a
// fill on top.
void scenery(Renderer& r, Texture* back, Texture* sprite) {
    r.drawTexture(back, Rect(0, 0, 640, 1136), Rect(0, 0, 640, 1136), Color4B(255, 255, 255, 255));
    r.fillRect(Rect(0, 0, 640, 1136), Color4B(10, 20, 30, 120));
    r.drawTexture(sprite, Rect(0, 0, 40, 30), Rect(100, 500, 40, 30), Color4B(255, 255, 255, 255));
    r.fillRect(Rect(300.5f, 200.25f, 90.5f, 60.75f), Color4B(200, 100, 50, 77));
}

TEST_F(RedrawTest, EachChangeRedrawsAsLittleAsItCanAndLeavesTheWholePicture) {
    RefPtr<Texture> back = gradient(640, 1136, true);
    RefPtr<Texture> sprite = gradient(40, 30, false);
    RefPtr<Texture> changing = gradient(20, 20, false);
    auto base = [&](Renderer& r) { scenery(r, back.get(), sprite.get()); };
    struct Case {
        const char* what;
        Frame next;
        Work work;
    };
    const std::vector<Case> cases = {
        {"the same calls", base, Work::Unchanged},
        {"a small fill appears", [&](Renderer& r) { base(r); r.fillRect(Rect(20, 20, 30, 10), Color4B(255, 0, 0, 255)); },
         Work::Part},
        {"the translucent fill fades", [&](Renderer& r) {
             r.drawTexture(back.get(), Rect(0, 0, 640, 1136), Rect(0, 0, 640, 1136), Color4B(255, 255, 255, 255));
             r.fillRect(Rect(0, 0, 640, 1136), Color4B(10, 20, 30, 121));
             r.drawTexture(sprite.get(), Rect(0, 0, 40, 30), Rect(100, 500, 40, 30), Color4B(255, 255, 255, 255));
             r.fillRect(Rect(300.5f, 200.25f, 90.5f, 60.75f), Color4B(200, 100, 50, 77));
         },
         Work::Whole},
        {"the picture on top moves by half a pixel", [&](Renderer& r) {
             r.drawTexture(back.get(), Rect(0, 0, 640, 1136), Rect(0, 0, 640, 1136), Color4B(255, 255, 255, 255));
             r.fillRect(Rect(0, 0, 640, 1136), Color4B(10, 20, 30, 120));
             r.drawTexture(sprite.get(), Rect(0, 0, 40, 30), Rect(100.5f, 500, 40, 30), Color4B(255, 255, 255, 255));
             r.fillRect(Rect(300.5f, 200.25f, 90.5f, 60.75f), Color4B(200, 100, 50, 77));
         },
         Work::Part},
        {"a picture is drawn scaled over the edge of the change", [&](Renderer& r) {
             base(r);
             r.drawTexture(changing.get(), Rect(0, 0, 20, 20), Rect(400, 700, 33.3f, 47.7f), Color4B(255, 255, 255, 200));
             r.fillRect(Rect(420, 720, 5, 5), Color4B(0, 255, 0, 255));
         },
         Work::Part},
        {"a clip cuts the new call", [&](Renderer& r) {
             base(r);
             r.pushClip(Rect(50, 50, 20, 20));
             r.fillRect(Rect(40, 40, 100, 100), Color4B(0, 0, 255, 90));
             r.popClip();
         },
         Work::Part},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        drawn.clear();
        redrawn.clear();
        const std::vector<Work> work = run({base, c.next});
        EXPECT_EQ(work[0], Work::Whole);
        EXPECT_EQ(work[1], c.work);
        if (c.work == Work::Unchanged) {
            EXPECT_EQ(drawn[1], 0);
        }
        if (c.work == Work::Part) {
            EXPECT_LT(redrawn[1], 640L * 1136L / 4);
        }
    }
}

// Random scenes, each frame a few changes from the last: pictures of odd
// sizes drawn from rectangles that reach past their edges or fall between
// pixels, scaled, tinted, translucent, under clips, off screen or very far
// off, among fills. Every frame drawn with only its damage redrawn must be
// the picture a whole redraw gives.
TEST_F(RedrawTest, RandomFramesComeOutAsTheirWholeRedraws) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "thousands of whole redraws: run by the release build's tests";
#endif
    std::mt19937 rng(20270101);
    auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
    auto chance = [&](int percent) { return int(rng() % 100) < percent; };
    // Whole numbers most of the time, as the game's nodes mostly are.
    auto coordinate = [&](float lo, float hi) {
        const float v = uniform(lo, hi);
        return chance(60) ? std::round(v) : v;
    };
    const std::vector<RefPtr<Texture>> pictures = {gradient(1, 1, true), gradient(7, 5, false), gradient(40, 30, true),
                                                   gradient(64, 64, false), gradient(13, 90, true)};
    struct Call {
        int kind;  // 0 fill, 1 picture, 2 clip around the next calls, 3 end of a clip
        int picture;
        Rect src, dst;
        Color4B color;
    };
    auto randomCall = [&]() {
        Call c{};
        const int k = int(rng() % 20);
        c.kind = k < 6 ? 0 : k < 17 ? 1 : k < 19 ? 2 : 3;
        c.picture = int(rng() % pictures.size());
        const float pw = float(pictures[size_t(c.picture)]->getPixelsWide());
        const float ph = float(pictures[size_t(c.picture)]->getPixelsHigh());
        // The source: the whole picture, a part of it, or reaching past its edges.
        const int s = int(rng() % 3);
        if (s == 0) {
            c.src = Rect(0, 0, pw, ph);
        } else {
            const float x = coordinate(s == 1 ? 0 : -4, pw - 1), y = coordinate(s == 1 ? 0 : -4, ph - 1);
            c.src = Rect(x, y, coordinate(1, s == 1 ? pw - x : pw * 2), coordinate(1, s == 1 ? ph - y : ph * 2));
        }
        c.dst = Rect(coordinate(-120, 700), coordinate(-120, 1200), coordinate(1, chance(20) ? 700 : 120),
                     coordinate(1, chance(20) ? 1200 : 120));
        if (chance(2)) c.dst.origin.x = chance(50) ? -3e9f : 3e9f;      // very far off
        if (chance(2)) c.dst.size.width = chance(50) ? 5e9f : 1e12f;    // reaching across everything
        if (chance(50) && c.kind == 1) c.dst.size = Size(c.src.size.width, c.src.size.height);  // its own size
        const bool plain = c.kind == 1 && chance(50);
        c.color = plain ? Color4B(255, 255, 255, 255)
                        : Color4B(uint8_t(rng()), uint8_t(rng()), uint8_t(rng()), uint8_t(chance(40) ? 255 : rng()));
        return c;
    };
    std::vector<Call> scene;
    auto draw = [&](Renderer& r) {
        int clips = 0;
        for (const Call& c : scene) {
            if (c.kind == 0) r.fillRect(c.dst, c.color);
            if (c.kind == 1) r.drawTexture(pictures[size_t(c.picture)].get(), c.src, c.dst, c.color);
            if (c.kind == 2) {
                r.pushClip(c.dst);
                ++clips;
            }
            if (c.kind == 3 && clips > 0) {
                r.popClip();
                --clips;
            }
        }
        for (; clips > 0; --clips) r.popClip();
    };
    // Two sizes of target: the design size, and a smaller window whose
    // pixels fall between design units.
    for (const Size pixels : {Size(640, 1136), Size(213, 379)}) {
        SCOPED_TRACE(pixels.width);
        tracked = SoftwareRenderer::create(int(pixels.width), int(pixels.height));
        auto whole = SoftwareRenderer::create(int(pixels.width), int(pixels.height));
        whole->setRetained(false);
        scene.clear();
        int mismatches = 0, partial = 0;
        const int frames = 1500;
        for (int frame = 0; frame < frames; ++frame) {
            if (frame % 100 == 0) {
                scene.clear();
                scene.push_back({1, 2, Rect(0, 0, 40, 30), Rect(0, 0, 640, 1136), Color4B(255, 255, 255, 255)});
                for (int i = int(rng() % 20); i > 0; --i) scene.push_back(randomCall());
            }
            // A few calls change, come or go; most frames change a little.
            for (int changes = int(rng() % 3); changes > 0; --changes) {
                const size_t at = 1 + rng() % scene.size();
                const int what = int(rng() % 4);
                if (what == 0 || at >= scene.size()) {
                    scene.insert(scene.begin() + long(std::min(at, scene.size())), randomCall());
                } else if (what == 1) {
                    scene.erase(scene.begin() + long(at));
                } else if (what == 2) {
                    scene[at].dst.origin.x += coordinate(-3, 3);
                    scene[at].dst.origin.y += coordinate(-3, 3);
                } else {
                    scene[at] = randomCall();
                }
            }
            for (SoftwareRenderer* r : {tracked.get(), whole.get()}) {
                r->beginFrame(BLACK);
                draw(*r);
                r->endFrame();
            }
            if (tracked->lastFrameWork() == Work::Part) ++partial;
            const std::string difference = firstDifference(tracked->getSurface(), whole->getSurface());
            if (!difference.empty() && ++mismatches <= 3) ADD_FAILURE() << "frame " << frame << ": " << difference;
        }
        EXPECT_EQ(mismatches, 0) << "of " << frames << " frames";
        EXPECT_GT(partial, frames / 4) << "the frames must mostly be partial redraws to test them";
    }
}

TEST_F(RedrawTest, APictureWhosePixelsChangeIsDrawnAgain) {
    RefPtr<Texture> back = gradient(640, 1136, true);
    RefPtr<Texture> atlas = gradient(32, 32, false);
    auto frame = [&](Renderer& r) {
        r.drawTexture(back.get(), Rect(0, 0, 640, 1136), Rect(0, 0, 640, 1136), Color4B(255, 255, 255, 255));
        r.drawTexture(atlas.get(), Rect(0, 0, 32, 32), Rect(200, 200, 32, 32), Color4B(255, 255, 255, 255));
    };
    auto changePixels = [&](Renderer& r) {
        SDL_FillRect(atlas->getSurface(), nullptr, SDL_MapRGBA(atlas->getSurface()->format, 9, 99, 199, 255));
        atlas->markDirty();
        frame(r);
    };
    // The second frame is drawn into the tracked target first: the pixels
    // change before either target draws it.
    bool changed = false;
    const std::vector<Work> work = run({frame, [&](Renderer& r) {
                                            if (changed) return frame(r);
                                            changed = true;
                                            changePixels(r);
                                        }});
    EXPECT_EQ(work[1], Work::Part);
}

TEST_F(RedrawTest, NewClearColourSizeOrInvalidationDrawsTheWhole) {
    RefPtr<Texture> back = gradient(64, 64, false);
    auto frame = [&](Renderer& r) {
        r.drawTexture(back.get(), Rect(0, 0, 64, 64), Rect(10, 10, 300, 300), Color4B(255, 255, 255, 255));
    };
    EXPECT_EQ(run({frame, frame}, {BLACK, Color4B(0, 0, 40, 255)}), (std::vector<Work>{Work::Whole, Work::Whole}));

    run({frame});
    tracked->invalidate();
    tracked->beginFrame(BLACK);
    frame(*tracked);
    tracked->endFrame();
    EXPECT_EQ(tracked->lastFrameWork(), Work::Whole);

    // Bars on both sides at a wider target: still the same pixels as a whole redraw.
    EXPECT_EQ(run({frame, frame}, {}, Size(900, 1136)), (std::vector<Work>{Work::Whole, Work::Unchanged}));
}

TEST_F(RedrawTest, CallsUnderAnOpaqueCoverAreLeftOut) {
    RefPtr<Texture> back = gradient(64, 64, true);
    RefPtr<Texture> seeThrough = gradient(64, 64, false);
    struct Case {
        const char* what;
        Frame frame;
        long drawn;
    };
    const std::vector<Case> cases = {
        {"an opaque fill under an opaque picture", [&](Renderer& r) {
             r.fillRect(Rect(0, 0, 640, 1136), BLACK);
             r.fillRect(Rect(100, 100, 50, 50), Color4B(255, 0, 0, 128));
             r.drawTexture(back.get(), Rect(0, 0, 64, 64), Rect(0, 0, 640, 1136), Color4B(200, 255, 255, 255));
         },
         1},
        {"under a faded picture", [&](Renderer& r) {
             r.fillRect(Rect(0, 0, 640, 1136), BLACK);
             r.drawTexture(back.get(), Rect(0, 0, 64, 64), Rect(0, 0, 640, 1136), Color4B(255, 255, 255, 254));
         },
         2},
        {"under a picture with see-through pixels", [&](Renderer& r) {
             r.fillRect(Rect(0, 0, 640, 1136), BLACK);
             r.drawTexture(seeThrough.get(), Rect(0, 0, 64, 64), Rect(0, 0, 640, 1136), Color4B(255, 255, 255, 255));
         },
         2},
        {"a panel under an opaque board that covers it", [&](Renderer& r) {
             r.fillRect(Rect(0, 0, 640, 1136), Color4B(30, 30, 30, 255));
             r.drawTexture(seeThrough.get(), Rect(0, 0, 64, 64), Rect(60, 300, 200, 200), Color4B(255, 255, 255, 255));
             r.fillRect(Rect(40.5f, 280.5f, 300, 300), Color4B(0, 90, 0, 255));
         },
         2},
        {"a panel sticking out of the board by a pixel", [&](Renderer& r) {
             r.fillRect(Rect(0, 0, 640, 1136), Color4B(30, 30, 30, 255));
             r.drawTexture(seeThrough.get(), Rect(0, 0, 64, 64), Rect(40, 300, 200, 200), Color4B(255, 255, 255, 255));
             r.fillRect(Rect(40.5f, 280.5f, 300, 300), Color4B(0, 90, 0, 255));
         },
         3},
        {"outside the screen", [&](Renderer& r) {
             r.fillRect(Rect(0, 0, 640, 1136), Color4B(30, 30, 30, 255));
             r.drawTexture(seeThrough.get(), Rect(0, 0, 64, 64), Rect(-700, 300, 200, 200), Color4B(255, 255, 255, 255));
             r.fillRect(Rect(100, 1200, 50, 50), Color4B(0, 90, 0, 255));
         },
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        drawn.clear();
        run({c.frame});
        EXPECT_EQ(drawn[0], c.drawn);
    }
}

TEST_F(RedrawTest, TranslucentFillsBlendAsSdlDoes) {
    // Every alpha over every channel value: the one-pass fill of the tracked
    // target against SDL's own blending in the reference.
    RefPtr<Texture> ramp = gradient(64, 64, true);
    std::vector<Frame> frames;
    for (int a = 1; a < 255; a += 3)
        frames.push_back([&ramp, a](Renderer& r) {
            r.drawTexture(ramp.get(), Rect(0, 0, 64, 64), Rect(0, 0, 640, 1136), Color4B(255, 255, 255, 255));
            r.fillRect(Rect(3.7f, 5.2f, 601.4f, 1100.9f), Color4B(uint8_t(a * 3), uint8_t(255 - a), uint8_t(a), uint8_t(a)));
            r.fillRect(Rect(0, 0, 7, 1136), Color4B(uint8_t(a), 0, 0, uint8_t(255 - a)));
        });
    run(frames);
}

}  // namespace

namespace {

// The same picture drawn by SDL's own software renderer into a surface of
// the same size: the background at its own size, then the picture (dst in
// design units, as the renderer under test takes them).
std::string againstSdl(SoftwareRenderer& mine, Texture* back, Texture* picture, const Rect& src, const Rect& dst,
                       Color4B tint) {
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, mine.getSurface()->w, mine.getSurface()->h, 32,
                                                         SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(target);
    SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
    SDL_RenderClear(sdl);
    const auto copy = [&](Texture* t, const Rect& s, const Rect& d, Color4B c) {
        SDL_Texture* tex = SDL_CreateTextureFromSurface(sdl, t->getSurface());
        SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(tex, c.a);
        SDL_SetTextureBlendMode(tex, t->isOpaque() && c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        const SDL_Rect from{int(s.origin.x), int(s.origin.y), int(s.size.width), int(s.size.height)};
        const Rect px = mine.mapping().designToPixels(d);
        const SDL_FRect to{px.origin.x, px.origin.y, px.size.width, px.size.height};
        SDL_RenderCopyF(sdl, tex, &from, &to);
        SDL_RenderFlush(sdl);
        SDL_DestroyTexture(tex);
    };
    copy(back, Rect(0, 0, float(back->getPixelsWide()), float(back->getPixelsHigh())), Rect(0, 0, 640, 1136),
         Color4B(255, 255, 255, 255));
    copy(picture, src, dst, tint);
    const std::string out = firstDifference(mine.getSurface(), target);
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(target);
    return out;
}

TEST_F(RedrawTest, ScaledAndTintedPicturesComeOutAsSdlCopiesThemWhole) {
    // The renderer copies every picture itself from the picture's own
    // pixels; drawn whole, a copy gives SDL's bytes: its sampling of scaled
    // pictures, its rounding of tints and blending, its plain blits.
    RefPtr<Texture> back = gradient(640, 1136, true);
    RefPtr<Texture> opaque = gradient(96, 80, true);
    RefPtr<Texture> seeThrough = gradient(96, 80, false);
    RefPtr<Texture> alphas = everyAlpha();
    struct Case {
        const char* what;
        Texture* picture;
        Rect src, dst;
        Color4B tint;
    };
    const std::vector<Case> cases = {
        {"opaque, scaled up", opaque.get(), Rect(0, 0, 96, 80), Rect(13.6f, 200.2f, 411.3f, 303.9f), Color4B(255, 255, 255, 255)},
        {"opaque, scaled down, part of it", opaque.get(), Rect(10, 7, 77, 61), Rect(40, 50, 31.5f, 29.2f), Color4B(255, 255, 255, 255)},
        {"opaque, tinted at its own size", opaque.get(), Rect(0, 0, 96, 80), Rect(100, 100, 96, 80), Color4B(200, 120, 255, 255)},
        {"opaque, faded", opaque.get(), Rect(0, 0, 96, 80), Rect(100.5f, 100, 96, 80), Color4B(255, 255, 255, 111)},
        {"see-through, scaled", seeThrough.get(), Rect(0, 0, 96, 80), Rect(7, 300, 620.4f, 700.7f), Color4B(255, 255, 255, 255)},
        {"see-through, scaled, tinted and faded", seeThrough.get(), Rect(3, 2, 90, 70), Rect(0, 0, 639.9f, 1000), Color4B(247, 241, 227, 195)},
        {"see-through, tinted at its own size", seeThrough.get(), Rect(0, 0, 96, 80), Rect(500.7f, 3.2f, 96, 80), Color4B(247, 241, 227, 255)},
        {"see-through, scaled in one direction", seeThrough.get(), Rect(0, 0, 96, 80), Rect(200, 600, 96, 333), Color4B(255, 255, 255, 77)},
        {"opaque, plain copy between pixels", opaque.get(), Rect(4, 3, 80, 70), Rect(100.6f, 33.4f, 80, 70), Color4B(255, 255, 255, 255)},
        {"see-through, plain copy between pixels", seeThrough.get(), Rect(0, 0, 96, 80), Rect(300.5f, 900.9f, 96, 80), Color4B(255, 255, 255, 255)},
        {"see-through, plain copy over the edge", seeThrough.get(), Rect(0, 0, 96, 80), Rect(600.2f, 1100.7f, 96, 80), Color4B(255, 255, 255, 255)},
        {"every alpha, plain copy", alphas.get(), Rect(0, 0, 255, 9), Rect(31, 400, 255, 9), Color4B(255, 255, 255, 255)},
        {"every alpha, plain copy of a part", alphas.get(), Rect(1, 2, 250, 6), Rect(2.5f, 700.2f, 250, 6), Color4B(255, 255, 255, 255)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        run({[&](Renderer& r) {
            r.drawTexture(back.get(), Rect(0, 0, 640, 1136), Rect(0, 0, 640, 1136), Color4B(255, 255, 255, 255));
            r.drawTexture(c.picture, c.src, c.dst, c.tint);
        }});
        EXPECT_EQ(againstSdl(*tracked, back.get(), c.picture, c.src, c.dst, c.tint), "");
    }
}

TEST_F(RedrawTest, ASmallChangeOverLargeScaledPicturesRedrawsOnlyAroundIt) {
    // Scaled pictures over the whole screen and a small picture that fades
    // and moves on top: only the small one's area is drawn again, and it
    // holds the same pixels as a whole redraw (the clipped copies of the
    // scaled pictures give the pixels of the whole ones).
    RefPtr<Texture> back = gradient(64, 64, true);
    RefPtr<Texture> veil = gradient(50, 90, false);
    RefPtr<Texture> marker = gradient(20, 20, false);
    std::vector<Frame> frames;
    for (int i = 0; i < 6; ++i)
        frames.push_back([&, i](Renderer& r) {
            r.drawTexture(back.get(), Rect(0, 0, 64, 64), Rect(0, 0, 640, 1136), Color4B(255, 255, 255, 255));
            r.drawTexture(veil.get(), Rect(0, 0, 50, 90), Rect(10.3f, 20.7f, 611.1f, 1090.4f), Color4B(250, 240, 230, 180));
            r.drawTexture(marker.get(), Rect(0, 0, 20, 20), Rect(300.4f + 3.3f * float(i), 500, 61.7f, 59.9f),
                          Color4B(255, 255, 255, uint8_t(60 + 30 * i)));
        });
    const std::vector<Work> work = run(frames);
    for (size_t i = 1; i < work.size(); ++i) {
        EXPECT_EQ(work[i], Work::Part) << "frame " << i + 1;
        EXPECT_LT(redrawn[i], 80L * 70L) << "frame " << i + 1;
    }
}

TEST_F(RedrawTest, PicturesScaledWithSmoothingBlendTheirPixelsAndClipExactly) {
    // A window asks for smoothing: an opaque picture shown at another size
    // mixes neighbouring pixels, and a small change over it still draws only
    // around the change, with the pixels of a whole redraw.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    RefPtr<Texture> back = gradient(64, 64, true);
    RefPtr<Texture> marker = gradient(20, 20, false);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 2, 1, 32, Texture::PIXEL_FORMAT);
    static_cast<uint32_t*>(s->pixels)[0] = SDL_MapRGBA(s->format, 0, 0, 0, 255);
    static_cast<uint32_t*>(s->pixels)[1] = SDL_MapRGBA(s->format, 255, 255, 255, 255);
    RefPtr<Texture> twoPixels(Texture::createWithSurface(s));
    SDL_FreeSurface(s);
    std::vector<Frame> frames;
    for (int i = 0; i < 4; ++i)
        frames.push_back([&, i](Renderer& r) {
            r.drawTexture(back.get(), Rect(0, 0, 64, 64), Rect(0, 0, 640, 1136), Color4B(255, 255, 255, 255));
            r.drawTexture(back.get(), Rect(5, 5, 50, 50), Rect(100.5f, 200.5f, 301.3f, 297.7f), Color4B(255, 255, 255, 255));
            r.drawTexture(twoPixels.get(), Rect(0, 0, 2, 1), Rect(0, 1036, 200, 100), Color4B(255, 255, 255, 255));
            r.drawTexture(marker.get(), Rect(0, 0, 20, 20), Rect(150.4f + 7.7f * float(i), 300, 40, 40),
                          Color4B(255, 255, 255, 255));
        });
    const std::vector<Work> work = run(frames);
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    for (size_t i = 1; i < work.size(); ++i) {
        EXPECT_EQ(work[i], Work::Part) << "frame " << i + 1;
        EXPECT_LT(redrawn[i], 60L * 50L) << "frame " << i + 1;
    }
    // Black at the left end, white at the right, and a ramp between them.
    EXPECT_EQ(tracked->pixelAt(0, 50).r, 0);
    EXPECT_EQ(tracked->pixelAt(199, 50).r, 255);
    const uint8_t middle = tracked->pixelAt(100, 50).r;
    EXPECT_GT(middle, 100);
    EXPECT_LT(middle, 155);
    for (int x = 1; x < 200; ++x) EXPECT_GE(tracked->pixelAt(x, 50).r, tracked->pixelAt(x - 1, 50).r) << x;
}

}  // namespace

namespace {

TEST_F(RedrawTest, ASoftwareWindowWithoutAlphaMatchesAWholeRedrawInItsColours) {
    // A window's surface keeps no alpha; the fills and the copies written
    // straight into it give the colours of a whole redraw, frame after frame.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << SDL_GetError();
    RefPtr<Texture> back = gradient(64, 64, true);
    RefPtr<Texture> veil = gradient(50, 90, false);
    RefPtr<Texture> marker = gradient(20, 20, false);
    const auto frame = [&](Renderer& r, int i) {
        r.drawTexture(back.get(), Rect(0, 0, 64, 64), Rect(0, 0, 640, 1136), Color4B(255, 255, 255, 255));
        r.fillRect(Rect(0, 0, 640, 1136), Color4B(0, 0, 0, 150));
        r.drawTexture(veil.get(), Rect(0, 0, 50, 90), Rect(10.3f, 20.7f, 611.1f, 1090.4f), Color4B(250, 240, 230, 180));
        r.drawTexture(marker.get(), Rect(0, 0, 20, 20), Rect(300.4f + 9.3f * float(i), 500, 61.7f, 59.9f),
                      Color4B(255, 255, 255, uint8_t(60 + 30 * i)));
        r.drawTexture(marker.get(), Rect(0, 0, 20, 20), Rect(100, 100, 20, 20), Color4B(255, 255, 255, 255));
    };
    SDL_Window* windows[2] = {SDL_CreateWindow("tracked", 0, 0, 549, 975, 0), SDL_CreateWindow("whole", 0, 0, 549, 975, 0)};
    ASSERT_TRUE(windows[0] && windows[1]);
    {
        auto tracked = WindowRenderer::create(windows[0]);
        auto whole = WindowRenderer::create(windows[1]);
        ASSERT_TRUE(tracked && whole);
        SDL_Surface* a = SDL_GetWindowSurface(windows[0]);
        SDL_Surface* b = SDL_GetWindowSurface(windows[1]);
        if (tracked->backendName() != "software" || a->format->format != SDL_PIXELFORMAT_RGB888) {
            GTEST_SKIP() << "this video driver's windows are not RGB surfaces drawn in software";
        }
        whole->setRetained(false);
        for (int i = 0; i < 5; ++i) {
            for (SdlRenderer* r : {static_cast<SdlRenderer*>(tracked.get()), static_cast<SdlRenderer*>(whole.get())}) {
                r->beginFrame(BLACK);
                frame(*r, i);
                r->endFrame();
            }
            if (i > 0) {
                EXPECT_EQ(tracked->lastFrameWork(), Work::Part) << "frame " << i + 1;
            }
            std::string difference;
            for (int y = 0; y < a->h && difference.empty(); ++y)
                for (int x = 0; x < a->w; ++x) {
                    uint32_t pa, pb;
                    std::memcpy(&pa, static_cast<const uint8_t*>(a->pixels) + y * a->pitch + x * 4, 4);
                    std::memcpy(&pb, static_cast<const uint8_t*>(b->pixels) + y * b->pitch + x * 4, 4);
                    if ((pa & 0xffffff) != (pb & 0xffffff)) {
                        difference = "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ")";
                        break;
                    }
                }
            EXPECT_EQ(difference, "") << "frame " << i + 1;
        }
    }
    for (SDL_Window* w : windows) SDL_DestroyWindow(w);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
