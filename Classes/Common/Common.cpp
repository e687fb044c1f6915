/*
 * Plain functions over byte strings, without shared state, so they can be called in any order.
 * White space means the same six bytes to the number reader and to the blank test.
 */
#include "Common/Common.h"

#include <climits>
#include <cmath>

namespace Lumo {
namespace Common {

namespace {
bool isSpaceByte(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}
}  // namespace

// Reads in three steps, white space, sign and digits, and never fails: "-12px" gives -12, and "px"
// or "-" gives 0.
int stoi(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && isSpaceByte(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        // The cap sits one above INT_MAX so that a negated value can still reach INT_MIN exactly.
        // It also keeps the next multiplication by ten within long long, however many digits
        // follow.
        if (value > static_cast<long long>(INT_MAX) + 1) value = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative) value = -value;
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

std::string to_string(std::vector<char>* bytes) {
    return to_string(static_cast<const std::vector<char>*>(bytes));
}

std::string to_string(const std::vector<char>* bytes) {
    if (!bytes) return {};
    return std::string(bytes->begin(), bytes->end());
}

std::string replaceString(std::string text, const std::string& pattern, const std::string& replacement) {
    // An empty pattern would be found at every position, and the loop below would not end.
    if (pattern.empty()) return text;
    size_t pos = 0;
    while ((pos = text.find(pattern, pos)) != std::string::npos) {
        text.replace(pos, pattern.size(), replacement);
        // Continues behind the inserted text: replacing "a" with "aa" would otherwise find its own
        // output for ever.
        pos += replacement.size();
    }
    return text;
}

std::vector<std::string> splitString(const std::string& text, const std::string& separator) {
    std::vector<std::string> pieces;
    if (separator.empty()) {
        pieces.push_back(text);
        return pieces;
    }
    size_t start = 0;
    size_t hit;
    while ((hit = text.find(separator, start)) != std::string::npos) {
        pieces.push_back(text.substr(start, hit - start));
        start = hit + separator.size();
    }
    // The rest behind the last separator, which is "" when the text ends with one.
    pieces.push_back(text.substr(start));
    return pieces;
}

std::string joinStrings(const std::vector<std::string>& items, const std::string& separator) {
    std::string out;
    for (size_t i = 0; i < items.size(); ++i) {
        if (i) out += separator;
        out += items[i];
    }
    return out;
}

int round(int value) {
    float tenths = static_cast<float>(static_cast<long long>(value) + 5) / 10.0f;
    // floor rounds down for negative values too: -6 gives -0.1, then -1, then -10, where a plain
    // cast would give 0.
    return static_cast<int>(std::floor(tenths)) * 10;
}

engine::Rect rectAdd(const engine::Rect& rect, const engine::Vec2& point) {
    return engine::Rect(rect.origin.x + point.x, rect.origin.y + point.y, rect.size.width, rect.size.height);
}

bool isEmptyString(const std::string& text) {
    for (char c : text)
        if (!isSpaceByte(c)) return false;
    return true;
}

}  // namespace Common
}  // namespace Lumo
