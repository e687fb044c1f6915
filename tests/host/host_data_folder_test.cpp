// The player's data folder through the real game binary: files that cannot
// be read are never written over, one running copy per folder, leftovers of
// cut-short saves go, termination signals save, and odd command lines get a
// clear error instead of a hang or a silent fallback.

#include "host/game_process.h"

#include <sys/stat.h>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;
using gametest::GameProcessTest;
using gametest::readFile;

class DataFolderTest : public GameProcessTest {};

// A new game's opening story: it stores coins and saves the tables at once.
const char* const NEW_GAME = "tap play\nwait 2.5\nexpect-scene SENTENCE\nbackground\n";

// Something in a progress file's place that exists but cannot be read.
struct Unreadable {
    const char* what;
    void (*make)(const fs::path&);
    bool (*stillThere)(const fs::path&);
};

const Unreadable UNREADABLE[] = {
    {"a link that loops",
     [](const fs::path& p) { fs::create_symlink(p.filename(), p); },
     [](const fs::path& p) { return fs::is_symlink(p) && fs::read_symlink(p) == p.filename(); }},
    {"a folder",
     [](const fs::path& p) { fs::create_directory(p); },
     [](const fs::path& p) { return fs::is_directory(p) && !fs::is_symlink(p); }},
    {"a pipe",
     [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); },
     [](const fs::path& p) { return fs::is_fifo(p); }},
};

TEST_F(DataFolderTest, AProgressFileThatCannotBeReadStopsTheStartAndStaysAsItIs) {
    for (const char* file : {"Issue.csv", "Keyword.csv", "settings.json"}) {
        for (const Unreadable& kind : UNREADABLE) {
            SCOPED_TRACE(std::string(file) + " is " + kind.what);
            fs::remove_all(data);
            fs::create_directories(data);
            fs::remove(logFile());
            const fs::path path = data / file;
            kind.make(path);
            // Before: a pipe hung the start; the rest played a new game and
            // (but for the folder) the first save replaced the file.
            EXPECT_EQ(runScript(NEW_GAME, std::chrono::seconds(60)), 1) << log();
            EXPECT_TRUE(kind.stillThere(path));
            EXPECT_NE(log().find("cannot read " + path.string()), std::string::npos) << log();
            EXPECT_FALSE(fs::exists(data / "Sentence.csv")) << "nothing was played over the unreadable file";
        }
    }
}

TEST_F(DataFolderTest, AFileWithoutReadPermissionIsNeverWrittenOver) {
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not stop the superuser from reading";
    ASSERT_EQ(runScript(NEW_GAME), 0) << log();
    const std::string before = readFile(data / "Sentence.csv");
    ASSERT_FALSE(before.empty());
    fs::permissions(data / "Sentence.csv", fs::perms::none);
    EXPECT_EQ(runScript(NEW_GAME), 1) << log();
    fs::permissions(data / "Sentence.csv", fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(readFile(data / "Sentence.csv"), before);
}

// Before: an empty or cut-off keyword table counted the missing keywords as
// found (an empty flag is set), and the player woke up on floor B1.
TEST_F(DataFolderTest, ADamagedKeywordTableLeavesThePlayerOnTheirFloor) {
    ASSERT_EQ(runScript(NEW_GAME), 0) << log();
    // The opening story was read: the next start goes to the floor.
    std::string stories = readFile(data / "Sentence.csv");
    const size_t line = stories.find("\n1,");
    const size_t flag = stories.rfind(",0", stories.find('\n', line + 1));
    ASSERT_NE(flag, std::string::npos);
    stories.replace(flag, 2, ",1");
    std::ofstream(data / "Sentence.csv", std::ios::trunc) << stories;
    const std::string keywords = readFile(data / "Keyword.csv");
    for (const std::string& damaged : {std::string(), keywords.substr(0, keywords.find("\n6,") + 4)}) {
        SCOPED_TRACE(damaged.size());
        std::ofstream(data / "Keyword.csv", std::ios::trunc) << damaged;
        EXPECT_EQ(runScript("tap play\nwait 2.5\nexpect-scene MAIN\nexpect-text location B12階\n"), 0) << log();
        EXPECT_EQ(readFile(data / "Keyword.csv"), keywords) << "completed from the shipped table";
    }
    int kept = 0;
    for (auto& e : fs::directory_iterator(data)) kept += e.path().filename().string().rfind("Keyword.csv.damaged-", 0) == 0;
    EXPECT_EQ(kept, 2) << "each damaged copy is kept";
}

TEST_F(DataFolderTest, ASecondCopyOnTheSameFolderIsTurnedAwayAndACrashLeavesNoLock) {
    // The first copy plays a new game and stays on its story screen.
    pid_t first = start({"--script", script("first.cws", "tap play\nwait 2.5\nexpect-scene SENTENCE\nwait 600\n").string()});
    ASSERT_TRUE(waitForFile(data / "settings.json", "\"review\": false")) << log();
    const std::string coinsBefore = readFile(data / "settings.json");

    // Before: the second copy played along and its saves wiped the first's.
    const std::string second = "expect-scene TITLE\nbackground\n";
    EXPECT_EQ(runScript(second), 1) << log();
    EXPECT_NE(log().find("another copy of the game (process " + std::to_string(first) + ") is running on the data folder"),
              std::string::npos)
        << log();
    EXPECT_EQ(readFile(data / "settings.json"), coinsBefore);

    // The first copy dies without cleaning up: its lock goes with it.
    ::kill(first, SIGKILL);
    wait(first);
    EXPECT_EQ(runScript("expect-scene TITLE\nexpect-setting coins 400\n"), 0) << log();
}

TEST_F(DataFolderTest, LeftoversOfCutShortSavesAreRemovedAtStart) {
    for (const char* leftover : {".Issue.csv.tmp", ".settings.json.tmp", ".reminders.json.tmp"})
        std::ofstream(data / leftover) << "half a save";
    std::ofstream(data / "notes.tmp") << "the player's own file";
    fs::create_directory(data / ".folder.tmp");
    ASSERT_EQ(runScript("expect-scene TITLE\n"), 0) << log();
    for (const char* leftover : {".Issue.csv.tmp", ".settings.json.tmp", ".reminders.json.tmp"})
        EXPECT_FALSE(fs::exists(data / leftover)) << leftover;
    EXPECT_TRUE(fs::exists(data / "notes.tmp")) << "only the game's own temporary names";
    EXPECT_TRUE(fs::is_directory(data / ".folder.tmp"));
}

TEST_F(DataFolderTest, TerminationSignalsStopAHeadlessRunThroughTheBackgroundPath) {
    // Before: SIGHUP (a closed terminal, a logout) ended the game without saving.
    for (int signo : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(signo);
        fs::remove_all(data);
        fs::create_directories(data);
        fs::remove(logFile());
        // --verbose: the run's progress is read from its debug lines, which a
        // release build leaves out by default.
        pid_t pid = start({"--verbose", "--script", script("long.cws", "tap play\nwait 2.5\nexpect-scene SENTENCE\nwait 100000\n").string()});
        ASSERT_TRUE(waitForLog("Sentence.csv:")) << log();
        ASSERT_FALSE(fs::exists(data / "reminders.json"));
        ::kill(pid, signo);
        // Before: the signal was ignored and the run went on for its 100,000 s.
        EXPECT_EQ(wait(pid, std::chrono::seconds(30)), 128 + signo) << log();
        // Leaving saved the tables and handed over the reminder, as going to
        // the background does.
        auto reminder = nlohmann::json::parse(readFile(data / "reminders.json"), nullptr, false);
        ASSERT_TRUE(reminder.is_object()) << log();
        EXPECT_TRUE(reminder["pending"].is_object());
        EXPECT_NE(readFile(data / "Sentence.csv").find("\n1,"), std::string::npos);
    }
}

// Folders in folders, `count` of them, each name `length` letters long.
std::string deepFolders(int count, size_t length) {
    std::string path;
    for (int i = 0; i < count; ++i) path += "/" + std::string(length, static_cast<char>('a' + i % 26));
    return path;
}

TEST_F(DataFolderTest, OddScriptsAndAMissingHomeGetAClearError) {
    struct Case {
        const char* what;
        std::vector<std::string> args;
        bool withDataDir;
        std::vector<std::string> unset;
        int status;
        std::string message;
    } cases[] = {
        {"a folder as the script", {"--script", base.string()}, true, {}, 1, "is a folder, not a script"},
        {"an endless script", {"--script", "/dev/zero"}, true, {}, 1, "is longer than 4 MiB; not a script"},
        {"no home folder", {"--script", "/dev/null"}, false, {"HOME", "XDG_DATA_HOME"}, 2,
         "there is no home folder to keep your progress in (HOME is not set); give one with --data-dir DIR"},
        // Before: "cannot read ... (File name too long)", as if the files were damaged.
        {"a data folder path too long to save in",
         {"--data-dir", base.string() + deepFolders(20, 200), "--script", "/dev/null"}, false, {}, 1,
         "the data folder's path is too long"},
        {"a folder name too long for the system",
         {"--data-dir", (base / std::string(300, 'n') / "data").string(), "--script", "/dev/null"}, false, {}, 1,
         "the data folder's path is too long (a folder name in it is longer than the system allows)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(logFile());
        EXPECT_EQ(wait(start(c.args, c.withDataDir, c.unset), std::chrono::seconds(60)), c.status) << log();
        EXPECT_NE(log().find(c.message), std::string::npos) << log();
    }
    EXPECT_FALSE(fs::exists(base / "cobblewick-data")) << "no data folder where the game was started";
}

}  // namespace
