// Judging typed answers and keywords, the whole game, and the submit zone.

#include "game/data_support.h"

#include "Model/Decision.h"
#include "engine/2d/SceneRunner.h"

using namespace datatest;

// Checks typed answers against a riddle's list, keywords against the current area, the test for
// all keywords found, and the screen zone for submitting. Judging an answer only compares text,
// but a right keyword also sets a flag in the keyword table, which reaches the disk when the
// tables are saved. The area decides which keyword counts, so the tests check or set it before
// they judge.
class DataDecision : public DataTest {
protected:
    // The three riddles differ in their answer field: many spellings of one time, a list that ends
    // in "|", and nothing at all.
    void SetUp() override {
        DataTest::SetUp();
        ship("Issue.csv",
             "id,issue,answerCandidates,keyword,commentary,isCorrectAnswer\n"
             "1,a.png,6時15分|６時１５分|六時十五分|6:15|６：１５|６じ１５ふん|06:15,あ,,0\n"
             "2,b.png,ねこ|,ね,,0\n"
             "3,c.png,,と,,0");
        ship("Hint.csv", "id,text,releaseCount\n1,a|b,0\n2,a|b,0\n3,a|b,0");
        ship("Sentence.csv", "id,text,fileName,isIndicate\n1,a,b,0\n2,a,b,0\n3,a,b,0");
        ship("Keyword.csv", keywordTable());
    }
};

TEST_F(DataDecision, AnswersMatchByteForByte) {
    engine::RefPtr<Issue> clock(Issue::createWithId("1"));
    struct Case { std::string typed; bool right; };
    // The typed text must equal one whole entry. Spaces are not trimmed, "6：15" mixes two
    // spellings and fails, and two entries joined by "|" are no answer although the field contains
    // that text.
    const Case cases[] = {
        {"6:15", true}, {"６：１５", true}, {"六時十五分", true}, {"06:15", true}, {"６じ１５ふん", true},
        {"6:15 ", false}, {" 6:15", false}, {"6:15\n", false}, {"７：１５", false}, {"6：15", false},
        {"6時15", false}, {"", false}, {"6時15分|６時１５分", false},
    };
    for (const auto& c : cases) EXPECT_EQ(Decision::isCorrect(c.typed, clock.get()), c.right) << "[" << c.typed << "]";

    // "ねこ|" splits into "ねこ" and an empty entry, so typing nothing is right here. The empty field
    // of riddle 3 gives one empty entry and acts the same way.
    engine::RefPtr<Issue> trailingBar(Issue::createWithId("2"));
    EXPECT_TRUE(Decision::isCorrect("", trailingBar.get()));
    EXPECT_TRUE(Decision::isCorrect("ねこ", trailingBar.get()));
    EXPECT_FALSE(Decision::isCorrect("ネコ", trailingBar.get()));
    engine::RefPtr<Issue> emptyField(Issue::createWithId("3"));
    EXPECT_TRUE(Decision::isCorrect("", emptyField.get()));
    EXPECT_FALSE(Decision::isCorrect("と", emptyField.get()));
    // Without a riddle each answer is wrong; the null pointer is accepted.
    EXPECT_FALSE(Decision::isCorrect("6:15", nullptr));
}

TEST_F(DataDecision, KeywordOfTheCurrentAreaIsMarkedOnlyWhenRight) {
    ProgressManager* progress = ProgressManager::getInstance();
    ASSERT_EQ(progress->getCurrentArea(), 12);
    Keyword* area12 = progress->getKeyword("12");
    // A wrong try must leave the flag alone. "area11" is in the list because only the keyword of
    // area 12 counts now.
    for (const char* wrong : {"あいうえおかきくけ ", "あいうえおかきく", "AIUEO", "area11", ""}) {
        EXPECT_FALSE(Decision::isCorrectKeyword(wrong)) << wrong;
        EXPECT_FALSE(area12->isCorrectAnswer());
    }
    // Judging has a side effect: success marks the keyword object and the table in memory, and
    // saveAll then writes the flag to disk.
    EXPECT_TRUE(Decision::isCorrectKeyword("アイウエオカキクケ"));
    EXPECT_TRUE(area12->isCorrectAnswer());
    EXPECT_FALSE(progress->getKeyword("11")->isCorrectAnswer());
    EXPECT_EQ(CsvManager::getInstance()->getCsvData("Keyword.csv")->getValue("12", "isCorrectAnswer"), "1");
    CsvManager::getInstance()->saveAll();
    EXPECT_NE(savedCopy("Keyword.csv").find("|area12,1"), std::string::npos);

    // After the change only area 3's keyword is right, so "area12" fails although it was accepted
    // and marked before.
    progress->setCurrentArea(3);
    EXPECT_FALSE(Decision::isCorrectKeyword("area12"));
    EXPECT_TRUE(Decision::isCorrectKeyword("area3"));
}

TEST_F(DataDecision, AllKeywordsFoundReadsTheFourthColumn) {
    CsvData* table = CsvManager::getInstance()->getCsvData("Keyword.csv");
    EXPECT_FALSE(Decision::isAllCorrectKeyword());
    // Eleven of twelve are not enough, and the last one decides.
    for (int i = 1; i <= 11; ++i) table->setValue(std::to_string(i), "isCorrectAnswer", std::string("1"));
    EXPECT_FALSE(Decision::isAllCorrectKeyword());
    table->setValue("12", "isCorrectAnswer", std::string("2"));  // anything but "0" counts as found
    EXPECT_TRUE(Decision::isAllCorrectKeyword());
    // Clearing one flag turns the result back to false, so the answer is worked out from the table
    // on each call and not remembered.
    table->setValue("5", "isCorrectAnswer", std::string("0"));
    EXPECT_FALSE(Decision::isAllCorrectKeyword());
}

TEST_F(DataDecision, SubmitZoneHasStrictBounds) {
    engine::Size win = engine::SceneRunner::getInstance()->getWinSize();
    const float W = win.width, H = win.height;
    struct Case { float x, y; bool in; };
    const Case cases[] = {
        {W - 99.5f, H * 0.4f, true},
        {W - 100, H * 0.4f, false},          // x = W - 100 exactly
        {W, H * 0.4f, true},
        {W - 50, H * 0.3f, false},           // y = 0.3 H exactly
        {W - 50, H * 0.3f + 0.5f, true},
        {W - 50, H * 0.5f, false},           // y = 0.5 H exactly
        {W - 50, H * 0.5f - 0.5f, true},
        {10, H * 0.4f, false},
        {W - 50, H * 0.9f, false},
    };
    // A point is inside when x > W - 100 and 0.3 H < y < 0.5 H. With H = 1000, y = 300 and y = 500
    // are outside while 300.5 and 499.5 are inside. The right edge x = W still counts.
    for (const auto& c : cases) EXPECT_EQ(Decision::isClick(c.x, c.y), c.in) << c.x << "," << c.y;
}
