#pragma once
// Kana-to-kanji conversion for the edit box's kana input: Space turns the
// kana just typed into the converter's candidates.

#include <string>
#include <vector>

namespace engine::ui {

class KanjiConverter {
public:
    virtual ~KanjiConverter() = default;
    // The words a reading (hiragana, UTF-8) may be written as, best first;
    // empty when there are none.
    virtual std::vector<std::string> candidates(const std::string& reading) = 0;

    // True when the word holds a Latin, Greek or Cyrillic letter (half or
    // full width): "A", "Ａ", "Э", "ON", "Tシャツ". No answer has one, so
    // the converter leaves such words out of its candidates.
    static bool hasForeignLetters(const std::string& utf8);
};

// The converter of the system's Japanese dictionary (one for the whole
// program, read on first use), or null when the game was built without one.
KanjiConverter* systemKanjiConverter();

}  // namespace engine::ui
