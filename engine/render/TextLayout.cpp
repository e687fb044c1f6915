#include "engine/render/TextLayout.h"

#include <algorithm>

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
bool isWordChar(char32_t c) {
    return (c >= U'0' && c <= U'9') || (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z') || c == U'\'' ||
           c == U'-' || (c >= 0xC0 && c < 0x250);
}
bool isBlank(char32_t c) { return c == U' ' || c == U'\t' || c == U'\u3000'; }
bool isHiragana(char32_t c) { return c >= 0x3041 && c <= 0x309F; }

// May a soft line break go between text[i - 1] and text[i]?
bool breakAllowed(const std::u32string& t, size_t i) {
    const char32_t before = t[i - 1], after = t[i];
    if (cannotStartLine(after) || cannotEndLine(before)) return false;
    if (isWordChar(before) && isWordChar(after)) return false;
    return true;
}

// How good a soft break between text[i - 1] and text[i] is:
//   3  at a blank: the text's own phrase boundary;
//   2  where a word most likely ends inside a phrase: after a clause's
//      punctuation or closing bracket, or where kana (a word's ending or a
//      particle) meet what starts the next word (kanji, katakana, a digit, a
//      letter, an opening bracket);
//   1  anywhere else the line breaking rules allow;
//   0  not allowed.
// So 夜空に光るもの breaks as 夜空に|光るもの, never as 夜空|に光るもの, and a
// word of kana stays whole unless nothing better is on the line.
int breakQuality(const std::u32string& t, size_t i) {
    const char32_t before = t[i - 1], after = t[i];
    if (isBlank(after)) return 0;  // the break comes after the blanks
    if (isBlank(before)) return cannotStartLine(after) ? 0 : 3;
    if (!breakAllowed(t, i)) return 0;
    if (cannotStartLine(before) && !isWordChar(before)) return 2;  // 。、」） and the like end a clause
    if (isHiragana(before) && before != U'ー' && !isHiragana(after)) return 2;
    return 1;
}
}  // namespace

std::vector<LineSpan> breakLines(const std::u32string& text, const std::vector<float>& advances, float maxWidth) {
    std::vector<LineSpan> lines;
    const size_t n = text.size();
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
                float w = 0;
                size_t i = lineStart;
                while (i < hard && (i == lineStart || w + adv(i) <= maxWidth + 0.01f)) w += adv(i++);
                if (i >= hard) {
                    lines.push_back({lineStart, hard, w});
                    break;
                }
                // text[i] does not fit. Of the breaks at or before i that
                // keep at least one character on the line, take the last one
                // of the best quality: a phrase boundary when the line gets
                // at least half full by it or the phrase after it fits on a
                // line of its own; a word boundary when the line gets a third
                // full; else the last break the rules allow; else where full.
                size_t latest[4] = {0, 0, 0, 0};
                for (size_t b = i; b > lineStart; --b) {
                    if (b == lineStart + 1 && isBlank(text[lineStart])) break;
                    const int q = breakQuality(text, b);
                    if (q > 0 && latest[q] == 0) latest[q] = b;
                }
                auto lineWidth = [&](size_t b) {
                    size_t e = b;
                    while (e > lineStart + 1 && isBlank(text[e - 1])) --e;
                    return widthOf(lineStart, e);
                };
                auto phraseFits = [&](size_t b) {
                    size_t e = b;
                    while (e < hard && !isBlank(text[e])) ++e;
                    return widthOf(b, e) <= maxWidth + 0.01f;
                };
                size_t brk = i;
                if (latest[3] && (lineWidth(latest[3]) >= maxWidth / 2 || phraseFits(latest[3])))
                    brk = latest[3];
                else if (latest[2] && lineWidth(latest[2]) >= maxWidth / 3)
                    brk = latest[2];
                else if (latest[1] || latest[2] || latest[3])
                    brk = std::max({latest[1], latest[2], latest[3]});
                size_t end = brk;
                while (end > lineStart + 1 && isBlank(text[end - 1])) --end;  // blanks do not count at a line end
                lines.push_back({lineStart, end, widthOf(lineStart, end)});
                lineStart = brk;
                while (lineStart < hard && isBlank(text[lineStart])) ++lineStart;
                if (lineStart >= hard) break;
            }
        }
        if (hard >= n) break;
        start = hard + 1;
    }
    return lines;
}

}  // namespace engine
