#pragma once
// Text and number helpers shared by the data layer and the screens. They all
// work on bytes (the game's text is UTF-8) and never change their inputs.

#include <sstream>
#include <string>
#include <vector>

#include "engine/base/Types.h"

namespace Lumo {
namespace Common {

// The leading decimal integer, read like "%d": leading white space skipped,
// an optional sign, digits up to the first non-digit. A text that does not
// start with a number gives 0; a number beyond the int range is clamped.
int stoi(const std::string& text);

// The value written through a text stream (for int: decimal, "-" if negative).
template <class T>
std::string to_string(const T& value) {
    std::ostringstream out;
    out << value;
    return out.str();
}
// Every byte of the list in order, zero bytes included.
std::string to_string(std::vector<char>* bytes);
std::string to_string(const std::vector<char>* bytes);

// Every occurrence of pattern replaced; text produced by a replacement is not
// searched again. An empty pattern leaves the text unchanged.
std::string replaceString(std::string text, const std::string& pattern, const std::string& replacement);

// n separators give n + 1 pieces, empty ones kept; "" gives one empty piece.
// An empty separator gives the whole text as one piece.
std::vector<std::string> splitString(const std::string& text, const std::string& separator);

// The items with the separator between neighbours.
std::string joinStrings(const std::vector<std::string>& items, const std::string& separator);

// Rounded to a multiple of ten, halves up (14 -> 10, 15 -> 20, -5 -> 0, -6 -> -10).
int round(int value);

// The rectangle moved by the point.
engine::Rect rectAdd(const engine::Rect& rect, const engine::Vec2& point);

// True for "" and for texts of space, tab, line feed, vertical tab, form feed
// and carriage return only.
bool isEmptyString(const std::string& text);

}  // namespace Common
}  // namespace Lumo
