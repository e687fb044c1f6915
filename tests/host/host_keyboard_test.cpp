// The game played with the keyboard, through the script driver's keys as the
// window sends them: the boxes take the keyboard as their screen opens, and
// the panels answer Return (their default button), Escape (their cancel)
// and Space (the story and the help go on).

#include "../game/frame_support.h"
#include "Model/Hint.h"
#include "Scene/AnswerLayer.h"
#include "Scene/AreaLayer.h"
#include "Scene/DialogBox.h"
#include "Scene/EditBoxLayer.h"
#include "Scene/FrameLayer.h"
#include "Scene/HelpLayer.h"
#include "Scene/HintLayer.h"
#include "Scene/MainScene.h"
#include "Scene/PageLayer.h"
#include "Scene/ResultLayer.h"
#include "Scene/SentenceLayer.h"
#include "Scene/SentenceScene.h"
#include "host/desktop/DesktopHost.h"
#include "host/desktop/GameScript.h"
#include "engine/platform/TextInput.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Text.h"
#include "engine/ui/Button.h"

namespace frametest {
namespace {

using desktop::DesktopHost;
using engine::automation::ScriptDriver;

template <class T>
T* find(engine::Node* root) {
    if (!root) return nullptr;
    for (engine::Node* child : root->getChildren()) {
        if (auto* t = dynamic_cast<T*>(child)) return t;
        if (T* t = find<T>(child)) return t;
    }
    return nullptr;
}

class KeyboardTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        engine::HostBridge::getInstance().unregisterAll();
        DesktopHost::install(true);
        desktop::registerGameCommands(driver);
    }
    void TearDown() override {
        DesktopHost::uninstall();
        FrameTest::TearDown();
    }
    // The answer screen, opened by a tap on chest `chest` (0 to 8) of B12階.
    void openRiddle(int chest, int solved = 1) {
        saveGame(solved, 0, true);
        launch();
        engine::Settings::getInstance()->setIntegerForKey("coins", 400);
        engine::Settings::getInstance()->setIntegerForKey("failedCount", 10);
        SceneManager::getInstance()->sceneWithFade(SceneManager::MAIN);
        seconds(1.1);
        scene = SceneManager::getInstance()->getCurrentScene();
        while (HelpLayer* h = find<HelpLayer>(scene)) h->removeFromParent();
        DesktopHost::get()->closeInterstitial();
        tap("selectBtn" + std::to_string(chest));
        seconds(1.0);
        answer = dynamic_cast<AnswerLayer*>(dynamic_cast<MainScene*>(scene)->getLayer(MainScene::ANSWER));
        ASSERT_NE(answer, nullptr);
    }
    // The hint book over the answer screen of chest `chest`, opened by its button.
    HintLayer* openBook(int chest) {
        openRiddle(chest);
        EXPECT_EQ(key("Escape"), "");  // the box lets go of the keyboard
        tap("hint");
        frames(40);
        return find<HintLayer>(answer);
    }
    std::string key(const std::string& name) { return driver.runLine("key " + name); }
    std::string type(const std::string& text) { return driver.runLine("type " + text); }

    ScriptDriver driver;
    Lumo::Scene* scene = nullptr;
    AnswerLayer* answer = nullptr;
};

TEST_F(KeyboardTest, TheAnswerBoxTakesTheKeyboardAndTheVerdictClosesWithReturnOrEscape) {
    openRiddle(1);
    // No click on the box first.
    EXPECT_EQ(engine::TextInput::getTarget(), answer->getEditBox());
    ASSERT_EQ(type("違う"), "");
    ASSERT_EQ(key("Return"), "");
    frames(15);
    ResultLayer* verdict = find<ResultLayer>(answer);
    ASSERT_NE(verdict, nullptr);
    EXPECT_EQ(answer->getEditBox()->getText(), "");
    // The box is covered: Return is the verdict's, and closes it.
    ASSERT_EQ(key("Return"), "");
    frames(20);
    EXPECT_EQ(find<ResultLayer>(answer), nullptr);
    // Straight back to typing: the next try needs no click either.
    EXPECT_EQ(engine::TextInput::getUncoveredTarget(), answer->getEditBox());
    ASSERT_EQ(type("違う"), "");
    ASSERT_EQ(key("Return"), "");
    frames(15);
    ASSERT_NE(find<ResultLayer>(answer), nullptr);
    ASSERT_EQ(key("Escape"), "");
    frames(20);
    EXPECT_EQ(find<ResultLayer>(answer), nullptr);
}

TEST_F(KeyboardTest, TheGiveUpQuestionTakesEscapeForNoAndReturnForYes) {
    openRiddle(1);
    ASSERT_EQ(key("Escape"), "");  // the box lets go of the keyboard
    tap("failed");
    frames(15);
    FrameLayer* question = find<FrameLayer>(answer);
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->getText()->getString(), FrameLayer::Messages::FAILED);
    ASSERT_EQ(key("Escape"), "");
    frames(15);
    EXPECT_EQ(find<FrameLayer>(answer), nullptr);
    EXPECT_EQ(ProgressManager::getInstance()->getFailedCount(), 10) << "いいえ gives nothing up";

    tap("failed");
    frames(15);
    ASSERT_EQ(key("Return"), "");
    frames(15);
    EXPECT_EQ(ProgressManager::getInstance()->getFailedCount(), 9);
    EXPECT_NE(find<ResultLayer>(answer), nullptr) << "はい shows the answer";
}

TEST_F(KeyboardTest, TheHintBookItsHelpAndItsFramesAnswerTheKeys) {
    HintLayer* book = openBook(2);
    ASSERT_NE(book, nullptr);
    // The first use's help goes on with Return and Space, a step each.
    HelpLayer* help = find<HelpLayer>(book);
    ASSERT_NE(help, nullptr);
    seconds(1.1);
    ASSERT_EQ(key("Return"), "");
    EXPECT_EQ(help->getStep(), 1);
    seconds(1.1);
    ASSERT_EQ(key("Space"), "");
    seconds(0.6);
    EXPECT_EQ(find<HelpLayer>(book), nullptr);
    // The release question: Escape declines, Return buys.
    const int coins = ProgressManager::getInstance()->getTotalCoin();
    ScriptDriver::tapAt(ScriptDriver::worldCentre(engine::ui::seekByName(book->getBase(), "release")));
    frames(15);
    ASSERT_NE(find<FrameLayer>(book), nullptr);
    ASSERT_EQ(key("Escape"), "");
    frames(15);
    EXPECT_EQ(find<FrameLayer>(book), nullptr);
    EXPECT_EQ(ProgressManager::getInstance()->getTotalCoin(), coins);
    ScriptDriver::tapAt(ScriptDriver::worldCentre(engine::ui::seekByName(book->getBase(), "release")));
    frames(15);
    ASSERT_EQ(key("Return"), "");
    frames(15);
    EXPECT_EQ(ProgressManager::getInstance()->getTotalCoin(), coins - 100);
    EXPECT_EQ(ProgressManager::getInstance()->getHint("3")->getReleaseCount(), 1);
    // Right and Left turn the pages; Escape closes the book.
    ASSERT_EQ(key("Right"), "");
    EXPECT_EQ(engine::ui::seekByName<engine::ui::Text>(book->getBase(), "number")->getString(), "No.4");
    ASSERT_EQ(key("Left"), "");
    EXPECT_EQ(engine::ui::seekByName<engine::ui::Text>(book->getBase(), "number")->getString(), "No.3");
    ASSERT_EQ(key("Escape"), "");
    frames(20);
    EXPECT_EQ(find<HintLayer>(answer), nullptr);
}

TEST_F(KeyboardTest, OnlyTheTopmostPanelHearsAKey) {
    HintLayer* book = openBook(1);
    ASSERT_NE(book, nullptr);
    while (HelpLayer* h = find<HelpLayer>(book)) h->removeFromParent();
    // A message over the book: Escape closes the message, not the book.
    auto* frame = FrameLayer::createWithText(FrameLayer::FrameType::YES_ONLY, "おしらせ");
    book->addChild(frame);
    frames(15);
    ASSERT_EQ(key("Escape"), "");
    frames(15);
    EXPECT_EQ(find<FrameLayer>(book), nullptr);
    EXPECT_NE(find<HintLayer>(answer), nullptr);
    // A text-only frame has no button: it takes the key and does nothing.
    book->addChild(FrameLayer::createWithText(FrameLayer::FrameType::TEXT_ONLY, "まって"));
    frames(15);
    EXPECT_NE(key("Escape"), "");
    frames(15);
    EXPECT_NE(find<FrameLayer>(book), nullptr);
    EXPECT_NE(find<HintLayer>(answer), nullptr);
}

TEST_F(KeyboardTest, TheGeneralDialogAndTheFloorPickerAnswerTheKeys) {
    openRiddle(1);
    ASSERT_EQ(key("Escape"), "");
    int pressed = 0;
    DialogBox* dialog = DialogBox::createWithMessage("どうしますか");
    dialog->addButtonEvent("はい", [&pressed] { ++pressed; });
    dialog->addCloseEvent("いいえ");
    dialog->show(answer);
    frames(20);
    ASSERT_EQ(key("Return"), "");
    EXPECT_EQ(pressed, 1);
    ASSERT_EQ(key("Escape"), "");
    frames(20);
    EXPECT_EQ(find<DialogBox>(answer), nullptr);

    tap("back");
    seconds(0.5);
    EXPECT_EQ(engine::TextInput::getTarget(), nullptr) << "the area screen has no box";
    tap("selectArea");
    seconds(1.1);
    ASSERT_NE(find<AreaLayer>(scene), nullptr);
    ASSERT_EQ(key("Escape"), "");
    seconds(1.1);
    EXPECT_EQ(find<AreaLayer>(scene), nullptr);
}

class StoryKeyboardTest : public KeyboardTest {
protected:
    // A story screen: the opening story (three sentences on two pages) or,
    // once that is shown, the keyword story (two pages).
    void openStory(bool keywordStoryReadBefore, bool openingShown = true) {
        saveGame(0, 0, true);
        writeFile(dataDir / "Sentence.csv", std::string("id,text,fileName,isIndicate\n1,あ。い。*う。,a.png*b.png,") +
                                                (openingShown ? "1" : "0") +
                                                "\n2,鍵の話。*つづき。,a.png*b.png,0\n3,おわり。,c.png,0");
        launch();
        if (keywordStoryReadBefore) engine::Settings::getInstance()->setBoolForKey(SentenceLayer::KEYWORD_STORY_READ, true);
        SceneManager::getInstance()->sceneWithFade(SceneManager::SENTENCE);
        seconds(1.3);
        story = dynamic_cast<SentenceScene*>(SceneManager::getInstance()->getCurrentScene());
        ASSERT_NE(story, nullptr);
        reader = find<SentenceLayer>(story);
        ASSERT_NE(reader, nullptr);
    }
    SentenceScene* story = nullptr;
    SentenceLayer* reader = nullptr;
};

TEST_F(StoryKeyboardTest, ReturnAndSpaceGoOnAsATapDoes) {
    openStory(false, false);
    EXPECT_FALSE(reader->getSkipButton()->isVisible()) << "a story never read cannot be skipped";
    EXPECT_NE(key("Escape"), "");
    ASSERT_EQ(key("Space"), "");  // the first sentence at once
    seconds(0.5);
    ASSERT_EQ(key("Return"), "");  // the second one
    seconds(0.5);
    ASSERT_EQ(key("Space"), "");
    seconds(0.5);
    EXPECT_TRUE(reader->getPage(0)->isFinishAnimete());
    ASSERT_EQ(key("Return"), "");  // the page turns
    seconds(0.3);
    EXPECT_EQ(reader->getPageIndex(), 1);
    ASSERT_EQ(key("Space"), "");
    seconds(0.5);
    EXPECT_TRUE(reader->getPage(1)->isFinishAnimete());
    seconds(1.1);
    // The end of the story: Return is 閉じる.
    EXPECT_TRUE(reader->getCloseButton()->isTouchEnabled());
    ASSERT_EQ(key("Return"), "");
    seconds(1.1);
    EXPECT_EQ(SceneManager::getInstance()->getSceneType(), SceneManager::MAIN);
}

TEST_F(StoryKeyboardTest, AKeywordStoryReadBeforeSkipsToItsEndWithEscapeOrItsButton) {
    for (bool byKey : {true, false}) {
        SCOPED_TRACE(byKey ? "Escape" : "button");
        openStory(true);
        ASSERT_TRUE(reader->getSkipButton()->isVisible());
        EXPECT_EQ(reader->getSkipButton()->getTitleText(), "スキップ");
        if (byKey)
            ASSERT_EQ(key("Escape"), "");
        else
            ScriptDriver::tapAt(ScriptDriver::worldCentre(reader->getSkipButton()));
        EXPECT_EQ(reader->getPageIndex(), 1);
        EXPECT_TRUE(reader->getPage(1)->isFinishAnimete());
        EXPECT_FALSE(reader->getSkipButton()->isVisible());
        EXPECT_TRUE(reader->isKeywordShown());
        seconds(1.1);
        EXPECT_NE(story->getKeywordLayer(), nullptr) << "the keyword question follows as after reading";
        TearDown();
        SetUp();
    }
}

TEST_F(StoryKeyboardTest, TheKeywordStoryReadToItsEndOnceIsSkippableNextTime) {
    openStory(false);
    ASSERT_FALSE(reader->getSkipButton()->isVisible());
    for (int i = 0; i < 4 && !reader->isKeywordShown(); ++i) {
        ASSERT_EQ(key("Space"), "");
        seconds(0.6);
    }
    ASSERT_TRUE(reader->isKeywordShown());
    EXPECT_TRUE(engine::Settings::getInstance()->getBoolForKey(SentenceLayer::KEYWORD_STORY_READ, false));
}

}  // namespace
}  // namespace frametest
