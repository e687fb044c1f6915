#pragma once
// Romaji typed on a keyboard with no input method, turned into kana as it is
// typed: "ka" gives か, "kya" きゃ, "kka" っか, "nn", "n'" and an n before a
// consonant ん, "-" ー, small kana with x or l. Both the Hepburn and the
// kunrei spellings work (shi/si, chi/ti, tsu/tu, fu/hu, ji/zi). Letters that
// do not yet make a kana wait as the pending text; digits and every other
// character pass through unchanged.

#include <string>

namespace engine::ui {

class RomajiComposer {
public:
    enum class Script { HIRAGANA, KATAKANA };

    // One typed character (a Unicode code point). Returns the text it
    // completes: kana, the character itself, or nothing while letters wait.
    std::string feed(char32_t c);
    // The letters typed that make no kana yet (lower case).
    const std::string& pending() const { return _pending; }
    // Removes the last pending letter; false when none was waiting.
    bool backspace();
    // The word ends (Return, leaving the box): a waiting n becomes ん, any
    // other waiting letter is dropped. Returns the text to commit.
    std::string finish();
    void clear() { _pending.clear(); }

    void setScript(Script script) { _script = script; }
    Script getScript() const { return _script; }

    // The kana of one romaji spelling in the table, or null. For tests and
    // for the table's own checks.
    static const char* lookup(const std::string& romaji);
    // Hiragana turned into katakana; every other character is kept.
    static std::string toKatakana(const std::string& utf8);

private:
    std::string resolve();
    std::string emit(const std::string& hiragana) const;

    std::string _pending;
    Script _script = Script::HIRAGANA;
};

}  // namespace engine::ui
