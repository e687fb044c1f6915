/*
 * Turns a kana reading into a list of candidate words with the Anthy library, or offers no
 * converter when the build lacks it. A request first makes sure the dictionary is open, then has
 * the reading joined into one segment, and copies out that segment's candidates in Anthy's order,
 * minus unusable ones. A single converter object holds the Anthy context and is shared by its
 * callers.
 */
#include "engine/ui/KanjiConverter.h"

#include "engine/base/Log.h"
#include "engine/render/TextLayout.h"

#if COBBLEWICK_HAVE_ANTHY
#include <anthy/anthy.h>
#endif

namespace engine::ui {

bool KanjiConverter::hasForeignLetters(const std::string& utf8) {
    for (char32_t c : decodeUtf8(utf8)) {
        // The two code points left out of the accented range are the signs × and ÷, which are not
        // letters.
        const bool latin = (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z') ||
                           (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7) || (c >= 0x1E00 && c <= 0x1EFF);
        const bool fullWidthLatin = (c >= 0xFF21 && c <= 0xFF3A) || (c >= 0xFF41 && c <= 0xFF5A);
        const bool greekOrCyrillic = c >= 0x370 && c <= 0x52F;
        if (latin || fullWidthLatin || greekOrCyrillic) return true;
    }
    return false;
}

#if COBBLEWICK_HAVE_ANTHY
namespace {

// Anthy's dictionary, read the first time a word is converted. Nothing the
// player converts is learnt or written anywhere.
class AnthyConverter : public KanjiConverter {
public:
    // The context goes before the library is shut down. _ready is separate from _context because
    // anthy_quit is still due when the library started but no context could be made.
    ~AnthyConverter() override {
        if (_context) anthy_release_context(_context);
        if (_ready) anthy_quit();
    }

    std::vector<std::string> candidates(const std::string& reading) override {
        std::vector<std::string> out;
        if (reading.empty() || !start()) return out;
        if (anthy_set_string(_context, reading.c_str()) != 0) return out;
        // The whole reading as one word: answers are single words.
        anthy_conv_stat conv{};
        // Each round widens the first segment by one, so a reading split in three ends as one
        // after a few rounds. The guard stops the loop if resizing makes no progress.
        for (int guard = 0; anthy_get_stat(_context, &conv) == 0 && conv.nr_segment > 1 && guard < 64; ++guard)
            anthy_resize_segment(_context, 0, 1);
        if (conv.nr_segment < 1) return out;
        anthy_segment_stat seg{};
        if (anthy_get_segment_stat(_context, 0, &seg) != 0) return out;
        char buffer[512];
        for (int i = 0; i < seg.nr_candidate; ++i) {
            const int n = anthy_get_segment(_context, 0, i, buffer, sizeof buffer);
            // Anthy returns the word's length in bytes. A negative result is a failure, and one
            // that reaches the buffer's size means the word did not fit.
            if (n <= 0 || n >= int(sizeof buffer)) continue;
            std::string word(buffer, size_t(n));
            if (hasForeignLetters(word)) continue;  // "A" for えー, "ON" for おん: never an answer
            bool seen = false;
            // The first copy of a word stays, so best-first order is kept.
            for (const std::string& w : out) seen = seen || w == word;
            if (!seen) out.push_back(std::move(word));
        }
        return out;
    }

private:
    // Opens Anthy on first use. A failure is remembered: later conversions return empty at once
    // and the warning is not logged again.
    bool start() {
        if (_context) return true;
        if (_failed) return false;
        if (anthy_init() != 0) {
            _failed = true;
            logAt(LogLevel::Warning, "kanji conversion: the dictionary cannot be read; kana only");
            return false;
        }
        _ready = true;
        anthy_set_personality("");  // no personal dictionary: nothing is learnt or saved
        _context = anthy_create_context();
        if (!_context) {
            _failed = true;
            return false;
        }
        anthy_context_set_encoding(_context, ANTHY_UTF8_ENCODING);
        return true;
    }

    anthy_context_t _context = nullptr;
    bool _ready = false;
    bool _failed = false;
};

}  // namespace

KanjiConverter* systemKanjiConverter() {
    static AnthyConverter converter;
    return &converter;
}
#else
KanjiConverter* systemKanjiConverter() { return nullptr; }
#endif

}  // namespace engine::ui
