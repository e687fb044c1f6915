// One table in memory: file format, load rules, queries, changes and saving.

#include "game/data_support.h"

#include "Common/CsvData.h"

using namespace datatest;
using Strings = std::vector<std::string>;

namespace {
// Loads small tables through CsvData, queries and changes them in memory, and compares what a save
// leaves on disk byte for byte. A test puts the shipped table, and where needed the player's saved
// copy, in place before loading, because the load decides which of them is used. Later changes
// stay in memory until save. Many failures show only as an empty result and a log line, so tests
// clear the log just before the call they watch and then count messages.
std::string fixture(const std::string& name) { return readFile(std::string(TEST_FIXTURES) + "data/" + name); }
}  // namespace

class DataCsv : public DataTest {
protected:
    // Returns null when no table could be made, and then nothing is held. Otherwise the reference
    // in held keeps the returned raw pointer usable until held is cleared.
    CsvData* load(const std::string& name) {
        CsvData* t = CsvData::create(name);
        if (t) held.emplace_back(t);
        return t;
    }
    std::vector<engine::RefPtr<CsvData>> held;
    // The tables are let go before the base class cleans up; left alone, held would be destroyed
    // only after TearDown had finished.
    void TearDown() override {
        held.clear();
        DataTest::TearDown();
    }
};

TEST_F(DataCsv, CrLfAndLfFilesLoadAlikeAndSaveWithLf) {
    ship("Lf.csv", fixture("table_lf.csv"));
    ship("Crlf.csv", fixture("table_crlf.csv"));
    CsvData* lf = load("Lf.csv");
    CsvData* crlf = load("Crlf.csv");
    ASSERT_TRUE(lf && crlf);
    EXPECT_EQ(lf->getKeys(), (Strings{"id", "text", "count"}));
    EXPECT_EQ(crlf->getKeys(), lf->getKeys());
    EXPECT_EQ(crlf->getAllValues(), lf->getAllValues());
    EXPECT_EQ(crlf->getCount(), 4);
    EXPECT_EQ(crlf->getValue("1", "text"), "一行目\n二行目");
    EXPECT_EQ(crlf->getValue("4", "count"), "");  // a comma at the end: an empty field

    // Saving does not keep the line ends of the source: the CR LF table comes out equal to the LF
    // fixture. The last row has no line end after it, because a final "\n" would load as one more
    // row with a single empty field.
    ASSERT_TRUE(crlf->save());
    std::string written = savedCopy("Crlf.csv");
    EXPECT_EQ(written.find('\r'), std::string::npos);
    EXPECT_EQ(written, fixture("table_lf.csv"));
    EXPECT_NE(written.back(), '\n');
}

TEST_F(DataCsv, EscapedLineBreaksRoundTripByteForByte) {
    ship("Lf.csv", fixture("table_lf.csv"));
    ASSERT_TRUE(load("Lf.csv")->save());
    std::string first = savedCopy("Lf.csv");
    // On disk the break is a backslash and an n, so the field stays on one line of the file; in
    // memory it is a real line break.
    EXPECT_NE(first.find("一行目\\n二行目"), std::string::npos);

    held.clear();
    CsvData* again = load("Lf.csv");  // now from the saved copy
    // Shipped and saved texts are equal here, so the values alone could not show which one was
    // read. This flag proves that the second load went through the saved file.
    ASSERT_TRUE(again && again->isFromSavedCopy());
    EXPECT_EQ(again->getValue("1", "text"), "一行目\n二行目");
    ASSERT_TRUE(again->save());
    EXPECT_EQ(savedCopy("Lf.csv"), first);
    EXPECT_EQ(first, fixture("table_lf.csv"));
}

TEST_F(DataCsv, SavedCopyWinsOverChangedDefault) {
    ship("T.csv", "id,v\n1,shipped");
    saved("T.csv", "id,v\n1,player");
    CsvData* t = load("T.csv");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->getValue("1", "v"), "player");
    // The log names the source that was used, and the count of 0 below shows that the default was
    // not reported as well.
    EXPECT_EQ(logged("T.csv:保存済みデータ(Dataにあるやつ変えても変わんないよ!!)"), 1);
    EXPECT_EQ(logged("T.csv:デフォルトデータ"), 0);
}

TEST_F(DataCsv, DefaultUsedWithoutSavedCopy) {
    ship("T.csv", "id,v\n1,shipped");
    CsvData* t = load("T.csv");
    ASSERT_TRUE(t);
    EXPECT_FALSE(t->isFromSavedCopy());
    EXPECT_EQ(t->getValue("1", "v"), "shipped");
    EXPECT_EQ(logged("T.csv:デフォルトデータ"), 1);
    EXPECT_FALSE(hasSavedCopy("T.csv"));  // loading alone writes nothing
}

TEST_F(DataCsv, NoCopyAnywhereGivesNoTable) {
    // Called directly rather than through load, since there is no table to hold. The failed load
    // must not leave an empty file behind either, as that would later count as a saved copy.
    EXPECT_EQ(CsvData::create("Missing.csv"), nullptr);
    EXPECT_FALSE(hasSavedCopy("Missing.csv"));
}

TEST_F(DataCsv, LookupsByIdAreExactAndReportMisses) {
    // Ids are compared as text, so "7" and "07" are different rows, and the second "7" is hidden
    // behind the first. Row indexes start at 0, which puts "07" at 1.
    ship("T.csv", "id,v\n7,seven\n07,zero-seven\n7,second seven");
    CsvData* t = load("T.csv");
    EXPECT_EQ(t->getValue("7", "v"), "seven");  // first row of an id
    EXPECT_EQ(t->getValue("07", "v"), "zero-seven");
    EXPECT_EQ(t->getIndexByID("07"), 1);
    EXPECT_EQ(t->getIndexByID("8"), -1);

    logLines.clear();
    EXPECT_EQ(t->getValue("8", "v"), "");
    EXPECT_TRUE(t->getByID("8").empty());
    // Two messages, one from each call above: getValue reports an unknown id with the same text as
    // getByID.
    EXPECT_EQ(logged("該当のIDが存在しません\ngetByID:8file :T.csv"), 2);
    EXPECT_EQ(t->getValue("7", "nope"), "");
    // This is the length of the field's text, not a count of rows: "seven" gives 5, and an unknown
    // id gives 0.
    EXPECT_EQ(t->getValueCount("7", "v"), 5);
    EXPECT_EQ(t->getValueCount("8", "v"), 0);
}

TEST_F(DataCsv, GetValuesByColumnAndValue) {
    ship("T.csv", "id,flag,name\n1,0,a\n2,1,b\n3,0,c\n4,00,d");
    CsvData* t = load("T.csv");
    // The number is compared as the text "0", so row 4 with "00" does not match even though it has
    // the same numeric value.
    auto zeros = t->getValues("flag", 0);
    ASSERT_EQ(zeros.size(), 2u);
    EXPECT_EQ(zeros[0].at("id"), "1");
    EXPECT_EQ(zeros[1].at("id"), "3");
    EXPECT_EQ(t->getValues("flag", "00").size(), 1u);
    EXPECT_TRUE(t->getValues("flag", "2").empty());

    logLines.clear();
    // An unknown column is logged as a failed assertion, but the call still returns, with an empty
    // list.
    EXPECT_TRUE(t->getValues("missing", "0").empty());
    EXPECT_EQ(logged("key = missing"), 1);
    EXPECT_EQ(logged("Assert failed: key is not found"), 1);
    EXPECT_EQ(logged("Classes/Common/CsvData"), 1);
    EXPECT_EQ(logged("checkColumnNumber"), 1);
}

TEST_F(DataCsv, GetValuesByIndexFillsMissingFieldsWithEmpty) {
    // The last line is empty: a row of one empty field.
    ship("T.csv", "id,a,b\n1,x,y\n2,z\n");
    CsvData* t = load("T.csv");
    EXPECT_EQ(t->getCount(), 3);
    // A column comes back with one entry per row, whatever the rows hold. Row 2 lacks its third
    // field and the last row has only an empty first one, so column 2 reads "y", "", "". Columns 9
    // and -1 do not exist and give three empty strings.
    EXPECT_EQ(t->getValues(0), (Strings{"1", "2", ""}));
    EXPECT_EQ(t->getValues(2), (Strings{"y", "", ""}));
    EXPECT_EQ(t->getValues(9), (Strings{"", "", ""}));
    EXPECT_EQ(t->getValues(-1), (Strings{"", "", ""}));
    EXPECT_EQ(t->getByID("2").at("b"), "");
}

TEST_F(DataCsv, RemoveValueEdgeCases) {
    ship("T.csv", "id,flag\n1,x\n2,y\n3,x\n4,x");
    CsvData* t = load("T.csv");
    // With one argument removeValue looks for an id, with two for a column and a value. No match
    // leaves the table as it was.
    t->removeValue("9");
    EXPECT_EQ(t->getCount(), 4);
    t->removeValue("flag", "x");  // every matching row, not only the first
    EXPECT_EQ(t->getValues(0), (Strings{"2"}));
    t->removeValue("flag", "none");
    EXPECT_EQ(t->getCount(), 1);
    t->removeValue("2");
    EXPECT_EQ(t->getCount(), 0);
    // With no rows left, the last row is an empty map, so callers must check before they use at()
    // on it.
    EXPECT_TRUE(t->getLastValue().empty());
}

TEST_F(DataCsv, RemoveByIntValueAndById) {
    ship("T.csv", "id,n\n1,5\n2,6\n3,5");
    CsvData* t = load("T.csv");
    // The int is matched as the text "5", which removes rows 1 and 3 in one call.
    t->removeValue("n", 5);
    EXPECT_EQ(t->getValues(0), (Strings{"2"}));
}

TEST_F(DataCsv, ResetThenSaveWritesOnlyTheHeader) {
    ship("T.csv", "id,a,b\n1,x,y\n2,z,w");
    CsvData* t = load("T.csv");
    // Only the rows go. The header stays, so the saved file still names its columns.
    t->resetValue();
    EXPECT_EQ(t->getCount(), 0);
    EXPECT_EQ(t->getKeys(), (Strings{"id", "a", "b"}));
    ASSERT_TRUE(t->save());
    EXPECT_EQ(savedCopy("T.csv"), "id,a,b");
}

TEST_F(DataCsv, SetValueChangesOneFieldOrReportsAndKeepsTable) {
    ship("T.csv", "id,a,b\n1,x,y\n2,z,w");
    CsvData* t = load("T.csv");
    // Numbers are stored as their decimal text, so 42 reads back as "42".
    t->setValue("2", "b", 42);
    t->setValue("1", "a", std::string("new\nline"));
    EXPECT_EQ(t->getValue("2", "b"), "42");
    EXPECT_EQ(t->getValue("1", "a"), "new\nline");

    logLines.clear();
    t->setValue("9", "a", std::string("lost"));
    EXPECT_EQ(logged("Assert failed: not found ID =9"), 1);
    EXPECT_EQ(logged("Classes/Common/CsvData, function setValue"), 1);
    t->setValue("1", "nope", std::string("lost"));
    EXPECT_EQ(logged("Assert failed: key is not found"), 1);

    // The saved text shows that neither rejected change got in: "lost" appears nowhere, and the
    // two valid changes are still there.
    ASSERT_TRUE(t->save());
    EXPECT_EQ(savedCopy("T.csv"), "id,a,b\n1,new\\nline,y\n2,z,42");
}

TEST_F(DataCsv, AddValueAndWholeRowReplacement) {
    ship("T.csv", "id,a");
    CsvData* t = load("T.csv");
    EXPECT_EQ(t->getCount(), 0);
    t->addValue({"1", "one"});
    t->addValue({"2", "two"});
    // A whole row replaces the old one and must include the id itself. It keeps its place, so row
    // "2" is still the last one.
    t->setValue("1", Strings{"1", "uno"});
    EXPECT_EQ(t->getLastValue().at("a"), "two");
    EXPECT_EQ(t->getValue("1", "a"), "uno");
    ASSERT_TRUE(t->save());
    EXPECT_EQ(savedCopy("T.csv"), "id,a\n1,uno\n2,two");
}

TEST_F(DataCsv, DuplicateHeaderNameSeesTheFirstColumn) {
    ship("T.csv", "id,v,v\n1,first,second");
    CsvData* t = load("T.csv");
    // A column name is looked up from the left, so the second "v" cannot be reached by name.
    // Column numbers start at 0 with "id", hence 1 below.
    EXPECT_EQ(t->getValue("1", "v"), "first");
    EXPECT_EQ(t->checkColumnNumber("v"), 1);
}

TEST_F(DataCsv, NestedLists) {
    // One field can hold a list separated by "|", while "," separates the fields of a row. Both
    // splits keep empty pieces, and an empty field is a list of one empty string, not an empty
    // list.
    EXPECT_EQ(CsvData::getNestData("a|b|"), (Strings{"a", "b", ""}));
    EXPECT_EQ(CsvData::getNestData(""), (Strings{""}));
    EXPECT_EQ(CsvData::convertNestDataToString({"a", "b"}), "a|b");
    EXPECT_EQ(CsvData::subCsvLine("1,,x"), (Strings{"1", "", "x"}));
    EXPECT_EQ(CsvData::makeCsvLine({"1", "", "x"}), "1,,x");
}

// A saved copy cut short (rows missing, a row with fewer fields) is kept
// aside as it was; the player's rows stay, and what is missing comes from the
// shipped table, so no riddle is left without answers or flags.
TEST_F(DataCsv, ShortSavedCopyIsKeptAsideAndCompletedFromTheShippedTable) {
    ship("Issue.csv", issueTable(5));
    saved("Issue.csv", fixture("issue_short.csv"));
    CsvData* t = load("Issue.csv");
    ASSERT_TRUE(t && t->isFromSavedCopy());
    // Three rows come from the player's file and two from the shipped table.
    EXPECT_EQ(t->getCount(), 5);
    EXPECT_EQ(logged("the saved copy was damaged (1 row(s) lack fields, 2 row(s) are missing)"), 1);

    // The player's own rows and fields.
    EXPECT_EQ(t->getValue("1", "isCorrectAnswer"), "1");
    // Repair works field by field: row 2 keeps the player's answers here, while its lost keyword,
    // commentary and flag are filled in below.
    EXPECT_EQ(t->getValue("2", "answerCandidates"), "に");
    EXPECT_EQ(t->getValue("3", "answerCandidates"), "さん");
    // What was cut off, from the shipped rows.
    EXPECT_EQ(t->getValue("2", "keyword"), "あ");
    EXPECT_EQ(t->getValue("2", "commentary"), "解説2\n二行目");
    EXPECT_EQ(t->getValue("2", "isCorrectAnswer"), "0");
    EXPECT_EQ(t->getValue("5", "answerCandidates"), "こたえ5|コタエ5");
    EXPECT_EQ(t->getValues(5), (Strings{"1", "0", "0", "0", "0"}));

    // The damaged file as it was, beside the completed one.
    ASSERT_FALSE(t->getDamagedCopyPath().empty());
    EXPECT_EQ(readFile(t->getDamagedCopyPath()), fixture("issue_short.csv"));
    // The completed table is already on disk although the test never called save; loading a
    // damaged copy writes the repaired one.
    EXPECT_EQ(savedCopy("Issue.csv"), t->serialize());
    EXPECT_NE(savedCopy("Issue.csv").find("\n2,i2.png,に,あ,解説2\\n二行目,0\n"), std::string::npos);
}

TEST_F(DataCsv, EmptySavedCopyIsKeptAsideAndTheShippedRowsStandIn) {
    ship("T.csv", "id,v\n1,shipped");
    // A saved file that exists but is empty counts as damaged, not as absent. It is set aside, and
    // the completed table is written in its place.
    saved("T.csv", "");
    CsvData* t = load("T.csv");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->getCount(), 1);
    EXPECT_EQ(t->getValue("1", "v"), "shipped");
    EXPECT_EQ(readFile(t->getDamagedCopyPath()), "");
    EXPECT_EQ(savedCopy("T.csv"), "id,v\n1,shipped");
}

TEST_F(DataCsv, UnwritableDataFolderFailsSavesLoggingOncePerFile) {
    ship("A.csv", "id,v\n1,a");
    ship("B.csv", "id,v\n1,b");
    CsvData* a = load("A.csv");
    CsvData* b = load("B.csv");
    // A plain file takes the place of a folder in the path, so nothing can be created below it.
    // Unlike removed write permission, this also stops a privileged user. Both tables are loaded
    // first, while the old path still works.
    writeFile(root / "blocker", "a file where the data folder should be");
    engine::FileUtils::getInstance()->setWritablePath((root / "blocker/data").string());
    logLines.clear();
    // Each attempt must return false, but the message comes once per file, so repeated saves do
    // not fill the log.
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(a->save());
        EXPECT_FALSE(b->save());
    }
    EXPECT_EQ(logged("could not write " + (root / "blocker/data/A.csv").string()), 1);
    EXPECT_EQ(logged("could not write " + (root / "blocker/data/B.csv").string()), 1);
}

TEST_F(DataCsv, OutputWritesEveryLineToTheLog) {
    ship("T.csv", "id,v\n1,a\n2,b");
    CsvData* t = load("T.csv");
    logLines.clear();
    t->output();
    // The whole log is compared, so it must hold just the file name, the header and the rows, in
    // this order. Loading logs too, hence the clear above.
    EXPECT_EQ(logLines, (Strings{"T.csv", "id,v", "1,a", "2,b"}));
}
