// Fonts: the fallback chain, glyphs cached once, labels that lay out only
// when something changed.

#include <gtest/gtest.h>

#include "engine/2d/Label.h"
#include "engine/2d/Scene.h"
#include "engine/2d/SceneRunner.h"
#include "engine/render/Font.h"
#include "media_support.h"

using namespace engine;

namespace {

class FontTest : public media_test::MediaTest {};

// Every kind of character the game's own texts use.
const char* const GAME_GLYPHS =
    "▽‥【】「」・０１２３４５６７８９謎解き階ヒント～○●☆★←→↑↓ＡＢＣＸＹＺａｂｃ"
    "。、！？（）コイン獲得キーワード動画視聴最初と最後の文字目鏡に映すと左右が反転して見える"
    "B12階No.0123456789閉じる回答を入力してください電波届再起動お試しレビューつまらないのでしない";

TEST_F(FontTest, EveryGameCharacterHasARealGlyphInTheChain) {
    for (const char* name : {"mplus-1c-regular.ttf", "OsakaMono.ttf", ""}) {
        // The cache is asked by file name and size, and the fallback chain hangs on the font it
        // returns.
        Font* font = FontCache::getInstance()->getFont(name, 24);
        ASSERT_NE(font, nullptr) << name;
        for (char32_t c : decodeUtf8(GAME_GLYPHS)) {
            // The code point is turned back into UTF-8 just so that a failure message can show the
            // character.
            std::string ch;
            appendUtf8(ch, c);
            // providerOf gives the place in the chain of the font that has the character, and a
            // negative number when none has it.
            EXPECT_GE(font->providerOf(c), 0) << "font '" << name << "' draws " << ch << " as a box";
            const Glyph& g = font->glyph(c);
            EXPECT_GE(g.font, 0) << ch;
            EXPECT_GT(g.advance, 0) << ch;
            EXPECT_NE(g.page, nullptr) << ch;
        }
    }
}

TEST_F(FontTest, MissingGlyphsOfTheFirstFontComeFromTheFallback) {
    // Place 0 is the named font itself, so a result above 0 means a fallback supplied the glyph. A
    // missing glyph gives a negative number and fails the check too.
    Font* mplus = FontCache::getInstance()->getFont("mplus-1c-regular.ttf", 24);
    ASSERT_NE(mplus, nullptr);
    // M+ 1 has kana but lacks these; they must come from further down the chain.
    EXPECT_EQ(mplus->providerOf(U'あ'), 0);
    for (char32_t c : std::u32string(U"▽‥【】～")) EXPECT_GT(mplus->providerOf(c), 0);
}

TEST_F(FontTest, GlyphsAreRasterisedOnceEvenVeryLargeOnes) {
    Font* font = FontCache::getInstance()->getFont("OsakaMono.ttf", 24);
    // The address is kept, not just the value: getting the same address back shows that the stored
    // glyph was returned and no second one made.
    const Glyph* first = &font->glyph(U'謎');
    const size_t glyphs = font->cachedGlyphs();
    const size_t pages = FontCache::getInstance()->atlasPages();
    EXPECT_EQ(&font->glyph(U'謎'), first);
    // Four more uses of the same character in a layout may add neither a glyph nor an atlas page.
    layoutText(font, "謎謎謎謎", 0, Size(), TextHAlignment::LEFT, TextVAlignment::TOP);
    EXPECT_EQ(font->cachedGlyphs(), glyphs);
    EXPECT_EQ(FontCache::getInstance()->atlasPages(), pages);

    // The keyword reveal: one letter 640 points high.
    Font* huge = FontCache::getInstance()->getFont("", 640);
    const Glyph& big = huge->glyph(U'謎');
    ASSERT_NE(big.page, nullptr);
    // A source area of more than 500 pixels each way shows that the letter was drawn at its large
    // size and not enlarged from a small glyph.
    EXPECT_GT(big.src.size.width, 500);
    EXPECT_GT(big.src.size.height, 500);
    // The count is taken after the first use, which may itself add a page; the second use must add
    // none.
    const size_t pagesAfterBig = FontCache::getInstance()->atlasPages();
    EXPECT_EQ(huge->glyph(U'謎').page, big.page);
    EXPECT_EQ(FontCache::getInstance()->atlasPages(), pagesAfterBig);
}

TEST_F(FontTest, UnknownFontFileFallsBackToTheSystemFontAndSaysSoOnce) {
    // The two sizes, 24 and 30, make two separate requests for the same missing file. One log line
    // is expected, so the report is remembered by file and not by file and size.
    Label* a = Label::create("謎", "no-such-font.ttf", 24);
    Label* b = Label::create("解", "no-such-font.ttf", 30);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_GT(a->getContentSize().width, 0);
    EXPECT_GT(b->getContentSize().width, 0);
    EXPECT_EQ(logsContaining("no-such-font.ttf"), 1u);
}

TEST_F(FontTest, StoryFontIsMonospacedHalfAndFullWidth) {
    // The story layout advances 24 points per full-width and 12 per
    // half-width character at size 24.
    Label* full = Label::create("あ", "OsakaMono.ttf", 24);
    Label* half = Label::create("a", "OsakaMono.ttf", 24);
    EXPECT_FLOAT_EQ(full->getContentSize().width, 24);
    EXPECT_FLOAT_EQ(half->getContentSize().width, 12);
    // A new label is anchored at its centre.
    EXPECT_EQ(full->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_STREQ(full->kindName(), "label");
    EXPECT_EQ(full->describeText(), "あ");
}

TEST_F(FontTest, LabelWrapsAlignsAndFollowsItsText) {
    // Twelve full-width characters of 24 points make one line of 288. The line height is measured,
    // not assumed, because it depends on the font.
    Label* l = Label::create("あいうえおかきくけこさし", "OsakaMono.ttf", 24);
    const float lineH = l->getContentSize().height;
    EXPECT_FLOAT_EQ(l->getContentSize().width, 12 * 24);
    EXPECT_EQ(l->getLineCount(), 1u);

    // A width of 120 holds five characters, so twelve break into lines of 5, 5 and 2.
    l->setMaxLineWidth(5 * 24);  // wraps; width follows the widest line
    EXPECT_EQ(l->getLineCount(), 3u);
    EXPECT_FLOAT_EQ(l->getContentSize().width, 5 * 24);
    EXPECT_FLOAT_EQ(l->getContentSize().height, 3 * lineH);

    // Zero lifts the limit again. Otherwise the 120 points could still break the text, although
    // its 288 points fit the box of 400 in one line.
    l->setMaxLineWidth(0);
    l->setDimensions(400, 200);  // a fixed box
    EXPECT_EQ(l->getContentSize(), Size(400, 200));
    EXPECT_EQ(l->getLineCount(), 1u);

    // Zero in both directions gives up the box, so that the size follows the text once more.
    l->setDimensions(0, 0);
    l->setString("コインが足りません。\n短い動画を視聴して\nコインを獲得できます。");
    EXPECT_EQ(l->getLineCount(), 3u);
    // The widest line is the last, with 11 characters counting the full stop, against 10 and 9 in
    // the others: 11 * 24 = 264.
    EXPECT_FLOAT_EQ(l->getContentSize().width, 11 * 24);
    // measureText works without a label and must agree with what a label of the same text and font
    // comes to.
    EXPECT_EQ(measureText(l->getString(), "OsakaMono.ttf", 24), l->getContentSize());
}

TEST_F(FontTest, LabelLaysOutOnlyWhenSomethingChanged) {
    Scene* scene = Scene::create();
    Label* l = Label::create("謎解き", "mplus-1c-regular.ttf", 36);
    scene->addChild(l);
    SceneRunner* runner = SceneRunner::getInstance();
    runner->runWithScene(scene);
    // Creating the label already costs layouts, so the checks below count from here.
    const unsigned start = l->getLayoutCount();

    for (int i = 0; i < 5; ++i) runner->step(1.0 / 60);
    // These setters repeat the present text, font size and line width, or change just colour and
    // opacity, which move no glyph. A setter that marked the layout as stale without comparing
    // values would raise the count.
    l->setString("謎解き");
    l->setTextColor(Color4B(255, 0, 0, 255));
    l->setColor(Color3B(0, 255, 0));
    l->setOpacity(100);
    l->setFontSize(36);
    l->setMaxLineWidth(0);
    runner->step(1.0 / 60);
    EXPECT_EQ(l->getLayoutCount(), start) << "nothing that changes the layout changed";

    const Size before = l->getContentSize();
    l->setString("謎解き階");
    // No frame has run since setString, so the new layout is there by the time the label is asked,
    // without waiting for a step.
    EXPECT_EQ(l->getLayoutCount(), start + 1);
    EXPECT_GT(l->getContentSize().width, before.width);
    l->setSystemFontSize(48);
    EXPECT_EQ(l->getLayoutCount(), start + 2);
    EXPECT_GT(l->getContentSize().height, before.height);
    l->setFontFile("OsakaMono.ttf");
    l->setMaxLineWidth(60);
    // Two setters, two layouts: the count goes from start + 2 to start + 4, and the step after it
    // adds none.
    EXPECT_EQ(l->getLayoutCount(), start + 4);
    runner->step(1.0 / 60);
    EXPECT_EQ(l->getLayoutCount(), start + 4);
}

TEST_F(FontTest, SystemFontLabelAndEmptyText) {
    Label* pr = Label::createWithSystemFont("PR", "Arial", 18);
    ASSERT_NE(pr, nullptr);
    EXPECT_TRUE(pr->isSystemFont());
    EXPECT_GT(pr->getContentSize().width, 0);
    Label* empty = Label::createWithSystemFont("", "", 18, Size(300, 0));
    // A fixed width holds even without text, and an empty text still counts as one line.
    EXPECT_FLOAT_EQ(empty->getContentSize().width, 300);
    EXPECT_EQ(empty->getLineCount(), 1u);
    // A long advertisement text in a width wraps and grows in height.
    Label* desc = Label::createWithSystemFont("", "", 18);
    desc->setDimensions(200, 0);
    desc->setString("とても長い広告の説明文がここに入ります。箱に入りきらないほど長い。");
    EXPECT_GT(desc->getLineCount(), 1u);
    EXPECT_FLOAT_EQ(desc->getContentSize().width, 200);
}

}  // namespace
