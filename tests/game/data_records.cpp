// Riddle, hint, keyword and story records over their rows.

#include "game/data_support.h"

#include "Model/Hint.h"
#include "Model/Issue.h"
#include "Model/Keyword.h"
#include "Model/Sentence.h"

using namespace datatest;
using Strings = std::vector<std::string>;

// Ships small tables whose rows hold the odd cases: flags that are empty or 2, an empty answer
// list, hints with no bar or only a bar, and a release count that is not a number.
class DataRecords : public DataTest {
protected:
    void SetUp() override {
        DataTest::SetUp();
        // The file holds a backslash and an n here, which must reach the caller as a real line
        // break.
        ship("Issue.csv",
             "id,issue,answerCandidates,keyword,commentary,isCorrectAnswer\n"
             "1,a.png,いぬ|イヌ|犬,い,一行\\n二行,0\n"
             "2,b.png,ねこ,ね,,\n"
             "3,c.png,とり,と,,2\n"
             "4,d.png,,,,0\n"
             "5,e.png,うま,う,,0");
        ship("Hint.csv",
             "id,text,releaseCount\n1,最初のヒント|次の\\nヒント,1\n2,ひとつだけ,0\n3,,2\n4,|,0\n5,a|b,x");
        ship("Keyword.csv", "id,keyword,answerCandidates,isCorrectAnswer\n1,あいうえおかきくけ,あいうえおかきくけ,0\n2,k,k,1");
        ship("Sentence.csv", "id,text,fileName,isIndicate\n1,一頁*二頁,p1.png*p2.png,0\n2,x,y.png,7");
    }
    template <class T>
    T* keep(T* record) {
        // The record is held by a counted reference until TearDown, so tests can use plain
        // pointers.
        held.emplace_back(record);
        return record;
    }
    std::vector<engine::RefPtr<engine::Ref>> held;
    void TearDown() override {
        // The records are let go before the base class destroys the tables and clears the pool.
        held.clear();
        DataTest::TearDown();
    }
};

TEST_F(DataRecords, IssueFieldsAndSolvedFlagSharedByEveryView) {
    Issue* one = keep(Issue::createWithId("1"));
    EXPECT_EQ(one->getId(), "1");
    EXPECT_EQ(one->getIssue(), "a.png");
    EXPECT_EQ(one->getKeyword(), "い");
    EXPECT_EQ(one->getCommentary(), "一行\n二行");
    EXPECT_EQ(one->getAnswerCandidates(), (Strings{"いぬ", "イヌ", "犬"}));
    // An empty column gives one empty candidate, not an empty list.
    EXPECT_EQ(keep(Issue::createWithId("4"))->getAnswerCandidates(), (Strings{""}));

    // Two records over the same row. The second has already read its flag once, so seeing the
    // change proves that the flag comes from the table and is not kept in the record.
    Issue* five = keep(Issue::createWithId("5"));
    Issue* fiveAgain = keep(Issue::createWithId("5"));
    EXPECT_FALSE(fiveAgain->isCorrectAnswer());
    five->correct();
    EXPECT_TRUE(fiveAgain->isCorrectAnswer());
    CsvManager::getInstance()->saveAll();
    EXPECT_NE(savedCopy("Issue.csv").find("\n5,e.png,うま,う,,1"), std::string::npos);
}

// An empty flag and a 2 both count as set; only the text 0 does not.
TEST_F(DataRecords, FlagsAreSetUnlessExactlyZero) {
    struct Case { const char* id; bool set; };
    for (Case c : {Case{"1", false}, Case{"2", true}, Case{"3", true}, Case{"5", false}})
        EXPECT_EQ(keep(Issue::createWithId(c.id))->isCorrectAnswer(), c.set) << "issue " << c.id;
    EXPECT_FALSE(keep(Keyword::createWithAreaId("1"))->isCorrectAnswer());
    EXPECT_TRUE(keep(Keyword::createWithAreaId("2"))->isCorrectAnswer());
    EXPECT_FALSE(keep(Sentence::createWithSentenceId("1"))->isIndicate());
    EXPECT_TRUE(keep(Sentence::createWithSentenceId("2"))->isIndicate());
}

TEST_F(DataRecords, HintsSplitAtBarAndCountReleases) {
    Hint* one = keep(Hint::createWithId("1"));
    EXPECT_EQ(one->getHint1(), "最初のヒント");
    EXPECT_EQ(one->getHint2(), "次の\nヒント");
    EXPECT_EQ(one->getReleaseCount(), 1);
    // The count goes from 1 to 2, and the saved row must still hold the bar and the line break
    // written as backslash and n.
    one->releaseHint();
    EXPECT_EQ(one->getReleaseCount(), 2);
    CsvManager::getInstance()->saveAll();
    EXPECT_NE(savedCopy("Hint.csv").find("\n1,最初のヒント|次の\\nヒント,2\n"), std::string::npos);

    EXPECT_EQ(keep(Hint::createWithId("2"))->getHint1(), "ひとつだけ");
    EXPECT_EQ(keep(Hint::createWithId("2"))->getHint2(), "");
    EXPECT_EQ(keep(Hint::createWithId("3"))->getHint1(), "");
    EXPECT_EQ(keep(Hint::createWithId("3"))->getHint2(), "");
    EXPECT_EQ(keep(Hint::createWithId("4"))->getHint2(), "");
    // The count x reads as 0, so the first release makes it 1.
    Hint* odd = keep(Hint::createWithId("5"));
    EXPECT_EQ(odd->getReleaseCount(), 0);  // not a number
    odd->releaseHint();
    EXPECT_EQ(odd->getReleaseCount(), 1);
}

TEST_F(DataRecords, KeywordAndSentenceFieldsAndFlags) {
    Keyword* k = keep(Keyword::createWithAreaId("1"));
    EXPECT_EQ(k->getKeyword(), "あいうえおかきくけ");
    EXPECT_EQ(k->getAnswerCandidates(), (Strings{"あいうえおかきくけ"}));
    // The flag is read back through a new record, so it must have reached the shared row.
    k->areaComplate();
    EXPECT_TRUE(keep(Keyword::createWithAreaId("1"))->isCorrectAnswer());

    Sentence* s = keep(Sentence::createWithSentenceId("1"));
    EXPECT_EQ(s->getSentenceId(), "1");
    // The record hands out pages and file names unsplit, with the star still in them.
    EXPECT_EQ(s->getText(), "一頁*二頁");
    EXPECT_EQ(s->getFileName(), "p1.png*p2.png");
    s->readSentence();
    EXPECT_TRUE(keep(Sentence::createWithSentenceId("1"))->isIndicate());
}

TEST_F(DataRecords, RecordWithoutRowReadsEmptyAndChangesNothing) {
    // No row has the id 99. The record reads as empty texts and as solved, and correct() must not
    // add a row for it.
    Issue* ghost = keep(Issue::createWithId("99"));
    EXPECT_EQ(ghost->getIssue(), "");
    EXPECT_EQ(ghost->getAnswerCandidates(), (Strings{""}));
    EXPECT_TRUE(ghost->isCorrectAnswer());
    CsvData* table = CsvManager::getInstance()->getCsvData("Issue.csv");
    // This is a copy taken before the call, so the comparison catches a changed value as well as
    // an added row.
    auto before = table->getAllValues();
    ghost->correct();
    EXPECT_EQ(table->getAllValues(), before);
    EXPECT_GE(logged("Assert failed: not found ID =99"), 1);

    Hint* ghostHint = keep(Hint::createWithId("99"));
    EXPECT_EQ(ghostHint->getHint1(), "");
    EXPECT_EQ(ghostHint->getReleaseCount(), 0);
    ghostHint->releaseHint();

    for (auto* empty : {Issue::createEmpty()}) {
        keep(empty);
        EXPECT_EQ(empty->getKeyword(), "");
        EXPECT_TRUE(empty->isCorrectAnswer());
        empty->correct();
    }
    Keyword* emptyKeyword = keep(Keyword::createEmpty());
    EXPECT_EQ(emptyKeyword->getKeyword(), "");
    EXPECT_TRUE(emptyKeyword->isCorrectAnswer());
    Sentence* emptySentence = keep(Sentence::createEmpty());
    EXPECT_TRUE(emptySentence->isIndicate());
    emptySentence->readSentence();
    EXPECT_EQ(table->getAllValues(), before);
}
