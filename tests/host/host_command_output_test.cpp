// What a command exists to print is its output, not a log line: it reaches
// the terminal whatever the log shows (a release build shows only warnings
// and errors), as a line of its own with no log level in front.

#include "host/game_process.h"

#include <sstream>

namespace {

namespace fs = std::filesystem;
using gametest::GameProcessTest;

class CommandOutputTest : public GameProcessTest {};

bool hasLineStartingWith(const std::string& text, const std::string& start) {
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind(start, 0) == 0) return true;
    return false;
}

TEST_F(CommandOutputTest, TheMonkeysReportAndAScriptsFailureArePrintedAsTheRunsOutput) {
    struct Case {
        const char* what;
        std::vector<std::string> args;
        int status;
        std::string line;  // the start of a line of the output
    };
    const Case cases[] = {
        // Long enough for the first tune to be decoded: a run that ends while
        // the media libraries are still being loaded can trip the leak check.
        {"the monkey's closing report", {"--monkey", "300"}, 0, "monkey: 300 steps in "},
        {"a script's failure",
         {"--script", script("fails.cws", "expect-scene MAIN\n").string()},
         1,
         "cobblewick: " + (base / "fails.cws").string() + ":1: expect-scene MAIN: the current screen is TITLE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(logFile());
        EXPECT_EQ(run(c.args), c.status) << log();
        EXPECT_TRUE(hasLineStartingWith(log(), c.line)) << log();
    }
}

}  // namespace
