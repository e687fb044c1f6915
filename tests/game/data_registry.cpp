// The table registry: one table per file name, saving, and the start-up
// repair of riddle 77.

#include "game/data_support.h"

#include "Common/CsvConstants.h"

using namespace datatest;

namespace {
// TEST_FIXTURES has to end with a path separator, since the folder name is appended directly.
std::string fixture(const std::string& name) { return readFile(std::string(TEST_FIXTURES) + "data/" + name); }
}  // namespace

using DataRegistry = DataTest;

struct RepairCase {
    const char* name;
    const char* shipped;    // fixture shipped as Issue.csv; "" = a full table whose row 77 is already new
    const char* savedCopy;  // fixture saved before the start; "" = none
    std::string answers;    // row 77 after the start
    bool written;           // a saved copy exists after the start
};

// Creating the registry swaps the answers and commentary of row 77, but only when the answers
// equal the old list byte for byte. One added space at the end is enough to leave the row and the
// saved file as they were. The repair works on a shipped table too and then writes a saved copy on
// the first run.
TEST_F(DataRegistry, Row77RepairHappensOnlyForTheExactOldList) {
    const std::string oldList = "7時15分|７時１５分|七時十五分|7:15|７：１５|７じ１５|07:15";
    const std::string newList = "6時15分|６時１５分|六時十五分|6:15|６：１５|６じ１５ふん|06:15";
    const RepairCase cases[] = {
        {"saved old list", "", "issue_old77.csv", newList, true},
        {"shipped old list, first run", "issue_old77.csv", "", newList, true},
        {"saved list one byte off", "issue_old77.csv", "issue_old77_space.csv", oldList + " ", true},
        {"shipped row already new", "", "", newList, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The repair runs when the registry is created, so each case needs a new one.
        TearDown();
        SetUp();
        ship("Issue.csv", *c.shipped ? fixture(c.shipped) : issueTable());
        const std::string before = *c.savedCopy ? fixture(c.savedCopy) : std::string();
        if (*c.savedCopy) saved("Issue.csv", before);

        CsvData* issues = CsvManager::getInstance()->getCsvData("Issue.csv");  // the repair has run
        ASSERT_NE(issues, nullptr);
        EXPECT_EQ(issues->getValue("77", "answerCandidates"), c.answers);
        EXPECT_EQ(hasSavedCopy("Issue.csv"), c.written);
        // Where no fixture is involved, the new list was there from the start, so the case does
        // not count as repaired.
        const bool repaired = c.answers == newList && (*c.savedCopy || *c.shipped);
        if (repaired) {
            EXPECT_EQ(issues->getValue("77", "commentary"), "鏡に映すと左右が反転して見える");
            // On disk before any screen asked for anything.
            std::string disk = savedCopy("Issue.csv");
            // The trailing 1 is the solved flag: the repair must not cost the player a solved
            // riddle, and row 76 next to it must stay as it was.
            EXPECT_NE(disk.find("\n77,i77.png," + newList + ",き,鏡に映すと左右が反転して見える,1\n"),
                      std::string::npos);
            EXPECT_NE(disk.find("\n76,i76.png,ろくじゅうろく,か,解説76,1\n"), std::string::npos);
            EXPECT_EQ(issues->getValue("77", "isCorrectAnswer"), "1");
        } else if (*c.savedCopy) {
            EXPECT_EQ(savedCopy("Issue.csv"), before);
            EXPECT_EQ(issues->getValue("77", "commentary"), "時計の問題");
        }
    }
}

TEST_F(DataRegistry, NoRow77ChangesNothing) {
    ship("Issue.csv", issueTable(9));
    // Creating the registry is enough to run the repair. With nine rows there is no row 77, and
    // nothing may be written.
    CsvManager::getInstance();
    EXPECT_FALSE(hasSavedCopy("Issue.csv"));
}

TEST_F(DataRegistry, SameTableForEveryRequest) {
    shipAll();
    CsvManager* registry = CsvManager::getInstance();
    CsvData* a = registry->getCsvData("Hint.csv");
    CsvData* b = registry->getCsvData("Hint.csv");
    ASSERT_EQ(a, b);
    EXPECT_TRUE(registry->setValue("Hint.csv", "3", "releaseCount", "2"));
    EXPECT_EQ(b->getValue("3", "releaseCount"), "2");
    EXPECT_EQ(registry->getLoadedCount(), 2u);  // Issue.csv (the repair) and Hint.csv
}

TEST_F(DataRegistry, SaveAllWritesEveryLoadedTable) {
    shipAll();
    CsvManager* registry = CsvManager::getInstance();
    registry->getCsvData("Keyword.csv");
    // Issue.csv is written although the test never asked for it, because the repair loaded it.
    // Hint.csv was not loaded and gets no copy.
    registry->saveAll();
    EXPECT_TRUE(hasSavedCopy("Issue.csv"));
    EXPECT_TRUE(hasSavedCopy("Keyword.csv"));
    EXPECT_FALSE(hasSavedCopy("Hint.csv"));
    EXPECT_EQ(savedCopy("Keyword.csv"), keywordTable());
}

TEST_F(DataRegistry, SaveAllWithNothingLoadedWritesNothing) {
    // No Issue.csv anywhere: the repair loads nothing.
    CsvManager::getInstance()->saveAll();
    // The data folder may be absent or empty; SetUp does not create it.
    EXPECT_FALSE(fs::exists(dataDir) && !fs::is_empty(dataDir));
}

TEST_F(DataRegistry, MissingTableFailsWithTheLinesOnStandardOutput) {
    CsvManager* registry = CsvManager::getInstance();
    ::testing::internal::CaptureStdout();
    // Four calls fail but only three lines appear: removeValue returns false without printing.
    EXPECT_FALSE(registry->save("Nope.csv"));
    EXPECT_FALSE(registry->addValue("Nope.csv", {"1"}));
    EXPECT_FALSE(registry->setValue("Nope.csv", "1", "id", "2"));
    EXPECT_FALSE(registry->removeValue("Nope.csv", "1"));
    // Buffered output has to be pushed out before the captured text is read.
    std::fflush(stdout);
    std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(out,
              "保存できませんでした。 NotFound fileName = Nope.csv\n"
              "追加できませんでした。 NotFound fileName = Nope.csv\n"
              "更新できませんでした。 NotFound fileName = Nope.csv\n");
    EXPECT_FALSE(hasSavedCopy("Nope.csv"));
    // A failed name is tried again once the file appears.
    ship("Nope.csv", "id\n1");
    EXPECT_NE(registry->getCsvData("Nope.csv"), nullptr);
}

TEST_F(DataRegistry, SaveReportsAFailedWrite) {
    ship("T.csv", "id,v\n1,a");
    CsvManager* registry = CsvManager::getInstance();
    EXPECT_TRUE(registry->save("T.csv"));
    // A plain file cannot have a folder below it, so a write under blocker/sub must fail. The good
    // save before it shows that only the path makes the difference.
    writeFile(root / "blocker", "x");
    engine::FileUtils::getInstance()->setWritablePath((root / "blocker/sub").string());
    EXPECT_FALSE(registry->save("T.csv"));
}
