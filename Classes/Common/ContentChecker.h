#pragma once
// The game's own check of its content: the four tables under CSVData/ and the
// pictures they name under Images/Issues and Images/Sentence. It reports every
// rule the screens rely on but do not check themselves (the tables have no
// quoting, the keyword hint cuts keywords by a fixed byte width, the story
// page lays its text out by lead bytes, and so on), so that a mistake in the
// content shows up before a player meets it.
//
// Each problem is one line:
//   "<file>: row <id>: <rule>: <detail>"   a problem of one row
//   "<file>: <rule>: <detail>"             a problem of the whole file
// for example
//   Issue.csv: row 12: candidates: "ねこ " has white space at its end

#include <string>
#include <vector>

namespace ContentChecker {

// What the game expects: 12 areas of 9 riddles, 3 stories.
inline constexpr int AREA_COUNT = 12;
inline constexpr int RIDDLES_PER_AREA = 9;
inline constexpr int RIDDLE_COUNT = AREA_COUNT * RIDDLES_PER_AREA;
inline constexpr int STORY_COUNT = 3;

// Story page layout: text starts at size 24; a line may be 22 full-width
// characters wide at that size, and six lines fit under the picture.
inline constexpr int PAGE_FONT_SIZE = 24;
inline constexpr int PAGE_LINE_POINTS = 22 * PAGE_FONT_SIZE;
inline constexpr int PAGE_MAX_LINES = 6;

// The shipped resource folder: res/ under the file utilities' resource root.
std::string shippedFolder();

// Every problem found in the resource folder (one holding CSVData/ and
// Images/), in the order of the files and rows. Empty when all is well.
std::vector<std::string> check(const std::string& folder);

}  // namespace ContentChecker
