#pragma once
// The registry of game tables: each table is loaded on its first request,
// kept for the whole run so every record sees the same rows, and saved one by
// one or all together. Creating the registry repairs riddle 77 of an old
// saved riddle table.

#include <map>
#include <string>
#include <vector>

#include "Common/CsvData.h"
#include "engine/base/Ref.h"

class CsvManager : public engine::Ref {
public:
    // Riddle 77's answers before and after the repair, and its new commentary.
    static const std::string OLD_ANSWERS_77;
    static const std::string NEW_ANSWERS_77;
    static const std::string NEW_COMMENTARY_77;

    static CsvManager* getInstance();
    // Drops the registry and its tables without saving (tests).
    static void destroyInstance();

    CsvData* getCsvData(const std::string& fileName);
    CsvData* createCsvData(const std::string& fileName);
    // false when the table cannot be had or its file could not be written.
    bool save(const std::string& fileName);
    void saveAll();
    bool addValue(const std::string& fileName, const std::vector<std::string>& fields);
    bool removeValue(const std::string& fileName, const std::string& id);
    bool setValue(const std::string& fileName, const std::string& id, const std::string& key,
                  const std::string& value);
    void errorCheck();

    // Tables loaded so far.
    size_t getLoadedCount() const { return _tables.size(); }

    static CsvManager* csvManager;

protected:
    CsvManager() = default;
    ~CsvManager() override;
    bool init();

private:
    std::map<std::string, CsvData*> _tables;  // each retained
};
