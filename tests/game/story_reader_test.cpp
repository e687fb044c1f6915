// The story reader, the story screen and the keyword question, played on the
// virtual clock through the real screen changes.

#include <algorithm>
#include <cmath>

#include "Manager/PlayRecord.h"
#include "Model/Keyword.h"
#include "Model/Sentence.h"
#include "Scene/EditBoxLayer.h"
#include "Scene/KeywordLayer.h"
#include "Scene/PageLayer.h"
#include "Scene/SentenceLayer.h"
#include "Scene/SentenceScene.h"
#include "engine/2d/Label.h"
#include "engine/platform/TextInput.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Text.h"
#include "Common/Constants.h"
#include "Manager/ProgressManager.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Text.h"
#include "frame_support.h"

namespace frametest {
namespace {

// Each test writes its own stories, launches the game on them and drives the story screen with
// taps and virtual time. start must run first, since it sets story and win. reader() then finds
// the reader among the scene's children, but only about a second later, when the fade is over;
// shown() gives what has been typed so far.
class StoryTest : public FrameTest {
protected:
    // Stories of our own: opening, keyword story and ending.
    void stories(const std::string& opening, const std::string& keyword, bool openingShown) {
        // One picture name for each page: a '*' in the text starts a new page, so "あい。うえお。*か。"
        // gives "story1_1.png*story1_1.png". Going byte by byte is fine in UTF-8, where the byte
        // of '*' never occurs inside a longer character.
        auto pics = [](const std::string& text) {
            std::string p = "story1_1.png";
            for (char c : text)
                if (c == '*') p += "*story1_1.png";
            return p;
        };
        // Row 1 is the opening, row 2 the keyword story, row 3 the ending. Only the opening's last
        // field varies. The texts go in unquoted, so a comma in one would shift the fields after
        // it.
        writeFile(dataDir / "Sentence.csv", "id,text,fileName,isIndicate\n1," + opening + "," + pics(opening) + "," +
                                                (openingShown ? "1" : "0") + "\n2," + keyword + "," + pics(keyword) +
                                                ",0\n3,おしまい。,story1_1.png,0");
    }
    // With openingShown false the screen plays story 1, with true it plays story 2. The files are
    // all written before launch, and stories() comes after saveGame so that its Sentence.csv is
    // the one that stands.
    void start(int solved, int found, bool openingShown, const std::string& opening = "あい。うえお。*か。",
               const std::string& keyword = "かぎ。") {
        saveGame(solved, found, openingShown);
        stories(opening, keyword, openingShown);
        launch();
        frames(1);
        SceneManager::getInstance()->sceneWithFade(SceneManager::SENTENCE);
        // The new scene is current as soon as the change is asked for, while the fade still runs;
        // only its reader comes later.
        story = dynamic_cast<SentenceScene*>(SceneManager::getInstance()->getCurrentScene());
        ASSERT_NE(story, nullptr);
        win = engine::SceneRunner::getInstance()->getWinSize();
    }
    // Null until the fade is over: still so at 0.95 seconds after start, no longer at 1.05. Tests
    // wait past that point before they use the result.
    SentenceLayer* reader() const {
        for (engine::Node* c : story->getChildren())
            if (auto* r = dynamic_cast<SentenceLayer*>(c)) return r;
        return nullptr;
    }
    // The labels of a page exist before they are typed, so opacity decides: a letter counts from
    // the first trace of its fade-in, and an untyped one stands at 0.
    static std::string shown(PageLayer* p) {
        std::string s;
        for (const auto& g : p->getGroups())
            for (engine::Label* l : g)
                if (l->getOpacity() > 0) s += l->getString();
        return s;
    }
    static void tapAt(float x, float y) { engine::automation::ScriptDriver::tapAt(engine::Vec2(x, y)); }
    static void tapNode(engine::Node* n) {
        engine::automation::ScriptDriver::tapAt(engine::automation::ScriptDriver::worldCentre(n));
    }
    // Taps until the reader's last page is complete, then once more: the
    // tap on the finished story brings the end buttons.
    void readToTheEnd() {
        // The reader is used unchecked here, so call this only after the opening fade, at least
        // 1.05 seconds after start.
        SentenceLayer* r = reader();
        // The same tap finishes a sentence, resumes typing or turns the page, so tapping blindly
        // gets through any story. Sixty rounds of half a second put a limit of 30 virtual seconds
        // on one that never ends; the assertion below then reports it.
        for (int i = 0; i < 60 && !r->getPage(r->getPageCount() - 1)->isFinishAnimete(); ++i) {
            tapAt(320, 900);
            seconds(0.5);
        }
        ASSERT_TRUE(r->getPage(r->getPageCount() - 1)->isFinishAnimete());
        tapAt(320, 900);
    }
    // Looks at direct children only and keeps the last match, so with several messages up it gives
    // the one latest in child order; null when there is none.
    FrameLayer* lastFrame(engine::Node* parent) const {
        FrameLayer* f = nullptr;
        for (engine::Node* c : parent->getChildren())
            if (auto* x = dynamic_cast<FrameLayer*>(c)) f = x;
        return f;
    }
    // Set by start. A test that moves on to another story screen must point it there itself,
    // because reader() searches only this scene.
    SentenceScene* story = nullptr;
    engine::Size win;
};

TEST_F(StoryTest, TheReaderArrivesAfterTheFadeAndTypesAfterAFifthOfASecond) {
    start(0, 0, false);
    EXPECT_EQ(ProgressManager::getInstance()->getTotalCoin(), 400) << "start values are stored at once";
    EXPECT_EQ(story->getSentenceData()->getSentenceId(), "1");
    // Two waits close in on the reader's arrival: absent at 0.95 seconds, there at 1.05.
    seconds(0.95);
    EXPECT_EQ(reader(), nullptr);
    seconds(0.1);
    SentenceLayer* r = reader();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->getPageCount(), 2u);
    EXPECT_EQ(shown(r->getPage(0)), "");
    // Now 1.25 seconds after start: a fifth of a second after the reader's arrival the first
    // letter is out, and a tenth later the second.
    seconds(0.2);
    EXPECT_EQ(shown(r->getPage(0)), "あ");
    seconds(0.1);
    EXPECT_EQ(shown(r->getPage(0)), "あい");
}

TEST_F(StoryTest, ATapFinishesTheSentenceAndTheNextTapResumes) {
    start(0, 0, false);
    seconds(1.25);
    SentenceLayer* r = reader();
    ASSERT_NE(r, nullptr);
    PageLayer* page = r->getPage(0);
    ASSERT_EQ(shown(page), "あ");
    // Completes the sentence being typed and not the page: "うえお。" stays hidden until the next tap.
    tapAt(320, 900);
    EXPECT_NE(GameManager::getInstance()->getGateLayer(), nullptr) << "input waits for the fade-ins";
    seconds(0.45);
    EXPECT_EQ(shown(page), "あい。");
    EXPECT_EQ(GameManager::getInstance()->getGateLayer(), nullptr);
    // The marker blinks where the next sentence ends.
    EXPECT_FLOAT_EQ(r->getNextMarker()->getPositionX(), 0.8f * win.width);
    // The label's tag carries the height at which the marker belongs, as an integer, hence the
    // cast.
    EXPECT_FLOAT_EQ(r->getNextMarker()->getPositionY(), static_cast<float>(page->getCurrentLabel()->getTag()));
    EXPECT_GT(r->getNextMarker()->getNumberOfRunningActions(), 0u);
    seconds(0.5);
    EXPECT_EQ(shown(page), "あい。") << "paused";
    tapAt(320, 900);
    EXPECT_EQ(r->getNextMarker()->getOpacity(), 0);
    // Typing goes on at the next tick, without the page's starting delay.
    seconds(0.12);
    EXPECT_EQ(shown(page), "あい。う");
}

TEST_F(StoryTest, ACompletePageSlidesAwayAndTheNextOneTypesAfterAFifth) {
    start(0, 0, false, "あ。*い。*う。");
    // Long enough for both characters of the first page to be typed and faded in; before that a
    // tap would complete the sentence instead of turning the page.
    seconds(1.6);
    SentenceLayer* r = reader();
    ASSERT_TRUE(r->getPage(0)->isFinishAnimete());
    tapAt(320, 900);
    // A tenth of a second catches the strip on its way, between 0 and one screen width to the
    // left. By 0.25 it has arrived and the first letter is out, so the typing delay is not added
    // on top of a slow slide.
    seconds(0.1);
    EXPECT_LT(r->getPageStrip()->getPositionX(), 0);
    EXPECT_GT(r->getPageStrip()->getPositionX(), -win.width);
    EXPECT_EQ(shown(r->getPage(1)), "");
    seconds(0.15);
    EXPECT_FLOAT_EQ(r->getPageStrip()->getPositionX(), -win.width);
    EXPECT_EQ(r->getPageIndex(), 1);
    EXPECT_EQ(shown(r->getPage(1)), "い");
}

TEST_F(StoryTest, TheEndOffersCloseAndReadAgain) {
    start(0, 0, false);
    seconds(1.3);
    readToTheEnd();
    SentenceLayer* r = reader();
    // Gives the end buttons time to fade in fully; the opacity checks want exactly 255.
    seconds(1.1);
    EXPECT_EQ(r->getCloseButton()->getOpacity(), 255);
    EXPECT_EQ(r->getAgainButton()->getOpacity(), 255);
    EXPECT_EQ(r->getCloseButton()->getTitleText(), "閉じる");
    // Both end buttons lie wholly on the screen, side by side.
    const engine::Rect screen(0, 0, win.width, win.height);
    for (engine::ui::Button* b : {r->getCloseButton(), r->getAgainButton()}) {
        const engine::Rect box = b->getBoundingBox();
        EXPECT_GE(box.getMinY(), screen.getMinY()) << b->getName();
        EXPECT_LE(box.getMaxY(), screen.getMaxY()) << b->getName();
        EXPECT_GE(box.getMinX(), screen.getMinX()) << b->getName();
        EXPECT_LE(box.getMaxX(), screen.getMaxX()) << b->getName();
    }
    EXPECT_FALSE(r->getCloseButton()->getBoundingBox().intersects(r->getAgainButton()->getBoundingBox()));
    EXPECT_GE(r->getCloseButton()->getBoundingBox().getMinY(), 12) << "閉じる keeps clear of the bottom edge";
    // The round read-again picture says what it does, and is seen with it.
    auto* caption = dynamic_cast<engine::Label*>(r->getAgainButton()->getChildByName("againCaption"));
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->getString(), "もう一度読む");
    EXPECT_EQ(caption->getDisplayedOpacity(), 255);
    // The caption is a child of the button, so its own coordinates mean nothing on the screen; two
    // opposite corners are converted to give its extent.
    const engine::Vec2 low = caption->convertToWorldSpace(engine::Vec2(0, 0));
    const engine::Vec2 high = caption->convertToWorldSpace(engine::Vec2(caption->getContentSize().width, caption->getContentSize().height));
    EXPECT_GE(low.x, 0);
    EXPECT_LE(high.x, win.width);
    EXPECT_LT(high.x, r->getCloseButton()->getBoundingBox().getMinX()) << "clear of 閉じる";
    // True at the end of the opening as well, although no question follows it, as the null keyword
    // layer further down shows. Do not read it as a sign that the layer exists.
    EXPECT_TRUE(r->isKeywordShown());

    // Reading again resets everything within the tap: strip, page index and the letters of both
    // pages are checked before any time passes.
    tapNode(r->getAgainButton());
    EXPECT_FLOAT_EQ(r->getPageStrip()->getPositionX(), 0);
    EXPECT_EQ(r->getPageIndex(), 0);
    EXPECT_EQ(shown(r->getPage(0)), "");
    EXPECT_EQ(shown(r->getPage(1)), "");
    seconds(0.25);
    EXPECT_EQ(shown(r->getPage(0)), "あ");
    readToTheEnd();
    // Longer than the second after which a keyword story opens its question, so a question wrongly
    // tied to the opening would be up by now.
    seconds(1.1);
    EXPECT_EQ(story->getKeywordLayer(), nullptr);

    tapNode(r->getCloseButton());
    EXPECT_EQ(SceneManager::getInstance()->getSceneType(), SceneManager::MAIN);
    // The scene type changes when the fade begins, but the story is marked as read only when its
    // screen goes, a good second later. A close during the fade must not be counted as read
    // earlier.
    EXPECT_FALSE(ProgressManager::getInstance()->getSentence("1")->isIndicate()) << "not before the screen goes";
    seconds(1.1);
    EXPECT_TRUE(ProgressManager::getInstance()->getSentence("1")->isIndicate());
}

// The picture shows nothing past the outer edge of its rounded frame (the
// corners are the background, as beside the picture), and the text is typed
// on a panel in the game's style, not on the bare background.
TEST_F(StoryTest, ThePictureEndsAtItsRoundedFrameAndTheTextLiesOnAPanel) {
    // The doubled backslash puts a backslash and an n into the CSV; a real line break would cut
    // the row in two.
    start(0, 0, false, "あいうえお。\\nかきくけこ。\\nさしすせそ。");
    seconds(1.3);
    SentenceLayer* r = reader();
    r->getPage(0)->showAll();
    frames(2);
    auto renderer = engine::SoftwareRenderer::create();
    ASSERT_NE(renderer, nullptr);
    engine::drawCurrentPicture(*renderer);
    engine::Node* picture = r->getPage(0)->getChildByName("picture");
    ASSERT_NE(picture, nullptr);
    const engine::Size s = picture->getContentSize();
    // Takes a point in the picture's own coordinates and reads the drawn pixel there. The image is
    // drawn once above, so later changes to the scene would not show in it.
    auto at = [&](float x, float y) { return renderer->designPixel(picture->convertToWorldSpace(engine::Vec2(x, y))); };
    auto sum = [](engine::Color4B c) { return int(c.r) + int(c.g) + int(c.b); };
    // The reference for bare background: six units left of the picture, at half its height.
    // Colours are compared by the sum of their channels, 0 to 765.
    const engine::Color4B beside = at(-6, s.height / 2);
    // Points 1.5 units inside each corner of the square lie outside the rounded edge, so they must
    // match the background to within 6.
    for (engine::Vec2 corner : {engine::Vec2(1.5f, 1.5f), engine::Vec2(s.width - 1.5f, 1.5f),
                                engine::Vec2(1.5f, s.height - 1.5f), engine::Vec2(s.width - 1.5f, s.height - 1.5f)}) {
        const engine::Color4B c = at(corner.x, corner.y);
        EXPECT_LE(std::abs(sum(c) - sum(beside)), 6) << corner.x << "," << corner.y << ": " << int(c.r) << ","
                                                      << int(c.g) << "," << int(c.b);
    }
    // Inside the frame the picture is whole.
    EXPECT_GT(std::abs(sum(at(30, 30)) - sum(beside)), 20);

    engine::Node* panel = r->getTextPanel();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->isVisible());
    const engine::Rect box = panel->getBoundingBox();
    EXPECT_GE(box.getMinX(), 0);
    EXPECT_LE(box.getMaxX(), win.width);
    // Heights grow upwards, so the picture's (0,0) is its lower left corner and the panel's top
    // must stay under it.
    EXPECT_LT(box.getMaxY(), picture->convertToWorldSpace(engine::Vec2(0, 0)).y) << "below the picture";
    for (const auto& group : r->getPage(0)->getGroups())
        for (engine::Label* l : group) {
            const engine::Vec2 low = l->convertToWorldSpace(engine::Vec2(0, 0));
            const engine::Vec2 high = l->convertToWorldSpace(engine::Vec2(l->getContentSize().width, l->getContentSize().height));
            // Both opposite corners inside the box mean the whole letter is inside.
            EXPECT_TRUE(box.containsPoint(low) && box.containsPoint(high)) << l->getString();
        }
    // The panel is seen: lighter than the bare background between the lines.
    const engine::Color4B plate = renderer->designPixel(engine::Vec2(box.getMinX() + 16, box.getMidY()));
    EXPECT_GT(sum(plate), sum(beside) + 20) << int(plate.r) << "," << int(plate.g) << "," << int(plate.b);
}

// At the story's end 閉じる and もう一度読む come up under the text: the
// panel's edge never runs through them, however many lines the longest page
// has (before: a page of five or six lines ended the panel across both).
TEST_F(StoryTest, TheTextPanelNeverEndsAcrossTheEndButtons) {
    for (int lines : {2, 4, 5, 6}) {
        SCOPED_TRACE(lines);
        std::string page = "あいうえお。";
        // The first line is already there, so lines = 4 adds three more, each after a written-out
        // \n.
        for (int k = 1; k < lines; ++k) page += "\\nかきくけこ。";
        start(0, 0, false, page);
        seconds(1.3);
        SentenceLayer* r = reader();
        const engine::Rect panel = r->getTextPanel()->getBoundingBox();
        // Bottom and top of a node in the reader's coordinates, the space the panel's box is
        // compared in. The caption hangs on a button, so its own bounding box would not do.
        auto box = [&](engine::Node* n) {
            const engine::Vec2 low = r->convertToNodeSpace(n->convertToWorldSpace(engine::Vec2(0, 0)));
            const engine::Vec2 high = r->convertToNodeSpace(
                n->convertToWorldSpace(engine::Vec2(n->getContentSize().width, n->getContentSize().height)));
            return std::make_pair(low.y, high.y);
        };
        for (engine::Node* n : {static_cast<engine::Node*>(r->getCloseButton()), static_cast<engine::Node*>(r->getAgainButton()),
                                r->getAgainButton()->getChildByName("againCaption")}) {
            const auto [low, high] = box(n);
            // Either the panel ends above the node or it reaches down past it. For a node from 100
            // to 180, a panel from 200 or from 90 passes, while one from 140 cuts through it and
            // fails.
            const bool above = panel.getMinY() >= high, inside = panel.getMinY() <= low;
            EXPECT_TRUE(above || inside) << n->getName() << ": " << low << "-" << high << ", panel from "
                                         << panel.getMinY();
        }
        EXPECT_GE(panel.getMinY(), 0) << "on the screen";
        // Every round needs a fresh game. Pointers from this round are dead afterwards, and the
        // closing SetUp leaves a live fixture for the framework's own TearDown.
        TearDown();
        SetUp();
    }
}

TEST_F(StoryTest, TheKeywordStoryOpensTheKeywordQuestionASecondAfterItsEnd) {
    // The opening counts as already shown, so the scene chooses story 2.
    start(0, 0, true);
    EXPECT_EQ(story->getSentenceData()->getSentenceId(), "2");
    seconds(1.25);
    tapAt(320, 900);  // finishes the only sentence of the only page
    SentenceLayer* r = reader();
    EXPECT_FALSE(r->getCloseButton()->isVisible());
    EXPECT_FALSE(r->getAgainButton()->isVisible());
    // Checks at 0.9 and 1.1 seconds after the finishing tap enclose the one second delay. No
    // second tap is needed here, unlike at the end of the opening.
    seconds(0.9);
    EXPECT_EQ(story->getKeywordLayer(), nullptr);
    seconds(0.2);
    auto* keyword = dynamic_cast<KeywordLayer*>(story->getKeywordLayer());
    ASSERT_NE(keyword, nullptr);
    // The question hangs on the reader when the story opens it, while KeywordTest adds it to the
    // scene itself; getKeywordLayer finds it in both cases.
    EXPECT_EQ(keyword->getParent(), r);
    // The keyword story is never marked: the next visit shows it again.
    SceneManager::getInstance()->sceneWithFade(SceneManager::MAIN);
    seconds(1.1);
    EXPECT_FALSE(ProgressManager::getInstance()->getSentence("2")->isIndicate());
    SceneManager::getInstance()->sceneWithFade(SceneManager::SENTENCE);
    auto* again = dynamic_cast<SentenceScene*>(SceneManager::getInstance()->getCurrentScene());
    EXPECT_EQ(again->getSentenceData()->getSentenceId(), "2");
}

// Puts the keyword question straight onto the story screen, without reading the story to its end.
// The story goes on behind it, so messages are looked for on the layer first.
class KeywordTest : public StoryTest {
protected:
    // Areas count down as keywords are found: found = 5 leaves area 7 to solve, found = 11 leaves
    // area 1.
    void open(int solved, int found) {
        start(solved, found, true);
        seconds(1.05);  // the screen's fade holds touches back
        layer = KeywordLayer::create();
        ASSERT_NE(layer, nullptr);
        story->addChild(layer);
        frames(1);
    }
    // Sets the text directly, past the keyboard, and taps 決定. The judgement falls within the tap,
    // so callers can look for the message at once.
    void submit(const std::string& text) {
        layer->getEditBox()->setText(text);
        tapNode(layer->getDoneButton());
    }
    KeywordLayer* layer = nullptr;
};

TEST_F(KeywordTest, SlotsShowTheLettersOfSolvedRiddles) {
    for (int solved : {0, 3, 9}) {
        open(solved, 0);
        ASSERT_EQ(layer->getKeywordTexts().size(), 9u);
        EXPECT_EQ(story->getKeywordLayer(), layer);
        for (int n = 0; n < 9; ++n) {
            // Slots count from 0 and riddle positions from 1. The id is looked up by position, and
            // an unsolved riddle's slot holds a space, not an empty string.
            Issue* issue = ProgressManager::getInstance()->getIssue(ProgressManager::getInstance()->getIssueId(n + 1));
            EXPECT_EQ(layer->getKeywordTexts()[n]->getString(), issue->isCorrectAnswer() ? issue->getKeyword() : " ")
                << solved << " " << n;
        }
        TearDown();
        SetUp();
    }
}

TEST_F(KeywordTest, ARightKeywordOpensTheNextAreaAndGoesBackToTheMainScreen) {
    open(0, 5);
    ProgressManager* progress = ProgressManager::getInstance();
    ASSERT_EQ(progress->getCurrentArea(), 7);
    submit("あいうえおかきくけ");
    FrameLayer* frame = lastFrame(layer);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->getText()->getString(), FrameLayer::Messages::NEXT_AREA);
    EXPECT_TRUE(progress->getKeyword("7")->isCorrectAnswer());
    EXPECT_FALSE(progress->getKeyword("6")->isCorrectAnswer());
    EXPECT_EQ(progress->getCurrentArea(), 6);
    // Read with no frame in between: the found keyword must be on disk as soon as it is judged,
    // not when the screen changes.
    std::ifstream saved(dataDir / "Keyword.csv");
    std::string table((std::istreambuf_iterator<char>(saved)), {});
    // The leading line break ties the match to the start of a row, so 7 is the whole id.
    EXPECT_NE(table.find("\n7,あいうえおかきくけ,あいうえおかきくけ,1"), std::string::npos) << table;
    // The message stays up for about a second before the change begins: still the story screen at
    // 0.95 seconds, the main screen at 1.05.
    seconds(0.95);
    EXPECT_EQ(SceneManager::getInstance()->getSceneType(), SceneManager::SENTENCE);
    seconds(0.1);
    EXPECT_EQ(SceneManager::getInstance()->getSceneType(), SceneManager::MAIN);
}

TEST_F(KeywordTest, AWrongKeywordEmptiesTheBoxAndRetireChangesNothing) {
    open(0, 5);
    // The box has the keyboard from the start: no click on it first.
    EXPECT_EQ(engine::TextInput::getTarget(), layer->getEditBox());
    submit("ちがう");
    FrameLayer* miss = lastFrame(layer);
    ASSERT_NE(miss, nullptr);
    EXPECT_EQ(miss->getText()->getString(), FrameLayer::Messages::MISS);
    EXPECT_EQ(miss->getType(), FrameLayer::FrameType::YES_ONLY);
    seconds(0.3);
    tapNode(miss->getYes());
    seconds(1.5);
    // Emptied like the answer box, so the next try is not appended to this
    // one, and the keyboard is back in the box.
    EXPECT_EQ(layer->getEditBox()->getText(), "");
    EXPECT_EQ(engine::TextInput::getTarget(), layer->getEditBox());
    EXPECT_EQ(SceneManager::getInstance()->getSceneType(), SceneManager::SENTENCE);

    tapNode(engine::ui::seekByName(layer->getPanel(), "retire"));
    EXPECT_TRUE(layer->isRetired());
    EXPECT_EQ(lastFrame(layer)->getText()->getString(), FrameLayer::Messages::RETIRE);
    seconds(1.05);
    EXPECT_EQ(SceneManager::getInstance()->getSceneType(), SceneManager::MAIN);
    EXPECT_EQ(ProgressManager::getInstance()->getCurrentArea(), 7);
    EXPECT_FALSE(ProgressManager::getInstance()->getKeyword("7")->isCorrectAnswer());
}

TEST_F(KeywordTest, ThePlayRecordKeepsTheKeywordsTypedUntilTheRightOne) {
    open(0, 5);  // area 7
    for (const char* wrong : {"ちがう", "あいうえお"}) {
        submit(wrong);
        seconds(0.3);
        tapNode(lastFrame(layer)->getYes());
        seconds(1.5);
    }
    submit("あいうえおかきくけ");
    // Written with the keyword's judgement, before the screen moves on.
    std::ifstream in(dataDir / PlayRecord::FILE_NAME);
    // With exceptions turned off, broken JSON comes back as a discarded value, so a bad file shows
    // up as a failed check instead of a throw.
    auto record = playrecord::Data::fromJson(nlohmann::json::parse(in, nullptr, false));
    ASSERT_TRUE(record);
    ASSERT_EQ(record->keywords.count(7), 1u);
    const auto& k = record->keywords.at(7);
    // Three submissions, the right one included; the wrong list holds only the two misses, in the
    // order typed. Area 6, now current, has no entry because nothing was tried there.
    EXPECT_EQ(k.attempts, 3);
    EXPECT_EQ(k.wrong, (std::vector<std::string>{"ちがう", "あいうえお"}));
    EXPECT_TRUE(k.found);
    EXPECT_EQ(record->keywords.count(6), 0u);
}

TEST_F(KeywordTest, TheLastKeywordStartsTheEndingStory) {
    open(0, 11);
    ProgressManager* progress = ProgressManager::getInstance();
    ASSERT_EQ(progress->getCurrentArea(), 1);
    submit("あいうえおかきくけ");
    EXPECT_EQ(lastFrame(layer)->getText()->getString(), FrameLayer::Messages::NEXT_AREA);
    // Reading the keyword story never marks it; finding the last keyword does, which lets the
    // scene choose story 3 next.
    EXPECT_TRUE(progress->getSentence("2")->isIndicate());
    seconds(1.05);
    auto* ending = dynamic_cast<SentenceScene*>(SceneManager::getInstance()->getCurrentScene());
    ASSERT_NE(ending, nullptr);
    ASSERT_NE(ending, story);
    EXPECT_EQ(ending->getSentenceData()->getSentenceId(), "3");
    // With no area left the number goes from 1 to 12 rather than to 0.
    EXPECT_EQ(progress->getCurrentArea(), 12);
    seconds(1.5);
    // reader() must search the ending's scene; the old one went with the fade.
    story = ending;
    ASSERT_NE(reader(), nullptr);
    PageLayer* page = reader()->getPage(0);
    ASSERT_FALSE(page->getGroups().empty());
    std::string all;
    // Joins all labels of the first group, typed or not, so the full sentence can be checked while
    // it is still being typed.
    for (engine::Label* l : page->getGroups()[0]) all += l->getString();
    EXPECT_EQ(all, "おしまい。");
    EXPECT_FALSE(shown(page).empty());
}

TEST_F(KeywordTest, HintsRenameTheHintButton) {
    open(0, 5);
    EXPECT_EQ(layer->getHintButton()->getTitleText(), "ヒント");
    tapNode(layer->getHintButton());
    FrameLayer* offer = lastFrame(layer);
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->getType(), FrameLayer::FrameType::YES_NO);
    EXPECT_EQ(offer->getText()->getString(), FrameLayer::Messages::KEYWORD_HINT(0));
    seconds(0.3);
    tapNode(offer->getYes());
    EXPECT_EQ(host.count("showMovie"), 1);
    struct Step {
        const char* title;
        engine::Color3B colour;
    } steps[] = {{"究極ヒント", {255, 0, 0}}, {"最終ヒント", {0, 0, 255}}};
    for (const Step& s : steps) {
        // The first movie was already started by the tap on yes, so only the later rounds ask for
        // one. Each "incentive" stands for the host's answer to one movie.
        if (&s != steps) NativeLauncher::showMovie();  // the player asks again
        NativeLauncher::executeCpp("incentive");
        frames(1);
        EXPECT_EQ(layer->getHintButton()->getTitleText(), s.title);
        EXPECT_EQ(layer->getHintButton()->getTitleColor(), s.colour);
        // The title reads on its plate: a contrast of at least 3 to 1 against
        // the plate beside the letters.
        for (engine::Node* in : {static_cast<engine::Node*>(layer), static_cast<engine::Node*>(story)})
            while (FrameLayer* f = lastFrame(in)) f->removeFromParent();  // the letters' message
        seconds(1.1);
        auto renderer = engine::SoftwareRenderer::create();
        ASSERT_NE(renderer, nullptr);
        engine::drawCurrentPicture(*renderer);
        engine::ui::Button* b = layer->getHintButton();
        // A tenth of the width in from the left, at half height: on the plate, but beside the
        // letters.
        const engine::Vec2 plate = b->convertToWorldSpace(engine::Vec2(b->getContentSize().width * 0.1f,
                                                                      b->getContentSize().height * 0.5f));
        const engine::Color4B c = renderer->designPixel(plate);
        // Relative luminance as in the WCAG formula: each channel is made linear, then weighted,
        // giving 0 for black and 1 for white.
        auto luminance = [](double r, double g, double bl) {
            auto lin = [](double v) { v /= 255; return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
            return 0.2126 * lin(r) + 0.7152 * lin(g) + 0.0722 * lin(bl);
        };
        const double back = luminance(c.r, c.g, c.b), title = luminance(s.colour.r, s.colour.g, s.colour.b);
        // The lighter goes over the darker, each plus 0.05. Red has luminance 0.2126, so on pure
        // white it gives 1.05 / 0.2626, about 4.0; blue gives about 8.6.
        const double contrast = (std::max(back, title) + 0.05) / (std::min(back, title) + 0.05);
        EXPECT_GE(contrast, 3.0) << s.title << " on " << int(c.r) << "," << int(c.g) << "," << int(c.b);
    }
    EXPECT_GT(ProgressManager::getInstance()->getShowCount(), 0);
    SceneManager::getInstance()->sceneWithFade(SceneManager::MAIN);
    seconds(1.1);
    EXPECT_EQ(ProgressManager::getInstance()->getShowCount(), 0) << "the count starts over when the layer goes";
}

// The box and 決定 sit side by side inside the panel's frame, and a letter
// hint's line is written in the panel between the slots and the box, where
// it covers neither.
TEST_F(KeywordTest, EachPieceHasItsOwnPlaceAndTheHintLineIsInThePanel) {
    open(0, 5);
    // Pieces of the panel have different parents, so their boxes can only be compared after
    // conversion to world space.
    auto world = [](engine::Node* n) {
        const engine::Rect local(0, 0, n->getContentSize().width, n->getContentSize().height);
        engine::Vec2 a = n->convertToWorldSpace(local.origin);
        engine::Vec2 b = n->convertToWorldSpace(engine::Vec2(local.getMaxX(), local.getMaxY()));
        return engine::Rect(a.x, a.y, b.x - a.x, b.y - a.y);
    };
    const engine::Rect box = world(layer->getEditBox());
    const engine::Rect done = world(layer->getDoneButton());
    EXPECT_LT(box.getMaxX(), done.getMinX());
    EXPECT_GE(box.getMinX(), 30) << "clear of the panel's left border";
    EXPECT_LE(done.getMaxX(), win.width - 30) << "clear of the panel's right border";
    // Taken before the hint: the message frame may add one child to the scene, and a loose label
    // would make it two.
    const size_t before = story->getChildren().size();
    ASSERT_TRUE(ProgressManager::getInstance()->showHint());
    frames(1);
    engine::ui::Text* line = layer->getHintText();
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(line->isVisibleInTree());
    EXPECT_EQ(line->getString(), "最初の文字【あ】　最後の文字【け】");
    const engine::Rect hint = world(line);
    engine::Node* stage = engine::ui::seekByName(layer->getPanel(), Constants::KeyeordLayer::KEY_STAGE);
    ASSERT_NE(stage, nullptr);
    EXPECT_LT(hint.getMaxY(), world(stage).getMinY()) << "below the letter slots";
    EXPECT_GT(hint.getMinY(), box.getMaxY() + 20) << "above the box and the mark over it";
    // The frame with the letters comes as before; no loose label joins the screen.
    EXPECT_EQ(story->getChildren().size(), before + 1);
    // A second hint adds its own line.
    ASSERT_TRUE(ProgressManager::getInstance()->showHint());
    EXPECT_EQ(line->getString(), "最初の文字【あ】　最後の文字【け】\n2番目の文字【い】　8番目の文字【く】");
    EXPECT_LT(world(line).getMaxY(), world(stage).getMinY());
}

// Typing on the desktop: the box is clicked, the keyword typed, and the
// editing ends one way or another; done then submits what was typed.
TEST_F(KeywordTest, DoneSubmitsAfterTypingHoweverTheEditingEnded) {
    // Declared as std::string so that the comparisons below compare text and not the addresses of
    // literals.
    for (const std::string how : {"done itself", "a click elsewhere", "Escape"}) {
        SCOPED_TRACE(how);
        open(0, 5);
        tapNode(layer->getEditBox());
        ASSERT_TRUE(layer->getEditBox()->isEditing());
        ASSERT_TRUE(engine::TextInput::sendText("あいうえおかきくけ"));
        if (how == "a click elsewhere") tapAt(320, 40);
        if (how == "Escape") engine::TextInput::sendKey("Escape");
        // Ending the editing by a click or Escape must not submit by itself; only the tap on 決定
        // may bring up a message.
        EXPECT_EQ(lastFrame(layer), nullptr);
        tapNode(layer->getDoneButton());
        EXPECT_FALSE(layer->getEditBox()->isEditing());
        FrameLayer* frame = lastFrame(layer);
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->getText()->getString(), FrameLayer::Messages::NEXT_AREA);
        TearDown();
        SetUp();
    }
}

TEST_F(KeywordTest, ReturnSubmitsAtOnceOnTheDesktopWhereverTheLastTouchWasAndNeverOnAndroid) {
    // Heights are fractions of the window's, because the design height is not fixed here. The
    // three desktop cases differ only in where the last touch was.
    struct Case { bool android; float x, yFraction; bool submits; };
    for (const Case& c : {Case{false, 600, 0.4f, true}, Case{false, 320, 0.4f, true}, Case{false, 100, 0.9f, true},
                          Case{true, 600, 0.4f, false}}) {
        SCOPED_TRACE(testing::Message() << c.android << " " << c.x << "," << c.yFraction);
        open(0, 5);
        NativeLauncher::setAndroid(c.android);
        tapNode(layer->getEditBox());
        // Handed straight to the scene to set the last touch point, without tapping whatever lies
        // there or taking the keyboard from the box.
        story->touchEnded(engine::Vec2(c.x, c.yFraction * win.height));
        ASSERT_TRUE(engine::TextInput::sendText("ちがう"));
        ASSERT_TRUE(engine::TextInput::sendKey("Return"));
        EXPECT_EQ(lastFrame(layer) != nullptr, c.submits);
        if (c.submits) {
            EXPECT_EQ(lastFrame(layer)->getText()->getString(), FrameLayer::Messages::MISS);
        }
        EXPECT_FALSE(layer->getEditBox()->isEditing()) << "Return closes the keyboard";
        // Half a second leaves time for a second submission, from the closing keyboard for
        // instance, to show up as another message.
        seconds(0.5);
        std::vector<FrameLayer*> frames;
        for (engine::Node* n : layer->getChildren())
            if (auto* f = dynamic_cast<FrameLayer*>(n)) frames.push_back(f);
        EXPECT_EQ(frames.size(), c.submits ? 1u : 0u) << "once";
        EXPECT_TRUE(layer->getDoneButton()->isTouchEnabled());
        TearDown();
        SetUp();
    }
}

// Counts the dark pixels (typed text is black) inside a design rectangle of
// the picture on show.
int darkPixels(const engine::Rect& r) {
    auto renderer = engine::SoftwareRenderer::create();
    if (!renderer) return -1;
    engine::drawCurrentPicture(*renderer);
    int n = 0;
    for (int x = int(r.origin.x) + 1; x < int(r.origin.x + r.size.width) - 1; ++x)
        for (int y = int(r.origin.y) + 1; y < int(r.origin.y + r.size.height) - 1; ++y) {
            engine::Color4B c = renderer->designPixel(engine::Vec2(float(x), float(y)));
            if (c.r + c.g + c.b < 200) ++n;
        }
    return n;
}

TEST_F(KeywordTest, OnAndroidTheMirrorStepsAsideForTheFieldThatShowsTheTyping) {
    open(0, 5);
    NativeLauncher::setAndroid(true);
    // The box took the keyboard as the desktop's does on opening; on the
    // phone it waits for a tap.
    layer->getEditBox()->closeKeyboard();
    // Shows that on Android the box declines the keyboard when it is offered; only the tap further
    // down starts the editing.
    layer->getEditBox()->takeKeyboard();
    EXPECT_FALSE(layer->getEditBox()->isEditing());
    seconds(1.1);  // the panel has faded in
    EditBoxLayer* box = layer->getEditBox();
    const engine::Rect area = box->inputRect();
    tapNode(box);
    ASSERT_TRUE(box->isEditing());
    EXPECT_FALSE(box->getMirrorText()->isVisible());
    EXPECT_TRUE(layer->getDoneButton()->isTouchEnabled());
    frames(1);
    const int empty = darkPixels(area);
    ASSERT_TRUE(engine::TextInput::sendText("あいうえお"));
    frames(1);
    const int typed = darkPixels(area);
    EXPECT_GT(typed, empty + 100) << "what is typed shows in the box while editing";
    engine::TextInput::sendKey("Return");
    EXPECT_EQ(lastFrame(layer), nullptr) << "the phone's return key submits nothing";
    EXPECT_TRUE(box->getMirrorText()->isVisible());
    frames(1);
    EXPECT_EQ(box->getMirrorText()->getString(), "あいうえお");
    // Half of the count either way allows for the field and the mirror drawing the letters
    // differently. With 800 dark pixels, 400 to 1200 pass, while text drawn twice side by side
    // would come near 1600.
    EXPECT_NEAR(darkPixels(area), typed, typed / 2) << "the mirror shows it again, once";
}

TEST_F(KeywordTest, PictureOfTheQuestion) {
    open(4, 5);
    seconds(1.2);
    const fs::path shot = dataDir / "keyword.png";
    ASSERT_TRUE(engine::saveScreenshot(shot.string()));
    EXPECT_GT(fs::file_size(shot), 0u);
    // Set the variable to an existing folder to keep the picture for a look; a later run replaces
    // it. When unset, the picture stays in the test's data folder only.
    if (const char* dir = std::getenv("COBBLEWICK_SHOT_DIR")) fs::copy_file(shot, fs::path(dir) / "keyword.png",
                                                                             fs::copy_options::overwrite_existing);
}

}  // namespace
}  // namespace frametest
