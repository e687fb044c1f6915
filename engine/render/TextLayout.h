#pragma once
// Text layout that needs no font: UTF-8 decoding and line breaking.
//
// Japanese text breaks between any two characters, under the usual rules:
// some characters never start a line (closing brackets, "。", "、", "・",
// small kana, ...) and some never end one (opening brackets). A run of Latin
// letters and digits is kept together when it fits on a line.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Code points of a UTF-8 text. A malformed sequence becomes U+FFFD and
// decoding goes on with the next byte.
std::u32string decodeUtf8(std::string_view text);
void appendUtf8(std::string& out, char32_t cp);

bool cannotStartLine(char32_t cp);
bool cannotEndLine(char32_t cp);

// One laid-out line: code points [begin, end) of the text, without the line
// feed that ended it, and its width.
struct LineSpan {
    size_t begin = 0;
    size_t end = 0;
    float width = 0;
    bool operator==(const LineSpan&) const = default;
};

// Breaks text into lines no wider than maxWidth (0 or less: only at line
// feeds). advances[i] is the width of text[i]. A line always takes at least
// one character, so a character wider than the line stands alone; when the
// rules leave no allowed break the line breaks where the width runs out.
// Blanks at a soft break are dropped from the start of the next line.
std::vector<LineSpan> breakLines(const std::u32string& text, const std::vector<float>& advances, float maxWidth);

}  // namespace engine
