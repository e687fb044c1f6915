#include "engine/ui/RomajiComposer.h"

#include <map>
#include <set>

#include "engine/render/TextLayout.h"

namespace engine::ui {

namespace {

// One row of the table: a spelling's start and the kana it makes with each
// of the vowels a, i, u, e, o ("" where that spelling makes nothing). The
// rows are the romaji a Japanese input method takes in its default table.
struct Row {
    const char* start;
    const char* kana[5];
};

constexpr Row ROWS[] = {
    {"", {"あ", "い", "う", "え", "お"}},
    {"k", {"か", "き", "く", "け", "こ"}},
    {"g", {"が", "ぎ", "ぐ", "げ", "ご"}},
    {"s", {"さ", "し", "す", "せ", "そ"}},
    {"z", {"ざ", "じ", "ず", "ぜ", "ぞ"}},
    {"t", {"た", "ち", "つ", "て", "と"}},
    {"d", {"だ", "ぢ", "づ", "で", "ど"}},
    {"n", {"な", "に", "ぬ", "ね", "の"}},
    {"h", {"は", "ひ", "ふ", "へ", "ほ"}},
    {"b", {"ば", "び", "ぶ", "べ", "ぼ"}},
    {"p", {"ぱ", "ぴ", "ぷ", "ぺ", "ぽ"}},
    {"m", {"ま", "み", "む", "め", "も"}},
    {"y", {"や", "い", "ゆ", "いぇ", "よ"}},
    {"r", {"ら", "り", "る", "れ", "ろ"}},
    {"w", {"わ", "うぃ", "う", "うぇ", "を"}},
    {"v", {"ゔぁ", "ゔぃ", "ゔ", "ゔぇ", "ゔぉ"}},
    {"f", {"ふぁ", "ふぃ", "ふ", "ふぇ", "ふぉ"}},
    {"j", {"じゃ", "じ", "じゅ", "じぇ", "じょ"}},
    {"c", {"か", "し", "く", "せ", "こ"}},
    {"q", {"くぁ", "くぃ", "く", "くぇ", "くぉ"}},
    // Small kana.
    {"x", {"ぁ", "ぃ", "ぅ", "ぇ", "ぉ"}},
    {"l", {"ぁ", "ぃ", "ぅ", "ぇ", "ぉ"}},
    {"xy", {"ゃ", "ぃ", "ゅ", "ぇ", "ょ"}},
    {"ly", {"ゃ", "ぃ", "ゅ", "ぇ", "ょ"}},
    {"xw", {"ゎ", "", "", "", ""}},
    {"lw", {"ゎ", "", "", "", ""}},
    // The small ka and ke exist only as katakana, whichever script is typed.
    {"xk", {"ヵ", "", "", "ヶ", ""}},
    {"lk", {"ヵ", "", "", "ヶ", ""}},
    // Hepburn spellings, and the sounds Japanese borrows from other languages.
    {"sh", {"しゃ", "し", "しゅ", "しぇ", "しょ"}},
    {"ch", {"ちゃ", "ち", "ちゅ", "ちぇ", "ちょ"}},
    {"ts", {"つぁ", "つぃ", "つ", "つぇ", "つぉ"}},
    {"th", {"てゃ", "てぃ", "てゅ", "てぇ", "てょ"}},
    {"dh", {"でゃ", "でぃ", "でゅ", "でぇ", "でょ"}},
    {"wh", {"うぁ", "うぃ", "う", "うぇ", "うぉ"}},
    {"wy", {"", "ゐ", "", "ゑ", ""}},
    {"kw", {"くぁ", "くぃ", "くぅ", "くぇ", "くぉ"}},
    {"qw", {"くぁ", "くぃ", "くぅ", "くぇ", "くぉ"}},
    {"gw", {"ぐぁ", "ぐぃ", "ぐぅ", "ぐぇ", "ぐぉ"}},
    {"sw", {"すぁ", "すぃ", "すぅ", "すぇ", "すぉ"}},
    {"tw", {"とぁ", "とぃ", "とぅ", "とぇ", "とぉ"}},
    {"dw", {"どぁ", "どぃ", "どぅ", "どぇ", "どぉ"}},
    {"hw", {"ふぁ", "ふぃ", "", "ふぇ", "ふぉ"}},
    {"fw", {"ふぁ", "ふぃ", "ふぅ", "ふぇ", "ふぉ"}},
};

// Consonants whose y-spellings make a kana and a small ゃ ぃ ゅ ぇ ょ.
struct YRow {
    const char* start;
    const char* kana;
};
constexpr YRow Y_ROWS[] = {
    {"ky", "き"}, {"gy", "ぎ"}, {"sy", "し"}, {"zy", "じ"}, {"jy", "じ"}, {"ty", "ち"}, {"cy", "ち"},
    {"dy", "ぢ"}, {"ny", "に"}, {"hy", "ひ"}, {"by", "び"}, {"py", "ぴ"}, {"my", "み"}, {"ry", "り"},
    {"fy", "ふ"}, {"vy", "ゔ"}, {"qy", "く"},
};

// Spellings that fit no row.
struct Single {
    const char* romaji;
    const char* kana;
};
constexpr Single SINGLES[] = {
    {"nn", "ん"}, {"n'", "ん"}, {"xn", "ん"},
    {"xtu", "っ"}, {"ltu", "っ"}, {"xtsu", "っ"}, {"ltsu", "っ"},
    {"t'i", "てぃ"}, {"t'u", "とぅ"}, {"d'i", "でぃ"}, {"d'u", "どぅ"},
    {"hwyu", "ふゅ"},
    // z and a key give the marks the keyboard has no key for.
    {"zh", "←"}, {"zj", "↓"}, {"zk", "↑"}, {"zl", "→"},
    {"z.", "…"}, {"z,", "‥"}, {"z/", "・"}, {"z-", "〜"}, {"z[", "『"}, {"z]", "』"},
};

struct Table {
    std::map<std::string, std::string> kana;
    std::set<std::string> prefixes;  // proper prefixes of the spellings

    Table() {
        const char vowels[] = "aiueo";
        for (const Row& r : ROWS)
            for (int v = 0; v < 5; ++v)
                if (r.kana[v][0]) add(std::string(r.start) + vowels[v], r.kana[v]);
        const char* smallKana[5] = {"ゃ", "ぃ", "ゅ", "ぇ", "ょ"};
        for (const YRow& r : Y_ROWS)
            for (int v = 0; v < 5; ++v) add(std::string(r.start) + vowels[v], std::string(r.kana) + smallKana[v]);
        for (const Single& s : SINGLES) add(s.romaji, s.kana);
    }
    void add(const std::string& romaji, const std::string& kanaText) {
        kana[romaji] = kanaText;
        for (size_t n = 1; n < romaji.size(); ++n) prefixes.insert(romaji.substr(0, n));
    }
};

const Table& table() {
    // Built on the first call and never changed, so pointers into its strings stay valid while the
    // program runs.
    static const Table t;
    return t;
}

bool isLetter(char32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isVowel(char c) { return c == 'a' || c == 'i' || c == 'u' || c == 'e' || c == 'o'; }

}  // namespace

// Expects lower case and gives hiragana whatever the script is.
const char* RomajiComposer::lookup(const std::string& romaji) {
    auto it = table().kana.find(romaji);
    return it == table().kana.end() ? nullptr : it->second.c_str();
}

std::string RomajiComposer::toKatakana(const std::string& utf8) {
    std::string out;
    // The katakana block repeats the hiragana order 0x60 higher: か U+304B becomes カ U+30AB. The
    // long mark ー lies outside the range and stays as it is.
    for (char32_t cp : decodeUtf8(utf8)) appendUtf8(out, cp >= 0x3041 && cp <= 0x3096 ? cp + 0x60 : cp);
    return out;
}

std::string RomajiComposer::mark(char32_t c) {
    std::string out;
    switch (c) {
        case U'-': return "ー";
        case U'.': return "。";
        case U',': return "、";
        case U'[': return "「";
        case U']': return "」";
        case U'~': return "〜";
        case U'/': return "・";
        default: break;
    }
    // Digits and the other marks of the keyboard in their full-width form
    // ("7:20" gives ７：２０); a space and everything else stay as they are.
    if (c > U' ' && c <= U'~')
        appendUtf8(out, c - U'!' + 0xFF01);
    else
        appendUtf8(out, c);
    return out;
}

std::string RomajiComposer::emit(const std::string& hiragana) const {
    return _script == Script::KATAKANA ? toKatakana(hiragana) : hiragana;
}

std::string RomajiComposer::resolve() {
    const Table& t = table();
    std::string out;
    while (!_pending.empty()) {
        if (auto it = t.kana.find(_pending); it != t.kana.end()) {
            out += emit(it->second);
            _pending.clear();
        } else if (t.prefixes.count(_pending)) {
            break;  // more letters to come
        } else if (_pending.size() >= 2 && _pending[0] == _pending[1] && !isVowel(_pending[0]) &&
                   _pending[0] != 'n' && isLetter(char32_t(_pending[0]))) {
            out += emit("っ");  // a doubled consonant: "kka"; the second one waits on
            _pending.erase(0, 1);
        } else if (_pending.size() >= 2 && _pending[0] == 't' && _pending[1] == 'c') {
            out += emit("っ");  // "tch" as in "matcha"
            _pending.erase(0, 1);
        } else if (_pending[0] == 'n' && _pending.size() >= 2 && isLetter(char32_t(_pending[1]))) {
            out += emit("ん");  // an n before a consonant
            _pending.erase(0, 1);
        } else {
            // A letter that starts no spelling from here is kept as it was
            // typed ("mba" gives mば); an apostrophe that joins nothing is a mark.
            out += isLetter(char32_t(_pending[0])) ? _pending.substr(0, 1) : mark(char32_t(_pending[0]));
            _pending.erase(0, 1);
        }
    }
    return out;
}

std::string RomajiComposer::feed(char32_t c) {
    if (isLetter(c)) {
        _pending += char(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        return resolve();
    }
    // A mark may continue a spelling: "n'", "t'i", "z.".
    if (c < 0x80 && !_pending.empty()) {
        const std::string longer = _pending + char(c);
        if (table().kana.count(longer) || table().prefixes.count(longer)) {
            _pending = longer;
            return resolve();
        }
    }
    std::string out = finish();
    out += mark(c);
    return out;
}

bool RomajiComposer::backspace() {
    if (_pending.empty()) return false;
    // What remains is empty or still a prefix, so typing can go on from it.
    _pending.pop_back();
    return true;
}

std::string RomajiComposer::finish() {
    // The word ends: a waiting n is ん ("kony" gives こんy), every other
    // letter stays as it was typed, so nothing typed is lost.
    std::string out;
    for (size_t i = 0; i < _pending.size(); ++i) {
        const char c = _pending[i];
        if (i == 0 && c == 'n')
            out += emit("ん");
        else
            out += isLetter(char32_t(c)) ? std::string(1, c) : mark(char32_t(c));
    }
    _pending.clear();
    return out;
}

}  // namespace engine::ui
