// The debug log and the assertion that only logs.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"

using namespace engine;

namespace {

// Catches log lines in a sink instead of printing them, then checks their text, level and order
// for assertions, module names and formatted messages. The last test installs no sink and captures
// standard error instead, because the level threshold is checked there.
struct Captured {
    LogLevel level;
    std::string line;
};

class LogTest : public ::testing::Test {
protected:
    void SetUp() override {
        setLogSink([this](LogLevel l, const std::string& s) { lines.push_back({l, s}); });
    }
    // The sink captures this, so it has to go before the fixture is destroyed.
    void TearDown() override { resetLogSink(); }
    std::vector<Captured> lines;
};

// A function of its own, because the test looks for its name in the logged location.
void failingCheck() { ENGINE_ASSERT(1 + 1 == 3, "error::未定義のシーンです。"); }

TEST_F(LogTest, FailedAssertionLogsTheMessageThenModuleAndFunction) {
    failingCheck();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].level, LogLevel::Debug);
    EXPECT_EQ(lines[0].line, "Assert failed: error::未定義のシーンです。");
    EXPECT_EQ(lines[1].level, LogLevel::Error);
    EXPECT_NE(lines[1].line.find("tests/engine/core_log_test"), std::string::npos) << lines[1].line;
    EXPECT_EQ(lines[1].line.find(".cpp"), std::string::npos) << lines[1].line;
    EXPECT_NE(lines[1].line.find("failingCheck"), std::string::npos) << lines[1].line;
}

TEST_F(LogTest, PassingAssertionLogsNothingAndTheGameGoesOn) {
    int after = 0;
    ENGINE_ASSERT(true, "never");
    ENGINE_ASSERT(false, std::string("goes on"));
    ++after;
    EXPECT_EQ(after, 1);
    // Both lines come from the failed assertion, which also takes a std::string as its message.
    EXPECT_EQ(lines.size(), 2u);
}

TEST_F(LogTest, ModuleNamesArePathsBelowTheSourceRootWithoutExtension) {
    struct Case { std::string file; std::string module; };
    // Names are appended directly, so the root has to end with a separator.
    const std::string root = ENGINE_SOURCE_ROOT;
    // A path outside the root stays whole, and the dot in "file.v2" belongs to a directory, so it
    // does not start an extension.
    const Case cases[] = {
        {root + "Classes/Manager/SceneManager.cpp", "Classes/Manager/SceneManager"},
        {root + "Classes/Common/EventListenerGesture.cpp", "Classes/Common/EventListenerGesture"},
        {"elsewhere/file.v2/name", "elsewhere/file.v2/name"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(moduleName(c.file.c_str()), c.module) << c.file;
}

TEST_F(LogTest, PrintfStyleLinesAndLevels) {
    log("%s : %s", "setSwipeThreshouldDistance", "EventListenerGesture::setSwipeThreshouldDistance can set over 0.0f!");
    logAt(LogLevel::Warning, "%d coins", 400);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].line,
              "setSwipeThreshouldDistance : EventListenerGesture::setSwipeThreshouldDistance can set over 0.0f!");
    EXPECT_EQ(lines[1].level, LogLevel::Warning);
    EXPECT_EQ(lines[1].line, "400 coins");
    EXPECT_EQ(format("%03d|%s", 7, "x"), "007|x");
    // An empty result is valid output, not an error.
    EXPECT_EQ(format("%s", ""), "");
}

// Without a sink, lines go to standard error from the chosen level up: a
// release build starts at warnings, --verbose brings the debug lines back.
TEST(LogStderr, LinesBelowTheChosenLevelAreNotPrinted) {
    // The level is shared by the whole process, so it is put back at the end for later tests.
    const LogLevel before = stderrLevel();
    struct Case {
        LogLevel lowest;
        bool debugShown, warningShown;
    } cases[] = {{LogLevel::Warning, false, true}, {LogLevel::Debug, true, true}, {LogLevel::Error, false, false}};
    for (const Case& c : cases) {
        setStderrLevel(c.lowest);
        ::testing::internal::CaptureStderr();
        log("a debug line");
        logAt(LogLevel::Warning, "a warning");
        const std::string out = ::testing::internal::GetCapturedStderr();
        // The search includes the level tag and the line break, so the exact printed form is
        // checked too.
        EXPECT_EQ(out.find("[debug] a debug line\n") != std::string::npos, c.debugShown) << out;
        EXPECT_EQ(out.find("[warning] a warning\n") != std::string::npos, c.warningShown) << out;
    }
    setStderrLevel(before);
}

}  // namespace
