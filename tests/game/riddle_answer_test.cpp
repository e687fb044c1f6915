// The answer layer: judging, the verdict panel, the chest and its coins,
// giving up, leaving for the area screen, and its help on a new game.

#include "engine/platform/TextInput.h"
#include "riddle_support.h"

namespace riddletest {
namespace {

using AnswerTest = RiddleTest;

// startMain takes the number of solved riddles, the coins and the give-ups left, so the 7 here is
// the figure the count text must quote. With nothing solved, the riddle offers giving up and hides
// the commentary. A chest height scale of 1.2 means closed, and 2.0 means open.
TEST_F(AnswerTest, ShowsTheRiddleItsNumberAndTheRemainingGiveUps) {
    startMain(0, 400, 7);
    showRiddle("12");
    auto* root = answer->getRoot();
    EXPECT_EQ(engine::ui::seekByName<engine::ui::Text>(root, "number")->getString(), "No.12");
    EXPECT_EQ(answer->getFailedCountText()->getString(), "残り 7 回");
    EXPECT_TRUE(answer->getFailedButton()->isVisible());
    EXPECT_FALSE(answer->getCommentaryButton()->isVisible());
    EXPECT_FLOAT_EQ(answer->getTreasure()->getScaleY(), 1.2f);
}

// Follows one right answer through its whole sequence: verdict panel, close, chest opening behind
// the gate, coins stored, then the coin message. The frame counts between the checks matter,
// because each check looks at a stage that the next one replaces.
TEST_F(AnswerTest, FirstCorrectAnswerOpensTheChestAndPaysOnce) {
    startMain(0, 400);
    showRiddle("5");
    answerWith("答5");
    ASSERT_NE(result(), nullptr);
    EXPECT_TRUE(result()->getAnswer()->isVisible());
    EXPECT_EQ(result()->getAnswer()->getString(), "答え : 答5");
    frames(10);
    EXPECT_EQ(answer->getEditBox()->getText(), "") << "the box is cleared after the verdict";

    // Closing the panel is what starts the reward. One frame later the buttons have already
    // switched, so the riddle can't be answered or given up a second time while the chest is still
    // moving.
    tapNode(result()->getClose());
    frames(1);
    EXPECT_NE(GameManager::getInstance()->getGateLayer(), nullptr) << "the gate is up while the chest opens";
    EXPECT_FALSE(answer->getAnswerButton()->isTouchEnabled());
    EXPECT_FALSE(answer->getFailedButton()->isVisible());
    EXPECT_TRUE(answer->getCommentaryButton()->isVisible());
    frames(60);
    EXPECT_FLOAT_EQ(answer->getTreasure()->getScaleY(), 2.0f);
    EXPECT_EQ(frame(answer), nullptr) << "the coin message waits a second";
    // The payout isn't a fixed sum, so it is worked out from the store: a balance of 437 would
    // mean 37 paid. The coins are stored before the message appears, and the message must then
    // quote this same amount.
    int paid = storedCoins() - 400;
    EXPECT_GE(paid, 10);
    EXPECT_LE(paid, 100);
    frames(40);
    EXPECT_EQ(GameManager::getInstance()->getGateLayer(), nullptr);
    ASSERT_NE(frame(answer), nullptr);
    EXPECT_EQ(frame(answer)->getText()->getString(),
              FrameLayer::Messages::CORRECT(Lumo::Common::to_string(paid), "あ"));
    EXPECT_EQ(frame(answer)->getType(), FrameLayer::FrameType::YES_ONLY);
    tapNode(frame(answer)->getYes());
    frames(20);

    // Answering again before leaving does nothing: the answer button is off.
    int coins = storedCoins();
    answerWith("答5");
    EXPECT_EQ(result(), nullptr);
    // 200 frames is about twice what the chest and its message took above, so a second payout
    // would have had time to show up.
    frames(200);
    EXPECT_EQ(storedCoins(), coins);
    EXPECT_EQ(frame(answer), nullptr);
}

TEST_F(AnswerTest, WrongAnswersShowTheDefaultVerdictAndCostNothing) {
    // Matching is exact. The empty text, a mere beginning of the answer, the answer with a
    // trailing space and the answer to riddle 6 are each refused for riddle 5.
    for (const std::string typed : {"", "答", "答5 ", "答6"}) {
        SCOPED_TRACE(typed);
        startMain(0, 400);
        showRiddle("5");
        answerWith(typed);
        ResultLayer* r = result();
        ASSERT_NE(r, nullptr);
        EXPECT_FALSE(r->getAnswer()->isVisible());
        EXPECT_TRUE(r->getResult()->isVisible());
        EXPECT_FALSE(answer->isCorrect());
        tapNode(r->getClose());
        // A right answer brings its coin message about 100 frames after the panel closes. Waiting
        // 150 shows that a wrong one starts no late reward.
        frames(150);
        EXPECT_EQ(result(), nullptr) << "the panel has gone";
        EXPECT_FLOAT_EQ(answer->getTreasure()->getScaleY(), 1.2f);
        EXPECT_EQ(storedCoins(), 400);
        // Unlike after a right answer, the button stays live so that the player can try again.
        EXPECT_TRUE(answer->getAnswerButton()->isTouchEnabled());
        // The test framework prepares the fixture once per test, so each case rebuilds it by hand.
        // The SetUp after the last case is paired with the framework's own TearDown. Pointers
        // taken from the old screen must not be used past this point.
        TearDown();
        SetUp();
    }
}

TEST_F(AnswerTest, GivingUpSpendsOneAndShowsTheAnswer) {
    struct Case { int left; bool offered; };
    // One left is the boundary: it is still offered and takes the count to 0. With none left, the
    // same button opens a message with a single button and nothing is spent.
    for (Case c : {Case{3, true}, Case{1, true}, Case{0, false}}) {
        SCOPED_TRACE(c.left);
        startMain(0, 400, c.left);
        showRiddle("20");
        tapNode(answer->getFailedButton());
        frames(15);
        FrameLayer* f = frame(answer);
        ASSERT_NE(f, nullptr);
        if (!c.offered) {
            EXPECT_EQ(f->getText()->getString(), FrameLayer::Messages::NOT_FAILED);
            EXPECT_EQ(f->getType(), FrameLayer::FrameType::YES_ONLY);
        } else {
            EXPECT_EQ(f->getText()->getString(), FrameLayer::Messages::FAILED);
            tapNode(f->getYes());
            frames(15);
            // The give-up is spent when the player confirms, before the answer panel is closed.
            // With 3 left the count is already 2 here.
            EXPECT_EQ(ProgressManager::getInstance()->getFailedCount(), c.left - 1);
            ASSERT_NE(result(), nullptr);
            EXPECT_EQ(result()->getAnswer()->getString(), "答え : 答20");
            // Closing it opens the chest and pays, as a right answer does.
            tapNode(result()->getClose());
            frames(120);
            EXPECT_FLOAT_EQ(answer->getTreasure()->getScaleY(), 2.0f);
            // The payout varies, so the test asks only that the balance has grown.
            EXPECT_GT(storedCoins(), 400);
        }
        TearDown();
        SetUp();
    }
}

TEST_F(AnswerTest, TheLastGiveUpLeavesOnlyTheRefusal) {
    startMain(0, 400, 1);
    showRiddle("3");
    tapNode(answer->getFailedButton());
    frames(15);
    tapNode(frame(answer)->getYes());
    frames(15);
    EXPECT_EQ(ProgressManager::getInstance()->getFailedCount(), 0);
    tapNode(result()->getClose());
    // Long enough for the chest to open and the coin message to arrive. That message has to be
    // closed before the screen is left for the next riddle.
    frames(200);
    tapNode(frame(answer)->getYes());
    frames(20);
    answer->changeTab();
    frames(30);
    // Opening another riddle redraws the count from the stored progress, which shows that the
    // spent give-up belongs to the player and not to riddle 3.
    showRiddle("4");
    EXPECT_EQ(answer->getFailedCountText()->getString(), "残り 0 回");
    tapNode(answer->getFailedButton());
    frames(15);
    ASSERT_NE(frame(answer), nullptr);
    EXPECT_EQ(frame(answer)->getText()->getString(), FrameLayer::Messages::NOT_FAILED);
}

TEST_F(AnswerTest, LeavingAfterARightAnswerHandsTheKeywordToItsSlot) {
    // The lambda reads main through this on each call, so it keeps working after the fixture is
    // rebuilt. A missing slot gives a text that can't equal the letter, which fails a check
    // instead of crashing.
    auto text = [this](int slot) {
        auto* t = engine::ui::seekByName<engine::ui::Text>(main->getLayer(MainScene::SELECT),
                                                          "keyword" + std::to_string(slot));
        return t ? t->getString() : std::string("(no slot)");
    };
    struct Case { std::string id; int slot; };
    // The slots fit the riddle number less one, modulo nine: riddle 9 gives 8, riddle 10 wraps to
    // 0, and riddle 13 gives 12 modulo 9, which is 3. The cases sit on both sides of the wrap.
    for (const Case& c : {Case{"9", 8}, Case{"10", 0}, Case{"1", 0}, Case{"18", 8}, Case{"13", 3}}) {
        SCOPED_TRACE(c.id);
        startMain(0, 400);
        showRiddle(c.id);
        answerWith("答" + c.id);
        tapNode(result()->getClose());
        frames(200);
        tapNode(frame(answer)->getYes());
        frames(20);
        EXPECT_EQ(diskFlag(dataDir / "Issue.csv", c.id), "1") << "recorded and saved with its coins";
        // The solved flag reaches the disk before the player leaves, but the area screen gets its
        // letter only on the way back. The two steps are checked apart for that reason.
        EXPECT_NE(text(c.slot), "あ") << "the letter waits for the way back";
        tapNode(engine::ui::seekByName(answer->getRoot(), "back"));
        frames(60 * 5);
        EXPECT_TRUE(ProgressManager::getInstance()->getIssue(c.id)->isCorrectAnswer());
        EXPECT_EQ(diskFlag(dataDir / "Issue.csv", c.id), "1") << "saved";
        // Leaving also resets the layer's verdict, so the next riddle doesn't start out as
        // answered.
        EXPECT_FALSE(answer->isCorrect());
        // Comparing two truth values checks both directions at once: the expected slot holds the
        // letter, and the other slots don't.
        for (int slot = 0; slot < SelectLayer::getBtnNum(); ++slot)
            EXPECT_EQ(text(slot) == "あ", slot == c.slot) << "slot " << slot;
        TearDown();
        SetUp();
    }
}

TEST_F(AnswerTest, LeavingAfterAWrongAnswerHandsNothingAndRecordsNothing) {
    startMain(0, 400);
    showRiddle("9");
    answerWith("ちがう");
    tapNode(result()->getClose());
    frames(30);
    answer->changeTab();
    frames(60 * 5);
    EXPECT_FALSE(ProgressManager::getInstance()->getIssue("9")->isCorrectAnswer());
    // Slot 8 is where riddle 9 would have put its letter, as the case with the right answer shows.
    auto* text = engine::ui::seekByName<engine::ui::Text>(main->getLayer(MainScene::SELECT), "keyword8");
    ASSERT_NE(text, nullptr);
    EXPECT_NE(text->getString(), "あ");
}

TEST_F(AnswerTest, ASolvedRiddleShowsItsCommentaryAndNeverPays) {
    // Three riddles are already recorded as solved and riddle 2 is among them, so the chest stands
    // open from the start and the give-up controls are hidden.
    startMain(3, 400);
    showRiddle("2");
    EXPECT_FLOAT_EQ(answer->getTreasure()->getScaleY(), 2.0f);
    EXPECT_TRUE(answer->getCommentaryButton()->isVisible());
    EXPECT_FALSE(answer->getFailedButton()->isVisible());
    EXPECT_FALSE(answer->getFailedCountText()->isVisible());
    // Judging still works on a solved riddle and shows its panel, but closing it leads to no coins
    // and no message.
    answerWith("答2");
    ASSERT_NE(result(), nullptr);
    tapNode(result()->getClose());
    frames(200);
    EXPECT_EQ(storedCoins(), 400);
    EXPECT_EQ(frame(answer), nullptr);

    tapNode(answer->getCommentaryButton());
    frames(15);
    ResultLayer* r = result();
    ASSERT_NE(r, nullptr);
    EXPECT_FALSE(r->getResult()->isVisible());
    EXPECT_EQ(r->getCommentary()->getString(), "解説2");
    EXPECT_EQ(r->getAnswer()->getString(), "答え : 答2");
    // The commentary view reuses the verdict panel with the verdict line hidden. The answer line
    // then stands at 0.8 of the frame's height.
    EXPECT_FLOAT_EQ(r->getAnswer()->getPositionY(), r->getFrame()->getContentSize().height * 0.8f);
}

TEST_F(AnswerTest, HelpOpensHalfASecondLaterOnlyWhileNothingIsSolved) {
    for (int solved : {0, 1}) {
        SCOPED_TRACE(solved);
        startMain(solved);
        main->changeLayer(true);
        answer->setIssue("30");
        // The two waits bracket the delay of 30 frames: after 24 the help must still be absent,
        // and after 36 in total it must be there, provided nothing is solved yet.
        frames(24);
        EXPECT_EQ(help(answer), nullptr);
        frames(12);
        HelpLayer* h = help(answer);
        EXPECT_EQ(h != nullptr, solved == 0);
        if (h) {
            EXPECT_EQ(h->getStepCount(), 4);
        }
        TearDown();
        SetUp();
    }
}

TEST_F(AnswerTest, ReturnJudgesAtOnceOnTheDesktopWhereverTheLastTouchWasAndNeverOnAndroid) {
    engine::Size win = engine::SceneRunner::getInstance()->getWinSize();
    struct Case { bool android; engine::Vec2 touch; std::string typed; bool judged; };
    // The touches lie near the right edge, further in, and high on the left. On the desktop the
    // position makes no difference, and a wrong text is judged just as a right one is. On Android
    // even the right answer brings no verdict.
    const Case cases[] = {
        {false, engine::Vec2(win.width - 50, win.height * 0.4f), "答7", true},
        {false, engine::Vec2(win.width - 150, win.height * 0.4f), "答7", true},
        {false, engine::Vec2(100, win.height * 0.9f), "ちがう", true},
        {true, engine::Vec2(win.width - 50, win.height * 0.4f), "答7", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.android << " " << c.touch.x << "," << c.touch.y);
        startMain(1, 400);
        NativeLauncher::setAndroid(c.android);
        showRiddle("7");
        tapNode(answer->getEditBox());
        ASSERT_TRUE(answer->getEditBox()->isEditing());
        // Called directly to plant the position of the last touch without pressing anything there.
        answer->touchEnded(c.touch);
        ASSERT_TRUE(engine::TextInput::sendText(c.typed));
        ASSERT_TRUE(engine::TextInput::sendKey("Return"));
        // No frame runs between the key and this check, so the verdict panel must be created
        // within the key event itself.
        EXPECT_EQ(result() != nullptr, c.judged) << "at once, as the button does";
        if (c.judged) {
            EXPECT_EQ(answer->isCorrect(), c.typed == "答7");
        }
        EXPECT_FALSE(answer->getEditBox()->isEditing());
        EXPECT_FALSE(engine::TextInput::sendKey("Return")) << "the keyboard closed with the first";
        frames(30);
        // Return both judges and ends the editing. Counting the panels catches a second one that
        // the end of editing might have added in the meantime.
        EXPECT_EQ(all<ResultLayer>(answer).size(), c.judged ? 1u : 0u) << "once";
        TearDown();
        SetUp();
    }
}

// Return in the answer box judges only while the riddle is unanswered in
// this visit: once the chest is open, or a solved riddle has been answered
// right again, Return shows no verdict, whatever is typed.
TEST_F(AnswerTest, ReturnOnASolvedRiddleDoesNothingAsTheButtonDoes) {
    // The box itself still accepts editing on a solved riddle. An ASSERT in here leaves only the
    // lambda, not the test.
    auto typeAndReturn = [&](const std::string& text) {
        tapNode(answer->getEditBox());
        EXPECT_TRUE(answer->getEditBox()->isEditing());
        ASSERT_TRUE(engine::TextInput::sendText(text));
        ASSERT_TRUE(engine::TextInput::sendKey("Return"));
        frames(15);
    };
    struct Case {
        const char* what;
        int solvedBefore;  // riddles recorded as solved when the screen opens
        const char* riddle;
    };
    for (const Case& c : {Case{"solved in this visit", 0, "5"}, Case{"solved before, answered again", 3, "2"}}) {
        SCOPED_TRACE(c.what);
        startMain(c.solvedBefore, 400);
        showRiddle(c.riddle);
        const std::string right = std::string("答") + c.riddle;
        typeAndReturn(right);
        ASSERT_NE(result(), nullptr);
        tapNode(result()->getClose());
        frames(120);
        // Solving in this visit ends with a coin message that must be closed, while a riddle
        // solved earlier pays nothing and shows none. Hence the condition.
        if (FrameLayer* f = frame(answer)) tapNode(f->getYes());
        frames(20);
        ASSERT_EQ(result(), nullptr);
        // Taken after any payout, so that only a later change would be noticed.
        const int coins = storedCoins();
        for (const std::string& typed : {right, std::string("ちがう")}) {
            typeAndReturn(typed);
            EXPECT_EQ(result(), nullptr) << typed;
            EXPECT_EQ(storedCoins(), coins);
        }
        TearDown();
        SetUp();
    }
}

// While a panel covers the box being edited, the keyboard reaches it no more.
TEST_F(AnswerTest, KeysAndTypingGoNowhereWhileAPanelCoversTheBox) {
    for (const std::string panel : {"movie-failed frame", "help", "hint book"}) {
        SCOPED_TRACE(panel);
        startMain(1, 400);
        showRiddle("7");
        tapNode(answer->getEditBox());
        ASSERT_TRUE(engine::TextInput::sendText("答"));
        if (panel == "movie-failed frame") {
            NativeLauncher::showMovie();  // the host cannot show one
            NativeLauncher::executeCpp("frame");
        }
        if (panel == "help") answer->addChild(HelpLayer::createWithTabType(1));
        if (panel == "hint book") answer->addChild(HintLayer::createWithPage("7"));
        frames(15);
        ASSERT_TRUE(answer->getEditBox()->isEditing()) << "still the keyboard's target";
        // What these calls return is not checked, since the box tells the outcome: Backspace would
        // have emptied it, Return would have closed the keyboard and brought a verdict, and the 7
        // would have been appended.
        for (const char* key : {"Return", "Backspace", "Escape"}) engine::TextInput::sendKey(key);
        engine::TextInput::sendText("7");
        EXPECT_EQ(answer->getEditBox()->getText(), "答");
        EXPECT_TRUE(answer->getEditBox()->isEditing()) << "Escape did not reach the box";
        EXPECT_EQ(result(), nullptr);
        TearDown();
        SetUp();
    }
    // Uncovered, the same box takes them.
    startMain(1, 400);
    showRiddle("7");
    tapNode(answer->getEditBox());
    engine::TextInput::sendText("答");
    // The control case: without a panel the second text is appended to the first, so the silence
    // above came from the panels and not from the way keys are sent.
    engine::TextInput::sendText("7");
    EXPECT_EQ(answer->getEditBox()->getText(), "答7");
}

TEST_F(AnswerTest, OnAndroidTheAnswerButtonHidesWhileTheKeyboardIsOpen) {
    for (bool android : {false, true}) {
        startMain(1);
        NativeLauncher::setAndroid(android);
        showRiddle("7");
        // The editing callbacks are called directly, which tests the hiding without opening a
        // keyboard. The end of editing must bring the button back on both platforms.
        answer->editBoxEditingDidBegin(answer->getEditBox());
        EXPECT_EQ(answer->getAnswerButton()->isVisible(), !android);
        answer->editBoxEditingDidEnd(answer->getEditBox());
        EXPECT_TRUE(answer->getAnswerButton()->isVisible());
        TearDown();
        SetUp();
    }
}

TEST_F(AnswerTest, TheOtherButtonsCallTheHost) {
    startMain(1);
    showRiddle("33");
    tapNode(engine::ui::seekByName(answer->getRoot(), "share"));
    tapNode(engine::ui::seekByName(answer->getRoot(), "getCoin"));
    frames(2);
    ASSERT_NE(host.last("openTweetDialog"), nullptr);
    // The first argument of the recorded call is the text to be shared. It need only contain the
    // riddle's number, so the wording around it can change.
    EXPECT_NE(std::get<std::string>(host.last("openTweetDialog")->args.at(0)).find("No.33"), std::string::npos);
    EXPECT_EQ(host.count("showMovie"), 1);
    tapNode(engine::ui::seekByName(answer->getRoot(), "hint"));
    frames(2);
    ASSERT_NE(first<HintLayer>(answer), nullptr);
    // The hint book opens on the page of the riddle being played, not on its first page.
    EXPECT_EQ(first<HintLayer>(answer)->getPage(), 33);
}

}  // namespace
}  // namespace riddletest
