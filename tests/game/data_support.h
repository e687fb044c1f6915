/*
 * Gives a test its own folder tree and managers that have loaded nothing. SetUp wipes the tree,
 * drops the singletons and points FileUtils at two places: res/CSVData for shipped tables and data
 * for saved copies. A test then writes its tables with ship and saved, and only afterwards asks
 * for a manager, because a table that is already loaded would not show the new file. Engine log
 * lines collect in logLines along the way. TearDown removes the sink, the singletons and the tree,
 * so the next test starts fresh.
 */
#pragma once
// Shared set-up of the data tests: a fresh data folder and a fresh "shipped"
// resource folder per test, every data singleton rebuilt, and the log recorded.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Manager/CsvManager.h"
#include "Manager/ProgressManager.h"
#include "Common/TimeManager.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Settings.h"
#include "engine/files_support.h"

namespace datatest {

namespace fs = std::filesystem;

using filestest::readFile;
using filestest::writeFile;

// Tables of the shipped size: 108 riddles, 108 hints, 12 keywords, 3 stories.
inline std::string issueTable(int rows = 108) {
    std::string s = "id,issue,answerCandidates,keyword,commentary,isCorrectAnswer";
    for (int i = 1; i <= rows; ++i) {
        std::string id = std::to_string(i);
        // Row 77 carries the new texts, so the repair at the registry's start finds nothing to
        // change.
        std::string answers = i == 77 ? CsvManager::NEW_ANSWERS_77 : "こたえ" + id + "|コタエ" + id;
        std::string commentary = i == 77 ? CsvManager::NEW_COMMENTARY_77 : "解説" + id + "\\n二行目";
        // The line break goes before each row, so the table ends in the last row's flag; tests
        // that patch that flag rely on it.
        s += "\n" + id + ",issue" + id + ".png," + answers + ",あ," + commentary + ",0";
    }
    return s;
}

inline std::string hintTable(int rows = 108) {
    std::string s = "id,text,releaseCount";
    for (int i = 1; i <= rows; ++i) {
        std::string id = std::to_string(i);
        s += "\n" + id + ",ヒント" + id + "の一|ヒント" + id + "の二,0";
    }
    return s;
}

// Area n's keyword is nine three-byte letters; letter k of every keyword is
// the k-th of "あいうえおかきくけ" so reveals can be checked.
inline std::string keywordTable(int rows = 12) {
    std::string s = "id,keyword,answerCandidates,isCorrectAnswer";
    for (int i = 1; i <= rows; ++i) {
        std::string id = std::to_string(i);
        s += "\n" + id + ",あいうえおかきくけ,あいうえおかきくけ|アイウエオカキクケ|area" + id + ",0";
    }
    return s;
}

inline std::string sentenceTable(int rows = 3) {
    std::string s = "id,text,fileName,isIndicate";
    for (int i = 1; i <= rows; ++i) {
        std::string id = std::to_string(i);
        // A star separates the two pages and, in the same order, their two picture files.
        s += "\n" + id + ",物語" + id + "の一頁。\\n二行目。*二頁目。,story" + id + "a.png*story" + id + "b.png,0";
    }
    return s;
}

class DataTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep tests that run at the same time apart.
        root = fs::temp_directory_path() /
               ("cw-data-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root / "res/CSVData");
        dataDir = root / "data";
        // This must come before the lines below: it also destroys FileUtils, and with it the paths
        // set there.
        resetSingletons();
        engine::FileUtils::getInstance()->setResourceRoot(root.string());
        engine::FileUtils::getInstance()->addSearchPath("res");
        engine::FileUtils::getInstance()->addSearchPath("res/CSVData");
        engine::FileUtils::getInstance()->setWritablePath(dataDir.string());
        logLines.clear();
        // The sink captures this, so TearDown has to remove it before the fixture goes away.
        engine::setLogSink([this](engine::LogLevel, const std::string& line) { logLines.push_back(line); });
    }

    void TearDown() override {
        engine::resetLogSink();
        resetSingletons();
        std::error_code ec;
        // Gives back owner rights that a test may have taken, or the removal could fail. Errors go
        // to ec and are ignored rather than thrown.
        fs::permissions(root, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(root, ec);
    }

    static void resetSingletons() {
        ProgressManager::destroyInstance();
        CsvManager::destroyInstance();
        TimeManager::destroyInstance();
        engine::Settings::destroyInstance();
        engine::FileUtils::destroyInstance();
        engine::AutoreleasePool::getInstance().clear();
    }

    void ship(const std::string& name, const std::string& contents) { writeFile(root / "res/CSVData" / name, contents); }
    void saved(const std::string& name, const std::string& contents) { writeFile(dataDir / name, contents); }
    std::string savedCopy(const std::string& name) const { return readFile(dataDir / name); }
    bool hasSavedCopy(const std::string& name) const { return fs::exists(dataDir / name); }

    void shipAll() {
        ship("Issue.csv", issueTable());
        ship("Hint.csv", hintTable());
        ship("Keyword.csv", keywordTable());
        ship("Sentence.csv", sentenceTable());
    }

    // Number of log lines containing the text.
    int logged(const std::string& text) const {
        int n = 0;
        // Counts lines, not occurrences: a line holding the text twice counts once.
        for (const auto& l : logLines)
            if (l.find(text) != std::string::npos) ++n;
        return n;
    }

    fs::path root;
    fs::path dataDir;
    std::vector<std::string> logLines;
};

}  // namespace datatest
