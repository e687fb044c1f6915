// The system dictionary's kanji for the edit box's kana input.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui/KanjiConverter.h"

namespace {

// Checks the words the system converter offers for a reading, and the letter test that tells which
// words contain foreign letters. The first two tests need the converter and skip themselves when
// there is none; the last calls only a static function and runs in either case.
bool has(const std::vector<std::string>& words, const std::string& w) {
    return std::find(words.begin(), words.end(), w) != words.end();
}

TEST(SystemKanji, ReadingsGiveTheirWordsBestFirst) {
    engine::ui::KanjiConverter* converter = engine::ui::systemKanjiConverter();
    if (!converter) GTEST_SKIP() << "built without kanji conversion";
    struct Case {
        const char* reading;
        const char* word;  // must be among the words
    };
    for (const Case& c : {Case{"めがね", "眼鏡"}, Case{"もくようび", "木曜日"}, Case{"かいだん", "階段"},
                          Case{"いりぐち", "入り口"}, Case{"ほんや", "本屋"}}) {
        SCOPED_TRACE(c.reading);
        const std::vector<std::string> words = converter->candidates(c.reading);
        EXPECT_TRUE(has(words, c.word));
        // One word for the whole reading, never the reading split in parts.
        for (const std::string& w : words) EXPECT_FALSE(w.empty());
        // Guards against the best word being listed a second time further down.
        EXPECT_EQ(std::count(words.begin(), words.end(), words.front()), 1);
    }
    // Order is checked for this reading alone; the table above only asks that the word be present.
    EXPECT_EQ(converter->candidates("もくようび").front(), "木曜日");
    EXPECT_TRUE(converter->candidates("").empty());
}

TEST(SystemKanji, NoCandidateHasLatinGreekOrCyrillicLetters) {
    engine::ui::KanjiConverter* converter = engine::ui::systemKanjiConverter();
    if (!converter) GTEST_SKIP() << "built without kanji conversion";
    // Readings the dictionary also spells with letters: "A", "Ａ", "Э",
    // "ON", "Tシャツ".
    for (const char* reading : {"えー", "おん", "てぃーしゃつ", "えむ", "しーでぃー", "あるふぁ", "でー"}) {
        SCOPED_TRACE(reading);
        const std::vector<std::string> words = converter->candidates(reading);
        for (const std::string& w : words) EXPECT_FALSE(engine::ui::KanjiConverter::hasForeignLetters(w)) << w;
    }
    // The loop above would also pass on empty lists, so this shows that real words still come
    // through for a reading that has lettered spellings.
    EXPECT_TRUE(has(converter->candidates("おん"), "音"));
    EXPECT_FALSE(has(converter->candidates("てぃーしゃつ"), "Tシャツ"));
}

TEST(KanjiWords, LettersOfOtherScriptsAreFound) {
    struct Case {
        const char* word;
        bool foreign;
    };
    // One foreign letter is enough, as in α線, and full-width letters count like plain ones.
    // Full-width digits, punctuation, signs such as × and the long vowel mark do not, and an empty
    // word has none.
    for (const Case& c : {Case{"A", true}, Case{"Ａ", true}, Case{"ｚ", true}, Case{"Э", true}, Case{"ON", true},
                          Case{"Tシャツ", true}, Case{"α線", true}, Case{"café", true}, Case{"眼鏡", false},
                          Case{"メガネ", false}, Case{"ＣＤ", true}, Case{"２０個", false}, Case{"７：２０", false},
                          Case{"〜", false}, Case{"×", false}, Case{"ー", false}, Case{"", false}}) {
        SCOPED_TRACE(c.word);
        EXPECT_EQ(engine::ui::KanjiConverter::hasForeignLetters(c.word), c.foreign);
    }
}

}  // namespace
