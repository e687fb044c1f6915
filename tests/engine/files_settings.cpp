// The stored settings: values by key, saved at once, damaged files set aside.

#include "engine/files_support.h"

#include <nlohmann/json.hpp>

using namespace filestest;

class FilesSettings : public FilesTest {
protected:
    void SetUp() override {
        FilesTest::SetUp();
        files->setWritablePath((root / "data").string());
    }
    engine::Settings* settings() { return engine::Settings::getInstance(); }
    fs::path file() const { return root / "data/settings.json"; }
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
    EXPECT_EQ(onDisk["coins"], 400);
    EXPECT_EQ(onDisk["failedCount"], -1);
    EXPECT_EQ(onDisk["review"], true);

    engine::Settings::destroyInstance();  // a new run reads them back
    EXPECT_EQ(settings()->getIntegerForKey("coins"), 400);
    EXPECT_EQ(settings()->getIntegerForKey("failedCount"), -1);
    EXPECT_TRUE(settings()->getBoolForKey("review"));
}

TEST_F(FilesSettings, DamagedFileIsReportedOnceKeptAsideAndReadAsEmpty) {
    const std::vector<std::string> damaged = {"{\"coins\": 40", "", "[1, 2]", "\xff\xfe garbage", "42"};
    for (const auto& bytes : damaged) {
        SCOPED_TRACE(bytes);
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
        EXPECT_FALSE(fs::exists(file()));

        settings()->setIntegerForKey("coins", 5);
        EXPECT_EQ(nlohmann::json::parse(readFile(file()))["coins"], 5);
        EXPECT_EQ(setAside().size(), 1u);
        EXPECT_EQ(logged("is damaged"), 1);
    }
}

TEST_F(FilesSettings, ValuesOfTheWrongKindReadAsTheDefault) {
    writeFile(file(), R"({"coins": "many", "review": 1, "failedCount": 3.5, "big": 99999999999, "ok": 12})");
    EXPECT_EQ(settings()->getIntegerForKey("coins", -1), -1);
    EXPECT_FALSE(settings()->getBoolForKey("review"));
    EXPECT_EQ(settings()->getIntegerForKey("failedCount"), 0);
    EXPECT_EQ(settings()->getIntegerForKey("big"), 0);
    EXPECT_EQ(settings()->getIntegerForKey("ok"), 12);
    EXPECT_EQ(logged("is damaged"), 0);
    settings()->setIntegerForKey("coins", 1);  // other keys are kept as they were
    auto onDisk = nlohmann::json::parse(readFile(file()));
    EXPECT_EQ(onDisk["ok"], 12);
    EXPECT_EQ(onDisk["coins"], 1);
}

TEST_F(FilesSettings, ReloadsWhenTheDataFolderChanges) {
    settings()->setIntegerForKey("coins", 111);
    files->setWritablePath((root / "second").string());
    EXPECT_EQ(settings()->getIntegerForKey("coins"), 0);
    settings()->setIntegerForKey("coins", 222);
    files->setWritablePath((root / "data").string());
    EXPECT_EQ(settings()->getIntegerForKey("coins"), 111);
    EXPECT_EQ(nlohmann::json::parse(readFile(root / "second/settings.json"))["coins"], 222);
}

TEST_F(FilesSettings, UnwritableFolderKeepsValuesForTheRunAndLogsOnce) {
    files->setWritablePath(blockedFolder().string());
    for (int i = 0; i < 5; ++i) settings()->setIntegerForKey("coins", 100 + i);
    settings()->setBoolForKey("review", true);
    EXPECT_EQ(settings()->getIntegerForKey("coins"), 104);
    EXPECT_TRUE(settings()->getBoolForKey("review"));
    EXPECT_EQ(logged("could not write"), 1);
}
