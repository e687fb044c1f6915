// A typed story page (markup, layout, typing) and the game's edit box.

#include <cmath>

#include "Scene/EditBoxLayer.h"
#include "Scene/PageLayer.h"
#include "engine/2d/Label.h"
#include "engine/automation/ScriptDriver.h"
#include "engine/platform/Settings.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/Text.h"
#include "frame_support.h"

namespace frametest {
namespace {

// Drives story pages and the game's edit box inside a launched saved game and checks what they lay
// out and show. Each test adds its page or box to the current scene through the shared fixture.
// Page tests then either read the labels straight after creation, for markup and layout, or call
// the typing methods tick by tick and let frames pass before looking at opacities. Edit box tests
// feed text, keys and compositions into a box and compare its mirror text, its stored text or its
// rendered pixels. The helpers that list a page's labels go through its groups, so they find
// nothing once the page has been released.
class PageTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        // The saved game has to be written before the launch, and the scene and window size can
        // only be read after it, so these steps keep their order.
        saveGame(0, 0, true);
        launch();
        screen = SceneManager::getInstance()->getCurrentScene();
        win = engine::SceneRunner::getInstance()->getWinSize();
        frames(1);
    }
    // The page stays on the screen after the helper returns, so pages made in a loop pile up there
    // until the test ends. The checks look only at the page handed back.
    PageLayer* page(const std::string& text) {
        PageLayer* p = PageLayer::createWithText(text, "");
        screen->addChild(p);
        return p;
    }
    // Every label of the page, in reading order.
    static std::vector<engine::Label*> labels(PageLayer* p) {
        std::vector<engine::Label*> all;
        for (const auto& g : p->getGroups()) all.insert(all.end(), g.begin(), g.end());
        return all;
    }
    // A character counts as shown as soon as its opacity is above 0, even in the middle of its
    // fade-in. That is why one frame after a tick is enough for the tests to see it.
    static std::string shown(PageLayer* p) {
        std::string s;
        for (engine::Label* l : labels(p))
            if (l->getOpacity() > 0) s += l->getString();
        return s;
    }
    // Ignores opacity, so the outcome of the markup can be checked on a page that has not typed
    // anything yet.
    static std::string allText(PageLayer* p) {
        std::string s;
        for (engine::Label* l : labels(p)) s += l->getString();
        return s;
    }
    // Where a label stands on the page (its line layer carries the line's offset).
    static engine::Vec2 onPage(engine::Label* l) {
        return l->getPosition() + l->getParent()->getPosition();
    }
    Lumo::Scene* screen = nullptr;
    engine::Size win;
};

// Sizes count labels, one per character. Both 。 and 」 close a group, so in "あ。」" the bracket after
// the full stop is left as a group of one, and 」 also cuts in mid-sentence: 「はい」 gives 4 and と言った。
// gives 5. Line breaks and tags produce no label and add nothing to a size.
TEST_F(PageTest, SentenceEndsCutTheTextIntoGroups) {
    struct Case {
        const char* text;
        std::vector<size_t> sizes;
    } cases[] = {
        {"あい。うえ」", {3, 3}},
        {"あ。」", {2, 1}},
        {"「はい」と言った。", {4, 5}},
        {"一行目。\n二行目」", {4, 4}},
        {"$size:30$あ。", {2}},
    };
    for (const Case& c : cases) {
        PageLayer* p = page(c.text);
        std::vector<size_t> sizes;
        for (const auto& g : p->getGroups()) sizes.push_back(g.size());
        EXPECT_EQ(sizes, c.sizes) << c.text;
    }
}

// A character moves the next one on by its own width, 24 for full-width and 12 for half-width: in
// "aあb" あ stands at 12 and b at 12 + 24 = 36. The anchor check tells the two kinds apart by byte
// length, since a kana takes three bytes in UTF-8 and an ASCII letter one.
TEST_F(PageTest, CharactersAdvanceByTheirWidthAndLinesAreCentred) {
    struct Case {
        const char* text;
        std::vector<float> xs;
        float cursor;  // x of the last character
    } cases[] = {
        {"あいう", {0, 24, 48}, 48},
        {"aあb", {0, 12, 36}, 36},
        {"ab", {0, 12}, 12},
    };
    for (const Case& c : cases) {
        PageLayer* p = page(c.text);
        auto all = labels(p);
        ASSERT_EQ(all.size(), c.xs.size()) << c.text;
        for (size_t k = 0; k < all.size(); ++k) EXPECT_FLOAT_EQ(all[k]->getPositionX(), c.xs[k]) << c.text << k;
        // The centring uses the x of the last character, not the line's full width, and then takes
        // off half a character. With a window 640 wide, "あいう" gives (640 - 48) / 2 - 12 = 284.
        const float lineX = static_cast<float>((win.width - c.cursor) * 0.5 - 24 * 0.5);
        EXPECT_FLOAT_EQ(all[0]->getParent()->getPositionX(), lineX) << c.text;
        // Half-width characters hang to the left of their place, full-width ones less.
        for (engine::Label* l : all)
            EXPECT_FLOAT_EQ(l->getAnchorPoint().x, l->getString().size() == 1 ? 0.7f : 0.3f);
    }
    // Text without any sentence end: the characters after the last end still
    // make a group, so they are typed.
    EXPECT_EQ(page("あいう")->getGroups().size(), 1u);
}

TEST_F(PageTest, LinesStepDownFiftyPointsAndLabelsCarryTheirLineY) {
    PageLayer* p = page("あ。\n\nい。\nう。");
    const double top = win.height / 3.5;
    // The empty second line still takes its 50 points, so the second line with text is 100 below
    // the first and the third 150.
    const double expected[] = {top, top - 100, top - 150};
    auto all = labels(p);
    ASSERT_EQ(all.size(), 6u);
    for (size_t k = 0; k < 3; ++k) {
        // Every line with text holds two characters, so label 2k opens line k and label 2k + 1 is
        // its full stop.
        engine::Label* first = all[2 * k];
        EXPECT_FLOAT_EQ(first->getParent()->getPositionY(), static_cast<float>(expected[k]));
        EXPECT_FLOAT_EQ(first->getPositionY(), 0);
        // The tag is the line layer's y cut to a whole number, while the label's own y stays 0.
        // Every label of a line therefore shares one tag.
        EXPECT_EQ(first->getTag(), static_cast<int>(first->getParent()->getPositionY()));
        EXPECT_EQ(all[2 * k + 1]->getTag(), first->getTag());
    }
    // The empty line is a line layer of its own.
    int lineLayers = 0;
    // Children that are not sprites are taken as line layers: three with text and the empty one
    // make four.
    for (engine::Node* child : p->getChildren())
        if (std::string(child->kindName()) != "sprite") ++lineLayers;
    EXPECT_EQ(lineLayers, 4);
}

TEST_F(PageTest, SizeTagWidensTheGapAndHoldsForTheRestOfThePage) {
    PageLayer* plain = page("あい\nう。");
    PageLayer* tagged = page("あ$size:30$い\nう。");
    auto a = labels(plain), b = labels(tagged);
    ASSERT_EQ(a.size(), b.size());
    EXPECT_EQ(allText(tagged), "あい\xe3\x81\x86。");
    // In the plain page い stands at 24, so the tagged one stands at 39. The tag already affects
    // the gap before the first character that follows it.
    EXPECT_FLOAT_EQ(b[1]->getPositionX() - a[1]->getPositionX(), 15.0f);
    EXPECT_FLOAT_EQ(b[0]->getFontSize(), 24);
    // Only あ, typed before the tag, keeps 24. The new size also survives the line break and
    // applies to う and its full stop.
    for (size_t k = 1; k < b.size(); ++k) EXPECT_FLOAT_EQ(b[k]->getFontSize(), 30) << k;
    EXPECT_EQ(tagged->getFontSize(), 30);
}

TEST_F(PageTest, ColourAndBothTags) {
    const engine::Color3B red(255, 0, 0), blue(0, 0, 255), white(255, 255, 255), green(0, 255, 0),
        yellow(255, 255, 0);
    // The name and its value may be joined by a colon, a hyphen or an underscore, and "both" takes
    // the size digits directly followed by the colour name. A tag that is not understood, such as
    // an unknown colour, is typed as plain text without its dollar signs: color:Pink gives 10
    // labels, and あ。 makes 12.
    struct Case {
        const char* text;
        std::string letters;           // every label, in order
        std::vector<engine::Color3B> colours;
        std::vector<float> sizes;
    } cases[] = {
        {"$color:Red$あ$color:White$い。", "あい。", {red, white, white}, {24, 24, 24}},
        {"$both:30Blue$あ。", "あ。", {blue, blue}, {30, 30}},
        {"$color-Green$あ$both_12Yellow$い。", "あい。", {green, yellow, yellow}, {24, 12, 12}},
        {"$abc$。", "abc。", {white, white, white, white}, {24, 24, 24, 24}},
        {"$color:Pink$あ。", "color:Pinkあ。", std::vector<engine::Color3B>(12, white),
         std::vector<float>(12, 24)},
    };
    for (const Case& c : cases) {
        PageLayer* p = page(c.text);
        EXPECT_EQ(allText(p), c.letters) << c.text;
        auto all = labels(p);
        // The counts must agree before the loop, because it indexes the expected colours and sizes
        // by label.
        ASSERT_EQ(all.size(), c.colours.size()) << c.text;
        for (size_t k = 0; k < all.size(); ++k) {
            EXPECT_EQ(all[k]->getColor(), c.colours[k]) << c.text << " #" << k;
            EXPECT_FLOAT_EQ(all[k]->getFontSize(), c.sizes[k]) << c.text << " #" << k;
            EXPECT_NE(all[k]->getString(), "$");
        }
    }
}

// The groups hold 3, 2 and 2 characters, so typing takes seven ticks plus one pause tick after
// each of the first two sentences, nine in all. A pause shows nothing new and reports not running.
// The last sentence has no pause: its full stop finishes the page on the same tick.
TEST_F(PageTest, TicksTypeOneCharacterAndPauseAfterEachSentence) {
    PageLayer* p = page("あい。う。え。");
    frames(1);
    const std::string expected[] = {"あ", "あい", "あい。", "あい。", "あい。う", "あい。う。",
                                    "あい。う。", "あい。う。え", "あい。う。え。"};
    const bool running[] = {true, true, true, false, true, true, false, true, false};
    for (size_t t = 0; t < std::size(expected); ++t) {
        ASSERT_FALSE(p->isFinishAnimete()) << t;
        p->runAnimation();
        frames(1);
        EXPECT_EQ(shown(p), expected[t]) << "tick " << t;
        EXPECT_EQ(p->isRunningAnimete(), running[t]) << "tick " << t;
        // The pause tick is where the page moves on to the next group, so the index is already 1
        // although う is not typed yet.
        if (t == 3) {
            EXPECT_EQ(p->getGroupIndex(), 1);
        }
    }
    EXPECT_TRUE(p->isFinishAnimete());
    // Shortly after the end both indexes return to 0 while the page still reports finished. The
    // indexes alone therefore cannot tell a finished page from a fresh one.
    seconds(0.15);
    EXPECT_EQ(p->getGroupIndex(), 0);
    EXPECT_EQ(p->getCharIndex(), 0);
    EXPECT_TRUE(p->isFinishAnimete());
}

TEST_F(PageTest, ShowingTheRestOfTheLastSentenceFinishesAtOnceBehindTheGate) {
    PageLayer* p = page("あ。いうえ。");
    for (int t = 0; t < 4; ++t) p->runAnimation();  // あ, 。, pause, い
    frames(1);
    EXPECT_EQ(p->getGroupIndex(), 1);
    // The finished state is set within this call, but the gate layer outlives it until the
    // fade-ins are over: it is still there after 0.2 s and gone by 0.5 s.
    p->runAnimationAll();
    EXPECT_TRUE(p->isFinishAnimete());
    EXPECT_FALSE(p->isRunningAnimete());
    EXPECT_NE(GameManager::getInstance()->getGateLayer(), nullptr);
    seconds(0.2);
    EXPECT_NE(GameManager::getInstance()->getGateLayer(), nullptr) << "the fade-ins take 0.4 s";
    seconds(0.3);
    EXPECT_EQ(GameManager::getInstance()->getGateLayer(), nullptr);
    EXPECT_EQ(shown(p), "あ。いうえ。");
    for (engine::Label* l : labels(p)) EXPECT_EQ(l->getOpacity(), 255);
}

TEST_F(PageTest, ShowingTheRestOfAnEarlierSentenceMovesOnAndPauses) {
    PageLayer* p = page("あい。う。");
    p->runAnimation();
    // Completes only the sentence being typed: い and 。 appear, う does not. The move to the next
    // group is part of it, so no separate pause tick is needed and the next tick types う at once.
    p->runAnimationAll();
    seconds(0.5);
    EXPECT_EQ(shown(p), "あい。");
    EXPECT_FALSE(p->isFinishAnimete());
    EXPECT_FALSE(p->isRunningAnimete());
    EXPECT_EQ(p->getGroupIndex(), 1);
    // The current label is not the one about to be typed, since the next tick shows う.
    EXPECT_EQ(p->getCurrentLabel()->getString(), "。");
    p->runAnimation();
    frames(1);
    EXPECT_EQ(shown(p), "あい。う");
}

TEST_F(PageTest, ResetHidesEverythingAndTypesFromTheStart) {
    PageLayer* p = page("あ。い。");
    while (!p->isFinishAnimete()) p->runAnimation();
    // The loop above typed the whole page without a single frame passing, as typing advances by
    // calls. This frame lets the fade-ins begin so that the characters count as shown.
    frames(1);
    EXPECT_EQ(shown(p), "あ。い。");
    p->reset();
    EXPECT_EQ(shown(p), "");
    // A reset page reports running before its first tick, although nothing is visible.
    EXPECT_TRUE(p->isRunningAnimete());
    p->runAnimation();
    frames(1);
    EXPECT_EQ(shown(p), "あ");
    // After release() the page keeps its labels but can no longer be typed.
    p->release();
    // With the groups gone, both typing calls must do nothing, the page must count as finished and
    // there is no current label.
    EXPECT_TRUE(p->getGroups().empty());
    p->runAnimation();
    p->runAnimationAll();
    EXPECT_TRUE(p->isFinishAnimete());
    EXPECT_EQ(p->getCurrentLabel(), nullptr);
}

// Borrows the page fixture for its launched game and its screen, under a suite name of its own.
class EditBoxTest : public PageTest {};

TEST_F(EditBoxTest, ShowsThePromptInGreyUntilSomethingIsTypedThenTheTextInBlack) {
    EditBoxLayer* box = EditBoxLayer::create(engine::Rect(10, 92, 200, 50));
    ASSERT_NE(box, nullptr);
    screen->addChild(box);
    engine::ui::Text* mirror = box->getMirrorText();
    ASSERT_NE(mirror, nullptr);
    EXPECT_EQ(mirror->getString(), "回答を入力してください。");
    EXPECT_FLOAT_EQ(mirror->getFontSize(), 36);
    EXPECT_EQ(mirror->getTextColor(), EditBoxLayer::PROMPT_COLOR);
    EXPECT_NE(EditBoxLayer::PROMPT_COLOR, engine::Color4B(0, 0, 0, 255));
    EXPECT_FALSE(box->isTextVisible());
    EXPECT_EQ(box->getMaxLength(), 15);

    // The empty string sits between words on purpose: the prompt has to come back after a text and
    // give way again to the next one.
    const char* words[] = {"ねこ", "B12", "", "かいだん"};
    for (const char* w : words) {
        box->setText(w);
        frames(1);
        EXPECT_EQ(mirror->getString(), *w ? std::string(w) : std::string("回答を入力してください。")) << w;
        EXPECT_EQ(mirror->getTextColor(), *w ? engine::Color4B(0, 0, 0, 255) : EditBoxLayer::PROMPT_COLOR) << w;
    }
    // While letters are being composed the prompt steps aside at once.
    box->setText("");
    box->openKeyboard();
    // A lone "k" is not a kana yet, but it already clears the prompt. Deleting it leaves the box
    // empty, so the prompt returns.
    box->typeText("k");
    EXPECT_EQ(mirror->getString(), "");
    box->deleteBackward();
    EXPECT_EQ(mirror->getString(), "回答を入力してください。");
    box->setComposition("めが", 2);
    EXPECT_EQ(mirror->getString(), "");
}

TEST_F(EditBoxTest, SitsAtItsRectangleWithTheMirrorInsideItsPadding) {
    struct Case {
        engine::Rect rect;
    } cases[] = {{engine::Rect(10, 92, 200, 50)}, {engine::Rect(10, 454, 512, 50)}};
    for (const Case& c : cases) {
        EditBoxLayer* box = EditBoxLayer::create(c.rect);
        screen->addChild(box);
        EXPECT_EQ(box->getBoundingBox().origin, c.rect.origin);
        EXPECT_EQ(box->getContentSize(), c.rect.size);
        engine::ui::Text* mirror = box->getMirrorText();
        // The mirror's position is in the box's own coordinates, so it is converted before being
        // compared with the rectangle. The 25 below is half the box's height of 50.
        const engine::Vec2 left = box->convertToWorldSpace(mirror->getPosition());
        // The padding clears the picture's rounded border; the text sits
        // where the box draws its own (the composition follows it).
        EXPECT_FLOAT_EQ(left.x, c.rect.origin.x + EditBoxLayer::PADDING);
        EXPECT_GE(EditBoxLayer::PADDING, 10);
        EXPECT_FLOAT_EQ(left.y, c.rect.origin.y + 25 + engine::ui::EditBox::TEXT_RISE);
        EXPECT_FLOAT_EQ(mirror->getBoundingBox().origin.x, box->getTextPadding());
    }
}

TEST_F(EditBoxTest, TakesAtMostFifteenCharacters) {
    EditBoxLayer* box = EditBoxLayer::create(engine::Rect(10, 92, 200, 50));
    screen->addChild(box);
    box->openKeyboard();
    // Twenty kana go in and the first fifteen stay: the surplus is cut off rather than the whole
    // input refused. The limit counts characters, not bytes, as fifteen kana are 45 bytes in
    // UTF-8.
    box->insertText("あいうえおかきくけこさしすせそたちつてと");
    box->returnPressed();
    frames(1);
    EXPECT_EQ(box->getText(), "あいうえおかきくけこさしすせそ");
    EXPECT_EQ(box->getMirrorText()->getString(), box->getText());
}

TEST_F(EditBoxTest, TheKanaInputChoiceIsStoredAndTakenByTheNextBox) {
    // F7 switches to katakana and F8 turns kana input off and on. Pressing F8 twice after F7 ends
    // in katakana again, so switching kana off does not lose the katakana choice.
    struct Case {
        const char* keys;      // switch keys pressed in the first box
        const char* typed;     // romaji typed in a box made afterwards
        const char* expected;
    } cases[] = {
        {"", "megane", "めがね"},
        {"F7", "megane", "メガネ"},
        {"F8", "megane", "megane"},
        {"F7 F8 F8", "megane", "メガネ"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        // Each case stores its own choice, so both settings go back to hiragana input before the
        // first box is made.
        engine::Settings::getInstance()->setBoolForKey(EditBoxLayer::KANA_INPUT_SETTING, true);
        engine::Settings::getInstance()->setBoolForKey(EditBoxLayer::KATAKANA_SETTING, false);
        EditBoxLayer* first = EditBoxLayer::create(engine::Rect(10, 92, 200, 50));
        screen->addChild(first);
        first->openKeyboard();
        for (const std::string& key : engine::automation::ScriptDriver::words(c.keys)) first->keyPressed(key);
        first->removeFromParent();
        // As after a restart: the settings come from the file, the boxes from the settings.
        engine::Settings::destroyInstance();
        // The kana choice is shared by all edit boxes. Without clearing it, the next box could
        // take it from memory and the test would pass even if nothing had been stored.
        engine::ui::EditBox::setKanaInput({});
        EditBoxLayer* next = EditBoxLayer::create(engine::Rect(10, 92, 200, 50));
        screen->addChild(next);
        next->openKeyboard();
        next->typeText(c.typed);
        EXPECT_EQ(next->getText(), c.expected);
        next->removeFromParent();
    }
    // Keeps the last case's katakana choice from reaching boxes made in later tests.
    engine::ui::EditBox::setKanaInput({});
}

// What the player sees in the game's box: a composition after the mirrored
// text looks exactly as that text would once committed (the underline aside),
// in the box's font and size, and the prompt steps aside for it.
TEST_F(EditBoxTest, ACompositionLooksLikeTheTextItBecomes) {
    auto renderer = engine::SoftwareRenderer::create(640, 1136);
    ASSERT_TRUE(renderer);
    EditBoxLayer* box = EditBoxLayer::create(engine::Rect(10, 92, 512, 50));
    screen->addChild(box);
    box->openKeyboard();
    // The dark pixels of the box above the underline's rows.
    auto picture = [&] {
        renderer->beginFrame(engine::Color4B(255, 255, 255, 255));
        engine::Node::renderTree(box, *renderer, box->getParent()->getNodeToWorldTransform());
        renderer->endFrame();
        std::string map;
        // The box covers y 92 to 142. Sampling runs from 141.5 down to 101.5, which leaves out the
        // lowest 9 points where the underline is drawn. The halves aim at pixel centres.
        for (float y = 92 + 49.5f; y > 92 + 9; y -= 1)
            for (float x = 10.5f; x < 522; x += 1) {
                const engine::Color4B c = renderer->designPixel(engine::Vec2(x, y));
                map += c.r < 100 && c.g < 100 && c.b < 100 ? '1' : '0';
            }
        return map;
    };
    struct Case {
        const char* typed;        // committed, then
        const char* composition;  // an input method's composition
    } cases[] = {{"めが", "ね"}, {"", "めがね"}, {"な", "ぞとき"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.composition);
        // The reference picture shows the full text committed, for example めが + ね as めがね. The same
        // letters are then split into text and composition and must give the same map. The case
        // with nothing committed also shows that no prompt is left behind the composition.
        box->setText(std::string(c.typed) + c.composition);
        const std::string committed = picture();
        box->setText(c.typed);
        box->setComposition(c.composition, 0);
        EXPECT_EQ(picture(), committed);
        // Ends the composition so that the next case starts from committed text alone.
        box->setComposition("", 0);
    }
}

}  // namespace
}  // namespace frametest
