// What widgets draw: a list view clips its items to its rectangle, and an
// edit box hides its own text when asked (its owner mirrors the text).

#include <algorithm>
#include <cmath>

#include "engine/2d/Scale9Sprite.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/ShowAll.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "ui_support.h"

using namespace engine;

namespace {

class DrawTest : public uitest::UiTest {
protected:
    void draw() {
        renderer->beginFrame(backdrop);
        Node::renderTree(scene, *renderer);
        renderer->endFrame();
    }
    // Pixels in a design rectangle darker than mid grey.
    int darkPixels(const Rect& r) {
        int n = 0;
        for (float y = r.getMinY() + 1; y < r.getMaxY(); y += 1)
            for (float x = r.getMinX() + 1; x < r.getMaxX(); x += 1) {
                const Color4B c = renderer->designPixel(Vec2(x, y));
                if (c.r < 100 && c.g < 100 && c.b < 100) ++n;
            }
        return n;
    }
    std::unique_ptr<SoftwareRenderer> renderer = SoftwareRenderer::create(640, 1136);
    Color4B backdrop{0, 0, 0, 255};
};

TEST_F(DrawTest, ListViewClipsItemsToItsRectangle) {
    ASSERT_TRUE(renderer);
    auto* list = ui::ListView::create();
    list->setAnchorPoint(Vec2(0, 0));
    list->setContentSize(Size(100, 120));  // x 100..200, y 400..520
    list->setPosition(100, 400);
    for (int i = 0; i < 3; ++i) {
        auto* item = ui::ImageView::create("red.png");  // 100 x 80
        list->pushBackCustomItem(item);
    }
    scene->addChild(list);
    draw();
    EXPECT_EQ(renderer->designPixel({150, 500}).r, 255);  // first item
    EXPECT_EQ(renderer->designPixel({150, 410}).r, 255);  // second item, partly shown
    EXPECT_EQ(renderer->designPixel({150, 390}).r, 0);    // second item below the list: clipped
    EXPECT_EQ(renderer->designPixel({150, 300}).r, 0);    // third item: clipped
    list->jumpToBottom();
    draw();
    EXPECT_EQ(renderer->designPixel({150, 440}).r, 255);  // third item now at the bottom
    EXPECT_EQ(renderer->designPixel({150, 530}).r, 0);    // first item above the list: clipped
}

TEST_F(DrawTest, EditBoxDrawsTextOrPlaceholderUnlessTextIsHidden) {
    ASSERT_TRUE(renderer);
    auto* box = ui::EditBox::create(Size(400, 60), Scale9Sprite::create("white.png"));
    box->setAnchorPoint(Vec2(0, 0));
    box->setPosition(100, 500);
    box->setFontSize(40);
    box->setFontColor(Color4B(0, 0, 0, 255));
    box->setPlaceholderFontColor(Color4B(0, 0, 0, 255));
    scene->addChild(box);
    const Rect area(100, 500, 400, 60);

    draw();
    EXPECT_EQ(darkPixels(area), 0);  // empty box, no placeholder: all white
    box->setPlaceHolder("回答を入力");
    draw();
    const int placeholder = darkPixels(area);
    EXPECT_GT(placeholder, 100);
    box->setText("なぞなぞなぞ");
    draw();
    EXPECT_GT(darkPixels(area), 100);
    box->setTextVisible(false);
    draw();
    EXPECT_EQ(darkPixels(area), 0);
    EXPECT_EQ(renderer->designPixel({300, 530}).r, 255);  // the background still draws
}

// The answer box's nine-part picture at the window sizes a player gets: no
// seam between its pieces (a seam shows the dark backdrop as a line across
// the box) at any scale.
TEST_F(DrawTest, NinePartPictureHasNoSeamsAtAnyScale) {
    FileUtils::getInstance()->addSearchPath(std::string(COBBLEWICK_RESOURCE_ROOT) + "res/Images/");
    for (float height : {1136.f, 994.f, 1009.f, 909.f, 852.f, 700.f, 568.f, 1300.f}) {
        SCOPED_TRACE(height);
        const int h = int(height), w = int(std::lround(height * 640 / 1136));
        auto r = SoftwareRenderer::create(w, h);
        ASSERT_TRUE(r);
        auto* box = Scale9Sprite::create("editBox.png");
        ASSERT_NE(box, nullptr);
        box->setAnchorPoint(Vec2(0, 0));
        box->setPosition(10, 92);
        box->setContentSize(Size(512, 50));
        scene->addChild(box);
        r->beginFrame(Color4B(0, 0, 0, 255));
        Node::renderTree(scene, *r);
        r->endFrame();
        box->removeFromParent();
        // Inside the border (a few points in from each edge), every pixel is
        // the picture's light inside.
        const ShowAll m = ShowAll::make(Size(640, 1136), Size(float(w), float(h)));
        const Rect inner = m.designToPixels(Rect(10 + 8, 92 + 8, 512 - 16, 50 - 16));
        int dark = 0;
        for (int y = int(std::ceil(inner.getMinY())); y < int(inner.getMaxY()); ++y)
            for (int x = int(std::ceil(inner.getMinX())); x < int(inner.getMaxX()); ++x) {
                const Color4B c = r->pixelAt(x, y);
                if (c.r < 200 || c.g < 200 || c.b < 180) ++dark;
            }
        EXPECT_EQ(dark, 0);
    }
}

// The answer box as the game makes it: 512 x 50 at (10, 92), the game's
// font at 36 points, black on white.
class EditBoxDrawTest : public DrawTest {
protected:
    void SetUp() override {
        DrawTest::SetUp();
        backdrop = Color4B(255, 255, 255, 255);  // whatever the box draws shows
    }
    ui::EditBox* addBox() {
        auto* box = ui::EditBox::create(Size(512, 50), Scale9Sprite::create("white.png"));
        box->setAnchorPoint(Vec2(0, 0));
        box->setPosition(10, 92);
        box->setFontName("mplus-1c-regular.ttf");
        box->setFontSize(36);
        box->setTextPadding(14);
        box->setFontColor(Color4B(0, 0, 0, 255));
        box->setPlaceholderFontColor(Color4B(0, 0, 0, 255));
        scene->addChild(box);
        return box;
    }
    // The dark pixels of a design rectangle, as a picture of 0s and 1s.
    std::string darkMap(const Rect& r) {
        std::string map;
        for (float y = r.getMaxY() - 0.5f; y > r.getMinY(); y -= 1) {
            for (float x = r.getMinX() + 0.5f; x < r.getMaxX(); x += 1) {
                const Color4B c = renderer->designPixel(Vec2(x, y));
                map += c.r < 100 && c.g < 100 && c.b < 100 ? '1' : '0';
            }
            map += '\n';
        }
        return map;
    }
    std::string drawAndMap(const Rect& r) {
        draw();
        return darkMap(r);
    }
    // Above the composition's underline, the whole box.
    const Rect aboveUnderline{10, 92 + 9, 512, 50 - 9};
};

TEST_F(EditBoxDrawTest, CompositionDrawsAtTheCaretInTheBoxsOwnFontAndSize) {
    ASSERT_TRUE(renderer);
    ui::EditBox* box = addBox();
    struct Case {
        const char* what;
        const char* text;
        const char* composition;
        const char* sameAs;  // the committed text it must look like (underline aside)
    };
    const Case cases[] = {
        {"after the typed text", "なぞ", "と", "なぞと"},
        {"a longer one", "な", "ぞとき", "なぞとき"},
        {"in an empty box", "", "かぎ", "かぎ"},
        {"letters the kana input waits on", "め", "k", "めk"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        box->setPlaceHolder("");
        box->setText(c.sameAs);
        const std::string committed = drawAndMap(aboveUnderline);
        box->setText(c.text);
        box->setPlaceHolder("回答を入力してください。");  // hidden while composing
        box->setComposition(c.composition, 0);
        EXPECT_EQ(drawAndMap(aboveUnderline), committed);
        // Underlined: a dark line under the composition, none under the text.
        box->setComposition("", 0);
        const std::string plain = drawAndMap(Rect(10, 92, 512, 9));
        box->setComposition(c.composition, 0);
        const std::string underlined = drawAndMap(Rect(10, 92, 512, 9));
        EXPECT_GT(std::count(underlined.begin(), underlined.end(), '1'), std::count(plain.begin(), plain.end(), '1') + 20);
        box->setComposition("", 0);
    }
}

TEST_F(EditBoxDrawTest, TextNeverDrawsOutsideTheBoxAndTheCaretEndStaysInView) {
    ASSERT_TRUE(renderer);
    ui::EditBox* box = addBox();
    box->openKeyboard();
    std::string fifteen;
    for (int i = 0; i < 15; ++i) fifteen += "あ";  // 540 points at 36: wider than the box
    box->setText(fifteen);
    box->setComposition("かな", 0);
    draw();
    auto dark = [&](const Rect& r) {
        const std::string m = darkMap(r);
        return std::count(m.begin(), m.end(), '1');
    };
    EXPECT_EQ(dark(Rect(522, 80, 118, 80)), 0) << "nothing right of the box";
    EXPECT_EQ(dark(Rect(0, 80, 10, 80)), 0) << "nothing left of it";
    EXPECT_EQ(dark(Rect(10, 142, 512, 20)), 0) << "nothing above it";
    // The end of the composition and the caret just inside the right padding.
    EXPECT_GT(dark(Rect(522 - 14 - 30, 95, 30, 44)), 50);
    const float caret = 10 + box->caretX() - box->scrollOffset();
    EXPECT_LE(caret, 522 - 14);
    EXPECT_GT(caret, 522 - 14 - 4);
    EXPECT_GT(dark(Rect(caret, 110, 2, 10)), 8) << "the caret shows";
    box->closeKeyboard();
    draw();
    EXPECT_EQ(dark(Rect(522 - 14, 110, 3, 10)), 0) << "no caret while not editing";
}

TEST_F(EditBoxDrawTest, TheKanaMarkShowsWhatLettersBecome) {
    ASSERT_TRUE(renderer);
    ui::EditBox::setKanaInput({});
    ui::EditBox* box = addBox();
    EXPECT_EQ(box->getKanaMarkText(), "");
    box->setKanaMarkVisible(true);
    box->setKanaMarkColor(Color4B(0, 0, 0, 255));
    const std::string hiragana = box->getKanaMarkText();
    EXPECT_EQ(hiragana.rfind("あ", 0), 0u) << hiragana;
    EXPECT_NE(hiragana.find(ui::EditBox::KATAKANA_KEY), std::string::npos);
    const std::string shownHiragana = drawAndMap(Rect(10, 142, 512, 30));
    EXPECT_NE(shownHiragana.find('1'), std::string::npos) << "drawn above the box";
    ui::EditBox::setKanaInput({true, true});
    EXPECT_EQ(box->getKanaMarkText().rfind("ア", 0), 0u);
    EXPECT_NE(drawAndMap(Rect(10, 142, 512, 30)), shownHiragana) << "a box not being edited follows too";
    ui::EditBox::setKanaInput({false, false});
    EXPECT_EQ(box->getKanaMarkText().rfind("A", 0), 0u);
    ui::EditBox::setKanaInput({});
}

}  // namespace

// A title on a picture button: its letters centred in the button (by their
// ink, not their line box), and a title too large for the picture drawn
// smaller so it keeps a margin inside it.
class ButtonTitleTest : public DrawTest {
protected:
    void SetUp() override {
        DrawTest::SetUp();
        backdrop = Color4B(255, 255, 255, 255);
    }
    // The rectangle of the dark pixels inside r.
    Rect inkOf(const Rect& r) {
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (float y = r.getMinY(); y < r.getMaxY(); y += 1)
            for (float x = r.getMinX(); x < r.getMaxX(); x += 1) {
                const Color4B c = renderer->designPixel(Vec2(x + 0.5f, y + 0.5f));
                if (c.r < 128 && c.g < 128 && c.b < 128) {
                    x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x + 1), y1 = std::max(y1, y + 1);
                }
            }
        return x1 < x0 ? Rect() : Rect(x0, y0, x1 - x0, y1 - y0);
    }
};

TEST_F(ButtonTitleTest, LettersSitAtTheCentreAndKeepAMargin) {
    struct Case {
        const char* title;
        float size;
    } cases[] = {{"閉じる", 28}, {"もどる", 28}, {"ヒント", 32}, {"シェア", 28}, {"コイン獲得", 40}, {"あきらめる", 40}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        scene->removeAllChildren();
        auto* b = ui::Button::create("white.png");
        b->setScale9Enabled(true);
        b->setContentSize(Size(170, 52));
        b->setTitleFontName("mplus-1c-regular.ttf");
        b->setTitleFontSize(c.size);
        b->setTitleColor(Color3B(0, 0, 0));
        b->setTitleText(c.title);
        b->setPosition(320, 568);
        scene->addChild(b);
        draw();
        const Rect button(320 - 85, 568 - 26, 170, 52);
        const Rect ink = inkOf(button);
        ASSERT_GT(ink.size.width, 0);
        EXPECT_NEAR(ink.getMidY(), button.getMidY(), 1.5f) << "neither high nor low";
        EXPECT_NEAR(ink.getMidX(), button.getMidX(), 2.0f);
        EXPECT_GE(ink.getMinX() - button.getMinX(), 170 * 0.07f) << "a margin on the left";
        EXPECT_GE(button.getMaxX() - ink.getMaxX(), 170 * 0.07f) << "a margin on the right";
        EXPECT_GE(ink.getMinY() - button.getMinY(), 3) << "clear of the bottom edge";
        EXPECT_GE(button.getMaxY() - ink.getMaxY(), 3) << "clear of the top edge";
    }
}
