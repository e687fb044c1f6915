// The stored settings: values by key, saved at once, damaged files set aside.

#include "engine/files_support.h"

#include <nlohmann/json.hpp>

using namespace filestest;

// Exercises the Settings object through its getters and setters and compares the outcome with
// settings.json in the writable folder. A test either sets values and parses the file, or plants a
// file first and then reads through settings(), which has to pick it up. Where the file is damaged
// or odd, the tests also look for the copy kept aside and count log lines, since a problem is to
// be told once. Destroying the object or moving the writable folder is how a test forces the file
// to be read again.
class FilesSettings : public FilesTest {
protected:
    void SetUp() override {
        // The base comes first: it makes root and files, which the next line uses.
        FilesTest::SetUp();
        files->setWritablePath((root / "data").string());
    }
    engine::Settings* settings() { return engine::Settings::getInstance(); }
    fs::path file() const { return root / "data/settings.json"; }
    // Matches names that begin with the prefix, as rfind with position 0 can match only at the
    // start. The data folder must exist, or the iterator throws.
    std::vector<fs::path> setAside() const {
        std::vector<fs::path> found;
        for (auto& e : fs::directory_iterator(root / "data"))
            if (e.path().filename().string().rfind("settings.json.damaged", 0) == 0) found.push_back(e.path());
        return found;
    }
};

TEST_F(FilesSettings, DefaultsForKeysNeverWritten) {
    EXPECT_EQ(settings()->getIntegerForKey("coins"), 0);
    EXPECT_EQ(settings()->getIntegerForKey("coins", 7), 7);
    EXPECT_FALSE(settings()->getBoolForKey("review"));
    EXPECT_TRUE(settings()->getBoolForKey("review", true));
    EXPECT_FALSE(fs::exists(file()));  // reading writes nothing
}

TEST_F(FilesSettings, EverySetIsOnDiskAtOnce) {
    settings()->setIntegerForKey("coins", 400);
    auto onDisk = nlohmann::json::parse(readFile(file()));
    EXPECT_EQ(onDisk["coins"], 400);
    settings()->setIntegerForKey("failedCount", -1);
    settings()->setBoolForKey("review", true);
    onDisk = nlohmann::json::parse(readFile(file()));
    // Parsed again after other keys were set, to show that a save writes the whole set and not
    // just the latest key.
    EXPECT_EQ(onDisk["coins"], 400);
    EXPECT_EQ(onDisk["failedCount"], -1);
    EXPECT_EQ(onDisk["review"], true);

    engine::Settings::destroyInstance();  // a new run reads them back
    EXPECT_EQ(settings()->getIntegerForKey("coins"), 400);
    EXPECT_EQ(settings()->getIntegerForKey("failedCount"), -1);
    EXPECT_TRUE(settings()->getBoolForKey("review"));
}

TEST_F(FilesSettings, DamagedFileIsReportedOnceKeptAsideAndReadAsEmpty) {
    // A cut-off object, no bytes, an array, bytes that are not UTF-8 and a bare number: valid JSON
    // that is not an object counts as damaged too.
    const std::vector<std::string> damaged = {"{\"coins\": 40", "", "[1, 2]", "\xff\xfe garbage", "42"};
    for (const auto& bytes : damaged) {
        SCOPED_TRACE(bytes);
        // Run by hand so that each case starts with new objects, an empty root and an empty log;
        // otherwise the counts of 1 below would add up over the cases.
        TearDown();
        SetUp();
        writeFile(file(), bytes);
        EXPECT_EQ(settings()->getIntegerForKey("coins"), 0);
        EXPECT_FALSE(settings()->getBoolForKey("review"));
        EXPECT_EQ(settings()->getIntegerForKey("coins"), 0);
        EXPECT_EQ(logged("is damaged"), 1);
        auto aside = setAside();
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(readFile(aside[0]), bytes);  // the player's bytes are kept
        // The damaged file was moved, not copied, so the next set starts a new one.
        EXPECT_FALSE(fs::exists(file()));

        settings()->setIntegerForKey("coins", 5);
        EXPECT_EQ(nlohmann::json::parse(readFile(file()))["coins"], 5);
        EXPECT_EQ(setAside().size(), 1u);
        EXPECT_EQ(logged("is damaged"), 1);
    }
}

// Before: values of the wrong kind read silently as the default (and the
// next set wrote over them); numbers beyond the int range read as 0.
TEST_F(FilesSettings, OddValuesReadSoundlyAreReportedOnceAndTheFileIsKeptAside) {
    const std::string text =
        R"({"coins": "many", "review": 1, "failedCount": 3.5, "big": 99999999999, "low": -99999999999, "ok": 12})";
    writeFile(file(), text);
    struct Case {
        const char* key;
        int value;
        // Part of the expected log line; null where the value is sound and no line is looked for.
        const char* says;
    } cases[] = {
        {"coins", -1, "is \"many\", not a number; it reads as -1"},
        {"failedCount", 3, "is 3.5, not a whole number; it reads as 3"},
        {"big", 2147483647, "is 99999999999, beyond the range of a whole number here; it reads as 2147483647"},
        {"low", INT32_MIN, "is -99999999999, beyond the range of a whole number here; it reads as -2147483648"},
        {"ok", 12, nullptr},
    };
    // The second round reads the same keys again, and the counts must stay at 1.
    for (int round = 0; round < 2; ++round) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.key);
            EXPECT_EQ(settings()->getIntegerForKey(c.key, -1), c.value);
            if (c.says) {
                EXPECT_EQ(logged(c.says), 1) << "said once, however often it is read";
            }
        }
    }
    // The number 1 is not taken as true; the value falls back to the default, false.
    EXPECT_FALSE(settings()->getBoolForKey("review"));
    EXPECT_EQ(logged("is 1, not true or false; it reads as false"), 1);
    // Odd values do not make the whole file damaged, so they have messages of their own.
    EXPECT_EQ(logged("is damaged"), 0);

    settings()->setIntegerForKey("coins", 1);  // other keys are kept as they were
    auto onDisk = nlohmann::json::parse(readFile(file()));
    EXPECT_EQ(onDisk["ok"], 12);
    EXPECT_EQ(onDisk["coins"], 1);
    // The player's file as it was, kept once.
    std::vector<fs::path> aside;
    for (auto& e : fs::directory_iterator(root / "data"))
        if (e.path().filename().string().rfind("settings.json.damaged-", 0) == 0) aside.push_back(e.path());
    // The set above replaced "many" in the live file, so the copy is now what holds the player's
    // own value.
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(readFile(aside[0]), text);
}

// A settings file that is there but cannot be read is never written over.
TEST_F(FilesSettings, AnUnreadableFileIsNeverWrittenOver) {
    fs::create_directories(root / "data");
    // Opening a link that leads to itself fails whoever runs the test, while the link still shows
    // up as an entry in the folder.
    fs::create_symlink("settings.json", file());  // a link to itself: there, but unreadable
    EXPECT_EQ(settings()->getIntegerForKey("coins"), 0);
    EXPECT_TRUE(settings()->isReadOnly());
    settings()->setIntegerForKey("coins", 400);
    settings()->setIntegerForKey("coins", 500);
    EXPECT_EQ(settings()->getIntegerForKey("coins"), 500) << "the run goes on with its values in memory";
    // An atomic save would have renamed a regular file over the link, so its survival shows that
    // nothing was written.
    EXPECT_TRUE(fs::is_symlink(file()));
    EXPECT_EQ(logged("settings are not saved, so as not to write over " + file().string()), 1);
}

TEST_F(FilesSettings, ReloadsWhenTheDataFolderChanges) {
    settings()->setIntegerForKey("coins", 111);
    // The Settings object is not destroyed here: it has to notice the new folder by itself.
    files->setWritablePath((root / "second").string());
    EXPECT_EQ(settings()->getIntegerForKey("coins"), 0);
    settings()->setIntegerForKey("coins", 222);
    files->setWritablePath((root / "data").string());
    // The last value in memory was 222, so 111 must have been read from the first folder's file.
    EXPECT_EQ(settings()->getIntegerForKey("coins"), 111);
    EXPECT_EQ(nlohmann::json::parse(readFile(root / "second/settings.json"))["coins"], 222);
}

TEST_F(FilesSettings, UnwritableFolderKeepsValuesForTheRunAndLogsOnce) {
    files->setWritablePath(blockedFolder().string());
    for (int i = 0; i < 5; ++i) settings()->setIntegerForKey("coins", 100 + i);
    settings()->setBoolForKey("review", true);
    EXPECT_EQ(settings()->getIntegerForKey("coins"), 104);
    EXPECT_TRUE(settings()->getBoolForKey("review"));
    // Five integers and one bool make six failed saves but one line.
    EXPECT_EQ(logged("could not write"), 1);
}

// Before: a value nested 100,000 deep crashed the start (the log's dump of
// the odd value overflowed the stack); one bad token dropped every setting;
// a huge file was read whole.
TEST_F(FilesSettings, HostileFilesKeepWhatCanBeReadAndNeverCrash) {
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // 2 << 20 is 2,097,152 bytes of padding. In its case coins stands before the padding and is
    // still read as 77.
    const std::string pad(2 << 20, 'x');
    struct Case {
        const char* what;
        std::string text;
        int coins, failed;  // -1: not there
        bool review;
        bool keptWhole;  // the file as it was stays aside, byte for byte
    } cases[] = {
        {"a value nested 100,000 deep", R"({"coins": )" + deep + R"(, "failedCount": 4, "review": true})", -1, 4, true,
         true},
        {"a whole file nested 100,000 deep", deep, -1, -1, false, true},
        {"an object nested 100,000 deep", std::string(100000, '{') + std::string(100000, '}'), -1, -1, false, true},
        {"one bad token", R"({"coins": NaN, "failedCount": 3, "review": true})", -1, 3, true, true},
        {"a bad token in the middle", R"({"failedCount": 2, "coins": 12x, "review": true})", -1, 2, true, true},
        {"cut off after a whole value", R"({"coins": 120, "failedCount": 3)", 120, -1, false, true},
        {"more than a settings file can hold", R"({"coins": 77, "pad": ")" + pad + R"("})", 77, -1, false, true},
        {"deep brackets inside a text are only text", R"({"note": ")" + std::string(50000, '[') + R"(", "coins": 9})",
         9, -1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        writeFile(file(), c.text);
        // The default of -1 tells a lost key from a stored 0. With NaN as its value coins is
        // dropped and gives -1, while failedCount after it still reads 3.
        EXPECT_EQ(settings()->getIntegerForKey("coins", -1), c.coins);
        EXPECT_EQ(settings()->getIntegerForKey("failedCount", -1), c.failed);
        EXPECT_EQ(settings()->getBoolForKey("review"), c.review);
        auto aside = setAside();
        if (c.keptWhole) {
            ASSERT_EQ(aside.size(), 1u);
            EXPECT_EQ(readFile(aside[0]), c.text);
        } else {
            EXPECT_TRUE(aside.empty());
        }
        // The next save writes a sound file of what was kept.
        settings()->setBoolForKey("review", c.review);
        // With exceptions off, a bad file gives a discarded value, which fails the is_object check
        // instead of throwing.
        auto onDisk = nlohmann::json::parse(readFile(file()), nullptr, false);
        ASSERT_TRUE(onDisk.is_object());
        EXPECT_EQ(onDisk.value("coins", -1), c.coins);
        EXPECT_EQ(onDisk.value("failedCount", -1), c.failed);
        // Up to three short entries fit in 100 bytes, so the padding must be gone. The sound file
        // keeps its text of 50,000 brackets, hence the larger bound.
        EXPECT_LT(readFile(file()).size(), c.keptWhole ? 100u : 60000u) << "nothing unreadable is written back";
    }
}
