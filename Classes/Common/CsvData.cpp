#include "Common/CsvData.h"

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

bool CsvData::init(const std::string& fileName) {
    _fileName = fileName;
    std::vector<std::string> lines = readData(fileName);
    if (lines.empty()) return false;
    setCsvData(lines);
    reportDamage();
    return true;
}

std::string CsvData::getSavedPath() const {
    return engine::FileUtils::getInstance()->getWritablePath() + _fileName;
}

std::vector<std::string> CsvData::splitLines(const std::string& contents) {
    std::vector<std::string> lines;
    for (const std::string& piece : Lumo::Common::splitString(contents, "\n")) {
        std::string line = replaceString(piece, "\r", "");
        line = replaceString(line, "\\n", "\n");
        line = replaceString(line, "\r", "");
        lines.push_back(std::move(line));
    }
    return lines;
}

std::vector<std::string> CsvData::readData(const std::string& fileName) {
    auto* files = engine::FileUtils::getInstance();
    std::string contents;
    _fromSavedCopy = files->getContents(files->getWritablePath() + fileName, &contents);
    if (_fromSavedCopy) {
        engine::log("%s:保存済みデータ(Dataにあるやつ変えても変わんないよ!!)", fileName.c_str());
    } else {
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

// A saved copy may come from an older game or from a save cut short: say
// once what does not fit, so a player's report can be understood. The saved
// copy is kept as it is; missing fields and rows read as empty.
void CsvData::reportDamage() {
    int shortRows = 0;
    std::string firstShort;
    for (const auto& row : _rows) {
        if (static_cast<int>(row.size()) < _columnCount) {
            if (shortRows++ == 0) firstShort = row.empty() ? std::string() : row[0];
        }
    }
    if (shortRows > 0)
        engine::logAt(engine::LogLevel::Warning,
                      "%s: %d row(s) have fewer fields than the %d columns of the header (first: id \"%s\"); "
                      "the missing fields read as empty",
                      _fileName.c_str(), shortRows, _columnCount, firstShort.c_str());

    if (!_fromSavedCopy) return;
    auto* files = engine::FileUtils::getInstance();
    std::string shippedPath = files->fullPathForFilename(_fileName);
    std::string shipped;
    if (shippedPath.empty() || !files->getContents(shippedPath, &shipped)) return;
    std::vector<std::string> lines = splitLines(shipped);
    size_t shippedRows = lines.empty() ? 0 : lines.size() - 1;
    if (_rows.size() < shippedRows)
        engine::logAt(engine::LogLevel::Warning,
                      "%s: the saved copy has %zu row(s), the shipped table %zu; the missing rows read as empty",
                      _fileName.c_str(), _rows.size(), shippedRows);
    if (!lines.empty() && subCsvLine(lines[0]) != _keys)
        engine::logAt(engine::LogLevel::Warning, "%s: the saved copy's header \"%s\" differs from the shipped \"%s\"",
                      _fileName.c_str(), makeCsvLine(_keys).c_str(), lines[0].c_str());
}

CsvData::Row CsvData::setKeyValue(const std::vector<std::string>& fields) const {
    Row row;
    for (size_t i = 0; i < _keys.size(); ++i)
        row.emplace(_keys[i], i < fields.size() ? fields[i] : std::string());  // first key of a name wins
    return row;
}

CsvData::Row CsvData::getByID(const std::string& id) {
    for (const auto& row : _rows)
        if (!row.empty() && row[0] == id) return setKeyValue(row);
    std::string message = "該当のIDが存在しません\ngetByID:" + id + "file :" + _fileName;
    engine::log("%s", message.c_str());
    return {};
}

std::string CsvData::getValue(const std::string& id, const std::string& key) {
    Row row = getByID(id);
    auto it = row.find(key);
    return it == row.end() ? std::string() : it->second;
}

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

void CsvData::setValue(const std::string& id, const std::vector<std::string>& fields) {
    int index = getIndexByID(id);
    if (index < 0) {
        ENGINE_ASSERT(false, "not found ID =" + id);
        return;
    }
    _rows[index] = fields;
}

void CsvData::addValue(const std::vector<std::string>& fields) { _rows.push_back(fields); }

void CsvData::removeValue(const std::string& id) {
    int index = getIndexByID(id);
    if (index >= 0) _rows.erase(_rows.begin() + index);
}

void CsvData::removeValue(const std::string& key, const std::string& value) {
    for (const Row& row : getValues(key, value)) {
        auto it = row.find(_keys.empty() ? std::string() : _keys[0]);
        if (it != row.end()) removeValue(it->second);
    }
}

void CsvData::removeValue(const std::string& key, int value) {
    removeValue(key, Lumo::Common::to_string(value));
}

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

std::string CsvData::serialize() const {
    std::string out = replaceString(makeCsvLine(_keys), "\n", "\\n");
    for (const auto& row : _rows) {
        out += '\n';
        out += replaceString(makeCsvLine(row), "\n", "\\n");
    }
    return out;
}

bool CsvData::save() {
    return engine::FileUtils::getInstance()->writeStringToFile(serialize(), getSavedPath());
}

void CsvData::output() {
    engine::log("%s", _fileName.c_str());
    engine::log("%s", makeCsvLine(_keys).c_str());
    for (const auto& row : _rows) engine::log("%s", makeCsvLine(row).c_str());
}
