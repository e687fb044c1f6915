// Search paths, the writable folder, reading, and atomic writing.

#include "engine/files_support.h"

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sys/stat.h>
#include <vector>

#include "engine/platform/AtomicFiles.h"

using namespace filestest;

using FilesSearch = FilesTest;

// Drives the FileUtils object against real files under the fixture's root: look-ups of bare names
// through the search paths, then the choice and creation of the writable folder, then reads and
// writes. Results are checked on disk with the fixture's helpers or by counting recorded log
// lines. The three suite names are aliases of one fixture, so they share its set-up and differ in
// the printed label. State carries over from call to call inside a test (remembered look-ups, the
// last bytes written, failures already logged), so the order of the steps is part of what is
// tested.
TEST_F(FilesSearch, BareNamesResolveThroughPathsInOrder) {
    writeFile(root / "res/a/both.txt", "from a");
    writeFile(root / "res/b/both.txt", "from b");
    writeFile(root / "res/b/only-b.txt", "b");
    writeFile(root / "res/b/sub/deep.txt", "deep");
    files->addSearchPath("res/a");
    files->addSearchPath("res/b");
    files->addSearchPath("res/a");  // listed twice: look-ups unchanged

    // A repeated path is kept as its own entry, not merged. The assert also guards the index on
    // the next line.
    ASSERT_EQ(files->getSearchPaths().size(), 3u);
    EXPECT_EQ(files->getSearchPaths()[0], (root / "res/a").string() + "/");
    EXPECT_EQ(files->fullPathForFilename("both.txt"), (root / "res/a/both.txt").string());
    EXPECT_EQ(files->fullPathForFilename("only-b.txt"), (root / "res/b/only-b.txt").string());
    EXPECT_EQ(files->fullPathForFilename("sub/deep.txt"), (root / "res/b/sub/deep.txt").string());
    EXPECT_EQ(files->fullPathForFilename("missing.txt"), "");
    EXPECT_EQ(files->fullPathForFilename(""), "");
    EXPECT_EQ(files->fullPathForFilename("sub"), "");  // a folder is not a file
    // The test creates no such file: an absolute name comes back as given, without a look-up
    // through the search paths.
    EXPECT_EQ(files->fullPathForFilename("/abs/anything.png"), "/abs/anything.png");

    EXPECT_EQ(files->getStringFromFile("both.txt"), "from a");
    EXPECT_TRUE(files->isFileExist("only-b.txt"));
    EXPECT_FALSE(files->isFileExist("missing.txt"));
}

TEST_F(FilesSearch, AbsoluteSearchPathAndResourceRootWithoutSlash) {
    writeFile(root / "abs/x.txt", "x");
    // This folder is not created, so x.txt can be found only if the absolute search path is used
    // without the resource root in front.
    files->setResourceRoot((root / "nowhere").string());
    EXPECT_EQ(files->getResourceRoot(), (root / "nowhere").string() + "/");
    files->addSearchPath((root / "abs").string());
    EXPECT_EQ(files->fullPathForFilename("x.txt"), (root / "abs/x.txt").string());
}

TEST_F(FilesSearch, ALookUpIsRememberedUntilTheSearchPathsChange) {
    writeFile(root / "res/late/tile.png", "late");
    files->addSearchPath("res/first");
    // Found nowhere: looked for again, so a file that appears is found.
    EXPECT_EQ(files->fullPathForFilename("tile.png"), "");
    writeFile(root / "res/first/tile.png", "first");
    EXPECT_EQ(files->fullPathForFilename("tile.png"), (root / "res/first/tile.png").string());
    // The game's resources do not move while it runs: where a name was
    // found is remembered...
    fs::remove(root / "res/first/tile.png");
    // The file is gone by now, so this path can come only from memory; a returned path is no proof
    // that the file still exists.
    EXPECT_EQ(files->fullPathForFilename("tile.png"), (root / "res/first/tile.png").string());
    // ...until the search paths change: then it is looked for again, in order.
    files->addSearchPath("res/late");
    // res/first is still ahead in the list but its file was removed, so the search falls through
    // to the second folder.
    EXPECT_EQ(files->fullPathForFilename("tile.png"), (root / "res/late/tile.png").string());
    // The file is put back before the paths are cleared, so the empty result below comes from
    // having no paths and not from a missing file.
    writeFile(root / "res/first/tile.png", "first");
    files->clearSearchPaths();
    EXPECT_EQ(files->fullPathForFilename("tile.png"), "");
    files->addSearchPath("res/first");
    files->addSearchPath("res/late");
    EXPECT_EQ(files->fullPathForFilename("tile.png"), (root / "res/first/tile.png").string());
}

using FilesWritable = FilesTest;

TEST_F(FilesWritable, SetFolderIsCreatedAndEndsWithSlash) {
    files->setWritablePath((root / "deep/er/data").string());
    std::string path = files->getWritablePath();
    EXPECT_EQ(path, (root / "deep/er/data").string() + "/");
    EXPECT_TRUE(fs::is_directory(path));
    // Setting the same folder, this time with its slash already there, must leave this number
    // alone, while another folder must raise it. By how much it rises is left open.
    unsigned generation = files->getWritablePathGeneration();
    files->setWritablePath(path);
    EXPECT_EQ(files->getWritablePathGeneration(), generation);  // same folder: no change
    files->setWritablePath((root / "other").string());
    EXPECT_GT(files->getWritablePathGeneration(), generation);
}

TEST_F(FilesWritable, AFolderRemovedWhileRunningIsMadeAgainForTheNextWrite) {
    files->setWritablePath((root / "data").string());
    const std::string folder = files->getWritablePath();
    ASSERT_TRUE(files->writeStringToFile("one", folder + "a.txt"));
    fs::remove_all(folder);
    // The folder is looked at once, not before every write: the next write
    // finds it gone, makes it again and lands.
    EXPECT_EQ(files->getWritablePath(), folder);
    EXPECT_TRUE(files->writeStringToFile("two", folder + "a.txt"));
    EXPECT_EQ(files->getStringFromFile(folder + "a.txt"), "two");
    // Other folders are not made by a write.
    EXPECT_FALSE(files->writeStringToFile("x", folder + "not-there/b.txt"));
}

TEST_F(FilesWritable, DefaultFolderFollowsXdgThenHome) {
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    const char* oldHome = std::getenv("HOME");
    // Copied at once because setenv and unsetenv may invalidate what getenv returned. Further down
    // the old pointers serve only as null checks.
    std::string savedXdg = oldXdg ? oldXdg : "", savedHome = oldHome ? oldHome : "";

    ::setenv("XDG_DATA_HOME", (root / "xdg").c_str(), 1);
    // A new instance has to work the default out from the changed environment. It is fetched
    // through getInstance() because the fixture's pointer was taken before this call.
    engine::FileUtils::destroyInstance();
    EXPECT_EQ(engine::FileUtils::getInstance()->getWritablePath(), (root / "xdg/cobblewick").string() + "/");
    EXPECT_TRUE(fs::is_directory(root / "xdg/cobblewick"));

    ::unsetenv("XDG_DATA_HOME");
    ::setenv("HOME", (root / "home").c_str(), 1);
    engine::FileUtils::destroyInstance();
    EXPECT_EQ(engine::FileUtils::getInstance()->getWritablePath(),
              (root / "home/.local/share/cobblewick").string() + "/");

    // A variable that was not set is unset again rather than set to "", since the two are
    // different states for whatever runs later in this process.
    if (oldXdg) ::setenv("XDG_DATA_HOME", savedXdg.c_str(), 1); else ::unsetenv("XDG_DATA_HOME");
    if (oldHome) ::setenv("HOME", savedHome.c_str(), 1); else ::unsetenv("HOME");
}

TEST_F(FilesWritable, UncreatableFolderIsReportedOnceAndNothingCrashes) {
    files->setWritablePath(blockedFolder().string());
    for (int i = 0; i < 3; ++i) files->getWritablePath();
    EXPECT_EQ(logged("cannot create the data folder"), 1);
    // The path is still returned although its folder cannot exist, so the failure reaches the
    // caller through the result of the write.
    EXPECT_FALSE(files->writeStringToFile("x", files->getWritablePath() + "a.txt"));
}

using FilesReadWrite = FilesTest;

TEST_F(FilesReadWrite, WritingWhatTheFileHoldsLeavesItAloneUnlessSomethingChangedIt) {
    files->setWritablePath((root / "data").string());
    const std::string path = files->getWritablePath() + "table.csv";
    ASSERT_TRUE(files->writeStringToFile("a,b\n", path));
    // The inode number tells whether the name still belongs to the same file, which the contents
    // alone cannot show. 0 stands for a file that is not there.
    const auto inode = [&] {
        struct stat st {};
        return ::lstat(path.c_str(), &st) == 0 ? st.st_ino : 0;
    };
    const auto first = inode();
    // The same bytes: no new file took its name.
    ASSERT_TRUE(files->writeStringToFile("a,b\n", path));
    EXPECT_EQ(inode(), first);
    // Other bytes: written (atomically, so as a new file).
    ASSERT_TRUE(files->writeStringToFile("a,c\n", path));
    // The old file still holds its inode while the new one is being written beside it, so the two
    // numbers cannot be equal.
    EXPECT_NE(inode(), first);
    EXPECT_EQ(readFile(path), "a,c\n");

    // Changed, removed or replaced behind the game's back: the same bytes
    // as last time are written again.
    struct Case {
        const char* what;
        std::function<void()> meddle;
    };
    // Opening with in and out does not truncate, so the first case turns "a,c\n" into "x,c\n":
    // same length, other bytes. The last case puts the same bytes into a new file.
    const std::vector<Case> cases = {
        {"changed in place", [&] { std::ofstream(path, std::ios::in | std::ios::out) << "x"; }},
        {"removed", [&] { fs::remove(path); }},
        {"replaced", [&] { fs::remove(path); writeFile(path, "a,c\n"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Brings each case to the same start: the file holds these bytes and they are the last
        // ones written, which is when a write may be skipped.
        ASSERT_TRUE(files->writeStringToFile("a,c\n", path));
        c.meddle();
        ASSERT_TRUE(files->writeStringToFile("a,c\n", path));
        EXPECT_EQ(readFile(path), "a,c\n");
    }
}

TEST_F(FilesReadWrite, WriteReplacesWholeFileAndLeavesNoTemporary) {
    files->setWritablePath((root / "data").string());
    const std::string path = files->getWritablePath() + "save.csv";
    ASSERT_TRUE(files->writeStringToFile(std::string(10000, 'a'), path));
    // Writing 5 bytes over 10,000 without replacing the file would leave 9,995 old ones at the
    // end.
    ASSERT_TRUE(files->writeStringToFile("short", path));
    EXPECT_EQ(readFile(path), "short");
    EXPECT_EQ(files->getStringFromFile(path), "short");
    // Counts whatever is in the folder, so a leftover temporary shows up under any name.
    size_t entries = 0;
    for (auto& e : fs::directory_iterator(root / "data")) {
        (void)e;
        ++entries;
    }
    EXPECT_EQ(entries, 1u);
}

TEST_F(FilesReadWrite, BinaryDataAndEmptyFiles) {
    const std::string path = (root / "bytes.bin").string();
    // The zeros would cut the data short if it were handled as a C string, and the line-end bytes
    // would show any text conversion.
    std::vector<uint8_t> bytes = {0, 1, 255, 0, '\n', '\r'};
    ASSERT_TRUE(files->writeDataToFile(bytes, path));
    EXPECT_EQ(files->getDataFromFile(path), bytes);

    // Starts non-empty to show that reading an empty file clears it. An empty and an absent file
    // give the same string; the result of getContents tells them apart.
    std::string out = "stale";
    ASSERT_TRUE(files->writeStringToFile("", path));
    EXPECT_TRUE(files->getContents(path, &out));
    EXPECT_EQ(out, "");
    EXPECT_FALSE(files->getContents((root / "absent").string(), &out));
    EXPECT_EQ(files->getStringFromFile((root / "absent").string()), "");
    EXPECT_TRUE(files->getDataFromFile((root / "absent").string()).empty());
    EXPECT_FALSE(files->getContents(root.string(), &out));  // a folder reads as nothing
}

TEST_F(FilesReadWrite, FailedWritesAreLoggedOncePerFileUntilOneSucceeds) {
    const fs::path blocked = blockedFolder();
    const std::string a = (blocked / "a.csv").string(), b = (blocked / "b.csv").string();
    // The two files fail in turn, so remembering just the latest failure would log all eight; one
    // line for each file is expected.
    for (int i = 0; i < 4; ++i) {
        EXPECT_FALSE(files->writeStringToFile("x", a));
        EXPECT_FALSE(files->writeStringToFile("x", b));
    }
    EXPECT_EQ(logged("could not write " + a), 1);
    EXPECT_EQ(logged("could not write " + b), 1);
    EXPECT_FALSE(files->writeStringToFile("x", ""));

    // A folder that comes back: the next failure is news again.
    fs::path flaky = root / "flaky";
    fs::create_directories(flaky);
    const std::string c = (flaky / "c.csv").string();
    EXPECT_TRUE(files->writeStringToFile("1", c));
    fs::remove_all(flaky);
    EXPECT_FALSE(files->writeStringToFile("2", c));
    fs::create_directories(flaky);
    EXPECT_TRUE(files->writeStringToFile("3", c));
    fs::remove_all(flaky);
    EXPECT_FALSE(files->writeStringToFile("4", c));
    // Writes "2" and "4" failed and were both logged, because the success of "3" between them
    // ended the silence.
    EXPECT_EQ(logged("could not write " + c), 2);
}

TEST_F(FilesReadWrite, OldFileSurvivesAFailedWrite) {
    // A write that fails at any step before its rename leaves the old file
    // whole, and no temporary behind.
    const std::string path = (root / "keep.csv").string();
    ASSERT_TRUE(files->writeStringToFile("old", path));
    for (auto failing : {engine::atomic::Step::OpenTemporary, engine::atomic::Step::Write, engine::atomic::Step::Sync,
                         engine::atomic::Step::Rename}) {
        SCOPED_TRACE(engine::atomic::stepName(failing));
        // The hook answers with an errno value, and 0 lets a step go ahead, so the steps before
        // the failing one really run.
        engine::atomic::setFaultHook([failing](engine::atomic::Step step, const std::string&) {
            return step == failing ? ENOSPC : 0;
        });
        EXPECT_FALSE(files->writeStringToFile("new", path));
        EXPECT_EQ(readFile(path), "old");
        EXPECT_FALSE(fs::exists(root / ".keep.csv.tmp"));
    }
    // Without this the last hook would still fail the rename in the save below.
    engine::atomic::setFaultHook(nullptr);
    // What is left in the temporary's place (here a folder) no longer blocks a save.
    fs::create_directories(root / ".keep.csv.tmp/inside");
    // The folder in the way is not empty, so a plain unlink or rmdir would not clear it.
    EXPECT_TRUE(files->writeStringToFile("new", path));
    EXPECT_EQ(readFile(path), "new");
}
