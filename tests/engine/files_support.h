/*
 * Gives the file tests a fixture that points new FileUtils and Settings objects at a temporary
 * root and records log lines for counting, with helpers that reach the disk without the engine.
 * Tests plant files, call the engine through files, then compare.
 */
#pragma once
// A fresh resource root and data folder per test, and the log recorded.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/base/Log.h"
#include "engine/platform/AtomicFiles.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Settings.h"

namespace filestest {

namespace fs = std::filesystem;

// A missing file also reads as "", so check existence separately where it matters.
inline std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void writeFile(const fs::path& path, const std::string& contents) {
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << contents;
}

class FilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep parallel runs apart; leftovers are removed because a
        // test may call SetUp again.
        root = fs::temp_directory_path() / ("cw-files-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root);
        engine::Settings::destroyInstance();
        engine::FileUtils::destroyInstance();
        files = engine::FileUtils::getInstance();
        files->setResourceRoot(root.string());
        logLines.clear();
        engine::setLogSink([this](engine::LogLevel, const std::string& line) { logLines.push_back(line); });
    }
    void TearDown() override {
        engine::atomic::setFaultHook(nullptr);
        // The sink captures this, so it must go before the fixture does.
        engine::resetLogSink();
        engine::Settings::destroyInstance();
        engine::FileUtils::destroyInstance();
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    // Counts matching lines, not matches within a line.
    int logged(const std::string& text) const {
        int n = 0;
        for (const auto& l : logLines)
            if (l.find(text) != std::string::npos) ++n;
        return n;
    }
    // A folder that cannot exist: its parent is a regular file.
    fs::path blockedFolder() {
        // Unlike permission bits, this also stops a superuser.
        writeFile(root / "blocker", "not a folder");
        return root / "blocker" / "data";
    }

    fs::path root;
    engine::FileUtils* files = nullptr;
    std::vector<std::string> logLines;
};

}  // namespace filestest
