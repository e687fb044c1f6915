// Quitting at any moment loses nothing: the game binary is run, stopped
// (normally, or killed mid-frame), and started again on the same data folder.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <thread>

namespace {

namespace fs = std::filesystem;

class RestartTest : public ::testing::Test {
protected:
    void SetUp() override {
        data = fs::temp_directory_path() / ("cobblewick-restart-" + std::to_string(::getpid()));
        fs::remove_all(data);
        fs::create_directories(data);
    }
    void TearDown() override { fs::remove_all(data); }

    fs::path script(const std::string& name, const std::string& text) {
        fs::path p = data / name;
        std::ofstream(p) << text;
        return p;
    }
    // Starts the game on the data folder; returns its pid.
    pid_t start(const fs::path& scriptFile) {
        pid_t pid = fork();
        if (pid == 0) {
            std::string log = (data / "game.log").string();
            freopen(log.c_str(), "a", stdout);
            freopen(log.c_str(), "a", stderr);
            setenv("SDL_VIDEODRIVER", "dummy", 1);
            setenv("SDL_AUDIODRIVER", "dummy", 1);
            execl(COBBLEWICK_BINARY, COBBLEWICK_BINARY, "--headless", "--seed", "5", "--data-dir",
                  data.c_str(), "--script", scriptFile.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        return pid;
    }
    int run(const fs::path& scriptFile) {
        int status = 0;
        waitpid(start(scriptFile), &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    int coins() {
        std::ifstream in(data / "settings.json");
        nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
        if (!j.is_object()) return -1;
        for (auto it = j.begin(); it != j.end(); ++it)
            if (it.key() == "coins" && it->is_number_integer()) return it->get<int>();
        for (auto& v : j)
            if (v.is_object() && v.contains("coins")) return v["coins"].get<int>();
        return -1;
    }
    fs::path data;
};

TEST_F(RestartTest, CoinsSurviveARestart) {
    // A watched video on the title pays coins; the player leaves the game
    // (it goes to the background, then quits) and comes back.
    ASSERT_EQ(run(script("first.cws", "host incentive\nwait 0.1\nbackground\n")), 0)
        << std::ifstream(data / "game.log").rdbuf();
    int saved = coins();
    ASSERT_GE(saved, 200);
    ASSERT_LE(saved, 419);
    ASSERT_EQ(run(script("second.cws", "expect-scene TITLE\nexpect-setting coins " + std::to_string(saved) + "\n")), 0)
        << std::ifstream(data / "game.log").rdbuf();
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
        waitpid(pid, nullptr, 0);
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
        ASSERT_EQ(run(check), 0) << "restart after kill " << round << "\n" << std::ifstream(data / "game.log").rdbuf();
    }
}

}  // namespace
