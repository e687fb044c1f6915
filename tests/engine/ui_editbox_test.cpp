// The edit box: length limits in characters, backspace, the delegate's calls
// and their order, composition text, starting and ending editing by taps and
// keys, and the keyboard target.

#include <algorithm>

#include "engine/2d/Scale9Sprite.h"
#include "engine/platform/TextInput.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/Button.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/KanjiConverter.h"
#include "ui_support.h"

using namespace engine;
using engine::ui::EditBox;

namespace {

// Drives an edit box by direct calls, by TextInput keys and by simulated taps, then compares the
// committed text, the composition still waiting and the delegate's calls with what is expected.
// Boxes made by the fixture sit at one place and share one recorder, so calls from several boxes
// in a test land in the same list until the test clears it. The kana input setting, its observer
// and the kanji converter are static on EditBox and outlive a box, so the fixtures put them back
// around each test. The conversion tests build on the same fixture with a small word list of their
// own.
struct Recorder : ui::EditBoxDelegate {
    std::vector<std::string> calls;
    void editBoxEditingDidBegin(EditBox*) override { calls.push_back("begin"); }
    void editBoxEditingDidEnd(EditBox*) override { calls.push_back("end"); }
    void editBoxTextChanged(EditBox*, const std::string& text) override { calls.push_back("changed:" + text); }
    // Reads the text from the box at the moment of the call, so the entry shows whether waiting
    // letters were committed before the delegate heard of Return.
    void editBoxReturn(EditBox* box) override { calls.push_back("return:" + box->getText()); }
};

class EditBoxTest : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        EditBox::setKanaInput({});  // on, hiragana
        EditBox::setKanaInputObserver(nullptr);
    }
    void TearDown() override {
        EditBox::setKanaInput({});
        // A test's observer may hold references to that test's locals, so it must not stay
        // registered for the next test.
        EditBox::setKanaInputObserver(nullptr);
        UiTest::TearDown();
    }
    // The game's answer box: lower left corner at (10, 92), 512 x 50.
    EditBox* addBox(int maxLength = 15) {
        EditBox* box = EditBox::create(Size(512, 50), Scale9Sprite::create("white.png"));
        // With the anchor at zero the position is the lower left corner: the box covers x 10 to
        // 522 and y 92 to 142, which is why taps at (100, 117) and (300, 117) hit it.
        box->setAnchorPoint(Vec2(0, 0));
        box->setPosition(10, 92);
        box->setMaxLength(maxLength);
        // The recorder is a member of the fixture, so it outlives the test body in which the box
        // calls it.
        box->setDelegate(&recorder);
        scene->addChild(box);
        return box;
    }
    // A new box being edited, with keys sent to it: "[Name]" a named key,
    // anything else typed text. The kana input starts on, in hiragana.
    EditBox* typeInNewBox(const std::vector<std::string>& keys) {
        // F7 and F8 change a setting shared by all boxes. Without this reset, one case of a table
        // would hand its mode to the next.
        EditBox::setKanaInput({});
        EditBox* box = addBox();
        box->openKeyboard();
        for (const std::string& k : keys) {
            // "[F7]" has four characters and gives the key name "F7". The size check leaves a lone
            // "[" or "[]" to be typed as text.
            if (k.size() > 2 && k.front() == '[') TextInput::sendKey(k.substr(1, k.size() - 2));
            else TextInput::sendTyped(k);
        }
        return box;
    }
    Recorder recorder;
};

std::string repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

TEST_F(EditBoxTest, MaximumLengthCountsCharactersNotBytes) {
    struct Case {
        const char* what;
        std::vector<std::string> typed;  // one insertText each
        std::string kept;
    };
    const std::string kana20 = "あいうえおかきくけこさしすせそたちつてと";
    const std::vector<Case> cases = {
        {"20 kana one by one", [&] {
             std::vector<std::string> v;
             // Splits by code point, not by byte, so each insert carries one whole kana.
             for (char32_t c : decodeUtf8(kana20)) {
                 std::string s;
                 appendUtf8(s, c);
                 v.push_back(s);
             }
             return v;
         }(),
         "あいうえおかきくけこさしすせそ"},
        {"20 kana in one commit", {kana20}, "あいうえおかきくけこさしすせそ"},
        {"15 kana exactly", {repeat("ア", 15)}, repeat("ア", 15)},
        {"mixed widths", {"abc", repeat("漢", 14)}, "abc" + repeat("漢", 12)},
        {"Latin letters", {repeat("x", 20)}, repeat("x", 15)},
    };
    // An insert that fits only in part is cut, not refused: "abc" takes 3 of the 15 places, so 12
    // of the 14 kanji go in and two are dropped.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EditBox* box = addBox();
        for (const std::string& s : c.typed) box->insertText(s);
        EXPECT_EQ(box->getText(), c.kept);
        EXPECT_LE(box->getTextLength(), 15);
        // The next case puts its box at the same place, so the old one leaves the scene first.
        box->removeFromParent();
    }
    EditBox* box = addBox();
    box->insertText(kana20);
    EXPECT_EQ(box->getTextLength(), 15);
    // 15 kana of three bytes make 45. A limit counted in bytes would have stopped after five kana.
    EXPECT_EQ(box->getText().size(), 45u);  // three bytes a kana
}

TEST_F(EditBoxTest, NoLimitWhenMaximumIsZero) {
    EditBox* box = addBox(0);
    // 40 characters is well past the fixture's usual 15, so a limit left in force would show.
    box->insertText(repeat("の", 40));
    EXPECT_EQ(box->getTextLength(), 40);
}

TEST_F(EditBoxTest, BackspaceRemovesOneWholeCharacter) {
    EditBox* box = addBox();
    box->insertText("aか𠮷b");  // 1, 3, 4 and 1 bytes
    // Four deletions empty the box. The fifth checks that deleting from an empty box does nothing.
    const std::vector<std::string> after = {"aか𠮷", "aか", "a", "", ""};
    for (const std::string& expected : after) {
        box->deleteBackward();
        EXPECT_EQ(box->getText(), expected);
    }
    EXPECT_EQ(box->getTextLength(), 0);
    // Room again after deleting at the limit.
    box->insertText(repeat("ね", 15));
    box->deleteBackward();
    // 14 characters are left, so only the first of these two still fits.
    box->insertText("ここ");
    EXPECT_EQ(box->getText(), repeat("ね", 14) + "こ");
}

TEST_F(EditBoxTest, DelegateCallsComeInOrder) {
    EditBox* box = addBox();
    // Editing starts by a tap here, not by openKeyboard, so the touch path to "begin" is covered
    // too.
    tap({100, 117});  // on the box
    ASSERT_TRUE(box->isEditing());
    EXPECT_EQ(TextInput::getTarget(), box);
    TextInput::sendText("な");
    TextInput::sendText("ぞ");
    TextInput::sendKey("Backspace");
    TextInput::sendText("ぞ");
    TextInput::sendKey("Return");
    // Each change reports the whole text, not the piece put in, and Backspace counts as a change.
    // Return is reported while the text is complete, and only then does editing end.
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"begin", "changed:な", "changed:なぞ", "changed:な",
                                                         "changed:なぞ", "return:なぞ", "end"}));
    EXPECT_FALSE(box->isEditing());
    EXPECT_EQ(TextInput::getTarget(), nullptr);
}

TEST_F(EditBoxTest, NothingChangedGivesNoTextChangedCall) {
    EditBox* box = addBox(2);
    box->insertText("ab");
    // Filling the box was itself a change, so its call is cleared before the inserts that must
    // stay silent.
    recorder.calls.clear();
    box->insertText("c");     // full
    box->insertText("");      // nothing
    box->insertText("\n");    // one line only
    box->setComposition("かな", 2);
    EXPECT_TRUE(recorder.calls.empty());
    EXPECT_EQ(box->getText(), "ab");
}

TEST_F(EditBoxTest, LineBreaksAndBrokenUtf8AreNotTakenIn) {
    EditBox* box = addBox();
    // Only the breaks are dropped; the characters around them join up, and the commit as a whole
    // is still taken.
    box->insertText("か\nき\r\nく");
    EXPECT_EQ(box->getText(), "かきく");
    box->setText("");
    // The literal is split because "b" is a hex digit: "\xffb" would be read as one escape. The
    // expected string below is split for the same reason.
    box->insertText(std::string("a\xff") + "b");
    EXPECT_EQ(box->getText(), "a\xEF\xBF\xBD" "b");  // the bad byte shows as a replacement character
    // The first deletion takes "b", the second the replacement character, which goes as one
    // character although it has three bytes.
    box->deleteBackward();
    box->deleteBackward();
    EXPECT_EQ(box->getText(), "a");
}

TEST_F(EditBoxTest, CompositionIsShownButNotTextUntilCommitted) {
    EditBox* box = addBox();
    box->openKeyboard();
    box->insertText("な");
    box->setComposition("ぞとき", 3);
    EXPECT_EQ(box->getComposition(), "ぞとき");
    EXPECT_EQ(box->getText(), "な");
    box->deleteBackward();  // belongs to the input method while it converts
    EXPECT_EQ(box->getText(), "な");
    // The composition is emptied before the commit, so the shown kana and the finished word are
    // never both there.
    box->setComposition("", 0);
    box->insertText("謎解き");
    EXPECT_EQ(box->getText(), "な謎解き");
    // Closing the keyboard in the middle of a composition must leave none on show.
    box->setComposition("まだ", 2);
    box->closeKeyboard();
    EXPECT_EQ(box->getComposition(), "");
}

TEST_F(EditBoxTest, TapOutsideEndsEditingAndStillReachesWhatIsThere) {
    EditBox* box = addBox();
    ui::Button* button = ui::Button::create("red.png");
    button->setPosition(320, 700);
    int ended = 0;
    button->addTouchEventListener([&](Ref*, ui::Widget::TouchEventType t) {
        if (t == ui::Widget::TouchEventType::ENDED) ++ended;
    });
    scene->addChild(button);

    tap({100, 117});
    ASSERT_TRUE(box->isEditing());
    tap({300, 117});  // on the box again: still editing
    EXPECT_TRUE(box->isEditing());
    // One tap does two things: it ends the editing and it presses the button, whose listener must
    // hear exactly one ENDED.
    tap({320, 700});  // on the button
    EXPECT_FALSE(box->isEditing());
    EXPECT_EQ(ended, 1);
    // Leaving by a tap is not a Return, so no "return:" stands between the two calls.
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"begin", "end"}));
}

TEST_F(EditBoxTest, EscapeEndsWithoutReturnAndAnotherBoxTakesOver) {
    EditBox* first = addBox();
    // The second box has a recorder of its own, so the two boxes' calls can be told apart.
    Recorder second;
    EditBox* other = EditBox::create(Size(200, 50), Scale9Sprite::create("white.png"));
    other->setPosition(320, 800);
    other->setDelegate(&second);
    scene->addChild(other);

    first->openKeyboard();
    // There is one keyboard target, so opening this box ends the first one's editing without
    // anyone closing it.
    other->openKeyboard();
    EXPECT_FALSE(first->isEditing());
    EXPECT_EQ(TextInput::getTarget(), other);
    TextInput::sendKey("Escape");
    EXPECT_FALSE(other->isEditing());
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"begin", "end"}));
    EXPECT_EQ(second.calls, (std::vector<std::string>{"begin", "end"}));
}

TEST_F(EditBoxTest, BoxFreedWhileEditingLeavesNoTarget) {
    EditBox* box = addBox();
    box->openKeyboard();
    // The box may be gone after this, so the checks below ask TextInput and do not touch the
    // pointer.
    box->removeFromParent();
    frames(1);
    EXPECT_EQ(TextInput::getTarget(), nullptr);
    // With no target, sendText reports that nobody took the text.
    EXPECT_FALSE(TextInput::sendText("x"));
}

TEST_F(EditBoxTest, SettingsAreStoredAndInputRectRunsFromTheCaretToTheBoxsEnd) {
    EditBox* box = addBox();
    box->setReturnType(EditBox::KeyboardReturnType::DONE);
    box->setInputMode(EditBox::InputMode::SINGLE_LINE);
    box->setPlaceHolder("回答を入力してください。");
    // Text set by the owner is held to the limit as well: 20 characters go in and 15 stay.
    box->setText(repeat("も", 20));
    EXPECT_EQ(box->getReturnType(), EditBox::KeyboardReturnType::DONE);
    EXPECT_EQ(box->getInputMode(), EditBox::InputMode::SINGLE_LINE);
    EXPECT_EQ(box->getPlaceHolder(), "回答を入力してください。");
    EXPECT_EQ(box->getText(), repeat("も", 15));
    EXPECT_EQ(box->describeText(), repeat("も", 15));
    // After the text, inside the right padding.
    const Rect r = box->inputRect();
    EXPECT_EQ(r.origin.y, 92);
    EXPECT_EQ(r.size.height, 50);
    // The box starts at x 10 and is 512 wide, so its right edge is at 522.
    EXPECT_FLOAT_EQ(r.getMaxX(), 522);
    EXPECT_LE(r.origin.x, 522 - box->getTextPadding());
    // The middle of the box is at 266. Fifteen wide characters must push the caret beyond it,
    // which a rectangle starting at the box's left edge would fail.
    EXPECT_GT(r.origin.x, 10 + 512 / 2);
    EXPECT_TRUE(recorder.calls.empty());  // setText is the owner's doing: no delegate call
}

// Keys typed with no input method go through the box's kana input.
TEST_F(EditBoxTest, TypedRomajiBecomeKanaWithTheWaitingLettersAsComposition) {
    struct Case {
        const char* what;
        std::vector<std::string> keys;  // typed text, or a key name in brackets
        std::string text, composition;
    };
    // Letters wait as composition until they make a kana. In "sak" the s waits, a completes さ and
    // k waits again, so the first Backspace takes k and the second takes さ. In "mba" no kana
    // starts with "mb", so m is committed as a letter and "ba" becomes ば. F7 after F8 does two
    // things: it turns the input on and moves from hiragana to katakana. The long line in the
    // limit cases is 15 kana; without its last syllable it is 14, so a k may still wait and become
    // the fifteenth.
    const std::vector<Case> cases = {
        {"a word", {"m", "e", "g", "a", "n", "e"}, "めがね", ""},
        {"a script's line", {"megane"}, "めがね", ""},
        {"waiting letters", {"ky"}, "", "ky"},
        {"backspace takes a waiting letter first", {"sak", "[Backspace]", "[Backspace]"}, "", ""},
        {"then the committed text", {"sak", "[Backspace]"}, "さ", ""},
        {"after the letter, a new one", {"ky", "[Backspace]", "a"}, "か", ""},
        {"digits and marks as an input method gives them", {"7:20"}, "７：２０", ""},
        {"a letter that starts nothing stays", {"mba"}, "mば", ""},
        {"katakana", {"[F7]", "ko-hi-"}, "コーヒー", ""},
        {"back to hiragana", {"[F7]", "[F7]", "ko-hi-"}, "こーひー", ""},
        {"kana input off: letters as they are", {"[F8]", "abc"}, "abc", ""},
        {"letters waiting when it goes off are dropped", {"k", "[F8]", "a"}, "a", ""},
        {"on again with F7", {"[F8]", "[F7]", "ka"}, "カ", ""},
        {"the limit counts kana", {"aiueokakikukekosasisuseso", "ta"}, "あいうえおかきくけこさしすせそ", ""},
        {"no letters wait in a full box", {"aiueokakikukekosasisuseso", "k"}, "あいうえおかきくけこさしすせそ", ""},
        {"a kana that fills the box", {"aiueokakikukekosasisuse", "k", "o"}, "あいうえおかきくけこさしすせこ", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EditBox* box = typeInNewBox(c.keys);
        EXPECT_EQ(box->getText(), c.text);
        EXPECT_EQ(box->getComposition(), c.composition);
        EXPECT_LE(box->getTextLength(), 15);
        box->removeFromParent();
    }
}

TEST_F(EditBoxTest, ReturnCommitsAWaitingNAndKeepsOtherLettersBeforeTheDelegateHearsIt) {
    struct Case {
        const char* typed;
        const char* returned;
    };
    // A waiting n becomes ん, and other letters stay as typed. "kitt" gives き, then the doubled t
    // gives っ and leaves one t waiting, so Return yields きっt. In "kony" the waiting "ny" could
    // still have become a kana; Return settles it as んy.
    for (const Case& c : {Case{"mikan", "みかん"}, Case{"ik", "いk"}, Case{"kitt", "きっt"}, Case{"kony", "こんy"},
                          Case{"kk", "っk"}}) {
        SCOPED_TRACE(c.typed);
        // The recorder is shared by the boxes of this loop, and the check below counts from the
        // end of its list.
        recorder.calls.clear();
        EditBox* box = addBox();
        box->openKeyboard();
        TextInput::sendTyped(c.typed);
        TextInput::sendKey("Return");
        ASSERT_FALSE(recorder.calls.empty());
        // "end" is the last call, so the Return stands just before it.
        EXPECT_EQ(recorder.calls[recorder.calls.size() - 2], std::string("return:") + c.returned);
        EXPECT_EQ(box->getText(), c.returned);
        EXPECT_EQ(box->getComposition(), "");
        box->removeFromParent();
    }
    // A tap elsewhere ends the word the same way.
    EditBox* box = addBox();
    tap({100, 117});
    TextInput::sendTyped("hon");
    tap({320, 900});
    EXPECT_FALSE(box->isEditing());
    EXPECT_EQ(box->getText(), "ほん");
}

TEST_F(EditBoxTest, AnInputMethodsCompositionComesFirst) {
    EditBox* box = addBox();
    box->openKeyboard();
    TextInput::sendTyped("k");  // a letter waits
    // The input method's composition replaces the waiting k, which is dropped and not committed.
    box->setComposition("めがね", 3);
    EXPECT_EQ(box->getComposition(), "めがね");
    TextInput::sendTyped("x");  // keys while it composes are not romaji
    // Backspace belongs to the input method while it composes, so the x just typed stays.
    TextInput::sendKey("Backspace");
    EXPECT_EQ(box->getText(), "x");
    box->setComposition("", 0);
    box->insertText("眼鏡");
    // insertText goes around the kana input, unlike sendTyped, so "abc" does not turn into あ and
    // waiting letters.
    box->insertText("abc");  // its commits are taken as they are
    EXPECT_EQ(box->getText(), "x眼鏡abc");
    EXPECT_EQ(box->getComposition(), "");
    TextInput::sendKey("Return");
    EXPECT_EQ(box->getText(), "x眼鏡abc");  // the letter it took over stays gone
}

TEST_F(EditBoxTest, SwitchKeysTellTheObserverAndHoldForEveryBox) {
    std::vector<EditBox::KanaInput> told;
    EditBox::setKanaInputObserver([&](const EditBox::KanaInput& k) { told.push_back(k); });
    EditBox* first = addBox();
    first->openKeyboard();
    EXPECT_TRUE(TextInput::sendKey("F7"));
    EXPECT_TRUE(TextInput::sendKey("F8"));
    // A key the box has no use for is reported as not taken.
    EXPECT_FALSE(TextInput::sendKey("F9"));
    // The first value is on or off, the second katakana. F8 turns the input off but keeps
    // katakana, so the next F8, pressed in another box, comes back to katakana.
    EXPECT_EQ(told, (std::vector<EditBox::KanaInput>{{true, true}, {false, true}}));
    EditBox* second = addBox();
    second->openKeyboard();
    TextInput::sendKey("F8");
    TextInput::sendTyped("ka");
    EXPECT_EQ(second->getText(), "カ");
}

// A dictionary of a few words, for the tests of conversion.
struct FewWords : ui::KanjiConverter {
    // Records the readings looked up, so a test can also check that none was.
    std::vector<std::string> asked;
    std::vector<std::string> candidates(const std::string& reading) override {
        asked.push_back(reading);
        if (reading == "めがね") return {"眼鏡", "メガネ", "めがね"};
        if (reading == "とき") return {"時", "朱鷺"};
        if (reading == "ふん") return {"分"};
        // The second word is three characters long for a one-kana reading, which lets a conversion
        // outgrow the limit.
        if (reading == "き") return {"木", "木曜日"};
        // An empty list still starts a conversion: the box then offers the typed kana alone, as
        // the "nazo" case shows.
        return {};
    }
};

class ConversionTest : public EditBoxTest {
protected:
    void SetUp() override {
        EditBoxTest::SetUp();
        ui::EditBox::setKanjiConverter(&words);
    }
    void TearDown() override {
        // The box class holds a pointer to this fixture's member, so it must be cleared before the
        // fixture is destroyed.
        ui::EditBox::setKanjiConverter(nullptr);
        EditBoxTest::TearDown();
    }
    FewWords words;
};

TEST_F(ConversionTest, SpaceOffersWordsForTheKanaJustTyped) {
    struct Case {
        const char* what;
        std::vector<std::string> keys;  // typed text, or a key name in brackets
        std::string text, composition;
        bool converting;
    };
    // The first space finishes a waiting n and shows the first word; further spaces step on and
    // wrap round. For めがね three words are offered, so the fourth space is back at 眼鏡. For とき the
    // dictionary gives two, and the typed kana are added as the third choice. The reading starts
    // after digits and after a word already made: "20fun" looks up only ふん, and "toki" after 眼鏡
    // only とき.
    const std::vector<Case> cases = {
        {"the first word", {"megane", " "}, "", "眼鏡", true},
        {"Return takes it", {"megane", " ", "[Return]"}, "眼鏡", "", false},
        {"Space again: the next", {"megane", " ", " "}, "", "メガネ", true},
        {"Down and Up", {"megane", " ", "[Down]", "[Down]", "[Up]"}, "", "メガネ", true},
        {"round to the first", {"megane", " ", " ", " ", " "}, "", "眼鏡", true},
        {"Escape: the kana again", {"megane", " ", " ", "[Escape]"}, "めがね", "", false},
        {"Backspace too", {"megane", " ", "[Backspace]"}, "めがね", "", false},
        {"typing on takes the word", {"megane", " ", "ga"}, "眼鏡が", "", false},
        {"only the kana after digits", {"20fun", " ", "[Return]"}, "２０分", "", false},
        {"a waiting n first", {"fun", " ", "[Return]"}, "分", "", false},
        {"katakana are read as hiragana", {"[F7]", "megane", " "}, "", "眼鏡", true},
        {"a word made is not converted again", {"megane", " ", "[Return]", "toki", " ", "[Return]"}, "眼鏡時", "", false},
        {"the typed kana stay a choice", {"toki", " ", " ", " "}, "", "とき", true},
        {"nothing to convert: a space", {"7", " "}, "７ ", "", false},
        {"no word for it: the kana stay", {"nazo", " "}, "", "なぞ", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EditBox* box = typeInNewBox(c.keys);
        EXPECT_EQ(box->getText(), c.text);
        EXPECT_EQ(box->getComposition(), c.composition);
        // Text and composition alone cannot tell a conversion showing plain kana from kana already
        // committed, so the state is checked as well.
        EXPECT_EQ(box->isConverting(), c.converting);
        EXPECT_TRUE(box->isEditing()) << "Return and Escape stay in the box while converting";
        box->removeFromParent();
    }
}

TEST_F(ConversionTest, AnInputMethodsWordsAreLeftAloneAndEndingTheEditTakesTheWord) {
    EditBox* box = addBox();
    box->openKeyboard();
    // Kana that came through insertText are not counted as just typed, so the space has no reading
    // to convert and goes in as a space.
    box->insertText("めがね");  // committed by an input method
    TextInput::sendTyped(" ");
    EXPECT_FALSE(box->isConverting());
    EXPECT_EQ(box->getText(), "めがね ");
    EXPECT_TRUE(words.asked.empty());
    box->setText("");
    // The space at the end of the same string starts the conversion, just as a separate key would.
    TextInput::sendTyped("toki ");
    ASSERT_TRUE(box->isConverting());
    recorder.calls.clear();
    box->closeKeyboard();
    EXPECT_EQ(box->getText(), "時");
    // The word is committed before the end is reported, and as a single change.
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"changed:時", "end"}));
}

// The list of words hides what lies beneath it: its panel is drawn solid in a
// box shown whole.
TEST_F(ConversionTest, TheListOfWordsIsSolid) {
    struct Fills : NullRenderer {
        std::vector<std::pair<Rect, Color4B>> fills;
        void fillRect(const Rect& r, Color4B c) override {
            // Forwards to the base first, then keeps the rectangle and colour in drawing order,
            // which the search below relies on.
            NullRenderer::fillRect(r, c);
            fills.emplace_back(r, c);
        }
    };
    EditBox* box = typeInNewBox({"megane", " "});
    ASSERT_TRUE(box->isConverting());
    Fills drawn;
    box->visit(drawn, Affine());
    // The first fill above the box is the list's panel.
    const auto panel = std::find_if(drawn.fills.begin(), drawn.fills.end(), [&](const auto& f) {
        // The position is the box's lower left corner, so its top edge is at 92 + 50 = 142.
        return f.first.origin.y >= box->getPositionY() + box->getContentSize().height;
    });
    // Stops the test here if nothing was drawn above the box, since the checks below read through
    // the iterator.
    ASSERT_NE(panel, drawn.fills.end());
    EXPECT_GT(panel->first.size.height, 3 * 20.f) << "the panel of three words";
    EXPECT_EQ(panel->second.a, 255) << "the panel lets nothing through";
}

TEST_F(ConversionTest, TheWordRespectsTheLimit) {
    EditBox* box = addBox();
    box->openKeyboard();
    TextInput::sendTyped("aiueokakikukekosasisu");  // 13 kana
    TextInput::sendTyped("toki ");                  // 15, all of them the reading
    // The whole run of typed kana is the reading, not only the last piece sent.
    EXPECT_EQ(words.asked.back(), "あいうえおかきくけこさしすとき");
    TextInput::sendKey("Escape");
    EXPECT_EQ(box->getTextLength(), 15);
    box->setText("");
    TextInput::sendTyped("77777777777777ki ");  // 14 digits and a kana
    // 木曜日 would make 14 + 3 = 17 characters. On Return only the part that fits is taken, so 木
    // becomes the fifteenth.
    TextInput::sendTyped(" ");                  // the longer word
    TextInput::sendKey("Return");
    EXPECT_EQ(box->getText(), "７７７７７７７７７７７７７７木");
    EXPECT_EQ(box->getTextLength(), 15);
}

}  // namespace
