// The desktop player's remembered choices (window, full screen, sound) and
// starting a new game with the old progress moved aside.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/platform/FileUtils.h"
#include "host/desktop/DesktopPrefs.h"

namespace {

namespace fs = std::filesystem;
using desktop::DesktopPrefs;

// Gives each test an empty folder named by the process id. SetUp deletes it before creating it,
// since a run that died before TearDown may have left files under the same id. Tests in one
// process share the path, so they must run one after another.
class PrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("cobblewick-prefs-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    // The temporary stream closes at the end of the statement, so the text is in the file before
    // the next line loads it.
    void write(const fs::path& p, const std::string& text) { std::ofstream(p) << text; }
    // A missing file reads as "", so comparing with non-empty text also catches a file that was
    // never moved.
    static std::string read(const fs::path& p) {
        std::ifstream in(p);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::string file() const { return (dir / DesktopPrefs::fileName()).string(); }
    fs::path dir;
};

TEST_F(PrefsTest, FullScreenWindowAndSoundSurviveASaveAndALoad) {
    EXPECT_EQ(DesktopPrefs::load(file()), DesktopPrefs()) << "no file: the defaults";
    EXPECT_FALSE(DesktopPrefs().window.fullscreen);
    // The rows cover a negative x, levels at both ends (0 and 1), and a window with no remembered
    // rectangle.
    struct Case {
        bool fullscreen, hasRect;
        int x, y, w, h;
        float music, effects;
        bool muted;
    } cases[] = {
        {true, true, 40, 60, 600, 1066, 0.5f, 0.2f, true},
        {false, true, -20, 0, 320, 568, 1, 0, false},
        {true, false, 0, 0, 0, 0, 0.7f, 1, false},
    };
    for (const Case& c : cases) {
        DesktopPrefs p;
        p.window = {c.fullscreen, c.hasRect, c.x, c.y, c.w, c.h};
        p.sound = {c.music, c.effects, c.muted};
        ASSERT_TRUE(p.save(file()));
        // Every round saves to the same path, so the third row, without a rectangle, also shows
        // that nothing of the second row's 320 by 568 is left behind.
        EXPECT_EQ(DesktopPrefs::load(file()), p) << c.fullscreen << " " << c.x;
    }
}

TEST_F(PrefsTest, ABrokenOrOddFileGivesTheDefaultsForWhatIsWrong) {
    write(file(), "{ not json");
    EXPECT_EQ(DesktopPrefs::load(file()), DesktopPrefs());
    // Four values are bad, each in its own way: text for a flag, a rectangle of width 0, a level
    // of 3, a number for a flag. The good effectsLevel between them must still be read.
    write(file(), R"({"fullscreen": "yes", "window": [1, 2, 0, 5], "musicLevel": 3, "effectsLevel": 0.5, "muted": 1})");
    DesktopPrefs p = DesktopPrefs::load(file());
    EXPECT_FALSE(p.window.fullscreen);
    EXPECT_FALSE(p.window.hasRect);
    EXPECT_FLOAT_EQ(p.sound.music, 1);
    EXPECT_FLOAT_EQ(p.sound.effects, 0.5f);
    EXPECT_FALSE(p.sound.muted);
}

TEST_F(PrefsTest, ANewGameMovesTheProgressAsideAndDeletesNothing) {
    std::string error;
    EXPECT_FALSE(desktop::moveProgressAside(dir.string(), &error)) << "nothing to move";
    // False with an empty error means there was nothing to move, which callers can tell from a
    // failed move.
    EXPECT_TRUE(error.empty());
    const char* progress[] = {"Issue.csv", "Hint.csv", "Keyword.csv", "Sentence.csv", "settings.json", "reminders.json"};
    // Each file holds its own name, so contents swapped during the move would show.
    for (const char* name : progress) write(dir / name, std::string("saved ") + name);
    write(dir / "host-settings.json", "{}");
    write(dir / DesktopPrefs::fileName(), "{}");

    auto aside = desktop::moveProgressAside(dir.string(), &error);
    ASSERT_TRUE(aside) << error;
    EXPECT_EQ(fs::path(*aside).parent_path(), dir);
    for (const char* name : progress) {
        EXPECT_FALSE(fs::exists(dir / name)) << name;
        EXPECT_EQ(read(fs::path(*aside) / name), std::string("saved ") + name);
    }
    EXPECT_TRUE(fs::exists(dir / "host-settings.json")) << "the player's settings stay";
    EXPECT_TRUE(fs::exists(dir / DesktopPrefs::fileName()));

    // A second new game at once gets a folder of its own.
    write(dir / "settings.json", "second");
    // Only settings.json is there this time, so one progress file is enough for a move.
    auto again = desktop::moveProgressAside(dir.string(), &error);
    ASSERT_TRUE(again) << error;
    EXPECT_NE(*again, *aside);
    EXPECT_EQ(read(fs::path(*again) / "settings.json"), "second");
    EXPECT_EQ(read(fs::path(*aside) / "settings.json"), "saved settings.json");
}

}  // namespace
