/*
 * Loads one table into memory, answers queries and changes by id and column name, and writes it
 * back whole. create() runs init(), which splits the lines into _keys and _rows and then completes
 * rows from the writable folder against the shipped table if they are damaged. Queries hand out
 * copies, so changes go through the setters and removal calls and reach the disk only in save().
 * Once loading sets _saveBlocked, save() refuses for the rest of the object's life.
 */
#include "Common/CsvData.h"

#include <algorithm>
#include <set>

#include <sys/stat.h>

#include "Common/Common.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

using Lumo::Common::replaceString;

CsvData* CsvData::create(const std::string& fileName) {
    auto* data = new CsvData();
    if (data->init(fileName)) {
        data->autorelease();
        return data;
    }
    delete data;
    return nullptr;
}

// The order matters: readData() sets _fromSavedCopy, and the repair compares the parsed _keys and
// _rows, so it has to follow setCsvData(). No lines means failure, and create() then returns null.
bool CsvData::init(const std::string& fileName) {
    _fileName = fileName;
    std::vector<std::string> lines = readData(fileName);
    if (lines.empty()) return false;
    setCsvData(lines);
    if (_fromSavedCopy) repairFromShipped();
    return true;
}

std::string CsvData::getSavedPath() const {
    return engine::FileUtils::getInstance()->getWritablePath() + _fileName;
}

// CR LF pairs go first: replacing single CRs first would turn "a\r\nb" into "a", an empty line and
// "b". The two-character break mark becomes a real line break only after the split, so a break
// inside a field does not cut its row in two.
std::vector<std::string> CsvData::splitLines(const std::string& contents) {
    std::vector<std::string> lines;
    // CR LF is one line end; a CR on its own is a line end too.
    std::string text = replaceString(contents, "\r\n", "\n");
    std::replace(text.begin(), text.end(), '\r', '\n');
    for (const std::string& piece : Lumo::Common::splitString(text, "\n")) {
        lines.push_back(replaceString(piece, "\\n", "\n"));
    }
    return lines;
}

std::vector<std::string> CsvData::readData(const std::string& fileName) {
    auto* files = engine::FileUtils::getInstance();
    std::string contents, why;
    const std::string savedPath = files->getWritablePath() + fileName;
    bool whole = true;
    // Read uses the saved text, Unreadable falls back to the shipped table with saving blocked,
    // and any other result falls back with saving still allowed.
    auto read = files->readContents(savedPath, &contents, &why, MAX_SAVED_BYTES, &whole);
    _fromSavedCopy = read == engine::FileUtils::ReadResult::Read;
    if (_fromSavedCopy && !whole) {
        // Far beyond any real table: only its first part is read, up to its
        // last whole line, and the repair below keeps the file aside.
        struct stat st {};
        // A non-zero _savedBytes tells the repair that the read was partial, so if stat() fails a
        // size one over the limit stands in.
        _savedBytes = ::stat(savedPath.c_str(), &st) == 0 ? static_cast<size_t>(st.st_size) : MAX_SAVED_BYTES + 1;
        // The read may have stopped inside a line, so the text after the last line feed is
        // dropped.
        const size_t lastLine = contents.find_last_of('\n');
        contents.resize(lastLine == std::string::npos ? 0 : lastLine);
    }
    if (_fromSavedCopy) {
        engine::log("%s:保存済みデータ(Dataにあるやつ変えても変わんないよ!!)", fileName.c_str());
    } else {
        if (read == engine::FileUtils::ReadResult::Unreadable) {
            // The player's progress is in there: play on the shipped rows,
            // but never write over it.
            _saveBlocked = true;
            engine::logAt(engine::LogLevel::Error,
                          "%s: the saved copy %s is there but cannot be read (%s); it will not be written over",
                          fileName.c_str(), savedPath.c_str(), why.c_str());
        }
        std::string shipped = files->fullPathForFilename(fileName);
        if (shipped.empty() || !files->getContents(shipped, &contents)) {
            // Neither copy exists: no table at all, rather than an empty one
            // that a later save would write over the player's folder.
            engine::logAt(engine::LogLevel::Error, "%s: no saved copy and no shipped table found",
                          fileName.c_str());
            return {};
        }
        engine::log("%s:デフォルトデータ", fileName.c_str());
    }
    _lines = splitLines(contents);
    return _lines;
}

// Rows keep as many fields as their line had and are not padded to the header, so code that
// indexes a row must check its size first.
void CsvData::setCsvData(const std::vector<std::string>& lines) {
    _keys.clear();
    _rows.clear();
    if (lines.empty()) {
        _columnCount = 0;
        return;
    }
    _keys = subCsvLine(lines[0]);
    for (size_t i = 1; i < lines.size(); ++i) _rows.push_back(subCsvLine(lines[i]));
    _columnCount = static_cast<int>(_keys.size());
}

// A saved copy cut short or otherwise damaged (its header changed, rows or
// fields missing, an empty file) is completed from the shipped table: the
// player's readable rows and fields are kept, whatever is missing comes from
// the shipped row with the same id, and the damaged file is kept aside as
// "<name>.damaged-<time>" before the completed table is saved over it. A
// whole saved copy is left exactly as it is.
void CsvData::repairFromShipped() {
    auto* files = engine::FileUtils::getInstance();
    std::string shippedPath = files->fullPathForFilename(_fileName);
    std::string shippedText;
    if (shippedPath.empty() || !files->getContents(shippedPath, &shippedText)) return;
    std::vector<std::string> lines = splitLines(shippedText);
    if (lines.empty()) return;
    const std::vector<std::string> keys = subCsvLine(lines[0]);
    std::vector<std::vector<std::string>> shippedRows;
    for (size_t i = 1; i < lines.size(); ++i) shippedRows.push_back(subCsvLine(lines[i]));

    std::vector<std::string> damage;
    std::set<std::string> shippedIds;
    for (const auto& row : shippedRows)
        if (!row.empty()) shippedIds.insert(row[0]);
    if (_savedBytes) {
        damage.push_back(Lumo::Common::to_string(static_cast<int>(std::min<size_t>(_savedBytes, INT32_MAX))) +
                         " bytes, far more than any table; only the first " +
                         Lumo::Common::to_string(static_cast<int>(MAX_SAVED_BYTES)) + " were read");
    }
    // The header where it belongs: a damaged byte in it or a line before it
    // must not cost the rows beneath.
    if (_keys != keys) {
        auto header = std::find(_rows.begin(), _rows.end(), keys);
        // A first line that begins with a shipped id is a row that setCsvData() took for the
        // header, so it has to go back among the rows.
        const bool firstIsRow = !_keys.empty() && shippedIds.count(_keys[0]);
        if (header != _rows.end()) {
            damage.push_back("its header stood on line " +
                             Lumo::Common::to_string(static_cast<int>(header - _rows.begin()) + 2));
            // Erasing comes first, because inserting at the front would invalidate the iterator.
            _rows.erase(header);
            if (firstIsRow) _rows.insert(_rows.begin(), _keys);
            _keys = keys;
        } else if (firstIsRow) {
            damage.push_back("it has no header line");
            _rows.insert(_rows.begin(), _keys);
            _keys = keys;
        } else {
            damage.push_back("its header is \"" + makeCsvLine(_keys) + "\"");
        }
    }

    std::map<std::string, size_t> savedIndex;  // id -> first saved row with it
    // emplace() does not replace an entry, so of several rows with one id the first counts, as in
    // getByID().
    for (size_t i = 0; i < _rows.size(); ++i)
        if (!_rows[i].empty() && !_rows[i][0].empty()) savedIndex.emplace(_rows[i][0], i);

    int shortRows = 0, missingRows = 0;
    size_t extraRows = 0;
    for (const auto& row : _rows)
        if (row.size() < _keys.size() || row.size() < keys.size()) ++shortRows;
    for (const auto& row : shippedRows)
        if (!row.empty() && !savedIndex.count(row[0])) ++missingRows;
    for (const auto& [id, index] : savedIndex) extraRows += !shippedIds.count(id);
    if (shortRows) damage.push_back(Lumo::Common::to_string(shortRows) + " row(s) lack fields");
    if (missingRows) damage.push_back(Lumo::Common::to_string(missingRows) + " row(s) are missing");
    if (extraRows > MAX_EXTRA_ROWS)
        damage.push_back(Lumo::Common::to_string(static_cast<int>(extraRows)) +
                         " rows the game does not have, of which the first " +
                         Lumo::Common::to_string(static_cast<int>(MAX_EXTRA_ROWS)) + " are kept");
    // Repeated ids, or up to MAX_EXTRA_ROWS unknown rows, are not damage by themselves, so such a
    // table leaves here unchanged.
    if (damage.empty()) return;

    // Saved columns by the shipped column names; where a damaged header
    // names none, by position, when the column count matches.
    std::vector<int> from(keys.size(), -1);
    // Marks saved columns already matched by name, so that the fallback by position cannot use one
    // twice. With shipped id,text,releaseCount and saved id,txt,releaseCount, the names give from
    // = 0,-1,2; both have three columns and column 1 is unclaimed, so from[1] becomes 1.
    std::vector<bool> claimed(_keys.size(), false);
    for (size_t k = 0; k < keys.size(); ++k)
        for (size_t j = 0; j < _keys.size(); ++j)
            if (_keys[j] == keys[k]) {
                from[k] = static_cast<int>(j);
                claimed[j] = true;
                break;
            }
    if (_keys.size() == keys.size())
        for (size_t k = 0; k < keys.size(); ++k)
            if (from[k] < 0 && !claimed[k]) from[k] = static_cast<int>(k);
    int filled = 0;
    std::vector<std::vector<std::string>> rows;
    std::vector<bool> used(_rows.size(), false);
    for (const auto& shippedRow : shippedRows) {
        auto it = shippedRow.empty() ? savedIndex.end() : savedIndex.find(shippedRow[0]);
        if (it == savedIndex.end()) {
            rows.push_back(shippedRow);
            continue;
        }
        used[it->second] = true;
        const std::vector<std::string>& savedRow = _rows[it->second];
        const bool isShort = savedRow.size() < _keys.size();
        std::vector<std::string> row(keys.size());
        for (size_t k = 0; k < keys.size(); ++k) {
            const std::string shippedField = k < shippedRow.size() ? shippedRow[k] : std::string();
            const int j = from[k];
            const bool present = j >= 0 && static_cast<size_t>(j) < savedRow.size();
            const std::string savedField = present ? savedRow[static_cast<size_t>(j)] : std::string();
            // Missing, emptied, or (the last field of a row cut short) cut
            // off part way: the shipped field stands in.
            const bool cut = isShort && present && static_cast<size_t>(j) + 1 == savedRow.size() &&
                             savedField != shippedField && shippedField.rfind(savedField, 0) == 0;
            // For example, with shipped "12|15" and "12|1" at the end of a short row, the saved
            // text is the beginning of the shipped one, so it counts as cut and is replaced. In a
            // row of full width "12|1" is kept as the player's own value.
            if (!present || (savedField.empty() && !shippedField.empty()) || cut) {
                row[k] = shippedField;
                if (!shippedField.empty()) ++filled;
            } else {
                row[k] = savedField;
            }
        }
        rows.push_back(std::move(row));
    }
    // Rows the shipped table does not have stay, after the shipped ones, up
    // to a bound far beyond any real table.
    size_t extrasKept = 0;
    for (size_t i = 0; i < _rows.size() && extrasKept < MAX_EXTRA_ROWS; ++i) {
        // Passes over rows already merged, rows without an id and later repeats of an id. The
        // empty-id test has to come before savedIndex[], which would otherwise insert a new entry.
        if (used[i] || _rows[i].empty() || _rows[i][0].empty() || savedIndex[_rows[i][0]] != i) continue;
        ++extrasKept;
        std::vector<std::string> row(keys.size());
        for (size_t k = 0; k < keys.size(); ++k)
            if (from[k] >= 0 && static_cast<size_t>(from[k]) < _rows[i].size()) row[k] = _rows[i][static_cast<size_t>(from[k])];
        rows.push_back(std::move(row));
    }

    // Replaced only now, because from, used and savedIndex all refer to the old _keys and _rows.
    _keys = keys;
    _rows = std::move(rows);
    _columnCount = static_cast<int>(_keys.size());
    const std::string what = Lumo::Common::joinStrings(damage, ", ");
    // The damaged file has to be put aside before save(), which writes to the same path. An empty
    // result means that this failed, and _saveBlocked then keeps the file from being overwritten.
    _damagedCopy = files->keepAside(getSavedPath());
    if (_damagedCopy.empty()) {
        _saveBlocked = true;
        engine::logAt(engine::LogLevel::Error,
                      "%s: the saved copy is damaged (%s) and could not be kept aside; it is completed from the "
                      "shipped table for this run but not written over",
                      _fileName.c_str(), what.c_str());
        return;
    }
    engine::logAt(engine::LogLevel::Error,
                  "%s: the saved copy was damaged (%s); it was kept as %s, and %d missing field(s) came from the "
                  "shipped table",
                  _fileName.c_str(), what.c_str(), _damagedCopy.c_str(), filled);
    save();
}

// Missing fields become empty strings, and fields beyond the header are left out.
CsvData::Row CsvData::setKeyValue(const std::vector<std::string>& fields) const {
    Row row;
    for (size_t i = 0; i < _keys.size(); ++i)
        row.emplace(_keys[i], i < fields.size() ? fields[i] : std::string());  // first key of a name wins
    return row;
}

// Scans from the top, so the first of several rows with one id is returned; an unknown id is
// logged and gives an empty Row.
CsvData::Row CsvData::getByID(const std::string& id) {
    for (const auto& row : _rows)
        if (!row.empty() && row[0] == id) return setKeyValue(row);
    std::string message = "該当のIDが存在しません\ngetByID:" + id + "file :" + _fileName;
    engine::log("%s", message.c_str());
    return {};
}

// An empty result can mean an unknown id, an unknown column or a field that is really empty.
std::string CsvData::getValue(const std::string& id, const std::string& key) {
    Row row = getByID(id);
    auto it = row.find(key);
    return it == row.end() ? std::string() : it->second;
}

// Compares the text exactly. A field missing from a short row counts as empty, so a search for ""
// finds that row too.
std::vector<CsvData::Row> CsvData::getValues(const std::string& key, const std::string& value) {
    std::vector<Row> result;
    int column = checkColumnNumber(key);
    if (column < 0) return result;
    for (const auto& row : _rows) {
        const std::string field = static_cast<size_t>(column) < row.size() ? row[column] : std::string();
        if (field == value) result.push_back(setKeyValue(row));
    }
    return result;
}

std::vector<CsvData::Row> CsvData::getValues(const std::string& key, int value) {
    return getValues(key, Lumo::Common::to_string(value));
}

// Gives one entry per row, empty where the column is missing, so position i in the result matches
// the index from getIndexByID().
std::vector<std::string> CsvData::getValues(int column) {
    std::vector<std::string> result;
    result.reserve(_rows.size());
    for (const auto& row : _rows)
        result.push_back(column >= 0 && static_cast<size_t>(column) < row.size() ? row[column] : std::string());
    return result;
}

std::vector<CsvData::Row> CsvData::getAllValues() {
    std::vector<Row> result;
    result.reserve(_rows.size());
    for (const auto& row : _rows) result.push_back(setKeyValue(row));
    return result;
}

CsvData::Row CsvData::getLastValue() {
    if (_rows.empty()) return {};
    return setKeyValue(_rows.back());
}

// The length of the field in bytes, not a number of rows or list items: "12|15" gives 5.
int CsvData::getValueCount(const std::string& id, const std::string& key) {
    return static_cast<int>(getValue(id, key).size());
}

int CsvData::getIndexByID(const std::string& id) const {
    for (size_t i = 0; i < _rows.size(); ++i)
        if (!_rows[i].empty() && _rows[i][0] == id) return static_cast<int>(i);
    return -1;
}

int CsvData::checkColumnNumber(const std::string& key) {
    for (int i = 0; i < _columnCount && i < static_cast<int>(_keys.size()); ++i)
        if (_keys[i] == key) return i;
    engine::log("key = %s", key.c_str());
    ENGINE_ASSERT(false, "key is not found");
    return -1;
}

// Changes a copy of the row and stores it through the whole-row overload. A short row is widened
// only as far as the column: one field, set at column 2, becomes three with the middle one empty.
void CsvData::setValue(const std::string& id, const std::string& key, const std::string& value) {
    int column = checkColumnNumber(key);
    int index = getIndexByID(id);
    if (index < 0) {
        ENGINE_ASSERT(false, "not found ID =" + id);
        return;
    }
    if (column < 0) return;
    std::vector<std::string> row = _rows[index];
    // A short row (from a damaged saved copy) grows to the header's width.
    if (row.size() <= static_cast<size_t>(column)) row.resize(static_cast<size_t>(column) + 1);
    row[column] = value;
    setValue(id, row);
}

void CsvData::setValue(const std::string& id, const std::string& key, int value) {
    setValue(id, key, Lumo::Common::to_string(value));
}

// Replaces the whole row, its id included: if fields[0] differs from id, the row is found under
// the new id from then on.
void CsvData::setValue(const std::string& id, const std::vector<std::string>& fields) {
    int index = getIndexByID(id);
    if (index < 0) {
        ENGINE_ASSERT(false, "not found ID =" + id);
        return;
    }
    _rows[index] = fields;
}

// Appends without looking for the id; if it is already present, lookups by id keep finding the
// earlier row.
void CsvData::addValue(const std::vector<std::string>& fields) { _rows.push_back(fields); }

// Removes only the first row with the id and, unlike setValue(), accepts an unknown one silently.
// Later rows move up, so indexes taken before no longer fit.
void CsvData::removeValue(const std::string& id) {
    int index = getIndexByID(id);
    if (index >= 0) _rows.erase(_rows.begin() + index);
}

// getValues() returns copies, so erasing from _rows inside the loop does not disturb it. The
// removal itself goes by the id, the field under the first name in _keys.
void CsvData::removeValue(const std::string& key, const std::string& value) {
    for (const Row& row : getValues(key, value)) {
        auto it = row.find(_keys.empty() ? std::string() : _keys[0]);
        if (it != row.end()) removeValue(it->second);
    }
}

void CsvData::removeValue(const std::string& key, int value) {
    removeValue(key, Lumo::Common::to_string(value));
}

// The header stays, so rows can still be added, and a save() now would write the header alone.
void CsvData::resetValue() { _rows.clear(); }

std::vector<std::string> CsvData::subCsvLine(const std::string& line) {
    return Lumo::Common::splitString(line, ",");
}

std::string CsvData::makeCsvLine(const std::vector<std::string>& fields) {
    return Lumo::Common::joinStrings(fields, ",");
}

std::vector<std::string> CsvData::getNestData(const std::string& field) {
    return Lumo::Common::splitString(field, "|");
}

std::string CsvData::convertNestDataToString(const std::vector<std::string>& items) {
    return Lumo::Common::joinStrings(items, "|");
}

// The reverse of splitLines(): line breaks inside fields become the two characters again, so each
// row stays on one line. The separator goes before each row, which leaves no line feed after the
// last one.
std::string CsvData::serialize() const {
    std::string out = replaceString(makeCsvLine(_keys), "\n", "\\n");
    for (const auto& row : _rows) {
        out += '\n';
        out += replaceString(makeCsvLine(row), "\n", "\\n");
    }
    return out;
}

// A block is logged on the first refusal only, but each refused call returns false.
bool CsvData::save() {
    if (_saveBlocked) {
        if (!_blockReported) {
            _blockReported = true;
            engine::logAt(engine::LogLevel::Error, "%s: not saved, so as not to write over the saved copy",
                          _fileName.c_str());
        }
        return false;
    }
    return engine::FileUtils::getInstance()->writeStringToFile(serialize(), getSavedPath());
}

// Fields are printed unescaped, so one with a line break spreads over several log lines.
void CsvData::output() {
    engine::log("%s", _fileName.c_str());
    engine::log("%s", makeCsvLine(_keys).c_str());
    for (const auto& row : _rows) engine::log("%s", makeCsvLine(row).c_str());
}
