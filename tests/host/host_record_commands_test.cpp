// The play record on the command line: the summary table and the export.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "engine/platform/FileUtils.h"
#include "host/desktop/RecordCommands.h"

namespace {

namespace fs = std::filesystem;

// Builds play records in memory and checks what the desktop commands make of them. The clock and
// table tests compare returned text directly, while the last test writes a record to a scratch
// folder and checks return codes and the exported file. This helper supplies the riddles for both
// kinds, numbering its hints from 1.
playrecord::Riddle riddle(double active, playrecord::Verdict verdict, int hints = 0) {
    playrecord::Riddle r;
    r.active = active;
    r.verdict = verdict;
    for (int n = 1; n <= hints; ++n) r.hints.push_back({n, 10.0 * n, false, false, false});
    return r;
}

TEST(RecordCommands, ClockTextOfTheTimeColumn) {
    struct Case { double seconds; const char* text; };
    // Seconds round to the nearest whole one, so 44.6 gives 0:45 and 59.4 stays 0:59; negatives
    // show as zero, and the hours field appears only from 3600.
    for (Case c : {Case{0, "0:00"}, Case{-3, "0:00"}, Case{44.6, "0:45"}, Case{59.4, "0:59"}, Case{61, "1:01"},
                   Case{3599.4, "59:59"}, Case{3600, "1:00:00"}, Case{3600 * 12 + 65, "12:01:05"}}) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(desktop::clockText(c.seconds), c.text);
    }
}

TEST(RecordCommands, StatsTablePerFloorWithTheTotal) {
    playrecord::Data d;
    d.riddles[1] = riddle(30, playrecord::Verdict::Solved);
    d.riddles[2] = riddle(95, playrecord::Verdict::GaveUp, 2);
    d.riddles[18] = riddle(4000, playrecord::Verdict::Solved);
    d.riddles[100] = riddle(12, playrecord::Verdict::None);
    d.keywords[12].found = true;
    std::istringstream table(desktop::statsTable(d));
    std::vector<std::string> lines;
    for (std::string l; std::getline(table, l);) lines.push_back(l);
    ASSERT_EQ(lines.size(), 15u) << "a head, 12 floors, the total and the note";
    struct Case { size_t line; std::vector<std::string> fields; };
    // Nine riddles make a floor, counted from B12 down: 1 to 9 are B12, so its time is 30 + 95 =
    // 125 s, or 2:05, and 18 is the last of B11. Keywords go by the floor's own number, so 12 is
    // B12. The total is 4137 s, or 1:08:57.
    for (const Case& c : {Case{1, {"B12", "1/9", "2", "1", "2:05", "found"}},
                          Case{2, {"B11", "1/9", "0", "0", "1:06:40", "-"}},
                          Case{3, {"B10", "0/9", "0", "0", "0:00", "-"}},
                          Case{12, {"B1", "0/9", "0", "0", "0:12", "-"}},
                          Case{13, {"total", "2/108", "2", "1", "1:08:57", "1/12"}}}) {
        SCOPED_TRACE(lines[c.line]);
        std::istringstream words(lines[c.line]);
        std::vector<std::string> fields;
        // Splitting on whitespace keeps the check independent of column widths.
        for (std::string w; words >> w;) fields.push_back(w);
        EXPECT_EQ(fields, c.fields);
    }
}

TEST(RecordCommands, ExportAndStatsReadTheDataFolder) {
    const fs::path dir = fs::temp_directory_path() / ("cobblewick-record-cli-" + std::to_string(::getpid()));
    // A leftover record from an earlier run with the same process id would break the no-record
    // checks below.
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string folder = dir.string() + "/";
    EXPECT_EQ(desktop::printStats(folder), 1) << "no record yet";
    EXPECT_EQ(desktop::exportRecord(folder, (dir / "out.json").string()), 1);
    EXPECT_FALSE(fs::exists(dir / "out.json"));

    playrecord::Data d;
    d.riddles[5] = riddle(3, playrecord::Verdict::None);
    d.riddles[5].opened = "2027-01-01T10:00:00Z";
    d.riddles[5].wrong = {"いぬ"};
    d.riddles[5].wrongCount = 1;
    { std::ofstream(dir / "record.json") << d.dump(); }
    EXPECT_EQ(desktop::exportRecord(folder, (dir / "out.json").string()), 0);
    std::ifstream in(dir / "out.json");
    std::stringstream sent;
    sent << in.rdbuf();
    EXPECT_NE(sent.str().find("いぬ"), std::string::npos);
    // The export keeps the wrong answer but drops the time the riddle was opened.
    EXPECT_EQ(sent.str().find("2027"), std::string::npos);
    EXPECT_EQ(sent.str().find(dir.string()), std::string::npos);

    { std::ofstream(dir / "record.json") << "{ broken"; }
    // A record that does not parse returns 1, just like a missing one.
    EXPECT_EQ(desktop::printStats(folder), 1);
    fs::remove_all(dir);
}

}  // namespace
