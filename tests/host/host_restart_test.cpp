// Quitting at any moment loses nothing: the game binary is run, stopped
// (normally, or killed mid-frame), and started again on the same data folder.

#include "host/game_process.h"

#include <nlohmann/json.hpp>
#include <random>

namespace {

namespace fs = std::filesystem;
using gametest::GameProcessTest;

class RestartTest : public GameProcessTest {
protected:
    pid_t start(const fs::path& scriptFile) { return GameProcessTest::start({"--script", scriptFile.string()}); }
    int run(const fs::path& scriptFile) { return wait(start(scriptFile)); }
    int coins() {
        std::ifstream in(data / "settings.json");
        nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
        if (!j.is_object() || !j.contains("coins") || !j["coins"].is_number_integer()) return -1;
        return j["coins"].get<int>();
    }
};

TEST_F(RestartTest, CoinsSurviveARestart) {
    // A new game's opening story gives the starting coins; the player leaves
    // the game (it goes to the background, then quits) and comes back.
    ASSERT_EQ(run(script("first.cws", "tap play\nwait 2.5\nexpect-scene SENTENCE\nbackground\n")), 0) << log();
    int saved = coins();
    ASSERT_EQ(saved, 400);
    ASSERT_EQ(run(script("second.cws", "expect-scene TITLE\nexpect-setting coins " + std::to_string(saved) + "\n")), 0)
        << log();
}

TEST_F(RestartTest, AGameKilledAtAnyMomentStartsAgainOnWholeFiles) {
    // The game keeps saving (every trip to the background saves all tables);
    // it is killed at random moments and must start cleanly every time.
    std::string busy;
    for (int i = 0; i < 400; ++i) busy += "background\nforeground\nwait 0.02\n";
    fs::path busyScript = script("busy.cws", busy);
    fs::path check = script("check.cws", "expect-scene TITLE\n");
    std::mt19937 rng(11);
    for (int round = 0; round < 12; ++round) {
        pid_t pid = start(busyScript);
        std::this_thread::sleep_for(std::chrono::milliseconds(300 + rng() % 700));
        kill(pid, SIGKILL);
        wait(pid);
        for (const char* table : {"Issue.csv", "Hint.csv", "Keyword.csv", "Sentence.csv"}) {
            if (!fs::exists(data / table)) continue;
            std::ifstream in(data / table, std::ios::binary);
            std::stringstream s;
            s << in.rdbuf();
            const std::string text = s.str();
            size_t lines = static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
            size_t expected = std::string(table) == "Keyword.csv" ? 13 : std::string(table) == "Sentence.csv" ? 4 : 109;
            EXPECT_EQ(lines, expected) << table << " after kill " << round;
        }
        ASSERT_EQ(run(check), 0) << "restart after kill " << round << "\n" << log();
    }
}

TEST_F(RestartTest, ARiddleKilledRightAfterItsCoinsStaysSolvedAndNeverPaysTwice) {
    // The first floor's script up to the first riddle's verdict, then a long
    // wait during which the game is killed as soon as the chest's coins are
    // on disk.
    std::ifstream floor(fs::path(TEST_FIXTURES) / ".." / "scripts" / "playthrough_first_floor.cws");
    ASSERT_TRUE(floor) << "the first floor's script";
    std::string first, answer;
    for (std::string line; std::getline(floor, line);) {
        first += line + "\n";
        if (line.rfind("type ", 0) == 0) answer = line.substr(5);
        if (line == "tap close" && !answer.empty()) break;  // the verdict, not the story's close
    }
    ASSERT_FALSE(answer.empty());
    first += "wait 100000\n";
    pid_t pid = start(script("solve.cws", first));
    int paid = -1;
    for (int i = 0; i < 60000 && paid <= 400; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        paid = coins();
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) FAIL() << "the game ended early\n" << std::ifstream(data / "game.log").rdbuf();
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    ASSERT_GT(paid, 400) << "the chest paid";
    paid = coins();

    // Started again: the riddle is solved, and answering it again pays nothing.
    const std::string again = "expect-scene TITLE\ntap play\nwait 2.5\nexpect-scene MAIN\ntap selectBtn0\nwait 0.6\n"
                              "expect-text number No.1\nexpect-visible commentary\nexpect-hidden failed\n"
                              "tap-at 266 117\ntype " + answer + "\ntap answer\nwait 0.3\ntap close\nwait 3\n"
                              "expect-setting coins " + std::to_string(paid) + "\n";
    EXPECT_EQ(run(script("again.cws", again)), 0) << std::ifstream(data / "game.log").rdbuf();
}

// The first floor's script up to the first riddle's verdict on screen (the
// answer tapped, the panel not yet closed); the typed answer into *answer.
std::string upToTheFirstVerdict(std::string* answer) {
    std::ifstream floor(fs::path(TEST_FIXTURES) / ".." / "scripts" / "playthrough_first_floor.cws");
    std::string first;
    for (std::string line; std::getline(floor, line);) {
        first += line + "\n";
        if (line.rfind("type ", 0) == 0) *answer = line.substr(5);
        if (line == "tap answer" && !answer->empty()) break;
    }
    return first + "wait 0.3\nexpect-visible close\n";
}

// Before: the solve was recorded only after the verdict panel and the chest,
// so a game closed while 正解 showed came back with the riddle unsolved.
TEST_F(RestartTest, AGameClosedWhileARightAnswersVerdictShowsKeepsTheSolveAndItsCoins) {
    std::string answer;
    const std::string verdict = upToTheFirstVerdict(&answer);
    ASSERT_FALSE(answer.empty());
    ASSERT_EQ(run(script("verdict.cws", verdict)), 0) << log();
    const int paid = coins();
    EXPECT_GE(paid, 410) << "paid with the verdict";
    const std::string again = "expect-scene TITLE\ntap play\nwait 2.5\nexpect-scene MAIN\ntap selectBtn0\nwait 0.6\n"
                              "expect-text number No.1\nexpect-visible commentary\nexpect-hidden failed\n"
                              "expect-setting coins " + std::to_string(paid) + "\n";
    EXPECT_EQ(run(script("again.cws", again)), 0) << log();
}

// Before: with the story table lost or damaged, the opening story played
// again and set a new game's coins and give-ups over the player's.
TEST_F(RestartTest, ALostOrDamagedStoryTableNeverResetsTheCoinsAndGiveUps) {
    struct Case {
        const char* what;
        const char* sentences;  // nullptr: no file at all
        const char* said;
    } cases[] = {
        {"missing", nullptr, "Sentence.csv is missing from the data folder"},
        {"empty", "", "Sentence.csv: the saved copy was damaged"},
        {"only its header", "id,text,fileName,isIndicate", "Sentence.csv: the saved copy was damaged"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(data);
        fs::create_directories(data);
        fs::remove(logFile());
        std::ofstream(data / "settings.json") << R"({"coins": 1234, "failedCount": 3, "review": true})";
        if (c.sentences) std::ofstream(data / "Sentence.csv") << c.sentences;
        EXPECT_EQ(run(script("story.cws", "tap play\nwait 2.5\nexpect-scene SENTENCE\nbackground\n"
                                          "expect-setting coins 1234\nexpect-setting failedCount 3\n"
                                          "expect-setting review true\n")),
                  0)
            << log();
        EXPECT_NE(log().find(c.said), std::string::npos) << log();
        EXPECT_EQ(coins(), 1234);
    }
}

}  // namespace
