// The system dictionary's kanji for the edit box's kana input.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui/KanjiConverter.h"

namespace {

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
        EXPECT_EQ(std::count(words.begin(), words.end(), words.front()), 1);
    }
    EXPECT_EQ(converter->candidates("もくようび").front(), "木曜日");
    EXPECT_TRUE(converter->candidates("").empty());
}

}  // namespace
