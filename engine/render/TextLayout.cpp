/*
 * Converts UTF-8 bytes to code points and back, and splits code points into lines by their
 * measured widths. Decoding comes first: breakLines pairs each code point with the advance at the
 * same index, and the spans it returns are code point indices, not byte offsets. Where a soft
 * break may go is decided by two character tables and a rule that holds Latin words together.
 * Nothing is kept between calls.
 */
#include "engine/render/TextLayout.h"

namespace engine {

std::u32string decodeUtf8(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    size_t i = 0;
    const size_t n = s.size();
    while (i < n) {
        const auto b0 = static_cast<unsigned char>(s[i]);
        if (b0 < 0x80) {
            out.push_back(b0);
            ++i;
            continue;
        }
        // min is the smallest code point that needs this many bytes. A stray continuation byte, or
        // a lead byte of F8 or above, matches no pattern and leaves len at 0.
        int len = 0;
        char32_t cp = 0;
        char32_t min = 0;
        if ((b0 & 0xE0) == 0xC0) { len = 2; cp = b0 & 0x1F; min = 0x80; }
        else if ((b0 & 0xF0) == 0xE0) { len = 3; cp = b0 & 0x0F; min = 0x800; }
        else if ((b0 & 0xF8) == 0xF0) { len = 4; cp = b0 & 0x07; min = 0x10000; }
        // The length is checked before any continuation byte is read, so a sequence cut off by the
        // end of the text is not read past it.
        bool ok = len > 0 && i + size_t(len) <= n;
        for (int k = 1; ok && k < len; ++k) {
            const auto b = static_cast<unsigned char>(s[i + size_t(k)]);
            if ((b & 0xC0) != 0x80) ok = false;
            else cp = (cp << 6) | (b & 0x3F);
        }
        // Rejects overlong forms, values beyond Unicode and surrogate halves. C0 80 decodes to 0,
        // below its min of 0x80, so it does not pass for a NUL.
        if (ok && (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) ok = false;
        if (!ok) {
            // Only the lead byte is consumed, so a valid character right after a broken one
            // survives. E3 81 at the end of the text gives two U+FFFD, one per byte.
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += size_t(len);
    }
    return out;
}

// Expects a valid code point. U+3042 takes the three-byte branch and gives E3 81 82.
void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(char(cp));
    } else if (cp < 0x800) {
        out.push_back(char(0xC0 | (cp >> 6)));
        out.push_back(char(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(char(0xE0 | (cp >> 12)));
        out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(char(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(char(0xF0 | (cp >> 18)));
        out.push_back(char(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(char(0x80 | (cp & 0x3F)));
    }
}

bool cannotStartLine(char32_t c) {
    switch (c) {
        // Sentence and clause ends, middle dots and leaders.
        case U'。': case U'、': case U'，': case U'．': case U'・': case U'：': case U'；':
        case U'！': case U'？': case U'‥': case U'…': case U'ー': case U'々': case U'ゝ': case U'ゞ':
        case U'ヽ': case U'ヾ':
        // Closing brackets.
        case U'」': case U'』': case U'）': case U'】': case U'〕': case U'］': case U'｝': case U'〉':
        case U'》': case U'〙': case U'〗': case U'｣':
        // Small kana.
        case U'ぁ': case U'ぃ': case U'ぅ': case U'ぇ': case U'ぉ': case U'っ': case U'ゃ': case U'ゅ':
        case U'ょ': case U'ゎ': case U'ゕ': case U'ゖ':
        case U'ァ': case U'ィ': case U'ゥ': case U'ェ': case U'ォ': case U'ッ': case U'ャ': case U'ュ':
        case U'ョ': case U'ヮ': case U'ヵ': case U'ヶ':
        case U'ｧ': case U'ｨ': case U'ｩ': case U'ｪ': case U'ｫ': case U'ｯ': case U'ｬ': case U'ｭ': case U'ｮ':
        // Latin punctuation that belongs to the word before it.
        case U'.': case U',': case U'!': case U'?': case U')': case U']': case U'}': case U':': case U';':
            return true;
        default:
            return false;
    }
}

bool cannotEndLine(char32_t c) {
    switch (c) {
        case U'「': case U'『': case U'（': case U'【': case U'〔': case U'［': case U'｛': case U'〈':
        case U'《': case U'〘': case U'〖': case U'｢': case U'(': case U'[': case U'{':
            return true;
        default:
            return false;
    }
}

namespace {
// Apostrophe and hyphen count as word characters, so "don't" and "well-known" are not split. The
// last range takes in accented Latin letters.
bool isWordChar(char32_t c) {
    return (c >= U'0' && c <= U'9') || (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z') || c == U'\'' ||
           c == U'-' || (c >= 0xC0 && c < 0x250);
}
bool isBlank(char32_t c) { return c == U' ' || c == U'\t'; }

// May a soft line break go between text[i - 1] and text[i]?
bool breakAllowed(const std::u32string& t, size_t i) {
    // Needs 1 <= i < t.size(), which breakLines ensures by keeping a character on the line.
    const char32_t before = t[i - 1], after = t[i];
    if (cannotStartLine(after) || cannotEndLine(before)) return false;
    if (isWordChar(before) && isWordChar(after)) return false;
    return true;
}
}  // namespace

// Fills each line greedily, then backs up to an allowed break. With advances of 10 and maxWidth
// 20, "あい。" is full at "。", which cannot start a line, so the lines are "あ" and "い。".
std::vector<LineSpan> breakLines(const std::u32string& text, const std::vector<float>& advances, float maxWidth) {
    std::vector<LineSpan> lines;
    const size_t n = text.size();
    // Characters beyond the end of advances count as zero wide.
    auto adv = [&](size_t i) { return i < advances.size() ? advances[i] : 0.f; };
    auto widthOf = [&](size_t b, size_t e) {
        float w = 0;
        for (size_t k = b; k < e; ++k) w += adv(k);
        return w;
    };

    size_t start = 0;
    while (true) {
        size_t hard = start;
        while (hard < n && text[hard] != U'\n') ++hard;
        // [start, hard) is one paragraph.
        size_t lineStart = start;
        if (maxWidth <= 0) {
            lines.push_back({lineStart, hard, widthOf(lineStart, hard)});
        } else {
            while (true) {
                // The first character is taken whatever its width, so every pass moves forward.
                // The 0.01 absorbs rounding in the summed floats.
                float w = 0;
                size_t i = lineStart;
                while (i < hard && (i == lineStart || w + adv(i) <= maxWidth + 0.01f)) w += adv(i++);
                if (i >= hard) {
                    lines.push_back({lineStart, hard, w});
                    break;
                }
                // text[i] does not fit. Find the last allowed break at or
                // before i, keeping at least one character on the line.
                size_t brk = i;
                while (brk > lineStart + 1 && !breakAllowed(text, brk)) --brk;
                // The search stops at lineStart + 1 without testing that place, so it is tested
                // here. A 12-letter word on a line that holds 8 is cut after the eighth.
                if (brk <= lineStart + 1 && !breakAllowed(text, brk)) brk = i;  // nothing allowed: break where full
                size_t end = brk;
                while (end > lineStart + 1 && isBlank(text[end - 1])) --end;  // blanks do not count at a line end
                // Measured again because w may include characters moved to the next line and
                // blanks trimmed from this one.
                lines.push_back({lineStart, end, widthOf(lineStart, end)});
                lineStart = brk;
                while (lineStart < hard && isBlank(text[lineStart])) ++lineStart;
                // Only blanks were left, and they do not make a line of their own.
                if (lineStart >= hard) break;
            }
        }
        // Tested after the paragraph's lines are added, so empty text gives one empty line and
        // "a\n" gives two lines, the second empty.
        if (hard >= n) break;
        start = hard + 1;
    }
    return lines;
}

}  // namespace engine
