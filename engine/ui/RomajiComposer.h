#pragma once
// Romaji typed on a keyboard with no input method, turned into kana as it is
// typed, by the default romaji table of the common Japanese input methods:
// "ka" gives か, "kya" きゃ, "kka" っか, "nn", "n'" and an n before a
// consonant ん, small kana with x or l ("xka" ヵ), "tha" てゃ, "hwa" ふぁ.
// Both the Hepburn and the kunrei spellings work (shi/si, chi/ti, tsu/tu,
// fu/hu, ji/zi). Letters that do not yet make a kana wait as the pending
// text; a letter that starts no spelling is kept as it was typed. Digits and
// marks come out as such an input method gives them in hiragana: full width
// ("7:20" ７：２０), with . , [ ] ~ - / as 。、「」〜ー・.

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
    // The word ends (Return, leaving the box, a mark): a waiting n becomes
    // ん, the other waiting letters are kept as typed ("kk" then the end
    // gives っk). Returns the text to commit.
    std::string finish();
    void clear() { _pending.clear(); }

    void setScript(Script script) { _script = script; }
    Script getScript() const { return _script; }

    // The kana of one romaji spelling in the table, or null. For tests and
    // for the table's own checks.
    static const char* lookup(const std::string& romaji);
    // Hiragana turned into katakana; every other character is kept.
    static std::string toKatakana(const std::string& utf8);
    // What a typed character that is not a letter becomes ("." 。, "7" ７).
    static std::string mark(char32_t c);

private:
    std::string resolve();
    std::string emit(const std::string& hiragana) const;

    std::string _pending;
    Script _script = Script::HIRAGANA;
};

}  // namespace engine::ui
