#pragma once
// One game table in memory: a header of column names and rows of text fields,
// the first field of a row being its id. Loaded once (the player's saved copy
// in the writable folder if there is one, else the shipped default), queried
// and changed by id and column name, and written back whole by save().
//
// File format: lines split at "\n" (CR LF is one line end, and a "\r" on its
// own also ends a line, for files written with old Mac line ends); the two characters
// "\\n" inside a line stand for a line break inside a field; fields split at
// "," with no quoting; nested lists inside a field split at "|".

#include <map>
#include <string>
#include <vector>

#include "engine/base/Ref.h"

class CsvData : public engine::Ref {
public:
    // A row as the callers see it: column name -> field.
    using Row = std::map<std::string, std::string>;

    // Makes and loads the table; null when it could not be loaded.
    static CsvData* create(const std::string& fileName);

    bool init(const std::string& fileName);
    // The lines of the saved copy, or of the shipped default, after the
    // carriage-return and "\\n" rules. Empty when neither could be read.
    std::vector<std::string> readData(const std::string& fileName);
    // First line: the header; every further line: a row.
    void setCsvData(const std::vector<std::string>& lines);

    // Queries.
    Row getByID(const std::string& id);
    std::string getValue(const std::string& id, const std::string& key);
    std::vector<Row> getValues(const std::string& key, const std::string& value);
    std::vector<Row> getValues(const std::string& key, int value);
    std::vector<std::string> getValues(int column);
    std::vector<Row> getAllValues();
    Row getLastValue();
    int getValueCount(const std::string& id, const std::string& key);
    int getCount() const { return static_cast<int>(_rows.size()); }
    std::vector<std::string> getKeys() const { return _keys; }
    int getIndexByID(const std::string& id) const;
    int checkColumnNumber(const std::string& key);

    // Changes, in memory until save().
    void setValue(const std::string& id, const std::string& key, const std::string& value);
    void setValue(const std::string& id, const std::string& key, int value);
    void setValue(const std::string& id, const std::vector<std::string>& fields);
    void addValue(const std::vector<std::string>& fields);
    void removeValue(const std::string& id);
    void removeValue(const std::string& key, const std::string& value);
    void removeValue(const std::string& key, int value);
    void resetValue();

    // Line and list conversions.
    static std::vector<std::string> subCsvLine(const std::string& line);
    static std::string makeCsvLine(const std::vector<std::string>& fields);
    static std::vector<std::string> getNestData(const std::string& field);
    static std::string convertNestDataToString(const std::vector<std::string>& items);
    Row setKeyValue(const std::vector<std::string>& fields) const;

    // A saved copy is read up to this size (the shipped tables are a few
    // dozen kilobytes); the rest of a larger file is not read, and the file
    // is kept aside as damaged.
    static constexpr size_t MAX_SAVED_BYTES = 4 << 20;
    // Rows of a saved copy that the shipped table does not have are kept,
    // up to this many.
    static constexpr size_t MAX_EXTRA_ROWS = 1000;

    // Writes the saved copy atomically; false when the write failed, or when
    // a saved copy was there but could not be read (it is never written over).
    bool save();
    // The table on the debug log.
    void output();

    const std::string& getFileName() const { return _fileName; }
    int getColumnCount() const { return _columnCount; }
    // Where save() writes: the writable folder followed by the file name.
    std::string getSavedPath() const;
    // True when the rows came from the player's saved copy.
    bool isFromSavedCopy() const { return _fromSavedCopy; }
    // True when a saved copy exists that could not be read: the rows are the
    // shipped ones and save() leaves the file alone.
    bool isSaveBlocked() const { return _saveBlocked; }
    // Where a damaged saved copy was kept, or "" when it was whole.
    const std::string& getDamagedCopyPath() const { return _damagedCopy; }

    // The whole file as save() writes it.
    std::string serialize() const;

protected:
    CsvData() = default;
    ~CsvData() override = default;

private:
    static std::vector<std::string> splitLines(const std::string& contents);
    void repairFromShipped();

    int _columnCount = 0;
    std::string _fileName;
    std::vector<std::string> _lines;
    std::vector<std::string> _keys;
    std::vector<std::vector<std::string>> _rows;
    bool _fromSavedCopy = false;
    size_t _savedBytes = 0;  // the saved copy's size when it was read only in part, else 0
    bool _saveBlocked = false;
    bool _blockReported = false;
    std::string _damagedCopy;
};
