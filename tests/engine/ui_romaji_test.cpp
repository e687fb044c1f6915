// Romaji typed with no input method: what each spelling becomes, the letters
// left waiting, the end of a word, katakana, and backspace in the letters.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/TextLayout.h"
#include "engine/ui/RomajiComposer.h"

using engine::ui::RomajiComposer;

namespace {

struct Typed {
    std::string committed;  // what the typing completed
    std::string waiting;    // letters still waiting
};

Typed typeAll(RomajiComposer& r, const std::string& keys) {
    Typed t;
    for (char32_t c : engine::decodeUtf8(keys)) t.committed += r.feed(c);
    t.waiting = r.pending();
    return t;
}

TEST(Romaji, SpellingsBecomeKanaAsTheyAreTyped) {
    struct Case {
        const char* keys;
        const char* committed;
        const char* waiting;
    };
    const std::vector<Case> cases = {
        {"ka", "か", ""},
        {"kya", "きゃ", ""},
        {"megane", "めがね", ""},
        {"aiueo", "あいうえお", ""},
        // ん: doubled, with an apostrophe, before a consonant; a lone n waits.
        {"honnya", "ほんや", ""},
        {"hon'ya", "ほんや", ""},
        {"kanji", "かんじ", ""},
        {"sanpo", "さんぽ", ""},
        {"minnna", "みんな", ""},
        {"kan", "か", "n"},
        {"nya", "にゃ", ""},
        // っ: doubled consonants, "tch", and spelled out with x or l.
        {"kitte", "きって", ""},
        {"zasshi", "ざっし", ""},
        {"matcha", "まっちゃ", ""},
        {"xtu", "っ", ""},
        {"ltu", "っ", ""},
        {"xtsu", "っ", ""},
        {"k", "", "k"},
        {"ky", "", "ky"},
        // The long vowel mark.
        {"ra-men", "らーめ", "n"},
        // Hepburn and kunrei spellings alike.
        {"shi", "し", ""},
        {"si", "し", ""},
        {"chi", "ち", ""},
        {"ti", "ち", ""},
        {"tsu", "つ", ""},
        {"tu", "つ", ""},
        {"fu", "ふ", ""},
        {"hu", "ふ", ""},
        {"ji", "じ", ""},
        {"zi", "じ", ""},
        {"sha", "しゃ", ""},
        {"sya", "しゃ", ""},
        {"ja", "じゃ", ""},
        {"zya", "じゃ", ""},
        {"jya", "じゃ", ""},
        {"cho", "ちょ", ""},
        {"tyo", "ちょ", ""},
        {"wo", "を", ""},
        {"fa", "ふぁ", ""},
        {"thi", "てぃ", ""},
        {"dhi", "でぃ", ""},
        {"vu", "ゔ", ""},
        // Small kana with x or l.
        {"xa", "ぁ", ""},
        {"li", "ぃ", ""},
        {"xyo", "ょ", ""},
        {"lya", "ゃ", ""},
        {"xwa", "ゎ", ""},
        // Capitals count as small letters (caps lock on).
        {"MEGANE", "めがね", ""},
        // Digits and other characters pass through; they end a waiting letter.
        {"7ji20fun", "7じ20ふ", "n"},
        {"8:59", "8:59", ""},
        {"k1", "1", ""},
        {"n1", "ん1", ""},
        {"かな", "かな", ""},
        {"a b", "あ ", "b"},
        // A letter that starts no spelling is dropped.
        {"kqa", "くぁ", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        RomajiComposer r;
        const Typed t = typeAll(r, c.keys);
        EXPECT_EQ(t.committed, c.committed);
        EXPECT_EQ(t.waiting, c.waiting);
    }
}

TEST(Romaji, TheEndOfAWordKeepsAWaitingNAndDropsOtherLetters) {
    struct Case {
        const char* keys;
        const char* committed;  // typing, then the end of the word
    };
    const std::vector<Case> cases = {
        {"mikan", "みかん"},
        {"ik", "い"},     // an unfinished k is never taken in as a Latin letter
        {"kitt", "きっ"},
        {"ky", ""},
        {"hon", "ほん"},
        {"honn", "ほん"},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        RomajiComposer r;
        std::string got = typeAll(r, c.keys).committed;
        got += r.finish();
        EXPECT_EQ(got, c.committed);
        EXPECT_EQ(r.pending(), "");
    }
}

TEST(Romaji, KatakanaScript) {
    struct Case {
        const char* keys;
        const char* committed;
    };
    const std::vector<Case> cases = {
        {"megane", "メガネ"},
        {"ko-hi-", "コーヒー"},
        {"kyandhi", "キャンディ"},
        {"xtu", "ッ"},
        {"vu", "ヴ"},
        {"xka", "ヵ"},
        {"7ji", "7ジ"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        RomajiComposer r;
        r.setScript(RomajiComposer::Script::KATAKANA);
        EXPECT_EQ(typeAll(r, c.keys).committed, c.committed);
    }
    EXPECT_EQ(RomajiComposer::toKatakana("ひらがな・カタカナ・漢字ー"), "ヒラガナ・カタカナ・漢字ー");
}

TEST(Romaji, BackspaceTakesTheLastWaitingLetter) {
    RomajiComposer r;
    EXPECT_EQ(typeAll(r, "ky").waiting, "ky");
    EXPECT_TRUE(r.backspace());
    EXPECT_EQ(r.pending(), "k");
    EXPECT_EQ(r.feed('a'), "か");  // "k" + "a" after taking back the y
    EXPECT_FALSE(r.backspace());   // nothing waits: the caller deletes text
}

TEST(Romaji, NoSpellingHidesALongerOne) {
    // A spelling that is also the start of another would make the longer one
    // impossible to type: there is none.
    const std::vector<std::string> letters = {"a", "i", "u", "e", "o", "y", "w", "h", "s", "t", "c"};
    for (const char* start : {"k", "s", "t", "ch", "sh", "ts", "x", "l", "xt", "lt", "n", "ky", "dh", "th", "w"})
        for (const std::string& more : letters) {
            const std::string shorter = start, longer = shorter + more;
            if (RomajiComposer::lookup(longer)) {
                EXPECT_EQ(RomajiComposer::lookup(shorter), nullptr) << shorter;
            }
        }
    EXPECT_STREQ(RomajiComposer::lookup("nn"), "ん");
    EXPECT_EQ(RomajiComposer::lookup("n"), nullptr);
}

}  // namespace
