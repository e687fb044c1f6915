// Pixels on the software backend: pictures, colour layers, labels, tints,
// clips, the nine-part sprite, bars, and the window-to-design mapping.

#include <gtest/gtest.h>

#include <SDL_image.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "engine/2d/EventDispatcher.h"
#include "engine/2d/Label.h"
#include "engine/2d/Layer.h"
#include "engine/2d/Menu.h"
#include "engine/2d/MenuItem.h"
#include "engine/2d/Scale9Sprite.h"
#include "engine/2d/Scene.h"
#include "engine/2d/SceneRunner.h"
#include "engine/2d/Sprite.h"
#include "engine/platform/HeadlessView.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SdlRenderer.h"
#include "media_support.h"

using namespace engine;

namespace {

// Builds small scene trees, renders them in software and checks single pixels, so placement,
// blending, clipping and scaling are all judged by colour. Drawing tests hand a tree to draw,
// which returns the finished renderer; designPixel then takes design points, with y rising from
// the bottom, while pixelAt takes raw window pixels. The screenshot tests go through the
// SceneRunner singleton and a PNG file, which Png reads back in the same design points. Input
// tests send presses through a headless view or straight to the event dispatcher. The base fixture
// resets the runner and empties the texture cache after each test, because both are shared.
class RenderTest : public media_test::MediaTest {
protected:
    // Draws a tree once into a fresh 640 x 1136 software target.
    std::unique_ptr<SoftwareRenderer> draw(Node* root, Size pixels = Size(640, 1136)) {
        // The target may be smaller or squarer than the design area; the tree keeps its design
        // coordinates and the renderer scales them.
        auto r = SoftwareRenderer::create(int(pixels.width), int(pixels.height));
        // Opaque black is the clear colour, so BLACK in a check means that nothing was drawn
        // there.
        r->beginFrame(Color4B(0, 0, 0, 255));
        Node::renderTree(root, *r);
        // The frame has to be finished before the caller reads pixels from the returned renderer.
        r->endFrame();
        return r;
    }
};

// Compares each channel on its own and ignores alpha. With the default tolerance 127 matches 130
// but not 131.
bool near(Color4B a, Color4B b, int tolerance = 3) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}
::testing::AssertionResult colourIs(Color4B actual, Color4B expected, int tolerance = 3) {
    if (near(actual, expected, tolerance)) return ::testing::AssertionSuccess();
    // The casts print channels as numbers; a byte-sized channel would be streamed as a character.
    return ::testing::AssertionFailure() << "pixel (" << int(actual.r) << "," << int(actual.g) << "," << int(actual.b)
                                         << ") expected (" << int(expected.r) << "," << int(expected.g) << ","
                                         << int(expected.b) << ")";
}

const Color4B RED(255, 0, 0, 255), GREEN(0, 255, 0, 255), BLUE(0, 0, 255, 255), YELLOW(255, 255, 0, 255),
    BLACK(0, 0, 0, 255), WHITE(255, 255, 255, 255), NAVY(0, 0, 128, 255), MAGENTA(255, 0, 255, 255);

// A saved PNG, read back, with pixels looked up at design points.
class Png {
public:
    // Leaves _s null when the file can't be loaded or converted, which ok() then reports.
    explicit Png(const std::string& path) {
        if (SDL_Surface* loaded = IMG_Load(path.c_str())) {
            // A fixed four-byte format lets at() step through the pixels the same way whatever
            // format the PNG was stored in.
            _s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
            // The conversion returns a new surface, so the loaded one has to be released
            // separately.
            SDL_FreeSurface(loaded);
        }
    }
    // SDL_FreeSurface accepts null, so a failed load needs no special case.
    ~Png() { SDL_FreeSurface(_s); }
    // The object owns its surface; a copy would free it a second time.
    Png(const Png&) = delete;
    Png& operator=(const Png&) = delete;
    bool ok() const { return _s != nullptr; }
    // Reads through _s, as do height() and at(), so ok() has to be checked first.
    int width() const { return _s->w; }
    int height() const { return _s->h; }
    // Takes one pixel per design point, so it fits only a 640 x 1136 picture, and the point must
    // lie inside it.
    Color4B at(float x, float y) const {
        // Image rows run downwards while design y runs upwards: at height 1136, y 0 reads row 1135
        // and y 1100 reads row 35.
        const int px = int(x), py = _s->h - 1 - int(y);
        uint32_t v;
        // Rows are pitch bytes apart, which can be more than width * 4. Copying the four bytes
        // avoids reading them through a pointer of another type.
        SDL_memcpy(&v, static_cast<uint8_t*>(_s->pixels) + py * _s->pitch + px * 4, 4);
        uint8_t r, g, b, a;
        SDL_GetRGBA(v, _s->format, &r, &g, &b, &a);
        return Color4B(r, g, b, a);
    }

private:
    SDL_Surface* _s = nullptr;
};

TEST_F(RenderTest, ScreenshotShowsPictureColourLayerAndJapaneseLabelWhereTheyStand) {
    Scene* scene = Scene::create();
    // No size is given, so the layer covers the whole design area; the checks near opposite
    // corners depend on that.
    scene->addChild(ColorLayer::create(Color4B(0, 0, 128, 255)));
    Sprite* picture = Sprite::create("quadrants.png");
    picture->setPosition(100, 200);
    scene->addChild(picture);
    Label* label = Label::create("謎解き▽", "mplus-1c-regular.ttf", 48);
    label->setTextColor(Color4B(255, 0, 0, 255));
    label->setPosition(320, 800);
    scene->addChild(label);

    SceneRunner* runner = SceneRunner::getInstance();
    HeadlessView* view = HeadlessView::create();
    // The view is in place before the scene runs and steps, so the screenshot is taken with a view
    // attached. The next test covers the case without one.
    runner->setView(view);
    runner->runWithScene(scene);
    runner->step(1.0 / 60);

    const std::string path = ::testing::TempDir() + "media_screenshot.png";
    ASSERT_TRUE(saveScreenshot(path));
    Png shot(path);
    ASSERT_TRUE(shot.ok());
    EXPECT_EQ(shot.width(), 640);
    EXPECT_EQ(shot.height(), 1136);

    // The colour layer everywhere nothing else is.
    EXPECT_TRUE(colourIs(shot.at(600, 50), NAVY));
    EXPECT_TRUE(colourIs(shot.at(20, 1100), NAVY));
    // The picture's four quadrants around its centre (100, 200), the right
    // way up: red top left, green top right, blue bottom left, yellow bottom right.
    EXPECT_TRUE(colourIs(shot.at(90, 210), RED));
    EXPECT_TRUE(colourIs(shot.at(110, 210), GREEN));
    EXPECT_TRUE(colourIs(shot.at(90, 190), BLUE));
    EXPECT_TRUE(colourIs(shot.at(110, 190), YELLOW));
    // The picture is 40 points wide and ends at x 120, so 125 must already show the layer.
    EXPECT_TRUE(colourIs(shot.at(125, 200), NAVY));

    // The label's red ink lies inside its box, centred on (320, 800).
    const Size box = label->getContentSize();
    // The limits start inside out, so the first ink pixel found sets all four.
    float minX = 1e9f, maxX = -1, minY = 1e9f, maxY = -1;
    int ink = 0;
    for (int y = 600; y < 1000; ++y)
        for (int x = 0; x < 640; ++x) {
            const Color4B c = shot.at(float(x), float(y));
            // Counts only strongly red pixels. A half-covered glyph edge over navy is about (127,
            // 0, 64) and is left out.
            if (c.r > 200 && c.b < 60) {
                ++ink;
                minX = std::min(minX, float(x)); maxX = std::max(maxX, float(x));
                minY = std::min(minY, float(y)); maxY = std::max(maxY, float(y));
            }
        }
    // Guards the checks below, whose limits mean nothing if no ink was found.
    EXPECT_GT(ink, 500);
    // One point of slack allows for edges rounded to whole pixels.
    EXPECT_GE(minX, 320 - box.width / 2 - 1);
    EXPECT_LE(maxX, 320 + box.width / 2 + 1);
    EXPECT_GE(minY, 800 - box.height / 2 - 1);
    EXPECT_LE(maxY, 800 + box.height / 2 + 1);
    // Ink rarely fills its text box evenly, so its middle may be up to 12 points from the label's
    // position.
    EXPECT_NEAR((minX + maxX) / 2, 320, 12);
    EXPECT_NEAR((minY + maxY) / 2, 800, 12);
    std::remove(path.c_str());
}

// No view is set here, so saveScreenshot has to produce the picture from the running scene alone.
TEST_F(RenderTest, ScreenshotWithoutAViewDrawsTheRunningScene) {
    Scene* scene = Scene::create();
    scene->addChild(ColorLayer::create(Color4B(0, 255, 0, 255)));
    SceneRunner::getInstance()->runWithScene(scene);
    SceneRunner::getInstance()->step(1.0 / 60);
    const std::string path = ::testing::TempDir() + "media_screenshot2.png";
    ASSERT_TRUE(saveScreenshot(path));
    {
        Png shot(path);
        ASSERT_TRUE(shot.ok());
        EXPECT_TRUE(colourIs(shot.at(320, 568), GREEN));
    }
    std::remove(path.c_str());
    // A path that can't be written must come back as false.
    EXPECT_FALSE(saveScreenshot("/nonexistent-folder/shot.png"));
}

TEST_F(RenderTest, TintOpacityAndBlendedFills) {
    Scene* scene = Scene::create();
    scene->addChild(ColorLayer::create(Color4B(255, 255, 255, 255)));
    // With a size given, the layer covers only 0..100 on both axes, starting at the bottom left
    // corner.
    ColorLayer* half = ColorLayer::create(Color4B(0, 0, 0, 128), 100, 100);
    scene->addChild(half);
    Sprite* tinted = Sprite::create("quadrants.png");
    tinted->setPosition(300, 300);
    tinted->setColor(Color3B(0, 255, 255));  // red * cyan = black; yellow * cyan = green
    scene->addChild(tinted);
    Sprite* hidden = Sprite::create("quadrants.png");
    hidden->setPosition(500, 500);
    hidden->setOpacity(0);
    scene->addChild(hidden);
    Sprite* scaled = Sprite::create("quadrants.png");
    scaled->setPosition(300, 700);
    scaled->setScale(2);
    scene->addChild(scaled);

    auto r = draw(scene);
    // Black at alpha 128 over white leaves 255 * (1 - 128 / 255) = 127 in each channel.
    EXPECT_TRUE(colourIs(r->designPixel({50, 50}), Color4B(127, 127, 127, 255), 2));
    // Ten points left of and above the centre is the red quadrant; ten right and below, checked
    // next, is the yellow one.
    EXPECT_TRUE(colourIs(r->designPixel({290, 310}), BLACK));
    EXPECT_TRUE(colourIs(r->designPixel({310, 290}), GREEN));
    // The middle of the sprite with opacity 0: the white layer must show through unchanged.
    EXPECT_TRUE(colourIs(r->designPixel({500, 500}), WHITE));
    // Twice as big: 80 x 80 around (300, 700).
    EXPECT_TRUE(colourIs(r->designPixel({265, 735}), RED));
    EXPECT_TRUE(colourIs(r->designPixel({335, 665}), YELLOW));
    // The doubled sprite ends at x 340, so this point is just outside it.
    EXPECT_TRUE(colourIs(r->designPixel({345, 700}), WHITE));
}

// Calls the renderer directly, without a tree. The fills reach far beyond the clips, so the clip
// stack alone decides what is painted.
TEST_F(RenderTest, ClipsNestAndEndWithTheirPop) {
    auto r = SoftwareRenderer::create();
    r->beginFrame(BLACK);
    r->pushClip(Rect(100, 100, 200, 200));
    r->pushClip(Rect(200, 200, 200, 200));  // intersection: 200..300
    r->fillRect(Rect(0, 0, 640, 1136), RED);
    r->popClip();
    // One pop brings back the outer clip, so blue covers 100..300 on both axes, including the red
    // square.
    r->fillRect(Rect(0, 0, 640, 1136), Color4B(0, 0, 255, 255));
    r->popClip();
    // With both clips popped, a fill in the far corner must appear; a clip left behind would hide
    // it.
    r->fillRect(Rect(600, 1000, 40, 136), GREEN);
    r->endFrame();
    EXPECT_TRUE(colourIs(r->designPixel({250, 250}), Color4B(0, 0, 255, 255)));  // red, then blue over it
    EXPECT_TRUE(colourIs(r->designPixel({150, 150}), BLUE));
    // Inside the second rectangle but outside the first: a nested clip can only narrow the area,
    // never widen it.
    EXPECT_TRUE(colourIs(r->designPixel({350, 350}), BLACK));
    EXPECT_TRUE(colourIs(r->designPixel({50, 50}), BLACK));
    EXPECT_TRUE(colourIs(r->designPixel({620, 1100}), GREEN));
}

TEST_F(RenderTest, NinePartSpriteKeepsItsCornersWhenStretched) {
    // 30 x 30 white with a magenta middle from pixel 10 to 19.
    Scale9Sprite* box = Scale9Sprite::create("ninepart.png");
    ASSERT_NE(box, nullptr);
    // No insets were passed to create, so the middle third of the 30 x 30 picture is the default.
    EXPECT_EQ(box->getCapInsets(), Rect(10, 10, 10, 10));
    box->setContentSize(Size(300, 90));
    box->setPosition(320, 500);  // spans x 170..470, y 455..545
    Scene* scene = Scene::create();
    scene->addChild(box);
    auto r = draw(scene);
    EXPECT_TRUE(colourIs(r->designPixel({320, 500}), MAGENTA));
    EXPECT_TRUE(colourIs(r->designPixel({175, 500}), WHITE));    // left edge keeps 10 points
    // Stretched whole, the picture would grow 300 / 30 = 10 times, and x 185, 15 points in, would
    // read pixel 1.5, in the white border.
    EXPECT_TRUE(colourIs(r->designPixel({185, 500}), MAGENTA));  // a plain stretch would be white here
    EXPECT_TRUE(colourIs(r->designPixel({465, 500}), WHITE));
    EXPECT_TRUE(colourIs(r->designPixel({320, 540}), WHITE));
    // The top border covers y 535..545, so 530 is already in the middle part.
    EXPECT_TRUE(colourIs(r->designPixel({320, 530}), MAGENTA));
    EXPECT_TRUE(colourIs(r->designPixel({165, 500}), BLACK));

    // Smaller than its corners: the corners shrink, nothing spills over.
    box->setContentSize(Size(10, 10));
    auto small = draw(scene);
    // The box now spans x 315..325, less than its two 10-point borders together, so white is
    // expected even close to the centre line.
    EXPECT_TRUE(colourIs(small->designPixel({316, 500}), WHITE));
    EXPECT_TRUE(colourIs(small->designPixel({310, 500}), BLACK));
}

TEST_F(RenderTest, ShowAllLeavesBarsAndKeepsTheWholeDesignArea) {
    Scene* scene = Scene::create();
    scene->addChild(ColorLayer::create(Color4B(255, 0, 0, 255)));
    Sprite* wide = Sprite::create("quadrants.png");
    wide->setScale(40);  // far wider than the design area
    wide->setPosition(320, 568);
    scene->addChild(wide);
    auto r = draw(scene, Size(800, 800));
    // The scale is the smaller of 800 / 640 = 1.25 and 800 / 1136 = 0.704, so the height fits
    // exactly and the spare width becomes two bars.
    const ShowAll m = r->mapping();
    EXPECT_FLOAT_EQ(m.scale, 800.f / 1136.f);
    // The design area is about 450.7 pixels wide, which leaves a bar of about 174.6 on each side.
    EXPECT_NEAR(m.offset.x, (800 - 640 * 800.f / 1136.f) / 2, 1e-3);
    EXPECT_FLOAT_EQ(m.offset.y, 0);
    // The sprite is 1600 points wide and would cover the bars if drawing weren't limited to the
    // design area.
    EXPECT_TRUE(colourIs(r->pixelAt(10, 400), BLACK));   // bar
    EXPECT_TRUE(colourIs(r->pixelAt(790, 400), BLACK));  // bar
    // Window centre, where the four quadrants meet, so the check asks only for something other
    // than black.
    EXPECT_FALSE(colourIs(r->pixelAt(400, 400), BLACK));
}

// One row: the window size, a window pixel with y counted down from the top, and the design point
// it must give, with y counted up from the bottom.
struct MappingCase {
    Size output;
    Vec2 pixel;
    Vec2 design;
};

TEST(ShowAllMapping, WindowPixelsToDesignPoints) {
    const Size design(640, 1136);
    // About 0.704 and 174.65. The row for design point (100, 1000) therefore starts from pixel
    // (245.1, 95.8).
    const float s800 = 800.f / 1136.f, bar800 = (800 - 640 * s800) / 2;
    const MappingCase cases[] = {
        {Size(640, 1136), Vec2(0, 0), Vec2(0, 1136)},
        {Size(640, 1136), Vec2(320, 568), Vec2(320, 568)},
        {Size(320, 568), Vec2(160, 568), Vec2(320, 0)},
        // Bars left and right.
        {Size(800, 800), Vec2(400, 400), Vec2(320, 568)},
        {Size(800, 800), Vec2(bar800, 800), Vec2(0, 0)},
        {Size(800, 800), Vec2(bar800 + 100 * s800, 800 - 1000 * s800), Vec2(100, 1000)},
        // Bars above and below.
        {Size(640, 2272), Vec2(320, 1136), Vec2(320, 568)},
        {Size(640, 2272), Vec2(0, 568), Vec2(0, 1136)},
    };
    for (const MappingCase& c : cases) {
        const ShowAll m = ShowAll::make(design, c.output);
        const Vec2 d = m.pixelToDesign(c.pixel);
        EXPECT_NEAR(d.x, c.design.x, 0.01) << c.output.width << "x" << c.output.height;
        EXPECT_NEAR(d.y, c.design.y, 0.01) << c.output.width << "x" << c.output.height;
        // Going back must give the starting pixel, so the two conversions stay exact inverses.
        const Vec2 back = m.designToPixel(d);
        EXPECT_NEAR(back.x, c.pixel.x, 0.01);
        EXPECT_NEAR(back.y, c.pixel.y, 0.01);
    }
}

TEST_F(RenderTest, ClickOnLetterboxedWindowReachesTheItemUnderIt) {
    int taps = 0;
    Scene* scene = Scene::create();
    MenuItemSprite* item = MenuItemSprite::create(Sprite::create("quadrants.png"), Sprite::create("ninepart.png"),
                                                  [&](Ref*) { ++taps; });
    item->setPosition(100, 1000);  // 40 x 40 around it
    Menu* menu = Menu::createWithArray({item});
    // With the menu at the origin, the item's position is also its design point, which the presses
    // below rely on.
    menu->setPosition(0, 0);
    scene->addChild(menu);

    SceneRunner* runner = SceneRunner::getInstance();
    HeadlessView* view = HeadlessView::create(800, 800);
    runner->setView(view);
    runner->runWithScene(scene);
    runner->step(1.0 / 60);

    // Mouse calls take window pixels, so design points are converted with the mapping the view
    // itself draws with.
    const ShowAll m = view->getSoftwareRenderer()->mapping();
    // The item covers x 80..120 and y 980..1020: this point is inside, and the next one is 40
    // points past its right edge.
    const Vec2 onItem = m.designToPixel(Vec2(110, 990));
    const Vec2 beside = m.designToPixel(Vec2(160, 1000));
    view->mouseDown(onItem);
    EXPECT_TRUE(item->isSelected());
    // A press swaps the two pictures, so exactly one of them is visible.
    EXPECT_TRUE(item->getSelectedImage()->isVisible());
    EXPECT_FALSE(item->getNormalImage()->isVisible());
    view->mouseUp(onItem);
    EXPECT_EQ(taps, 1);
    EXPECT_FALSE(item->isSelected());

    view->mouseDown(beside);
    view->mouseUp(beside);
    EXPECT_EQ(taps, 1) << "a click beside the item";

    // Sliding off drops the selection at once, and the release outside must not run the callback.
    view->mouseDown(onItem);
    view->mouseMove(beside);
    EXPECT_FALSE(item->isSelected());
    view->mouseUp(beside);
    EXPECT_EQ(taps, 1) << "began on the item, ended off it";

    view->mouseDown(onItem);
    // Cancelling ends the touch before the button comes up, so the later release has nothing to
    // complete.
    runner->getEventDispatcher()->cancelAllTouches();
    view->mouseUp(onItem);
    EXPECT_EQ(taps, 1) << "a cancelled touch";

    item->setEnabled(false);
    view->mouseDown(onItem);
    view->mouseUp(onItem);
    EXPECT_EQ(taps, 1) << "a disabled item";
}

// The callback takes the menu, and the item being tapped with it, out of the scene while the touch
// is still being dispatched.
TEST_F(RenderTest, MenuItemCallbackMayRemoveTheMenu) {
    Scene* scene = Scene::create();
    Menu* menu = Menu::create();
    // The selected picture may be null; the item must still take a touch.
    MenuItemSprite* item = MenuItemSprite::create(Sprite::create("quadrants.png"), nullptr,
                                                  [&](Ref*) { menu->removeFromParent(); });
    menu->addChild(item);
    menu->setPosition(320, 568);
    scene->addChild(menu);
    SceneRunner* runner = SceneRunner::getInstance();
    runner->runWithScene(scene);
    runner->step(1.0 / 60);
    // Goes straight to the dispatcher in design points, so no view or mapping is involved.
    runner->getEventDispatcher()->dispatchTouchBegan(0, Vec2(320, 568));
    runner->getEventDispatcher()->dispatchTouchEnded(0, Vec2(320, 568));
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    // One more frame after the removal, to show that the runner carries on without the menu.
    runner->step(1.0 / 60);
}

TEST_F(RenderTest, MissingOrBrokenPictureIsLoggedOnceAndDrawsNothing) {
    Scene* scene = Scene::create();
    scene->addChild(ColorLayer::create(Color4B(255, 255, 255, 255)));
    // Three rounds, because a failure that wasn't remembered would be logged again each time.
    for (int i = 0; i < 3; ++i) {
        Sprite* s = Sprite::create("no-such-picture.png");
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->getTexture(), nullptr);
        EXPECT_EQ(s->getContentSize(), Size(0, 0));
        s->setPosition(320, 568);
        // A size is forced on the sprite so that anything drawn without a texture would show
        // against the white layer.
        s->setContentSize(Size(100, 100));
        scene->addChild(s);
        Sprite* b = Sprite::create("broken.png");
        b->setPosition(320, 568);
        scene->addChild(b);
        Scale9Sprite* nine = Scale9Sprite::create("no-such-picture.png");
        nine->setContentSize(Size(50, 50));
        scene->addChild(nine);
    }
    Sprite* later = Sprite::create("quadrants.png");
    // Switching to a missing picture drops the old texture, so the sprite doesn't keep showing
    // quadrants.
    later->setTexture("no-such-picture.png");
    EXPECT_EQ(later->getTexture(), nullptr);
    scene->addChild(later);
    // Seven requests for this name, six in the loop and one from setTexture, must leave a single
    // line in the fixture's log.
    EXPECT_EQ(logsContaining("no-such-picture.png"), 1u);
    EXPECT_EQ(logsContaining("broken.png"), 1u);

    auto r = draw(scene);
    EXPECT_TRUE(colourIs(r->designPixel({320, 568}), WHITE));
}

TEST_F(RenderTest, PicturesFromJpegBytesAndTextureRects) {
    std::ifstream in(media_test::fixture("quadrants.jpg"), std::ios::binary);
    // The extra parentheses keep this from being parsed as a function declaration.
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Texture* t = Texture::createWithData(bytes.data(), bytes.size());
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->getContentSize(), Size(40, 40));
    // Bytes that aren't a picture give null, unlike a missing file name, which still gives a
    // sprite.
    EXPECT_EQ(Texture::createWithData("nope", 4), nullptr);

    Sprite* jpeg = Sprite::create("quadrants.jpg");
    EXPECT_EQ(jpeg->getContentSize(), Size(40, 40));
    // Only the bottom right quadrant (texture pixels, origin top left).
    Sprite* part = Sprite::createWithTexture(t, Rect(20, 20, 20, 20));
    EXPECT_EQ(part->getContentSize(), Size(20, 20));
    part->setPosition(320, 568);
    Scene* scene = Scene::create();
    scene->addChild(part);
    auto r = draw(scene);
    // JPEG is lossy, so the tolerance is wider. The part covers x 310..330 and y 558..578; points
    // near two opposite corners show that it is yellow throughout.
    EXPECT_TRUE(colourIs(r->designPixel({315, 563}), YELLOW, 24));
    EXPECT_TRUE(colourIs(r->designPixel({325, 573}), YELLOW, 24));
    EXPECT_TRUE(colourIs(r->designPixel({335, 568}), BLACK));
}

TEST_F(RenderTest, ATextureDrawsOnSeveralRenderersAndOutlivesThem) {
    // Holds its own reference, so the texture doesn't depend on the cache or on a sprite to stay
    // alive.
    RefPtr<Texture> t(TextureCache::getInstance()->addImage("quadrants.png"));
    ASSERT_TRUE(t);
    Scene* scene = Scene::create();
    Sprite* s = Sprite::createWithTexture(t.get());
    s->setPosition(20, 20);
    scene->addChild(s);
    // The second round draws with new renderers after the first pair is gone, so nothing kept for
    // a dead renderer may be reused.
    for (int round = 0; round < 2; ++round) {
        auto a = draw(scene);
        // Half the size in pixels, yet designPixel still takes the same design points.
        auto b = draw(scene, Size(320, 568));
        EXPECT_TRUE(colourIs(a->designPixel({10, 30}), RED));
        EXPECT_TRUE(colourIs(b->designPixel({10, 30}), RED));
    }  // the renderers go first; the texture stays usable
    auto c = draw(scene);
    EXPECT_TRUE(colourIs(c->designPixel({30, 10}), YELLOW));
}

}  // namespace
