/*
 * Gives application-level tests a fixture that starts the whole game inside the test process and
 * observes it from outside. A test may call saveGame to put tables on disk, then launch to run the
 * application delegate, then move the virtual clock and tap nodes through ScriptDriver. What the
 * game does shows in host.calls and logLines. The game's state lives in singletons, so SetUp,
 * restart and TearDown all go through resetAll, and the writable path and the host methods must be
 * set again before another launch.
 */
#pragma once
// Shared set-up of the application-frame tests: a fresh data folder holding
// small saved tables, every game singleton rebuilt, a host that records each
// call the game makes, and the log recorded.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <variant>
#include <vector>

#include "AppDelegate.h"
#include "Common/Random.h"
#include "Manager/CsvManager.h"
#include "Manager/GameManager.h"
#include "Manager/ProgressManager.h"
#include "Manager/SceneManager.h"
#include "Manager/SoundManager.h"
#include "Native/ModuleManager.h"
#include "Native/NativeLauncher.h"
#include "engine/2d/SceneRunner.h"
#include "engine/audio/AudioEngine.h"
#include "engine/automation/ScriptDriver.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/HostBridge.h"
#include "engine/platform/Settings.h"
#include "engine/files_support.h"
#include "game/game_reset.h"

namespace frametest {

namespace fs = std::filesystem;

// args follow the order in the method's signature, counted from 0; reading one with std::get as
// the wrong type throws.
struct HostCall {
    std::string method;
    std::vector<engine::HostValue> args;
};

// Stands in for the phone app's activity: answers every host method the
// game calls, and keeps the calls in order.
class RecordingHost {
public:
    // Must run again after a resetAll, which unregisters every host method. The handlers hold this
    // object's address, so it has to outlive their registration; TearDown unregisters them while
    // the fixture's members still exist.
    void install() {
        const char* cls = NativeLauncher::HOST_CLASS;
        for (const char* m : {"setupMovie", "showMovie", "toReviewSite", "otherApp", "showFooterBanner",
                              "hideFooterBanner", "showHeaderBanner", "hideHeaderBanner", "showIntersAd"})
            add(cls, m, "()V");
        add(cls, "openTweetDialog", "(Ljava/lang/String;)V");
        // JNI notation: one string, then two ints, returning nothing.
        add(cls, "push", "(Ljava/lang/String;II)V");
        add(cls, "deletePush", "(I)V");
    }
    int count(const std::string& method) const {
        int n = 0;
        for (const auto& c : calls)
            if (c.method == method) ++n;
        return n;
    }
    // Searches from the newest call backwards and gives null when there is none. The pointer goes
    // into calls, so the next recorded call or a clear() can invalidate it.
    const HostCall* last(const std::string& method) const {
        for (auto it = calls.rbegin(); it != calls.rend(); ++it)
            if (it->method == method) return &*it;
        return nullptr;
    }
    std::vector<HostCall> calls;

private:
    void add(const char* cls, const char* method, const char* signature) {
        engine::HostBridge::getInstance().registerMethod(cls, method, signature,
                                                         [this, method](const std::vector<engine::HostValue>& a) {
                                                             calls.push_back({method, a});
                                                         });
    }
};

using filestest::writeFile;

// Saved tables of the shipped size; flags given per row.
inline std::string issues(int solved = 0) {
    std::string s = "id,issue,answerCandidates,keyword,commentary,isCorrectAnswer";
    for (int i = 1; i <= 108; ++i) {
        std::string id = std::to_string(i);
        std::string answers = i == 77 ? "6時15分|６時１５分|六時十五分|6:15|６：１５|６じ１５ふん|06:15" : "答" + id;
        std::string commentary = i == 77 ? "鏡に映すと左右が反転して見える" : "解説" + id;
        // Rows 1 to solved get the flag: issues(3) marks riddles 1, 2 and 3, and 0 marks none.
        s += "\n" + id + ",issue001.png," + answers + ",あ," + commentary + "," + (i <= solved ? "1" : "0");
    }
    return s;
}
inline std::string hints() {
    std::string s = "id,text,releaseCount";
    for (int i = 1; i <= 108; ++i) s += "\n" + std::to_string(i) + ",一つ目" + std::to_string(i) + "|二つ目,0";
    return s;
}
// found counts from the last row: with 2, the test i > 10 marks rows 11 and 12, and 12 marks them
// all.
inline std::string keywords(int found = 0) {
    std::string s = "id,keyword,answerCandidates,isCorrectAnswer";
    for (int i = 1; i <= 12; ++i) {
        // Areas are found from 12 downwards.
        bool isFound = i > 12 - found;
        s += "\n" + std::to_string(i) + ",あいうえおかきくけ,あいうえおかきくけ," + (isFound ? "1" : "0");
    }
    return s;
}
inline std::string sentences(bool openingShown = false) {
    return std::string("id,text,fileName,isIndicate\n1,はじまり。,story1.png,") + (openingShown ? "1" : "0") +
           "\n2,鍵の話。,story2.png,0\n3,おわり。,story3.png,0";
}

class FrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetAll();
        // Process id plus counter keep parallel runs and successive tests in separate folders.
        dataDir = fs::temp_directory_path() /
                  ("cobblewick-frame-" + std::to_string(::getpid()) + "-" + std::to_string(counter()++));
        // A process id can come round again, so files left by an earlier run are removed.
        fs::remove_all(dataDir);
        fs::create_directories(dataDir);
        engine::FileUtils::getInstance()->setWritablePath(dataDir.string());
        engine::setLogSink([this](engine::LogLevel, const std::string& line) { logLines.push_back(line); });
        host.install();
        Lumo::Random::seed(7);
    }
    // A fresh start of the whole game on the same data folder.
    void restart() {
        // Saved files and logLines are kept; the recorded calls are not. The old app stays alive
        // until launch() replaces it.
        resetAll();
        engine::FileUtils::getInstance()->setWritablePath(dataDir.string());
        host.calls.clear();
        host.install();
        Lumo::Random::seed(7);
    }
    void TearDown() override {
        resetAll();
        engine::resetLogSink();
        std::error_code ec;
        // With ec, a folder that cannot be deleted does not throw out of TearDown.
        fs::remove_all(dataDir, ec);
    }

    // The player's saved game: tables in the data folder win over the shipped ones.
    void saveGame(int solved, int keywordsFound, bool openingShown) {
        writeFile(dataDir / "Issue.csv", issues(solved));
        writeFile(dataDir / "Hint.csv", hints());
        writeFile(dataDir / "Keyword.csv", keywords(keywordsFound));
        writeFile(dataDir / "Sentence.csv", sentences(openingShown));
    }

    // setAndroid comes before start-up because resetAll has put it back to false and the launch
    // already depends on it. A failed ASSERT leaves just this function, so the test itself runs
    // on.
    void launch(bool android = false) {
        NativeLauncher::setAndroid(android);
        app = std::make_unique<AppDelegate>();
        app->initGLContextAttrs();
        ASSERT_TRUE(app->applicationDidFinishLaunching());
    }

    static void frames(long n) { engine::automation::ScriptDriver::advanceFrames(n); }
    static void seconds(double s) { engine::automation::ScriptDriver::advanceSeconds(s); }
    static void tap(const std::string& path) {
        engine::Node* node = engine::automation::ScriptDriver::findPath(path);
        ASSERT_NE(node, nullptr) << path;
        engine::automation::ScriptDriver::tapAt(engine::automation::ScriptDriver::worldCentre(node));
    }
    bool logged(const std::string& line) const {
        for (const auto& l : logLines)
            if (l == line) return true;
        return false;
    }

    static void resetAll() { game_test::forgetTheGame(); }
    static int& counter() {
        static int n = 0;
        return n;
    }

    fs::path dataDir;
    RecordingHost host;
    std::unique_ptr<AppDelegate> app;
    std::vector<std::string> logLines;
};

}  // namespace frametest
