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

}  // namespace
