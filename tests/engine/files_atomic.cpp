// Writes in the data folder: never through a planted link, and a commit of
// several files cut at any step leaves them all old or all new.

#include "engine/files_support.h"

#include <sys/stat.h>
#include <sys/wait.h>

#include <cerrno>
#include <functional>

#include "engine/platform/AtomicFiles.h"
#include "engine/platform/DataFolder.h"

using namespace filestest;
namespace atomic = engine::atomic;

namespace {

class FilesAtomic : public FilesTest {
public:
    using FilesTest::files;
    void SetUp() override {
        FilesTest::SetUp();
        data = root / "data";
        fs::create_directories(data);
        files->setWritablePath(data.string());
        outside = root / "outside.txt";
        writeFile(outside, "the player's own file");
    }
protected:
    void TearDown() override {
        engine::DataFolder::release();
        FilesTest::TearDown();
    }
public:
    std::string in(const std::string& name) const { return (data / name).string(); }
    std::vector<std::string> temporaries() const {
        std::vector<std::string> found;
        for (auto& e : fs::directory_iterator(data)) {
            const std::string n = e.path().filename().string();
            if (n.size() > 4 && n.compare(n.size() - 4, 4, ".tmp") == 0) found.push_back(n);
            if (n == atomic::JOURNAL) found.push_back(n);
        }
        return found;
    }
    void commitThree(const std::string& version) {
        engine::FileUtils::SaveGroup group;
        for (const char* name : {"Issue.csv", "Hint.csv", "settings.json"})
            files->writeStringToFile(version + " " + name, in(name));
    }
    // "old", "new", or "mixed" for the three files of commitThree.
    std::string versionOnDisk() const {
        std::string seen;
        for (const char* name : {"Issue.csv", "Hint.csv", "settings.json"}) {
            const std::string text = readFile(data / name);
            const std::string v = text.substr(0, text.find(' '));
            if (text != v + " " + name) return "damaged " + std::string(name) + ": " + text;
            if (seen.empty()) seen = v;
            if (seen != v) return "mixed";
        }
        return seen;
    }

    fs::path data, outside;
};

// Before: a link in a temporary's or the lock's place was opened, truncated
// and written, so the file it led to (anywhere) was overwritten; the link
// was then renamed into the settings file's place.
TEST_F(FilesAtomic, PlantedLinksNeverLeadAWriteOutOfTheFolder) {
    struct Case {
        const char* planted;
        std::function<void(FilesAtomic&)> write;
        const char* written;  // the file that must end up a plain file of the folder, or ""
    } cases[] = {
        {".settings.json.tmp", [](FilesAtomic&) { engine::Settings::getInstance()->setIntegerForKey("coins", 5); },
         "settings.json"},
        {".Issue.csv.tmp", [](FilesAtomic& t) { t.files->writeStringToFile("id\n1", t.in("Issue.csv")); }, "Issue.csv"},
        {"settings.json", [](FilesAtomic&) { engine::Settings::getInstance()->setIntegerForKey("coins", 5); },
         "settings.json"},
        {".lock",
         [](FilesAtomic& t) {
             EXPECT_EQ(engine::DataFolder::take(t.data.string() + "/", {}).status, engine::DataFolder::Status::Taken);
         },
         ".lock"},
        {".commit.tmp", [](FilesAtomic& t) { t.commitThree("new"); }, "Hint.csv"},
        {".Hint.csv.tmp", [](FilesAtomic& t) { t.commitThree("new"); }, "Hint.csv"},
        {".commit",
         [](FilesAtomic& t) {
             EXPECT_EQ(engine::DataFolder::take(t.data.string() + "/", {}).status, engine::DataFolder::Status::Taken);
         },
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.planted);
        engine::DataFolder::release();
        engine::Settings::destroyInstance();
        fs::remove_all(data);
        fs::create_directories(data);
        writeFile(outside, "the player's own file");
        fs::create_symlink(outside, data / c.planted);

        c.write(*this);

        EXPECT_EQ(readFile(outside), "the player's own file");
        if (*c.written) {
            EXPECT_FALSE(fs::is_symlink(data / c.written));
            EXPECT_TRUE(fs::is_regular_file(data / c.written));
        }
        if (std::string(c.planted) != "settings.json" && std::string(c.planted) != ".lock") {
            EXPECT_FALSE(fs::exists(fs::symlink_status(data / c.planted))) << "the planted link is gone";
        }
    }
}

// Before: a folder in a temporary's place made every save of that file fail.
TEST_F(FilesAtomic, WhateverIsLeftInATemporarysPlaceGoesFirst) {
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> make;
    } cases[] = {
        {"a folder with files", [](const fs::path& p) { writeFile(p / "deep/inside.txt", "x"); }},
        {"a pipe", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }},
        {"a dangling link", [](const fs::path& p) { fs::create_symlink("nowhere", p); }},
        {"a file", [](const fs::path& p) { writeFile(p, "half a save"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(data);
        fs::create_directories(data);
        c.make(data / ".Keyword.csv.tmp");
        EXPECT_TRUE(files->writeStringToFile("id\n12", in("Keyword.csv")));
        EXPECT_EQ(readFile(data / "Keyword.csv"), "id\n12");
        EXPECT_TRUE(temporaries().empty());
    }
}

// A commit killed at each of its steps in turn (the process ends there, as
// a kill or a power cut would end it), then the next start: every file is
// old, or every file is new, and nothing is left over.
TEST_F(FilesAtomic, ACommitKilledAtAnyStepLeavesEveryFileOldOrEveryFileNew) {
    commitThree("old");
    ASSERT_EQ(versionOnDisk(), "old");
    int newAfterCut = 0;
    bool finished = false;
    for (int cut = 0; cut < 64 && !finished; ++cut) {
        SCOPED_TRACE("killed before step " + std::to_string(cut));
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            int seen = 0;
            atomic::setFaultHook([&seen, cut](atomic::Step, const std::string&) {
                if (seen++ == cut) ::_exit(9);
                return 0;
            });
            commitThree("new");
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        finished = WEXITSTATUS(status) == 0;

        // The next start.
        ASSERT_EQ(engine::DataFolder::take(data.string() + "/", {}).status, engine::DataFolder::Status::Taken);
        engine::DataFolder::release();
        const std::string v = versionOnDisk();
        ASSERT_TRUE(v == "old" || v == "new") << v;
        EXPECT_TRUE(temporaries().empty());
        if (v == "new" && !finished) ++newAfterCut;
        if (finished) {
            EXPECT_EQ(v, "new");
        } else if (v == "new") {
            commitThree("old");  // back to the old files for the next cut
        }
    }
    EXPECT_TRUE(finished) << "the commit has fewer steps than the cuts tried";
    EXPECT_GT(newAfterCut, 0) << "a commit cut after its journal was in place is finished by the next start";
}

// The same steps failing (a full disk, an I/O error) instead of ending the
// process: the commit reports it, and the files are all old, or (failing
// after the commit) all new once the next start has finished it.
TEST_F(FilesAtomic, ACommitFailingAtAnyStepIsReportedAndLeavesOldOrNew) {
    commitThree("old");
    for (int failAt = 0;; ++failAt) {
        SCOPED_TRACE("failing at step " + std::to_string(failAt));
        int seen = 0;
        atomic::setFaultHook([&seen, failAt](atomic::Step, const std::string&) { return seen++ == failAt ? EIO : 0; });
        std::vector<atomic::File> three;
        for (const char* name : {"Issue.csv", "Hint.csv", "settings.json"})
            three.push_back({in(name), std::string("new ") + name});
        atomic::Failure failure;
        const bool landed = atomic::commit(three, &failure);
        atomic::setFaultHook(nullptr);
        if (seen <= failAt) {
            EXPECT_TRUE(landed);
            EXPECT_EQ(versionOnDisk(), "new");
            break;
        }
        if (landed) {
            // Only the journal's removal failed: the files are new.
            EXPECT_EQ(versionOnDisk(), "new");
        } else {
            EXPECT_EQ(failure.error, EIO);
            EXPECT_FALSE(failure.step.empty());
        }
        atomic::recover(data.string());
        engine::DataFolder::removeLeftoverTemporaries(data.string() + "/");
        const std::string v = versionOnDisk();
        ASSERT_TRUE(v == "old" || v == "new") << v;
        EXPECT_TRUE(temporaries().empty());
        commitThree("old");
        ASSERT_EQ(versionOnDisk(), "old");
    }
}

}  // namespace
