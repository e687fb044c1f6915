/*
 * Turns Latin letters into kana one keystroke at a time. feed adds a letter to _pending and
 * resolve compares that with a table of spellings, built once and shared by all composers, taking
 * text off the front until the rest is empty or could still grow into a spelling. Any other
 * character first closes the word through finish. Table kana is hiragana, and emit converts it on
 * the way out, so a change of script affects only text produced afterwards.
 */
#include "engine/ui/RomajiComposer.h"

#include <map>
#include <set>

#include "engine/render/TextLayout.h"

namespace engine::ui {

namespace {

// One row of the table: a spelling's start and the kana it makes with each
// of the vowels a, i, u, e, o ("" where that spelling makes nothing).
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
    {"x", {"ぁ", "ぃ", "ぅ", "ぇ", "ぉ"}},
    {"l", {"ぁ", "ぃ", "ぅ", "ぇ", "ぉ"}},
    // Hepburn spellings of the s, z, t and h rows.
    {"sh", {"しゃ", "し", "しゅ", "しぇ", "しょ"}},
    {"ch", {"ちゃ", "ち", "ちゅ", "ちぇ", "ちょ"}},
    {"ts", {"つぁ", "つぃ", "つ", "つぇ", "つぉ"}},
    {"th", {"てゃ", "てぃ", "てゅ", "てぇ", "てょ"}},
    {"dh", {"でゃ", "でぃ", "でゅ", "でぇ", "でょ"}},
    {"wh", {"うぁ", "うぃ", "う", "うぇ", "うぉ"}},
    {"kw", {"くぁ", "", "", "", ""}},
    {"gw", {"ぐぁ", "", "", "", ""}},
    {"tw", {"", "", "とぅ", "", ""}},
    {"dw", {"", "", "どぅ", "", ""}},
    // Small kana.
    {"xy", {"ゃ", "", "ゅ", "", "ょ"}},
    {"ly", {"ゃ", "", "ゅ", "", "ょ"}},
    {"xw", {"ゎ", "", "", "", ""}},
    {"lw", {"ゎ", "", "", "", ""}},
    {"xk", {"ゕ", "", "", "ゖ", ""}},
    {"lk", {"ゕ", "", "", "ゖ", ""}},
};

// Consonants whose y-spellings make the i-kana and a small ゃ ゅ ぇ ょ.
struct YRow {
    const char* start;
    const char* i;
};
constexpr YRow Y_ROWS[] = {
    {"ky", "き"}, {"gy", "ぎ"}, {"sy", "し"}, {"zy", "じ"}, {"jy", "じ"}, {"ty", "ち"}, {"cy", "ち"},
    {"dy", "ぢ"}, {"ny", "に"}, {"hy", "ひ"}, {"by", "び"}, {"py", "ぴ"}, {"my", "み"}, {"ry", "り"},
    {"fy", "ふ"}, {"vy", "ゔ"},
};

struct Table {
    std::map<std::string, std::string> kana;
    std::set<std::string> prefixes;  // proper prefixes of the spellings

    Table() {
        const char vowels[] = "aiueo";
        // Empty entries are left out, so "kwi" is no spelling: resolve drops the k and reads "wi"
        // as うぃ.
        for (const Row& r : ROWS)
            for (int v = 0; v < 5; ++v)
                if (r.kana[v][0]) add(std::string(r.start) + vowels[v], r.kana[v]);
        const char* smallKana[5] = {"ゃ", "ぃ", "ゅ", "ぇ", "ょ"};
        // Joins the i-kana and a small kana: "kya" is き + ゃ, and "tyu" is ち + ゅ.
        for (const YRow& r : Y_ROWS)
            for (int v = 0; v < 5; ++v) add(std::string(r.start) + vowels[v], std::string(r.i) + smallKana[v]);
        add("nn", "ん");
        add("xn", "ん");
        for (const char* s : {"xtu", "ltu", "xtsu", "ltsu"}) add(s, "っ");
    }
    // Records a spelling and its shorter beginnings, so "xtsu" also puts "x", "xt" and "xts" among
    // the prefixes. resolve waits only on those, so a spelling put straight into the map could not
    // be typed.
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

std::string RomajiComposer::emit(const std::string& hiragana) const {
    return _script == Script::KATAKANA ? toKatakana(hiragana) : hiragana;
}

std::string RomajiComposer::resolve() {
    const Table& t = table();
    std::string out;
    while (!_pending.empty()) {
        // No spelling is the beginning of another, so taking a match at once cannot cut off a
        // longer one.
        if (auto it = t.kana.find(_pending); it != t.kana.end()) {
            out += emit(it->second);
            _pending.clear();
        } else if (t.prefixes.count(_pending)) {
            // This is tested before the n rule below, so "ny" waits for "nya" instead of turning
            // into ん.
            break;  // more letters to come
        } else if (_pending.size() >= 2 && _pending[0] == _pending[1] && !isVowel(_pending[0]) && _pending[0] != 'n') {
            // One letter stays behind to start the next kana: "kk" gives っ and leaves "k", and a
            // following a then completes か.
            out += emit("っ");  // a doubled consonant: "kka"
            _pending.erase(0, 1);
        } else if (_pending.size() >= 2 && _pending[0] == 't' && _pending[1] == 'c') {
            out += emit("っ");  // "tch" as in "matcha"
            _pending.erase(0, 1);
        } else if (_pending[0] == 'n') {
            // For "nk" this gives ん, and the loop goes on with "k".
            out += emit("ん");  // an n before a consonant
            _pending.erase(0, 1);
        } else {
            _pending.erase(0, 1);  // a letter that starts no spelling
        }
    }
    return out;
}

std::string RomajiComposer::feed(char32_t c) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
        _pending += char(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        return resolve();
    }
    // The apostrophe is used up only when a lone n waits; otherwise it goes out like other
    // characters.
    if (c == U'\'' && _pending == "n") {
        _pending.clear();
        return emit("ん");
    }
    // Waiting letters must be settled before the new character: "n" then "1" gives "ん1", while "k"
    // then "1" gives just "1".
    std::string out = finish();
    if (c == U'-')
        out += "ー";
    else
        appendUtf8(out, c);
    return out;
}

bool RomajiComposer::backspace() {
    if (_pending.empty()) return false;
    // What remains is empty or still a prefix, so typing can go on from it.
    _pending.pop_back();
    return true;
}

std::string RomajiComposer::finish() {
    // Only a lone n counts; a waiting "ny" is dropped whole.
    std::string out = _pending == "n" ? emit("ん") : std::string();
    _pending.clear();
    return out;
}

}  // namespace engine::ui
