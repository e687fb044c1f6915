// The text and number helpers, and the game's random draws.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "Common/Common.h"
#include "Common/Random.h"

using namespace Lumo;
using Strings = std::vector<std::string>;

// Runs tables of inputs and expected results through the text and number helpers, then checks the
// random draws against the raw numbers behind them. A failing case prints its own input, so one
// loop can cover many cases. Splitting and joining share one table, because joining the pieces has
// to restore the text that was split. The random tests depend on reseeding: the same seed replays
// the same raw numbers, so a recorded run can predict what the draws return.
struct SplitCase {
    std::string text, separator;
    Strings pieces;
};

TEST(DataCommonSplit, PiecesAndJoinGivesTextBack) {
    // A text with n separators gives n + 1 pieces, so "||a||" gives five and an empty text gives
    // one empty piece, not an empty list.
    const std::vector<SplitCase> cases = {
        {"a|b|", "|", {"a", "b", ""}},
        {"|", "|", {"", ""}},
        {"abc", "|", {"abc"}},
        {"", "|", {""}},
        {"||a||", "|", {"", "", "a", "", ""}},
        {"1,2,,3", ",", {"1", "2", "", "3"}},
        {"a\\nb\\n", "\\n", {"a", "b", ""}},
        {"abc", "", {"abc"}},                       // empty separator: one piece
        {"x--y---z", "--", {"x", "y", "-z"}},       // multi-byte separator, no overlap
        {"あ|い", "|", {"あ", "い"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text + " / " + c.separator);
        EXPECT_EQ(Common::splitString(c.text, c.separator), c.pieces);
        // The empty last piece is what keeps a trailing separator: {"a", "b", ""} joins back to
        // "a|b|", while {"a", "b"} would give "a|b".
        if (!c.separator.empty()) {
            EXPECT_EQ(Common::joinStrings(c.pieces, c.separator), c.text);
        }
    }
}

// The separator goes only between items, so two empty items still give one comma. An empty list
// joins to the same text as a list of one empty string, so splitting cannot tell the two apart
// afterwards.
TEST(DataCommonJoin, EmptyAndSingleLists) {
    EXPECT_EQ(Common::joinStrings({}, ","), "");
    EXPECT_EQ(Common::joinStrings({"one"}, ","), "one");
    EXPECT_EQ(Common::joinStrings({"", ""}, ","), ",");
    EXPECT_EQ(Common::joinStrings({"a", "b", "c"}, ", "), "a, b, c");
}

TEST(DataCommonReplace, EveryOccurrenceNeverRescanningReplacements) {
    struct Case { std::string text, pattern, replacement, result; };
    // The search goes on after the text it has just replaced. In "ababab" the match at 0 uses up
    // three characters, and the remaining "bab" holds no "aba", hence "Xbab".
    const std::vector<Case> cases = {
        {"a\\nb", "\\n", "\n", "a\nb"},
        {"a\\b", "\\n", "\n", "a\\b"},          // a lone backslash stays
        {"\\", "\\n", "\n", "\\"},
        {"aa", "a", "aa", "aaaa"},              // no endless growth
        {"x\ry\r\r", "\r", "", "xy"},
        {"abc", "", "z", "abc"},                // empty pattern: unchanged
        {"line1\nline2", "\n", "\\n", "line1\\nline2"},
        {"ababab", "aba", "X", "Xbab"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Common::replaceString(c.text, c.pattern, c.replacement), c.result);
    }
}

TEST(DataCommonStoi, ReadsLikePercentD) {
    struct Case { std::string text; int value; };
    // Leading white space and a sign are accepted, reading stops at the first other character, and
    // no digits at all gives 0. Too large a number is held at the int maximum. The minimum is
    // written as a subtraction because 2147483648 does not fit in an int.
    const std::vector<Case> cases = {
        {"-12", -12}, {"007", 7}, {"12abc", 12}, {" 7", 7}, {"\t\n+5", 5}, {"0", 0},
        {"108", 108}, {"abc", 0}, {"", 0}, {"-", 0}, {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1}, {"99999999999", 2147483647}, {"1 2", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Common::stoi(c.text), c.value);
    }
}

TEST(DataCommonToString, NumbersAndBytes) {
    EXPECT_EQ(Common::to_string(0), "0");
    EXPECT_EQ(Common::to_string(-42), "-42");
    EXPECT_EQ(Common::to_string(419), "419");
    std::vector<char> bytes = {'a', '\0', 'b'};
    // The length 3 is needed: without it the expected string would end at the zero byte and hold
    // only "a".
    EXPECT_EQ(Common::to_string(&bytes), std::string("a\0b", 3));
}

TEST(DataCommonRound, ToMultiplesOfTenHalvesUp) {
    struct Case { int in, out; };
    // Halves go towards the larger number, not away from zero: 5 becomes 10, but -5 becomes 0 and
    // only -6 reaches -10.
    const std::vector<Case> cases = {{0, 0}, {4, 0}, {5, 10}, {14, 10}, {15, 20}, {-5, 0}, {-6, -10}, {995, 1000}};
    for (const auto& c : cases) EXPECT_EQ(Common::round(c.in), c.out) << c.in;
}

TEST(DataCommonRectAdd, MovesOriginKeepsSize) {
    engine::Rect r = Common::rectAdd(engine::Rect(10, 20, 30, 40), engine::Vec2(-5, 7));
    EXPECT_EQ(r, engine::Rect(5, 27, 30, 40));
}

TEST(DataCommonIsEmptyString, OnlyAsciiWhiteSpace) {
    EXPECT_TRUE(Common::isEmptyString(""));
    EXPECT_TRUE(Common::isEmptyString(" \n\t"));
    EXPECT_TRUE(Common::isEmptyString("\r\v\f"));
    EXPECT_TRUE(Common::isEmptyString("\n\n"));
    EXPECT_FALSE(Common::isEmptyString("a"));
    EXPECT_FALSE(Common::isEmptyString(" a "));
    EXPECT_FALSE(Common::isEmptyString("\xE3\x80\x80"));  // ideographic space
}

// The draws keep the redraw rule: the first raw number whose residue is in
// range is the result, every one before it is thrown away.
TEST(DataRandom, CoinDrawsRedrawOutOfRangeResidues) {
    for (uint32_t seed : {1u, 7u, 12345u, 987654321u}) {
        Random::seed(seed);
        std::vector<uint32_t> raw;
        // Five draws and all their redraws must fit in this record. The loops below do not check
        // its end, so more draws need a longer record.
        for (int i = 0; i < 64; ++i) raw.push_back(Random::next32());

        Random::seed(seed);
        size_t at = 0;
        // Residues 0 to 199 are skipped, which leaves 200 to 419. A raw 619 has residue 199 and is
        // thrown away; 620 gives 200 coins. The accepted number is used up too, hence the step
        // after the check.
        for (int draw = 0; draw < 5; ++draw) {
            int coins = Random::drawVideoCoins();
            while (raw[at] % 420 <= 199) ++at;
            EXPECT_EQ(coins, static_cast<int>(raw[at] % 420)) << "seed " << seed;
            ++at;
        }

        Random::seed(seed);
        at = 0;
        // The same rule with 101 and a lower bound of 10: a raw 110 leaves 9 and is skipped, 111
        // leaves 10 and counts.
        for (int draw = 0; draw < 5; ++draw) {
            int coins = Random::drawRiddleCoins();
            while (raw[at] % 101 <= 9) ++at;
            EXPECT_EQ(coins, static_cast<int>(raw[at] % 101)) << "seed " << seed;
            ++at;
        }

        Random::seed(seed);
        // This draw takes exactly one raw number and never redraws, so the draw number is also the
        // index into the record.
        for (int draw = 0; draw < 5; ++draw) EXPECT_EQ(Random::drawOneIn(3), raw[draw] % 3 == 0);
    }
}

TEST(DataRandom, RangesAreCoveredAndSeedRepeats) {
    Random::seed(2024);
    std::set<int> video, riddle;
    int hits = 0;
    for (int i = 0; i < 20000; ++i) {
        video.insert(Random::drawVideoCoins());
        riddle.insert(Random::drawRiddleCoins());
        hits += Random::drawOneIn(3) ? 1 : 0;
    }
    // Both ends plus the number of distinct values prove that there are no gaps: 419 - 200 + 1 =
    // 220, and 100 - 10 + 1 = 91 for the riddles.
    EXPECT_EQ(*video.begin(), 200);
    EXPECT_EQ(*video.rbegin(), 419);
    EXPECT_EQ(video.size(), 220u);
    EXPECT_EQ(*riddle.begin(), 10);
    EXPECT_EQ(*riddle.rbegin(), 100);
    EXPECT_EQ(riddle.size(), 91u);
    // The margin allows about 6267 to 7067 hits around the expected 6667; the fixed seed makes the
    // count the same on each run.
    EXPECT_NEAR(hits / 20000.0, 1.0 / 3.0, 0.02);

    // Every number leaves 0 when divided by 1, so one in one is a sure hit. Zero and negative odds
    // give false.
    EXPECT_TRUE(Random::drawOneIn(1));
    EXPECT_FALSE(Random::drawOneIn(0));
    EXPECT_FALSE(Random::drawOneIn(-3));

    Random::seed(99);
    uint32_t a = Random::next32();
    Random::seed(99);
    EXPECT_EQ(Random::next32(), a);
}
