/*
 * Checks the game's CSV tables, and the pictures they name, against the rules the screens rely on,
 * and gathers each breach as one line of text. check() reads a table with loadTable, which reports
 * on its shape and characters, then hands it to the checker for that table. Those checkers share
 * one Reporter, which appends to a single list, so problems come out in table order and a problem
 * in one table does not stop the others. The riddle table has to be loaded before the keyword
 * table, because the keywords are compared with the riddles' letters. Rows with a wrong field
 * count are reported once and then skipped by the content checks.
 */
#include "Common/ContentChecker.h"

#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "Common/Common.h"
#include "Common/CsvConstants.h"
#include "Common/CsvData.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/TextLayout.h"

namespace ContentChecker {
namespace {

namespace Keys = CsvConstants::Keys;
namespace FileName = CsvConstants::FileName;

// loadTable compares the first line of a table with its header text byte for byte, so a column
// that is renamed, added or moved has to be changed here as well.
const std::string ISSUE_HEADER = "id,issue,answerCandidates,keyword,commentary,isCorrectAnswer";
const std::string HINT_HEADER = "id,text,releaseCount";
const std::string KEYWORD_HEADER = "id,keyword,answerCandidates,isCorrectAnswer";
const std::string SENTENCE_HEADER = "id,text,fileName,isIndicate";

// Riddle 77 as the start-up repair leaves it.
const std::string ROW77_ID = "77";
// checkIssues wants the list of riddle 77 to begin with exactly this text, and checkForms excuses
// these items from its rules. Both uses depend on the order and spelling here.
const std::string ROW77_CANDIDATES = "6時15分|６時１５分|六時十五分|6:15|６：１５|６じ１５ふん|06:15";
const std::string ROW77_COMMENTARY = "鏡に映すと左右が反転して見える";

// The commentary is shown in the result panel: up to three lines of at most
// 22 full-width (44 half-width) characters.
constexpr int COMMENTARY_MAX_LINES = 3;
// Counted in half widths so that a line mixing both kinds of character can be summed in whole
// numbers: 21 full-width and 2 half-width characters make 21 * 2 + 2 = 44, which still fits.
constexpr int COMMENTARY_MAX_HALF_WIDTHS = 44;
// The answer the result panel shows (the first candidate) is kept short.
constexpr size_t CANONICAL_MIN_CHARS = 2;
// Both limits are inclusive and count characters, not bytes: "6時15分" counts as 5. The report in
// checkIssues spells out "2 to 8" as text, so it has to be changed together with these.
constexpr size_t CANONICAL_MAX_CHARS = 8;

const std::vector<std::string> COLOUR_NAMES = {"Red", "Blue", "Yellow", "Green", "White"};

using Problems = std::vector<std::string>;

std::string inQuotes(const std::string& text) { return "\"" + text + "\""; }

// An empty folder stays empty, so that paths built from it remain relative instead of starting at
// the root "/".
std::string withSlash(const std::string& dir) {
    if (dir.empty() || dir.back() == '/') return dir;
    return dir + "/";
}

// One line of a table after the header. Incomplete rows are stored too, so that positions and the
// row count stay right, but Table::field gives nothing for them.
struct Row {
    std::string id;
    int position = 0;  // 1 for the first row after the header
    std::vector<std::string> fields;
    bool complete = false;  // as many fields as the header
};

// A table as read from disk. With found false the file could not be read and rows is empty; checks
// that need another table look at found first, so that one unreadable file does not set off a
// string of follow-up reports.
struct Table {
    std::string name;
    bool found = false;
    std::vector<std::string> keys;
    std::vector<Row> rows;

    // The first column with the name wins, and -1 stands for a missing one. Looking columns up by
    // name lets the checks go on when the header has its columns in another order.
    int column(const std::string& key) const {
        for (size_t i = 0; i < keys.size(); ++i)
            if (keys[i] == key) return static_cast<int>(i);
        return -1;
    }
    // The field of a complete row under a column name; null when the column is missing.
    const std::string* field(const Row& row, const std::string& key) const {
        // An incomplete row gives null as well, because a missing or extra comma may have shifted
        // its values under the wrong names. The pointer leads into the row itself, so it is valid
        // only while that row stays in place.
        int c = column(key);
        if (c < 0 || !row.complete || c >= static_cast<int>(row.fields.size())) return nullptr;
        return &row.fields[static_cast<size_t>(c)];
    }
    // Searches by the id text, not by position, and the first of several equal ids wins. The row
    // found may be incomplete, so its fields still have to be tested for null.
    const Row* byId(const std::string& id) const {
        for (const Row& row : rows)
            if (row.id == id) return &row;
        return nullptr;
    }
};

// Gives the problems one common form, "file: rule: detail" or "file: row id: rule: detail". It
// does not own the list it writes to, so the list must outlive it.
class Reporter {
public:
    explicit Reporter(Problems* out) : _out(out) {}
    void file(const std::string& file, const std::string& rule, const std::string& detail) {
        _out->push_back(file + ": " + rule + ": " + detail);
    }
    void row(const std::string& file, const std::string& id, const std::string& rule, const std::string& detail) {
        _out->push_back(file + ": row " + (id.empty() ? std::string("(no id)") : id) + ": " + rule + ": " + detail);
    }

private:
    Problems* _out;
};

// Opened in binary mode so that carriage returns reach loadTable unchanged on every platform. An
// empty file counts as read and gives an empty text; false means only that the file could not be
// opened.
bool readBytes(const std::string& path, std::string* out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    *out = buffer.str();
    return true;
}

// --- characters -----------------------------------------------------------

// Characters cut as the story page cuts them: a byte below 0x80 is one
// character, any other lead byte starts a character of three bytes.
std::vector<std::string> pageCharacters(const std::string& text) {
    // The length is judged by the lead byte alone and nothing is validated. If the text ends
    // inside a character, substr cuts the last piece short, so a piece can have one to three bytes
    // but is not empty.
    std::vector<std::string> out;
    for (size_t i = 0; i < text.size();) {
        size_t n = static_cast<unsigned char>(text[i]) < 0x80 ? 1 : 3;
        out.push_back(text.substr(i, n));
        i += n;
    }
    return out;
}

// Characters cut by real UTF-8; false (with *where set) at the first byte
// that does not start or continue a character properly.
bool utf8Characters(const std::string& text, std::vector<std::string>* out, size_t* where) {
    out->clear();
    for (size_t i = 0; i < text.size();) {
        unsigned char lead = static_cast<unsigned char>(text[i]);
        // The top bits of the lead byte give the length: 0xE3 >> 4 is 0xE, so three bytes follow
        // the pattern. A continuation byte such as 0x81 matches none of the patterns and gives 0,
        // which makes the character invalid.
        size_t n = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
        // The length is tested before the continuation bytes are read, so a character cut off at
        // the end of the text is refused without reading past it.
        bool ok = n != 0 && i + n <= text.size();
        for (size_t k = 1; ok && k < n; ++k) ok = (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
        if (!ok) {
            *where = i;
            // The characters before the bad byte are left in out, so a caller has to look at the
            // result before using the list.
            return false;
        }
        out->push_back(text.substr(i, n));
        i += n;
    }
    return true;
}

// Expects exactly one character as cut by utf8Characters. The lead byte gives its low bits and
// each later byte six more: "あ" is E3 81 82, so (0x3 << 12) | (0x1 << 6) | 0x2 = 0x3042. An empty
// text gives 0.
unsigned codePoint(const std::string& ch) {
    auto b = [&](size_t i) { return static_cast<unsigned>(static_cast<unsigned char>(ch[i])); };
    switch (ch.size()) {
        case 1: return b(0);
        case 2: return ((b(0) & 0x1F) << 6) | (b(1) & 0x3F);
        case 3: return ((b(0) & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F);
        case 4: return ((b(0) & 0x07) << 18) | ((b(1) & 0x3F) << 12) | ((b(2) & 0x3F) << 6) | (b(3) & 0x3F);
        default: return 0;
    }
}

// Makes characters that look alike or cannot be seen recognisable in a report: a tab is shown as
// U+0009.
std::string describe(const std::string& ch) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "U+%04X", codePoint(ch));
    return buf;
}

size_t characterCount(const std::string& text) {
    std::vector<std::string> chars;
    size_t where = 0;
    // A text that is not valid UTF-8 is counted in bytes instead. checkCharacters has reported
    // such a field already, so the number only has to be something printable.
    return utf8Characters(text, &chars, &where) ? chars.size() : text.size();
}

bool isKana(const std::string& ch) {
    // The size is tested first so that codePoint takes its three-byte branch, and so that a field
    // with two letters, or none, is refused. The ranges cover hiragana, katakana and the long
    // vowel mark U+30FC.
    if (ch.size() != 3) return false;
    unsigned cp = codePoint(ch);
    return (cp >= 0x3041 && cp <= 0x3096) || (cp >= 0x30A1 && cp <= 0x30FA) || cp == 0x30FC;
}

// Compares a whole character, so the text has to be cut into characters first. The last one in the
// list is the full-width space, which takes three bytes.
bool isSpace(const std::string& ch) { return ch == " " || ch == "\t" || ch == "\n" || ch == "　"; }

// Every field holds only ASCII and three-byte characters (the story page and
// the keyword hint cut text by lead bytes), and no control character but the
// line break written as "\\n".
void checkCharacters(Reporter& report, const std::string& file, const Row& row, const std::string& column,
                     const std::string& text) {
    // Stops at the first problem, so a field gives at most one report here. The caller has already
    // turned the written "\\n" into a line feed, which is why a line feed is let through below.
    std::vector<std::string> chars;
    size_t where = 0;
    if (!utf8Characters(text, &chars, &where)) {
        report.row(file, row.id, "characters", column + ": not UTF-8 at byte " + std::to_string(where));
        return;
    }
    for (const std::string& ch : chars) {
        // A two-byte "é" or a four-byte emoji is correct UTF-8, but pageCharacters would take
        // three bytes for either and cut everything after it in the wrong place.
        if (ch.size() != 1 && ch.size() != 3) {
            report.row(file, row.id, "characters",
                       column + ": " + inQuotes(ch) + " (" + describe(ch) + ") is " + std::to_string(ch.size()) +
                           " bytes in UTF-8; only ASCII and three-byte characters are allowed");
            return;
        }
        // The cast matters where char is signed: a byte of 0x80 or more would otherwise be
        // negative and pass for a value below 0x20.
        unsigned char c = static_cast<unsigned char>(ch[0]);
        if (ch.size() == 1 && ((c < 0x20 && c != '\n') || c == 0x7F)) {
            report.row(file, row.id, "characters", column + ": control character " + describe(ch));
            return;
        }
    }
}

// --- tables ---------------------------------------------------------------

// Reads one table from the raw bytes, reporting what is wrong with its
// shape: header, carriage returns, empty lines, field counts, row count, ids.
Table loadTable(Reporter& report, const std::string& folder, const std::string& name, const std::string& header,
                int expectedRows) {
    Table table;
    table.name = name;
    std::string path = folder + "CSVData/" + name;
    std::string bytes;
    if (!readBytes(path, &bytes)) {
        report.file(name, "file", "cannot read " + path);
        // Leaves with found still false and no rows. The row count is not reported in this case,
        // since the unreadable file already explains it.
        return table;
    }
    table.found = true;
    std::vector<std::string> lines = Lumo::Common::splitString(bytes, "\n");
    for (size_t i = 0; i < lines.size(); ++i) {
        std::string line = lines[i];
        // Looked for before the removal on the next line. Without that removal a "\r" would stay
        // in the last field and make the header, the flags and the picture names fail their
        // comparisons too.
        bool hadReturn = line.find('\r') != std::string::npos;
        line = Lumo::Common::replaceString(line, "\r", "");
        if (i == 0) {
            if (hadReturn) report.file(name, "carriage return", "the header line holds a carriage return");
            // The keys come from the header actually present, even when it differs from the
            // expected one. Columns whose names are right are still checked, and a missing one
            // makes field() give null, which skips its checks.
            table.keys = CsvData::subCsvLine(line);
            if (line != header) report.file(name, "header", inQuotes(line) + " (want " + inQuotes(header) + ")");
            continue;
        }
        if (line.empty()) {
            if (i + 1 == lines.size())
                report.file(name, "empty line", "the file ends with a line feed, which makes an empty last row");
            else
                report.file(name, "empty line", "line " + std::to_string(i + 1) + " is empty");
            // An empty line does not become a row and does not advance the position, so the rows
            // after it are still expected to carry on the numbering without a gap.
            continue;
        }
        Row row;
        row.fields = CsvData::subCsvLine(line);
        row.id = row.fields.empty() ? std::string() : row.fields[0];
        row.position = static_cast<int>(table.rows.size()) + 1;
        row.complete = row.fields.size() == table.keys.size();
        if (hadReturn) report.row(name, row.id, "carriage return", "the line holds a carriage return");
        if (!row.complete)
            report.row(name, row.id, "field count",
                       std::to_string(row.fields.size()) + " fields, the header has " +
                           std::to_string(table.keys.size()) + " (is there a \",\" inside a field?)");
        // Ids are compared as text, so "07" in the seventh row is reported although its number is
        // right. byId relies on the same plain form when it looks for std::to_string of a number.
        std::string want = std::to_string(row.position);
        if (row.id != want)
            report.row(name, row.id, "id order",
                       "row " + want + " of the table has id " + inQuotes(row.id) + " (want " + inQuotes(want) + ")");
        for (size_t f = 0; f < row.fields.size(); ++f) {
            // A row with too many fields has some without a column name; they are called by their
            // place, counted from 1, which also keeps the index inside keys.
            std::string column = f < table.keys.size() ? table.keys[f] : "field " + std::to_string(f + 1);
            checkCharacters(report, name, row, column, Lumo::Common::replaceString(row.fields[f], "\\n", "\n"));
        }
        // The row is moved away, so this has to stay the last use of it in the loop.
        table.rows.push_back(std::move(row));
    }
    if (static_cast<int>(table.rows.size()) != expectedRows)
        report.file(name, "row count",
                    std::to_string(table.rows.size()) + " rows (want " + std::to_string(expectedRows) + ")");
    return table;
}

void checkFlag(Reporter& report, const Table& table, const Row& row, const std::string& key) {
    const std::string* value = table.field(row, key);
    // A null value means that the row is incomplete or the column is missing, both reported by
    // loadTable, so nothing is added here.
    if (value && *value != "0")
        report.row(table.name, row.id, "flag", key + " is " + inQuotes(*value) + " (want \"0\" in the shipped table)");
}

// A "|" list: no empty item, so no "|" at either end or twice in a row.
// Returns the items.
std::vector<std::string> checkList(Reporter& report, const Table& table, const Row& row, const std::string& key,
                                   const std::string& value) {
    std::vector<std::string> items = CsvData::getNestData(value);
    // Has to come before front() and back(), which are undefined for an empty text. Whether an
    // empty list is a problem is left to the caller.
    if (value.empty()) return {};
    if (value.front() == '|') report.row(table.name, row.id, "stray |", key + " starts with \"|\"");
    if (value.back() == '|') report.row(table.name, row.id, "stray |", key + " ends with \"|\"");
    // A value such as "a||b|" breaks two of these rules and gets two reports, while several "||"
    // in one value get a single one.
    if (value.find("||") != std::string::npos)
        report.row(table.name, row.id, "stray |", key + " holds \"||\" (an empty item)");
    return items;
}

// The same answer in another script: judgement is byte for byte, so the list
// itself must carry every form a player would naturally type.
bool isHiragana(unsigned cp) { return (cp >= 0x3041 && cp <= 0x3096) || cp == 0x309D || cp == 0x309E; }

// An answer written in hiragana alone (the long vowel mark allowed) in katakana;
// empty when the answer is not such an answer.
std::string katakanaForm(const std::vector<std::string>& chars) {
    std::string out;
    bool anyHiragana = false;
    for (const std::string& ch : chars) {
        unsigned cp = codePoint(ch);
        if (isHiragana(cp)) {
            anyHiragana = true;
            // Katakana lie 0x60 above the matching hiragana in Unicode: "あ" U+3042 becomes "ア"
            // U+30A2.
            engine::appendUtf8(out, cp + 0x60);
        } else if (cp == 0x30FC) {
            out += ch;
        } else {
            // One kanji, digit or katakana is enough to end the search, so a mixed answer is not
            // asked for a katakana form.
            return {};
        }
    }
    // An answer of long vowel marks alone has nothing to convert and gives an empty text, so no
    // second form is demanded for it.
    return anyHiragana ? out : std::string();
}

// An answer holding ASCII digits with its ASCII characters in full width
// ("20こ" -> "２０こ", "6:15" -> "６：１５"); empty when it holds no ASCII digit.
std::string fullWidthForm(const std::vector<std::string>& chars) {
    std::string out;
    bool anyDigit = false;
    for (const std::string& ch : chars) {
        unsigned cp = codePoint(ch);
        if (cp >= '0' && cp <= '9') anyDigit = true;
        // The full-width forms keep the order of ASCII: "6" is 0x36, and 0x36 - 0x21 + 0xFF01 =
        // 0xFF16, which is "６". The space 0x20 lies outside the range and is copied as it is, like
        // every character beyond ASCII.
        if (cp >= 0x21 && cp <= 0x7E)
            engine::appendUtf8(out, cp - 0x21 + 0xFF01);
        else
            out += ch;
    }
    return anyDigit ? out : std::string();
}

void checkForms(Reporter& report, const Table& table, const Row& row, const std::vector<std::string>& items) {
    // Riddle 77's list begins as the start-up repair writes it (checked below); only the forms
    // after those are the table's own.
    std::set<std::string> given;
    // The id alone is not enough, because the keyword table goes through this function too.
    if (table.name == FileName::ISSUE && row.id == ROW77_ID) {
        std::vector<std::string> repair = CsvData::getNestData(ROW77_CANDIDATES);
        given.insert(repair.begin(), repair.end());
    }
    // Holds the whole list, the excused items included, so a form may stand anywhere in it.
    std::set<std::string> listed(items.begin(), items.end());
    for (const std::string& item : items) {
        // Without this, "06:15" from the repair's list would be reported, because "０６：１５" is not
        // part of that list.
        if (given.count(item)) continue;
        std::vector<std::string> chars;
        size_t where = 0;
        // Empty items are reported by checkList and broken UTF-8 by checkCharacters, so both are
        // passed over in silence here.
        if (item.empty() || !utf8Characters(item, &chars, &where)) continue;
        std::string katakana = katakanaForm(chars);
        if (!katakana.empty() && !listed.count(katakana))
            report.row(table.name, row.id, "katakana form", inQuotes(item) + " is listed without " + inQuotes(katakana));
        std::string wide = fullWidthForm(chars);
        if (!wide.empty() && !listed.count(wide))
            report.row(table.name, row.id, "full-width form", inQuotes(item) + " is listed without " + inQuotes(wide));
    }
}

void checkCandidates(Reporter& report, const Table& table, const Row& row) {
    const std::string* value = table.field(row, Keys::Issue::ANSWER_CANDIDATES);
    if (!value) return;
    if (value->empty()) {
        report.row(table.name, row.id, "candidates", "no candidate answer");
        return;
    }
    std::vector<std::string> items = checkList(report, table, row, Keys::Issue::ANSWER_CANDIDATES, *value);
    std::set<std::string> seen;
    for (const std::string& raw : items) {
        if (raw.empty()) continue;
        // With the written break turned into a real one, isSpace also catches an answer that
        // begins or ends with a line break.
        std::string item = Lumo::Common::replaceString(raw, "\\n", "\n");
        std::vector<std::string> chars = pageCharacters(item);
        std::vector<std::string> real;
        size_t where = 0;
        // The proper cut is preferred and the page's cut is the fallback for invalid text. Either
        // way the list has at least one entry, because empty items were skipped above, and front()
        // and back() below need that.
        if (utf8Characters(item, &real, &where)) chars = real;
        if (isSpace(chars.front())) report.row(table.name, row.id, "candidates", inQuotes(raw) + " starts with white space");
        if (isSpace(chars.back())) report.row(table.name, row.id, "candidates", inQuotes(raw) + " ends with white space");
        // insert gives false in second when the answer was there already, so each repetition after
        // the first is reported.
        if (!seen.insert(item).second) report.row(table.name, row.id, "candidates", inQuotes(raw) + " is listed twice");
    }
    checkForms(report, table, row, items);
}

// --- pictures -------------------------------------------------------------

void checkPicture(Reporter& report, const std::string& file, const Row& row, const std::string& dir,
                  const std::string& name, bool square) {
    if (name.empty()) {
        report.row(file, row.id, "picture", "no picture named");
        return;
    }
    std::string path = dir + name;
    std::string bytes;
    // The file is read first only to tell a missing picture from one that exists but cannot be
    // decoded; the bytes themselves are not used further.
    if (!readBytes(path, &bytes)) {
        report.row(file, row.id, "picture", name + " not found in " + dir);
        return;
    }
    // The surface belongs to this function and is freed at the end. A return added between here
    // and there would have to free it as well.
    SDL_Surface* surface = IMG_Load(path.c_str());
    if (!surface) {
        report.row(file, row.id, "picture", name + " does not decode (" + std::string(IMG_GetError()) + ")");
        return;
    }
    if (square && surface->w != surface->h)
        report.row(file, row.id, "picture",
                   name + " is " + std::to_string(surface->w) + " x " + std::to_string(surface->h) + ", not square");
    SDL_FreeSurface(surface);
}

// --- riddles, hints, keywords ---------------------------------------------

void checkIssues(Reporter& report, const Table& issues, const std::string& folder) {
    const std::string& file = issues.name;
    for (const Row& row : issues.rows) {
        if (!row.complete) continue;
        if (const std::string* picture = issues.field(row, Keys::Issue::ISSUE))
            checkPicture(report, file, row, folder + "Images/Issues/", *picture, true);
        checkCandidates(report, issues, row);
        if (const std::string* candidates = issues.field(row, Keys::Issue::ANSWER_CANDIDATES)) {
            std::vector<std::string> items = CsvData::getNestData(*candidates);
            // Measured on the raw item, where a written "\\n" counts as two characters. An empty
            // first item is left to checkList, so the test below skips it.
            size_t n = items.empty() ? 0 : characterCount(items.front());
            if (!items.empty() && !items.front().empty() && (n < CANONICAL_MIN_CHARS || n > CANONICAL_MAX_CHARS))
                report.row(file, row.id, "candidates",
                           "the first candidate " + inQuotes(items.front()) + " is " + std::to_string(n) +
                               " characters (want 2 to 8: it is the answer the result panel shows)");
        }
        if (const std::string* letter = issues.field(row, Keys::Issue::KEYWORD)) {
            // The letter has to be a single kana because checkKeywords joins nine of them and
            // compares the result with a keyword of nine three-byte characters.
            if (!isKana(*letter))
                report.row(file, row.id, "letter", "keyword " + inQuotes(*letter) + " is not one kana of three bytes");
        }
        if (const std::string* commentary = issues.field(row, Keys::Issue::COMMENTARY)) {
            std::string text = Lumo::Common::replaceString(*commentary, "\\n", "\n");
            std::vector<std::string> lines = Lumo::Common::splitString(text, "\n");
            if (text.empty()) {
                report.row(file, row.id, "commentary", "empty");
            } else if (static_cast<int>(lines.size()) > COMMENTARY_MAX_LINES) {
                report.row(file, row.id, "commentary",
                           std::to_string(lines.size()) + " lines (at most " + std::to_string(COMMENTARY_MAX_LINES) +
                               ")");
            }
            for (const std::string& line : lines) {
                int halves = 0;
                // Width goes by byte length, one half for a single byte and two for anything
                // longer. For the report, 45 halves become 45 / 2 = 22 with ".5" added for the odd
                // half.
                for (const std::string& ch : pageCharacters(line)) halves += ch.size() == 1 ? 1 : 2;
                if (halves > COMMENTARY_MAX_HALF_WIDTHS)
                    report.row(file, row.id, "commentary",
                               inQuotes(line) + " is " + std::to_string(halves / 2) + (halves % 2 ? ".5" : "") +
                                   " full-width characters wide (at most 22)");
            }
        }
        checkFlag(report, issues, row, Keys::Issue::IS_CORRECT_ANSWER);
    }

    const Row* row77 = issues.byId(ROW77_ID);
    if (!row77) {
        // When the file could not be read the missing row is no news, so it is reported only for a
        // table that was found.
        if (issues.found) report.file(file, "row 77", "no row with id 77");
        return;
    }
    // Both pointers are null when row 77 is incomplete. The "|" added to the wanted list in the
    // test below makes sure that a longer table continues with a new item: a list ending in
    // "|06:15|x" passes, one ending in "|06:150" does not.
    const std::string* candidates = issues.field(*row77, Keys::Issue::ANSWER_CANDIDATES);
    const std::string* commentary = issues.field(*row77, Keys::Issue::COMMENTARY);
    // the repair's list first; the table may add forms after it
    if (candidates && *candidates != ROW77_CANDIDATES && candidates->rfind(ROW77_CANDIDATES + "|", 0) != 0)
        report.row(file, ROW77_ID, "row 77",
                   "answerCandidates " + inQuotes(*candidates) + " (want " + inQuotes(ROW77_CANDIDATES) +
                       " first)");
    if (commentary && *commentary != ROW77_COMMENTARY)
        report.row(file, ROW77_ID, "row 77",
                   "commentary " + inQuotes(*commentary) + " (want " + inQuotes(ROW77_COMMENTARY) + ")");
}

void checkHints(Reporter& report, const Table& hints) {
    for (const Row& row : hints.rows) {
        if (!row.complete) continue;
        if (const std::string* text = hints.field(row, Keys::Hint::TEXT)) {
            std::vector<std::string> items = checkList(report, hints, row, Keys::Hint::TEXT, *text);
            // An empty text gives no items and is therefore reported here as holding 0 hints.
            if (items.size() != 2)
                report.row(hints.name, row.id, "stray |",
                           "text holds " + std::to_string(items.size()) + " hints separated by \"|\" (want exactly two)");
            // The field is still in its raw form, so the break is searched for as a backslash
            // followed by "n".
            if (text->find("\\n") != std::string::npos)
                report.row(hints.name, row.id, "hints", "a hint holds a line break");
        }
        checkFlag(report, hints, row, Keys::Hint::RELEASE_COUNT);
    }
}

void checkKeywords(Reporter& report, const Table& keywords, const Table& issues) {
    const std::string& file = keywords.name;
    for (const Row& row : keywords.rows) {
        if (!row.complete) continue;
        const std::string* keyword = keywords.field(row, Keys::Keyword::KEYWORD);
        // Stays false unless the keyword is present and has the right shape. The letter comparison
        // further down runs only when it is true, and relies on that when it dereferences keyword.
        bool widthOk = false;
        if (keyword) {
            std::vector<std::string> chars;
            size_t where = 0;
            bool utf8 = utf8Characters(*keyword, &chars, &where);
            widthOk = utf8 && chars.size() == static_cast<size_t>(RIDDLES_PER_AREA) &&
                      std::all_of(chars.begin(), chars.end(), [](const std::string& c) { return c.size() == 3; });
            if (!widthOk)
                report.row(file, row.id, "keyword width",
                           inQuotes(*keyword) + " is not nine characters of three bytes each in UTF-8");
        }
        if (const std::string* value = keywords.field(row, Keys::Keyword::ANSWER_CANDIDATES)) {
            if (value->empty()) {
                report.row(file, row.id, "candidates", "no candidate answer");
            } else {
                std::vector<std::string> items = checkList(report, keywords, row, Keys::Keyword::ANSWER_CANDIDATES, *value);
                std::set<std::string> seen;
                for (const std::string& item : items) {
                    if (item.empty()) continue;
                    std::vector<std::string> chars = pageCharacters(item);
                    if (isSpace(chars.front()) || isSpace(chars.back()))
                        report.row(file, row.id, "candidates", inQuotes(item) + " starts or ends with white space");
                    if (!seen.insert(item).second)
                        report.row(file, row.id, "candidates", inQuotes(item) + " is listed twice");
                }
                checkForms(report, keywords, row, items);
                // Players may type any of the candidates, but the first one has to match the
                // keyword byte for byte.
                if (keyword && !items.empty() && items.front() != *keyword)
                    report.row(file, row.id, "candidates",
                               "the first candidate " + inQuotes(items.front()) + " is not the keyword " + inQuotes(*keyword));
            }
        }
        checkFlag(report, keywords, row, Keys::Keyword::IS_CORRECT_ANSWER);

        // Area n holds riddles (12 - n) * 9 + 1 to (12 - n) * 9 + 9; their
        // letters, in button order, are a scramble of the keyword.
        int area = 0;
        // std::stoi throws on a text without a leading number and on one too large for int. Either
        // becomes 0, which is below the first area and skips the letter check, while loadTable has
        // already reported the id.
        try {
            area = std::stoi(row.id);
        } catch (...) {
            area = 0;
        }
        if (!widthOk || area < 1 || area > AREA_COUNT || !issues.found) continue;
        std::vector<std::string> letters;
        std::string spelled;
        bool allLetters = true;
        // The numbering runs backwards: with twelve areas, area 12 begins at (12 - 12) * 9 + 1 = 1
        // and area 1 at (12 - 1) * 9 + 1 = 100.
        int first = (AREA_COUNT - area) * RIDDLES_PER_AREA + 1;
        for (int k = 0; k < RIDDLES_PER_AREA; ++k) {
            const Row* riddle = issues.byId(std::to_string(first + k));
            // Null both when the riddle is absent and when its row is incomplete. One gap is
            // enough to give up, since a comparison with fewer than nine letters would fail
            // anyway.
            const std::string* letter = riddle ? issues.field(*riddle, Keys::Issue::KEYWORD) : nullptr;
            if (!letter) {
                allLetters = false;
                break;
            }
            letters.push_back(*letter);
            spelled += *letter;
        }
        if (!allLetters) {
            report.row(file, row.id, "letters",
                       "riddles " + std::to_string(first) + " to " + std::to_string(first + RIDDLES_PER_AREA - 1) +
                           " are not all in " + issues.name);
            continue;
        }
        // Cutting by lead byte is exact here, because widthOk has shown that the keyword holds
        // three-byte characters only.
        std::vector<std::string> wanted = pageCharacters(*keyword);
        std::vector<std::string> have = letters;
        // Sorting both sides compares them regardless of order but still counts repeats: a letter
        // that occurs twice in the keyword has to occur twice among the riddles.
        std::sort(wanted.begin(), wanted.end());
        std::sort(have.begin(), have.end());
        std::string range = "riddles " + std::to_string(first) + " to " + std::to_string(first + RIDDLES_PER_AREA - 1);
        if (have != wanted)
            report.row(file, row.id, "letters",
                       "the letters " + inQuotes(spelled) + " of " + range + " are not a scramble of " + inQuotes(*keyword));
        else if (spelled == *keyword)
            report.row(file, row.id, "letters",
                       "the letters of " + range + " spell the keyword in order; they must be scrambled");
    }
}

// --- stories --------------------------------------------------------------

// One "$" tag body: size, colour or both, with one separator character.
// Gives the size it sets (0 when it sets none).
bool parseTag(const std::string& body, int* size) {
    // The separator may be any printable ASCII character except the space and "$", which closes
    // the tag. The size needs exactly two digits, so "size:24" matches and "size:8" does not. The
    // patterns are static and so are compiled once, not on every call.
    static const std::regex sizeTag("size[\\x21-\\x23\\x25-\\x7e]([0-9]{2})");
    static const std::regex colorTag("color[\\x21-\\x23\\x25-\\x7e](Red|Blue|Yellow|Green|White)");
    static const std::regex bothTag("both[\\x21-\\x23\\x25-\\x7e]([0-9]{2})(Red|Blue|Yellow|Green|White)");
    std::smatch m;
    // Group 1 is the size in both patterns, so m can be read the same way whichever matched. Two
    // digits cannot overflow, so the conversion does not throw.
    if (std::regex_match(body, m, sizeTag) || std::regex_match(body, m, bothTag)) {
        *size = std::stoi(m[1].str());
        return true;
    }
    if (std::regex_match(body, m, colorTag)) {
        *size = 0;
        return true;
    }
    return false;
}

std::string showWidth(double points) {
    char buf[32];
    // %g drops needless zeros: 528.0 is shown as 528 and 540.5 as 540.5.
    std::snprintf(buf, sizeof buf, "%g", points);
    return buf;
}

void checkPage(Reporter& report, const std::string& file, const Row& row, int pageNumber, const std::string& page) {
    std::string where = "page " + std::to_string(pageNumber);
    std::vector<std::string> lines = Lumo::Common::splitString(page, "\n");
    if (static_cast<int>(lines.size()) > PAGE_MAX_LINES)
        report.row(file, row.id, "lines",
                   where + " has " + std::to_string(lines.size()) + " lines (at most " +
                       std::to_string(PAGE_MAX_LINES) + " fit under the picture)");

    int size = PAGE_FONT_SIZE;  // carries over from line to line
    std::string shownPage;      // the page without tags, lines joined by "\n"
    for (size_t i = 0; i < lines.size(); ++i) {
        std::string at = where + " line " + std::to_string(i + 1);
        std::vector<std::string> chars = pageCharacters(lines[i]);
        double width = 0;
        std::string shown;
        for (size_t j = 0; j < chars.size(); ++j) {
            if (chars[j] != "$") {
                // At size 24 a full-width character takes 24 points and an ASCII one 12, so 22
                // full-width characters make 528 points.
                width += size * (chars[j].size() == 1 ? 0.5 : 1.0);
                shown += chars[j];
                continue;
            }
            // The search stays inside the line, because the page was split at its breaks first; a
            // tag begun on one line cannot be closed on the next.
            size_t close = j + 1;
            while (close < chars.size() && chars[close] != "$") ++close;
            std::string body;
            for (size_t k = j + 1; k < close && k < chars.size(); ++k) body += chars[k];
            if (close >= chars.size()) {
                report.row(file, row.id, "tag", at + ": " + inQuotes("$" + body) + " has no closing \"$\"");
                // Without a closing "$" the rest of the line cannot be divided into tag and text,
                // so measuring ends here, and the width and the shown text cover only the part
                // before the "$".
                break;
            }
            int newSize = 0;
            if (!parseTag(body, &newSize)) {
                report.row(file, row.id, "tag",
                           at + ": " + inQuotes("$" + body + "$") +
                               " is not $size:NN$, $color:Name$ or $both:NNName$ (Name one of Red, Blue, Yellow, "
                               "Green, White)");
                // The page then shows the body as ordinary text.
                for (const std::string& ch : pageCharacters(body)) width += size * (ch.size() == 1 ? 0.5 : 1.0);
                shown += body;
            } else {
                // The new size takes effect before the gap is added: at size 24, "$size:30$" adds
                // 15 points, while a colour tag gives size 0, leaves 24 in force and adds 12.
                if (newSize > 0) size = newSize;
                width += size * 0.5;  // the page leaves half the size in force after a tag
            }
            // j now stands on the closing "$", and the loop's own step moves past it. Otherwise
            // that "$" would be taken for the start of another tag.
            j = close;
        }
        if (width > PAGE_LINE_POINTS)
            report.row(file, row.id, "line width",
                       at + " is " + showWidth(width) + " points wide (at most " + std::to_string(PAGE_LINE_POINTS) +
                           ", 22 full-width characters at size 24): " + inQuotes(shown));
        // A blank line inside a page is a slip of the pen (a blank last line
        // is reported as text after the last sentence).
        bool blank = Lumo::Common::replaceString(shown, "　", "").find_first_not_of(' ') == std::string::npos;
        // A line holding nothing but tags counts as blank too, because shown leaves the tags out.
        if (blank && i + 1 < lines.size()) report.row(file, row.id, "empty line", at + " shows nothing");
        if (i > 0) shownPage += "\n";
        shownPage += shown;
    }

    // Every character belongs to the sentence group that the next "。" or
    // "」" closes: the page (tags left out) ends with one of them.
    size_t lastEnd = std::string::npos;
    for (const std::string& end : {std::string("。"), std::string("」")}) {
        size_t p = shownPage.rfind(end);
        if (p != std::string::npos) {
            // Moves from the start of the mark to the byte after it, so the result can be compared
            // with the size of the page. In "「はい。」" the two marks end at bytes 12 and 15; the
            // later one wins and equals the length, so nothing is left over.
            p += end.size();
            if (lastEnd == std::string::npos || p > lastEnd) lastEnd = p;
        }
    }
    if (lastEnd == std::string::npos) {
        report.row(file, row.id, "sentence group", where + " has no \"。\" or \"」\" to end a sentence");
    } else if (lastEnd != shownPage.size()) {
        // The breaks are written out again so that the report stays on one line, even when the
        // leftover text is only a line break.
        std::string rest = Lumo::Common::replaceString(shownPage.substr(lastEnd), "\n", "\\n");
        report.row(file, row.id, "sentence group",
                   where + ": " + inQuotes(rest) + " after the last \"。\" or \"」\" belongs to no sentence");
    }
}

void checkSentences(Reporter& report, const Table& sentences, const std::string& folder) {
    const std::string& file = sentences.name;
    for (const Row& row : sentences.rows) {
        if (!row.complete) continue;
        const std::string* text = sentences.field(row, Keys::Sentence::TEXT);
        const std::string* names = sentences.field(row, Keys::Sentence::FILENAME);
        if (text && text->find('|') != std::string::npos)
            report.row(file, row.id, "stray |", "text holds \"|\"");
        std::vector<std::string> pages;
        // A "*" separates pages, so one "*" gives two pages, and the picture names are cut the
        // same way to pair with them. Breaks are converted first because checkPage splits its page
        // at real line feeds.
        if (text) pages = Lumo::Common::splitString(Lumo::Common::replaceString(*text, "\\n", "\n"), "*");
        std::vector<std::string> pictures;
        if (names) pictures = Lumo::Common::splitString(*names, "*");
        // A mismatch does not end the row's checks: every picture named and every page present is
        // still looked at below.
        if (text && names && pages.size() != pictures.size())
            report.row(file, row.id, "pages",
                       std::to_string(pages.size()) + " pages but " + std::to_string(pictures.size()) + " pictures");
        for (const std::string& picture : pictures)
            checkPicture(report, file, row, folder + "Images/Sentence/", picture, false);
        for (size_t k = 0; k < pages.size(); ++k) checkPage(report, file, row, static_cast<int>(k) + 1, pages[k]);
        checkFlag(report, sentences, row, Keys::Sentence::IS_INDICATE);
    }
}

}  // namespace

// The result ends with "/", and check() adds "CSVData/" and "Images/" below it.
std::string shippedFolder() { return withSlash(engine::FileUtils::getInstance()->getResourceRoot()) + "res/"; }

// An empty result means that no rule was broken. The folder may be given with or without its final
// "/".
std::vector<std::string> check(const std::string& folderIn) {
    Problems problems;
    Reporter report(&problems);
    std::string folder = withSlash(folderIn);
    Table issues = loadTable(report, folder, FileName::ISSUE, ISSUE_HEADER, RIDDLE_COUNT);
    checkIssues(report, issues, folder);
    Table hints = loadTable(report, folder, FileName::HINT, HINT_HEADER, RIDDLE_COUNT);
    checkHints(report, hints);
    Table keywords = loadTable(report, folder, FileName::KEYWORD, KEYWORD_HEADER, AREA_COUNT);
    // Needs the riddles loaded above. If their file could not be read, the letter comparison is
    // left out and the keywords' own rules are still checked.
    checkKeywords(report, keywords, issues);
    Table sentences = loadTable(report, folder, FileName::SENTENCE, SENTENCE_HEADER, STORY_COUNT);
    checkSentences(report, sentences, folder);
    return problems;
}

}  // namespace ContentChecker
