// Line breaking and UTF-8 decoding, without fonts: every character is one
// unit wide, so the widths in the table are character counts.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/TextLayout.h"

using engine::breakLines;
using engine::decodeUtf8;

namespace {

// Lines joined with "|".
std::string broken(const std::string& text, float width) {
    // Span indices count code points, not bytes, so the text is decoded once and the same array is
    // used for measuring and for reading the lines back.
    const std::u32string cps = decodeUtf8(text);
    // One advance per code point, line feeds and blanks included, because breakLines reads both
    // arrays by the same index.
    const std::vector<float> advances(cps.size(), 1.f);
    std::string out;
    // A flag rather than a test for empty output: if the first line were empty, its separator
    // would otherwise be lost.
    bool first = true;
    for (const engine::LineSpan& l : breakLines(cps, advances, width)) {
        if (!first) out += "|";
        first = false;
        // The span is half open. A line feed or a blank dropped at a break lies outside every
        // span, so it is missing from the result: "ab  cd" at width 3 gives "ab|cd".
        for (size_t i = l.begin; i < l.end; ++i) engine::appendUtf8(out, cps[i]);
    }
    return out;
}

struct BreakCase {
    const char* what;
    const char* text;
    // In characters. 0 turns wrapping off, while a width below one character still puts one on
    // each line.
    float width;
    const char* lines;
};

// Both tables below feed the one test body, and each row runs as a separate test.
class LineBreaking : public ::testing::TestWithParam<BreakCase> {};

TEST_P(LineBreaking, FollowsTheRules) {
    const BreakCase& c = GetParam();
    // broken returns a std::string, so this compares contents, not pointers. The row's description
    // identifies a failure.
    EXPECT_EQ(broken(c.text, c.width), c.lines) << c.what;
}

// In "あいう。えお" at width 3, three kana fit but 。 may not start the next line, so う moves down with
// it. The second line then ends after 。 although え would still fit.
INSTANTIATE_TEST_SUITE_P(
    Japanese, LineBreaking,
    ::testing::Values(
        BreakCase{"plain kana break per character", "あいうえお", 3, "あいう|えお"},
        BreakCase{"exactly full line", "あいう", 3, "あいう"},
        BreakCase{"。 never starts a line", "あいう。えお", 3, "あい|う。|えお"},
        BreakCase{"、 never starts a line", "あいう、え", 3, "あい|う、え"},
        BreakCase{"」 never starts a line", "あいう」え", 3, "あい|う」え"},
        BreakCase{"） never starts a line", "あいう）え", 3, "あい|う）え"},
        BreakCase{"・ never starts a line", "あいう・え", 3, "あい|う・え"},
        BreakCase{"small tsu never starts a line", "あいうっえ", 3, "あい|うっえ"},
        BreakCase{"small katakana never starts a line", "ヒントャア", 3, "ヒン|トャア"},
        BreakCase{"「 never ends a line", "あい「うえ", 3, "あい|「うえ"},
        BreakCase{"（ never ends a line", "あい（うえ", 3, "あい|（うえ"},
        BreakCase{"closing pair after a full line", "あいう。」え", 3, "あい|う。」|え"},
        BreakCase{"explicit line feed", "あ\nいう", 5, "あ|いう"},
        BreakCase{"empty line kept", "あ\n\nい", 5, "あ||い"},
        BreakCase{"line feed then wrap", "あいうえ\nお", 2, "あい|うえ|お"},
        BreakCase{"no width: only line feeds", "あいうえお。\nか", 0, "あいうえお。|か"},
        BreakCase{"nothing allowed: break where full", "。。。。", 2, "。。|。。"},
        BreakCase{"narrower than one character", "あい", 0.5f, "あ|い"},
        BreakCase{"latin word kept whole", "ab cdef", 5, "ab|cdef"},
        BreakCase{"latin word longer than the line", "abcdefg", 3, "abc|def|g"},
        BreakCase{"blank at a soft break dropped", "ab  cd", 3, "ab|cd"}));

// The hint texts put a blank between their phrases: lines break there first,
// then where a word ends inside a phrase, and only then inside a word.
INSTANTIATE_TEST_SUITE_P(
    Phrases, LineBreaking,
    ::testing::Values(
        BreakCase{"at the blanks, the next phrase whole", "絵を ひらがな1文字で 読んでみよう", 9,
                  "絵を|ひらがな1文字で|読んでみよう"},
        BreakCase{"a kana word is not cut", "絵の名前を ひらがなで 書いてみよう", 8, "絵の名前を|ひらがなで|書いてみよう"},
        BreakCase{"a particle stays with its word", "すわる道具と 夜空に光るもの", 5, "すわる|道具と|夜空に|光るもの"},
        BreakCase{"after a clause's comma", "あいう、かきくけこ", 6, "あいう、|かきくけこ"},
        BreakCase{"a full-width blank is a phrase boundary too", "あいう　かきくけ", 6, "あいう|かきくけ"},
        BreakCase{"a phrase longer than a line breaks inside", "あ いいいいいいいい", 4, "あ いい|いいいい|いい"},
        BreakCase{"a blank too early for a short line", "あ かきくけこさしすせそ", 6, "あ かきくけ|こさしすせそ"},
        BreakCase{"no word boundary: any allowed break", "かきくけこさしす", 5, "かきくけこ|さしす"},
        BreakCase{"the rules still hold at a word boundary", "あい「カキ」です", 4, "あい|「カキ」|です"}));

// "ab" is 20 wide and the blank brings it to 25, which still fits; "c" would make 35. The break
// falls at the blank, index 2, which belongs to neither span, and its 5 units count in neither
// width.
TEST(LineBreakingWidths, ReportLineWidthsWithoutTheBreak) {
    const std::u32string cps = decodeUtf8("ab cd");
    const std::vector<float> adv = {10, 10, 5, 10, 10};
    const auto lines = breakLines(cps, adv, 25);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], (engine::LineSpan{0, 2, 20}));
    EXPECT_EQ(lines[1], (engine::LineSpan{3, 5, 20}));
}

TEST(Utf8, DecodesEveryLengthAndRepairsBrokenBytes) {
    // One, two, three and four bytes in turn; the last character lies above U+FFFF.
    EXPECT_EQ(decodeUtf8("a\xC3\xA9\xE3\x81\x82\xF0\xA0\xAE\xB7"), (std::u32string{U'a', U'é', U'あ', U'𠮷'}));
    // A cut-off character, a stray continuation byte and an overlong
    // encoding: each bad byte becomes U+FFFD and decoding carries on.
    EXPECT_EQ(decodeUtf8("\xE3\x81"), (std::u32string{0xFFFD, 0xFFFD}));
    // The literal is split because "\x80a" would be read as a single hex escape.
    EXPECT_EQ(decodeUtf8("\x80" "a"), (std::u32string{0xFFFD, U'a'}));
    // Decoded naively, these two bytes would give 0x2F, a plain slash.
    EXPECT_EQ(decodeUtf8("\xC0\xAF"), (std::u32string{0xFFFD, 0xFFFD}));
    // Encoding must undo decoding, which broken also relies on to rebuild its lines.
    std::string round;
    for (char32_t c : decodeUtf8("謎解き▽‥【】")) engine::appendUtf8(round, c);
    EXPECT_EQ(round, "謎解き▽‥【】");
}

}  // namespace
