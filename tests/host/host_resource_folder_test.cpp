// Where the game finds its data: the option, the variable, an installed tree
// found from the binary's own folder, and the source checkout for a binary
// still in its build tree.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "host/desktop/ResourceFolder.h"

namespace {

namespace fs = std::filesystem;

class ResourceFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("cw-resources-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        // An installed tree, a copy of a binary without its data, a build
        // tree with its sources, and a folder holding nothing.
        fs::create_directories(root / "usr/bin");
        fs::create_directories(root / "usr/share/cobblewick/res");
        fs::create_directories(root / "lonely/bin");
        fs::create_directories(root / "build/host");
        fs::create_directories(root / "build/stage/bin");
        fs::create_directories(root / "build/stage/share/cobblewick/res");
        fs::create_directories(root / "build2/host");
        fs::create_directories(root / "src/res");
        fs::create_directories(root / "empty");
        root = fs::canonical(root);
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    desktop::ResourceSearch search(const std::string& executable) const {
        desktop::ResourceSearch s;
        s.executable = executable.empty() ? "" : (root / executable).string();
        s.installedData = "../share/cobblewick";
        s.buildTree = (root / "build").string();
        s.sourceTree = (root / "src").string();
        return s;
    }
    std::string at(const std::string& sub) const { return (root / sub).string(); }
    fs::path root;
};

TEST_F(ResourceFolderTest, EachWayOfFindingTheDataInItsTurn) {
    struct Case {
        const char* what;
        std::string executable;
        std::optional<std::string> option, environment;
        std::string expected;
    } cases[] = {
        {"installed binary", "usr/bin/cobblewick", {}, {}, "usr/share/cobblewick"},
        {"build-tree binary", "build/host/cobblewick", {}, {}, "src"},
        {"installed data wins over the build tree", "build/stage/bin/cobblewick", {}, {}, "build/stage/share/cobblewick"},
        {"the variable", "build/host/cobblewick", {}, at("usr/share/cobblewick"), "usr/share/cobblewick"},
        {"the option over the variable", "usr/bin/cobblewick", at("src"), at("usr/share/cobblewick"), "src"},
        {"a relative option", "lonely/bin/cobblewick", "src", {}, "src"},
        {"a path with a dot and a slash", "lonely/bin/cobblewick", at("usr/share/./cobblewick/"), {},
         "usr/share/cobblewick"},
    };
    for (const auto& c : cases) {
        auto s = search(c.executable);
        s.option = c.option;
        s.environment = c.environment;
        std::string error;
        std::string cwd = fs::current_path();
        fs::current_path(root);
        auto found = desktop::findResourceFolder(s, &error);
        fs::current_path(cwd);
        ASSERT_TRUE(found) << c.what << ": " << error;
        EXPECT_EQ(*found, at(c.expected)) << c.what;
    }
}

TEST_F(ResourceFolderTest, RefusesWithAReasonRatherThanGuess) {
    struct Case {
        const char* what;
        std::string executable;
        std::optional<std::string> option, environment;
        std::string reason;
    } cases[] = {
        // A named folder must hold res/, even when another way would find one.
        {"option without res", "usr/bin/cobblewick", at("empty"), {},
         "--resource-dir " + at("empty") + " holds no res/ folder"},
        {"variable without res", "usr/bin/cobblewick", {}, at("empty"),
         "COBBLEWICK_RESOURCE_DIR " + at("empty") + " holds no res/ folder"},
        // A binary outside its build tree never reads the sources.
        {"copy without data", "lonely/bin/cobblewick", {}, {},
         "cannot find the game's data (a folder holding res/) next to " + at("lonely/bin/cobblewick") +
             "; name it with --resource-dir DIR or COBBLEWICK_RESOURCE_DIR"},
        {"a folder whose name only starts like the build tree", "build2/host/cobblewick", {}, {},
         "cannot find the game's data (a folder holding res/) next to " + at("build2/host/cobblewick") +
             "; name it with --resource-dir DIR or COBBLEWICK_RESOURCE_DIR"},
        {"no executable known", "", {}, {},
         "cannot find the game's data (a folder holding res/) next to the program; name it with "
         "--resource-dir DIR or COBBLEWICK_RESOURCE_DIR"},
    };
    for (const auto& c : cases) {
        auto s = search(c.executable);
        s.option = c.option;
        s.environment = c.environment;
        std::string error;
        EXPECT_FALSE(desktop::findResourceFolder(s, &error)) << c.what;
        EXPECT_EQ(error, c.reason) << c.what;
    }
}

TEST_F(ResourceFolderTest, AFileNamedResIsNotTheData) {
    fs::create_directories(root / "fake");
    std::ofstream(root / "fake/res") << "not a folder";
    auto s = search("lonely/bin/cobblewick");
    s.option = at("fake");
    std::string error;
    EXPECT_FALSE(desktop::findResourceFolder(s, &error));
}

TEST(ResourceFolder, ThisBuildTreeBinaryFindsTheCheckout) {
    // The test program itself lives in the build tree, like the game does.
    auto s = desktop::resourceSearchForThisBinary(std::nullopt);
    ASSERT_FALSE(s.executable.empty());
    s.environment.reset();
    std::string error;
    auto found = desktop::findResourceFolder(s, &error);
    ASSERT_TRUE(found) << error;
    EXPECT_TRUE(fs::is_directory(*found + "/res/CSVData"));
}

}  // namespace
