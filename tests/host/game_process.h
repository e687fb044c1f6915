#pragma once
// Runs the real game binary headless on a data folder of the test's own:
// started in the background or run to its end (with a time limit, so a run
// that hangs fails the test instead of stopping the suite).

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/files_support.h"

namespace gametest {

namespace fs = std::filesystem;

using filestest::readFile;

class GameProcessTest : public ::testing::Test {
protected:
    void SetUp() override {
        base = fs::temp_directory_path() / ("cobblewick-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(base);
        data = base / "data";
        fs::create_directories(data);
    }
    void TearDown() override {
        for (pid_t pid : running) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
        std::error_code ec;
        fs::remove_all(base, ec);
    }

    fs::path script(const std::string& name, const std::string& text) {
        fs::path p = base / name;
        std::ofstream(p) << text;
        return p;
    }
    fs::path logFile() const { return base / "game.log"; }
    std::string log() const { return readFile(logFile()); }

    // Starts the binary with these arguments (after --headless --seed 5, and
    // --data-dir DATA unless withDataDir is false); its output goes to the log.
    pid_t start(const std::vector<std::string>& args, bool withDataDir = true,
                const std::vector<std::string>& unsetEnv = {}) {
        std::vector<std::string> argv = {COBBLEWICK_BINARY, "--headless", "--seed", "5"};
        if (withDataDir) {
            argv.push_back("--data-dir");
            argv.push_back(data.string());
        }
        argv.insert(argv.end(), args.begin(), args.end());
        pid_t pid = ::fork();
        if (pid == 0) {
            std::string logPath = logFile().string();
            if (!std::freopen(logPath.c_str(), "a", stdout) || !std::freopen(logPath.c_str(), "a", stderr)) _exit(126);
            ::setenv("SDL_VIDEODRIVER", "dummy", 1);
            ::setenv("SDL_AUDIODRIVER", "dummy", 1);
            // Only the game's own leaks count (see the file).
            ::setenv("LSAN_OPTIONS", "suppressions=" TEST_FIXTURES "lsan.supp", 1);
            for (const auto& name : unsetEnv) ::unsetenv(name.c_str());
            if (::chdir(base.c_str()) != 0) _exit(126);
            std::vector<char*> cargv;
            for (auto& a : argv) cargv.push_back(a.data());
            cargv.push_back(nullptr);
            ::execv(COBBLEWICK_BINARY, cargv.data());
            _exit(127);
        }
        running.push_back(pid);
        return pid;
    }
    // Waits for a started run: its exit status, 128 + the signal that ended
    // it, or -1 when it was still running after `limit` (it is then killed).
    int wait(pid_t pid, std::chrono::seconds limit = std::chrono::seconds(120)) {
        const auto until = std::chrono::steady_clock::now() + limit;
        int status = 0;
        for (;;) {
            pid_t done = ::waitpid(pid, &status, WNOHANG);
            if (done == pid) break;
            if (std::chrono::steady_clock::now() > until) {
                ::kill(pid, SIGKILL);
                ::waitpid(pid, &status, 0);
                forget(pid);
                return -1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        forget(pid);
        if (WIFEXITED(status)) return WEXITSTATUS(status);
        return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : -1;
    }
    int run(const std::vector<std::string>& args, std::chrono::seconds limit = std::chrono::seconds(120)) {
        return wait(start(args), limit);
    }
    int runScript(const std::string& text, std::chrono::seconds limit = std::chrono::seconds(120)) {
        return run({"--script", script("run" + std::to_string(++scripts) + ".cws", text).string()}, limit);
    }
    bool waitForLog(const std::string& text, std::chrono::seconds limit = std::chrono::seconds(60)) {
        return waitForFile(logFile(), text, limit);
    }

    // Waits until the file holds the text (or the time runs out).
    bool waitForFile(const fs::path& file, const std::string& text, std::chrono::seconds limit = std::chrono::seconds(60)) {
        const auto until = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < until) {
            if (readFile(file).find(text) != std::string::npos) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }

    fs::path base;
    fs::path data;

private:
    void forget(pid_t pid) { running.erase(std::remove(running.begin(), running.end(), pid), running.end()); }
    std::vector<pid_t> running;
    int scripts = 0;
};

}  // namespace gametest
