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

// Each way of finding the data in its turn, and the refusals: a folder
// named by the option or the variable must hold res/ even when another way
// would find one, and a binary outside its build tree never reads the sources.
TEST_F(ResourceFolderTest, EachWayInItsTurnAndARefusalRatherThanAGuess) {
    const std::string notFound = "cannot find the game's data (a folder holding res/) next to ";
    const std::string nameIt = "; name it with --resource-dir DIR or COBBLEWICK_RESOURCE_DIR";
    struct Case {
        const char* what;
        std::string executable;
        std::optional<std::string> option, environment;
        std::string found;  // under the test's folder; "" when refused
        std::string reason;
    } cases[] = {
        {"installed binary", "usr/bin/cobblewick", {}, {}, "usr/share/cobblewick", ""},
        {"build-tree binary", "build/host/cobblewick", {}, {}, "src", ""},
        {"installed data wins over the build tree", "build/stage/bin/cobblewick", {}, {}, "build/stage/share/cobblewick", ""},
        {"the variable", "build/host/cobblewick", {}, at("usr/share/cobblewick"), "usr/share/cobblewick", ""},
        {"the option over the variable", "usr/bin/cobblewick", at("src"), at("usr/share/cobblewick"), "src", ""},
        {"a relative option", "lonely/bin/cobblewick", "src", {}, "src", ""},
        {"a path with a dot and a slash", "lonely/bin/cobblewick", at("usr/share/./cobblewick/"), {},
         "usr/share/cobblewick", ""},
        {"option without res", "usr/bin/cobblewick", at("empty"), {}, "",
         "--resource-dir " + at("empty") + " holds no res/ folder"},
        {"variable without res", "usr/bin/cobblewick", {}, at("empty"), "",
         "COBBLEWICK_RESOURCE_DIR " + at("empty") + " holds no res/ folder"},
        {"copy without data", "lonely/bin/cobblewick", {}, {}, "", notFound + at("lonely/bin/cobblewick") + nameIt},
        {"a folder whose name only starts like the build tree", "build2/host/cobblewick", {}, {}, "",
         notFound + at("build2/host/cobblewick") + nameIt},
        {"no executable known", "", {}, {}, "", notFound + "the program" + nameIt},
    };
    const std::string cwd = fs::current_path();
    fs::current_path(root);
    for (const auto& c : cases) {
        auto s = search(c.executable);
        s.option = c.option;
        s.environment = c.environment;
        std::string error;
        auto found = desktop::findResourceFolder(s, &error);
        if (c.found.empty()) {
            EXPECT_FALSE(found) << c.what;
            EXPECT_EQ(error, c.reason) << c.what;
        } else {
            EXPECT_EQ(found.value_or("(refused: " + error + ")"), at(c.found)) << c.what;
        }
    }
    fs::current_path(cwd);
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
