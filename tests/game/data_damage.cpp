// Damaged saved tables never become damaged progress: what the player's copy
// still holds is kept, what is missing comes from the shipped table, and the
// damaged file stays beside it for anyone who wants to look.

#include "game/data_support.h"

#include "Common/CsvData.h"

using namespace datatest;

namespace {

// The table cut off after `bytes` bytes, as a save interrupted mid-write
// (before saves were atomic) or a full disk would leave it.
std::string cutAfter(const std::string& table, size_t bytes) { return table.substr(0, bytes); }

// Byte offset just past the first `n` characters of row `id`'s line.
size_t intoRow(const std::string& table, const std::string& id, size_t n) {
    return table.find("\n" + id + ",") + 1 + n;
}

std::string withFlags(std::string table, const std::vector<std::string>& ids, const std::string& from,
                      const std::string& to) {
    for (const std::string& id : ids) {
        size_t line = table.find("\n" + id + ",");
        size_t end = table.find('\n', line + 1);
        if (end == std::string::npos) end = table.size();
        size_t flag = table.rfind("," + from, end);
        table.replace(flag + 1, from.size(), to);
    }
    return table;
}

std::vector<fs::path> damagedCopies(const fs::path& folder, const std::string& name) {
    std::vector<fs::path> found;
    for (auto& e : fs::directory_iterator(folder))
        if (e.path().filename().string().rfind(name + ".damaged-", 0) == 0) found.push_back(e.path());
    return found;
}

}  // namespace

class DataDamage : public DataTest {
protected:
    void SetUp() override {
        DataTest::SetUp();
        shipAll();
    }
};

// Before: a keyword missing from the saved table counted as found (an empty
// flag is "set"), so a cut-off or empty Keyword.csv moved the player down.
TEST_F(DataDamage, ACutOffOrEmptyKeywordTableKeepsThePlayerWhereTheyWere) {
    // Areas 12 and 11 found: the player is on floor B10.
    const std::string whole = withFlags(keywordTable(), {"12", "11"}, "0", "1");
    struct Case {
        const char* what;
        std::string saved;
        int area;
    } cases[] = {
        {"whole", whole, 10},
        {"cut inside row 5", cutAfter(whole, intoRow(whole, "5", 8)), 12},
        {"cut before row 12, whose flag is lost", cutAfter(whole, whole.find("\n12,")), 12},
        {"empty", "", 12},
        {"only the header", "id,keyword,answerCandidates,isCorrectAnswer", 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        saved("Keyword.csv", c.saved);
        ProgressManager* progress = ProgressManager::getInstance();
        EXPECT_EQ(progress->getCurrentArea(), c.area);
        CsvData* table = CsvManager::getInstance()->getCsvData("Keyword.csv");
        EXPECT_EQ(table->getCount(), 12);
        for (int id = 1; id <= 12; ++id)
            EXPECT_EQ(table->getValue(std::to_string(id), "keyword"), "あいうえおかきくけ") << id;
        const bool damaged = c.saved != whole;
        EXPECT_EQ(damagedCopies(dataDir, "Keyword.csv").size(), damaged ? 1u : 0u);
        if (damaged) {
            EXPECT_EQ(readFile(damagedCopies(dataDir, "Keyword.csv")[0]), c.saved);
            EXPECT_EQ(savedCopy("Keyword.csv"), table->serialize()) << "the completed table is saved at once";
        } else {
            EXPECT_EQ(savedCopy("Keyword.csv"), whole) << "a whole table is left exactly as it is";
        }
    }
}

// Before: riddles past the cut had no answers and could never be solved, and
// a row cut short was written back short, losing its flag for good.
TEST_F(DataDamage, ACutOffRiddleTableKeepsItsSolvedFlagsAndGetsEveryAnswerBack) {
    const std::string whole = withFlags(issueTable(), {"1", "2", "3", "5", "6"}, "0", "1");
    struct Case {
        const char* what;
        size_t cut;
        std::vector<std::string> solved;
    } cases[] = {
        {"cut in the middle of row 6's answers", intoRow(whole, "6", 16), {"1", "2", "3", "5"}},
        {"cut just before row 6's flag", whole.find(",1\n7,"), {"1", "2", "3", "5"}},
        {"cut after row 50", whole.find("\n51,"), {"1", "2", "3", "5", "6"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        saved("Issue.csv", cutAfter(whole, c.cut));
        CsvData* table = CsvManager::getInstance()->getCsvData("Issue.csv");
        ASSERT_EQ(table->getCount(), 108);
        for (int id = 1; id <= 108; ++id) {
            const std::string key = std::to_string(id);
            const std::string answers = id == 77 ? CsvManager::NEW_ANSWERS_77 : "こたえ" + key + "|コタエ" + key;
            EXPECT_EQ(table->getValue(key, "answerCandidates"), answers) << id;
            const bool solved = std::find(c.solved.begin(), c.solved.end(), key) != c.solved.end();
            EXPECT_EQ(table->getValue(key, "isCorrectAnswer"), solved ? "1" : "0") << id;
        }
        EXPECT_EQ(ProgressManager::getInstance()->getToatalCorrectCount(), static_cast<int>(c.solved.size()));
    }
}

// Before: every "\r" was dropped, so a table with old Mac line ends read as
// one line and the next save wrote it back as a header alone.
TEST_F(DataDamage, CarriageReturnLineEndsAreLineEnds) {
    std::string lf = withFlags(hintTable(), {"4", "9"}, "0", "2");
    std::string cr = lf, crlf;
    std::replace(cr.begin(), cr.end(), '\n', '\r');
    for (char ch : lf) crlf += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
    for (const std::string& text : {cr, crlf}) {
        TearDown();
        SetUp();
        saved("Hint.csv", text);
        CsvData* table = CsvManager::getInstance()->getCsvData("Hint.csv");
        ASSERT_EQ(table->getCount(), 108);
        EXPECT_EQ(table->getValue("4", "releaseCount"), "2");
        EXPECT_EQ(table->getValue("9", "releaseCount"), "2");
        EXPECT_EQ(table->getValue("108", "text"), "ヒント108の一|ヒント108の二");
        EXPECT_TRUE(damagedCopies(dataDir, "Hint.csv").empty()) << "nothing was missing";
        ASSERT_TRUE(table->save());
        EXPECT_EQ(savedCopy("Hint.csv"), lf);
    }
}

// In a whole table the flag rule is unchanged: anything but "0" is set.
TEST_F(DataDamage, AWholeTableKeepsItsOddFlags) {
    std::string table = withFlags(keywordTable(), {"12"}, "0", "");
    table = withFlags(table, {"11"}, "0", "yes");
    saved("Keyword.csv", table);
    EXPECT_EQ(ProgressManager::getInstance()->getCurrentArea(), 10);
    EXPECT_TRUE(damagedCopies(dataDir, "Keyword.csv").empty());
    EXPECT_EQ(savedCopy("Keyword.csv"), table);
}

// Before: one damaged byte in the header (or the header not on the first
// line) dropped every saved value of the columns it no longer named, and a
// header further down was kept as a row.
TEST_F(DataDamage, ADamagedOrMisplacedHeaderKeepsEverySavedRow) {
    const std::string whole = withFlags(issueTable(), {"1", "2", "30"}, "0", "1");
    const std::string header = whole.substr(0, whole.find('\n'));
    const std::string rows = whole.substr(whole.find('\n') + 1);
    const std::string firstRow = rows.substr(0, rows.find('\n'));
    const std::string restRows = rows.substr(rows.find('\n') + 1);
    std::string oneByte = whole;
    oneByte[whole.find("isCorrectAnswer") + 4] = 'X';
    std::string damagedId = whole;
    damagedId[0] = '\xff';
    struct Case {
        const char* what;
        std::string saved;
    } cases[] = {
        {"one damaged byte in a column's name", oneByte},
        {"one damaged byte in the id's name", damagedId},
        {"a blank line before the header", "\n" + whole},
        {"a stray line before the header", "garbage,here\n" + whole},
        {"the header after the first row", firstRow + "\n" + header + "\n" + restRows},
        {"no header at all", rows},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        saved("Issue.csv", c.saved);
        CsvData* table = CsvManager::getInstance()->getCsvData("Issue.csv");
        ASSERT_EQ(table->getCount(), 108);
        EXPECT_EQ(table->getKeys(), CsvData::subCsvLine(header));
        for (int id = 1; id <= 108; ++id) {
            const std::string key = std::to_string(id);
            const bool solved = id == 1 || id == 2 || id == 30;
            EXPECT_EQ(table->getValue(key, "isCorrectAnswer"), solved ? "1" : "0") << id;
        }
        EXPECT_EQ(savedCopy("Issue.csv"), whole) << "the table is whole again on disk";
        ASSERT_EQ(damagedCopies(dataDir, "Issue.csv").size(), 1u);
        EXPECT_EQ(readFile(damagedCopies(dataDir, "Issue.csv")[0]), c.saved);
    }
}

// Before: a table of a million junk rows was read whole (a 1 GiB one took
// 15 s and 5 GB), kept, and written back on every save.
TEST_F(DataDamage, ATableFarBeyondAnyRealOneIsTrimmedAndKeptAside) {
    const std::string whole = withFlags(hintTable(), {"3", "7"}, "0", "2");
    std::string junk;
    for (int i = 0; i < 300000; ++i) junk += "\n" + std::to_string(100000 + i) + ",がらくた,0";
    std::string extra;
    for (int i = 0; i < 2500; ++i) extra += "\n" + std::to_string(5000 + i) + ",余り,0";
    struct Case {
        const char* what;
        std::string saved;
        const char* said;
    } cases[] = {
        {"300,000 junk rows, more bytes than any table", whole + junk, "far more than any table"},
        {"2,500 rows the game does not have", whole + extra, "2500 rows the game does not have"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        saved("Hint.csv", c.saved);
        CsvData* table = CsvManager::getInstance()->getCsvData("Hint.csv");
        EXPECT_EQ(table->getCount(), 108 + static_cast<int>(CsvData::MAX_EXTRA_ROWS));
        EXPECT_EQ(table->getValue("3", "releaseCount"), "2");
        EXPECT_EQ(table->getValue("7", "releaseCount"), "2");
        EXPECT_EQ(table->getValue("108", "releaseCount"), "0");
        EXPECT_EQ(logged(c.said), 1);
        EXPECT_LT(savedCopy("Hint.csv").size(), whole.size() + 30 * CsvData::MAX_EXTRA_ROWS) << "saved trimmed";
        ASSERT_EQ(damagedCopies(dataDir, "Hint.csv").size(), 1u);
        EXPECT_EQ(fs::file_size(damagedCopies(dataDir, "Hint.csv")[0]), c.saved.size()) << "kept aside whole";
    }
}
