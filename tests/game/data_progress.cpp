// The progress manager: areas, riddle ids, stored values and video rewards.

#include "game/data_support.h"

#include "Common/Random.h"
#include "Scene/FrameMessages.h"

using namespace datatest;

namespace {

// Records what the rewards would put on screen.
struct FakeScreens : ProgressManager::Presenter {
    // Both switches start on, so a test turns off only the condition it wants to see fail.
    bool storyScreen = true;
    bool keywordLayer = true;
    int hintBookCoins = 0;
    std::vector<std::string> currentSceneFrames, hintBookFrames, labels, keywordFrames, buttonNames;
    void showFrameOnCurrentScene(const std::string& text) override { currentSceneFrames.push_back(text); }
    // Adds the reward to the stored coins itself. A reward sent this way must not be added again
    // by the manager, which the coin test checks through getTotalCoin.
    void updateHintLayerCoins(HintLayer*, int reward) override {
        hintBookCoins += reward;
        engine::Settings::getInstance()->setIntegerForKey("coins",
                                                          engine::Settings::getInstance()->getIntegerForKey("coins") + reward);
    }
    void showFrameOnHintLayer(HintLayer*, const std::string& text) override { hintBookFrames.push_back(text); }
    bool isStoryScreenCurrent() override { return storyScreen; }
    void addKeywordLabel(const std::string& text) override { labels.push_back(text); }
    void addKeywordFrame(const std::string& text) override { keywordFrames.push_back(text); }
    bool setKeywordHintButtonName(const std::string& name) override {
        if (!keywordLayer) return false;
        buttonNames.push_back(name);
        return true;
    }
};

}  // namespace

// Ships all four full-size tables before each test, so a test saves a copy only where the player's
// state should differ from a new game.
class DataProgress : public DataTest {
protected:
    void SetUp() override {
        DataTest::SetUp();
        shipAll();
    }
    // sentenceTable() ends without a line break, so its last character is the isIndicate flag of
    // row 3. Turning it into 1 makes story 3 count as shown. Call this before the tables are
    // loaded.
    void showStory3() {
        std::string table = sentenceTable();
        table.back() = '1';
        saved("Sentence.csv", table);
    }
};

// Areas run from 12 down to 1 with nine riddles each, so riddle n of area a has the id (12 - a) *
// 9 + n. Area 10 gives 2 * 9 + 1 = 19 up to 27. The reached area is the first one, counting down,
// whose keyword is not found: finding 11 alone leaves it at 12. With everything found and story 3
// shown, the reached area stays 1 but the current one starts over at 12.
TEST_F(DataProgress, AreaAndRiddleIdsFromFoundKeywords) {
    struct Case {
        const char* name;
        std::vector<int> found;
        bool story3;
        int reached, current;
        std::string firstId, lastId;
    };
    std::vector<int> all{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    const Case cases[] = {
        {"new game", {}, false, 12, 12, "1", "9"},
        {"areas 12 and 11 found", {12, 11}, false, 10, 10, "19", "27"},
        {"only area 11 found", {11}, false, 12, 12, "1", "9"},
        {"all found", all, false, 1, 1, "100", "108"},
        {"all found, story 3 shown", all, true, 1, 12, "1", "9"},
        {"new game, story 3 shown", {}, true, 12, 12, "1", "9"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The managers keep what they loaded, so without a full teardown the next case would still
        // see the tables of the one before.
        TearDown();
        SetUp();
        std::string keywords = keywordTable();
        for (int area : c.found) {
            // The line break before and the comma after the number pin the match to the id column,
            // so area 1 does not match row 11 or 12.
            size_t at = keywords.find("\n" + std::to_string(area) + ",");
            size_t end = keywords.find('\n', at + 1);
            // Row 12 is the last and has no line break behind it. Either way, the character before
            // the end is the row's isCorrectAnswer flag.
            if (end == std::string::npos) end = keywords.size();
            keywords[end - 1] = '1';
        }
        saved("Keyword.csv", keywords);
        if (c.story3) showStory3();

        ProgressManager* progress = ProgressManager::getInstance();
        EXPECT_EQ(progress->getReachindArea(), c.reached);
        EXPECT_EQ(progress->getCurrentArea(), c.current);
        EXPECT_EQ(progress->getIssueId(1), c.firstId);
        EXPECT_EQ(progress->getIssueId(9), c.lastId);
    }
}

TEST_F(DataProgress, RecordsAndIdsFollowTheTables) {
    ProgressManager* progress = ProgressManager::getInstance();
    EXPECT_EQ(progress->getTotalArea(), 12);
    EXPECT_EQ(progress->getIds("Issue.csv").size(), 108u);
    EXPECT_EQ(progress->getIds("Sentence.csv"), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(progress->getIssue("1")->getId(), "1");
    EXPECT_EQ(progress->getIssue("108")->getIssue(), "issue108.png");
    EXPECT_EQ(progress->getHint("55")->getHint2(), "ヒント55の二");
    EXPECT_EQ(progress->getKeyword("12")->getId(), "12");
    EXPECT_EQ(progress->getSentence("2")->getSentenceId(), "2");
    EXPECT_FALSE(progress->isBegan());
    progress->getSentence("1")->readSentence();
    EXPECT_TRUE(progress->isBegan());
    // Riddle 5 of area 4 is (12 - 4) * 9 + 5 = 77.
    progress->setCurrentArea(4);
    EXPECT_EQ(progress->getIssueId(5), "77");
}

// Ids that are no position in the game's lists give an empty record and
// never crash; a saved table cut short gets its missing rows from the shipped one.
TEST_F(DataProgress, IdsThatAreNoPositionGiveTheEmptyRecord) {
    // The saved table stops at row 100 while the shipped one has 108, so rows 101 to 108 can only
    // come from the shipped table.
    saved("Issue.csv", issueTable(100));
    ProgressManager* progress = ProgressManager::getInstance();
    for (const char* id : {"109", "0", "-3", "", "abc"}) {
        SCOPED_TRACE(id);
        Issue* issue = progress->getIssue(id);
        ASSERT_NE(issue, nullptr);
        EXPECT_EQ(issue->getIssue(), "");
        // The empty record reads as solved, because its flag is not exactly 0. Calling correct()
        // on it must leave the real table alone; the count of 0 further down confirms that.
        EXPECT_TRUE(issue->isCorrectAnswer());
        issue->correct();
        EXPECT_EQ(progress->getHint(id)->getHint1(), "");
    }
    EXPECT_EQ(progress->getKeyword("13")->getKeyword(), "");
    EXPECT_EQ(progress->getSentence("4")->getText(), "");
    // The loop already asked for id 109, so both requests below must stay silent.
    logLines.clear();
    progress->getIssue("109");
    progress->getIssue("109");
    EXPECT_EQ(logLines.size(), 0u);  // reported the first time only
    EXPECT_EQ(progress->getToatalCorrectCount(), 0);
    EXPECT_EQ(progress->getIssue("100")->getIssue(), "issue100.png");
    EXPECT_EQ(progress->getIssue("108")->getIssue(), "issue108.png");
    EXPECT_FALSE(progress->getIssue("108")->isCorrectAnswer());
}

// Every shipped flag is 0, and three rows are changed to 1, an empty text and yes. All three
// count, so the total is 3.
TEST_F(DataProgress, CorrectCountCountsAnythingButZero) {
    ProgressManager* progress = ProgressManager::getInstance();
    CsvData* table = CsvManager::getInstance()->getCsvData("Issue.csv");
    table->setValue("3", "isCorrectAnswer", std::string("1"));
    table->setValue("40", "isCorrectAnswer", std::string(""));
    table->setValue("41", "isCorrectAnswer", std::string("yes"));
    EXPECT_EQ(progress->getToatalCorrectCount(), 3);
}

TEST_F(DataProgress, StoredValuesDefaultAndPersist) {
    ProgressManager* progress = ProgressManager::getInstance();
    EXPECT_EQ(progress->getTotalCoin(), 0);
    EXPECT_EQ(progress->getFailedCount(), 0);
    EXPECT_FALSE(progress->isReview());
    progress->saveTotalCoin(400);
    progress->saveFailedCount(10);
    progress->saveReview(true);
    // The next read builds a new Settings object, so the values below must come from storage. The
    // progress manager lives on and has to work with the new object.
    engine::Settings::destroyInstance();  // as after a restart
    EXPECT_EQ(progress->getTotalCoin(), 400);
    EXPECT_EQ(progress->getFailedCount(), 10);
    EXPECT_TRUE(progress->isReview());
}

TEST_F(DataProgress, VideoCoinsGoThroughTheHintBookWhenOpen) {
    ProgressManager* progress = ProgressManager::getInstance();
    auto screens = std::make_shared<FakeScreens>();
    progress->setPresenter(screens);
    progress->saveTotalCoin(150);

    // Fixing the seed makes the reward repeatable, which the last check of this test relies on.
    Lumo::Random::seed(11);
    int closedBook = progress->provideIncentive();
    EXPECT_GE(closedBook, 200);
    EXPECT_LE(closedBook, 419);
    EXPECT_EQ(progress->getTotalCoin(), 150 + closedBook);
    EXPECT_EQ(screens->currentSceneFrames,
              std::vector<std::string>{std::to_string(closedBook) + "コイン\n獲得しました"});

    auto* book = reinterpret_cast<HintLayer*>(screens.get());  // any non-null handle
    // With a layer set, the reward goes to the book's coins and frames, and the current scene's
    // list stays at one entry.
    progress->setHintLayer(book);
    int openBook = progress->provideIncentive();
    EXPECT_EQ(screens->hintBookCoins, openBook);
    EXPECT_EQ(progress->getTotalCoin(), 150 + closedBook + openBook);  // raised once, by the book
    EXPECT_EQ(screens->hintBookFrames, std::vector<std::string>{FrameMessages::GET_COINS(std::to_string(openBook))});
    EXPECT_EQ(screens->currentSceneFrames.size(), 1u);
    progress->setHintLayer(nullptr);

    // The same seed gives the same reward.
    Lumo::Random::seed(11);
    EXPECT_EQ(progress->provideIncentive(), closedBook);
}

TEST_F(DataProgress, VideoCoinsWithoutScreensAreStillStored) {
    ProgressManager* progress = ProgressManager::getInstance();
    // No presenter is set here. The coins are stored all the same and the text goes to the log,
    // where it has to arrive as one entry despite its line break.
    int reward = progress->provideIncentive();
    EXPECT_EQ(progress->getTotalCoin(), reward);
    EXPECT_EQ(logged(FrameMessages::GET_COINS(std::to_string(reward))), 1);
}

// A keyword has nine letters, and a count of n reveals letter n + 1 and letter 9 - n: first 1 and
// 9, then 2 and 8, then 3 and 7. The count stops at 2, so the fourth call repeats the third.
TEST_F(DataProgress, KeywordHintsRevealFromBothEndsInward) {
    ProgressManager* progress = ProgressManager::getInstance();
    auto screens = std::make_shared<FakeScreens>();
    progress->setPresenter(screens);
    progress->setCurrentArea(7);

    // shown is the count before the call; button is the name the hint button gets from it, empty
    // where it is not renamed.
    struct Step { std::string first, second, button; int shown; };
    const Step steps[] = {
        {"あ", "け", "究極ヒント", 0}, {"い", "く", "最終ヒント", 1}, {"う", "き", "", 2}, {"う", "き", "", 2},
    };
    size_t names = 0;
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const Step& s = steps[i];
        EXPECT_EQ(progress->getShowCount(), s.shown);
        ASSERT_TRUE(progress->showHint());
        EXPECT_EQ(screens->labels.back(), FrameMessages::KEYWORD(s.first, s.second, s.shown, false));
        EXPECT_EQ(screens->keywordFrames.back(), FrameMessages::KEYWORD(s.first, s.second, s.shown, true));
        if (!s.button.empty()) {
            ASSERT_EQ(screens->buttonNames.size(), ++names);
            EXPECT_EQ(screens->buttonNames.back(), s.button);
        }
    }
    EXPECT_EQ(screens->buttonNames, (std::vector<std::string>{"究極ヒント", "最終ヒント"}));
    EXPECT_EQ(screens->labels[0], "最初の文字【あ】\n\n\n\n\n\n\n\n\n最後の文字【け】");
    EXPECT_EQ(screens->keywordFrames[1], "2番目の文字【い】\n8番目の文字【く】");
    EXPECT_EQ(screens->labels[2], "3番目の文字【う】\n\n\n7番目の文字【き】");

    progress->setShowCount();
    EXPECT_EQ(progress->getShowCount(), 0);
}

TEST_F(DataProgress, KeywordHintAwayFromTheStoryScreenShowsNothing) {
    ProgressManager* progress = ProgressManager::getInstance();
    auto screens = std::make_shared<FakeScreens>();
    screens->storyScreen = false;
    progress->setPresenter(screens);
    // Off the story screen the call returns false and leaves the count at 0, so no reveal is used
    // up.
    EXPECT_FALSE(progress->showHint());
    EXPECT_TRUE(screens->labels.empty());
    EXPECT_EQ(progress->getShowCount(), 0);
}

TEST_F(DataProgress, KeywordHintOnOddKeywordsNeverReadsPastTheEnd) {
    std::string keywords = keywordTable();
    size_t at = keywords.find("\n12,あいうえおかきくけ");
    // One-byte letters replace the three-byte ones: cutting the text in steps of three bytes would
    // give abc and ghi, not a and i.
    keywords.replace(at, std::string("\n12,あいうえおかきくけ").size(), "\n12,abcdefghi");
    at = keywords.find("\n11,あいうえおかきくけ");
    // Only the keyword column is emptied; the comma behind it stays, so the row keeps its columns.
    keywords.replace(at, std::string("\n11,あいうえおかきくけ").size(), "\n11,");
    saved("Keyword.csv", keywords);
    ProgressManager* progress = ProgressManager::getInstance();
    EXPECT_EQ(progress->keywordLetters(), (std::pair<std::string, std::string>{"a", "i"}));
    progress->setCurrentArea(11);
    EXPECT_EQ(progress->keywordLetters(), (std::pair<std::string, std::string>{"", ""}));
    EXPECT_TRUE(progress->showHint());
    progress->setCurrentArea(40);  // no such area: the empty record
    EXPECT_TRUE(progress->showHint());
}

TEST(DataFrameMessages, ComposedTexts) {
    EXPECT_EQ(FrameMessages::GET_COINS("250"), "250コイン\n獲得しました");
    EXPECT_EQ(FrameMessages::RELEASE("3", "2"), "No.3\nヒント2を解放しますか？");
    EXPECT_EQ(FrameMessages::ALL_RELEASE("12"), "No.12のヒントは\n解放済みです");
    EXPECT_EQ(FrameMessages::CORRECT("50", "あ"), "50 コイン獲得\n獲得キーワード【あ】");
    EXPECT_EQ(FrameMessages::KEYWORD_HINT(0), "短い動画を視聴して\n最初と最後の文字を\n表示できます。\n視聴しますか？");
    EXPECT_EQ(FrameMessages::KEYWORD_HINT(1), "短い動画を視聴して\n2文字目と8文字目を\n表示できます。\n視聴しますか？");
    // A count of 5 gives the same first and last wording as 0. In the label form the gap narrows
    // with the count: nine line breaks for 0, six for 1, three for 2.
    EXPECT_EQ(FrameMessages::KEYWORD("x", "y", 5, false), "最初の文字【x】\n\n\n\n\n\n\n\n\n最後の文字【y】");
    EXPECT_EQ(FrameMessages::KEYWORD("x", "y", 1, false), "2番目の文字【x】\n\n\n\n\n\n8番目の文字【y】");
    EXPECT_EQ(FrameMessages::KEYWORD("x", "y", 2, true), "3番目の文字【x】\n7番目の文字【y】");
}
