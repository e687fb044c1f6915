/*
 * Keeps one CsvData per file name and hands the same object to later callers, so a change made
 * through one lookup is seen by the next. The row methods go through getCsvData, so a first call
 * may load the table; they pass the change to the table and leave saving to a separate save or
 * saveAll. The first getInstance also runs errorCheck, which loads the riddle table and may write
 * the loaded tables back.
 */
#include "Manager/CsvManager.h"

#include <cstdio>

#include "Common/CsvConstants.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Settings.h"

CsvManager* CsvManager::csvManager = nullptr;

// Compared in full with the saved cell in errorCheck, so changing a single character here turns
// the repair off.
const std::string CsvManager::OLD_ANSWERS_77 = "7時15分|７時１５分|七時十五分|7:15|７：１５|７じ１５|07:15";
const std::string CsvManager::NEW_ANSWERS_77 = "6時15分|６時１５分|六時十五分|6:15|６：１５|６じ１５ふん|06:15";
const std::string CsvManager::NEW_COMMENTARY_77 = "鏡に映すと左右が反転して見える";

CsvManager* CsvManager::getInstance() {
    if (!csvManager) {
        csvManager = new CsvManager();
        csvManager->init();
    }
    return csvManager;
}

void CsvManager::destroyInstance() {
    if (csvManager) csvManager->release();
    csvManager = nullptr;
}

CsvManager::~CsvManager() {
    for (auto& entry : _tables) entry.second->release();
}

bool CsvManager::init() {
    errorCheck();
    return true;
}

CsvData* CsvManager::getCsvData(const std::string& fileName) {
    auto it = _tables.find(fileName);
    if (it != _tables.end()) return it->second;
    return createCsvData(fileName);
}

// A failed load returns null before anything is stored, so the next getCsvData for that name tries
// again.
CsvData* CsvManager::createCsvData(const std::string& fileName) {
    CsvData* data = CsvData::create(fileName);
    if (!data) return nullptr;
    if (!data->isFromSavedCopy() && !data->isSaveBlocked()) {
        // A table missing beside the player's other progress is lost
        // progress, not a new game: it is said, and its rows come from the
        // shipped table.
        auto* files = engine::FileUtils::getInstance();
        const std::string folder = files->getWritablePath();
        // Another table or the settings file in the folder is the sign of earlier play. With none
        // of them there, as on a first start, nothing is logged. One match is enough: the break
        // keeps it to a single message.
        for (const std::string& other : {CsvConstants::FileName::ISSUE, CsvConstants::FileName::HINT,
                                         CsvConstants::FileName::KEYWORD, CsvConstants::FileName::SENTENCE,
                                         std::string(engine::Settings::FILE_NAME)}) {
            if (fileName == other || !files->isFileExist(folder + other)) continue;
            engine::logAt(engine::LogLevel::Error,
                          "%s is missing from the data folder %s, which holds other progress (%s); its rows come "
                          "from the shipped table",
                          fileName.c_str(), folder.c_str(), other.c_str());
            break;
        }
    }
    // The map's own reference, given back in the destructor.
    data->retain();
    _tables[fileName] = data;
    return data;
}

bool CsvManager::save(const std::string& fileName) {
    CsvData* data = getCsvData(fileName);
    if (!data) {
        std::printf("保存できませんでした。 NotFound fileName = %s\n", fileName.c_str());
        return false;
    }
    return data->save();
}

void CsvManager::saveAll() {
    // The tables land together, with whatever else the step being saved
    // changed (an outer group).
    engine::FileUtils::SaveGroup all;
    // Runs while the group above is in scope. A table whose save fails does not stop the others,
    // and its result is not passed on.
    for (auto& entry : _tables) entry.second->save();
}

// True means the table was found and took the row, not that the row is on disk.
bool CsvManager::addValue(const std::string& fileName, const std::vector<std::string>& fields) {
    CsvData* data = getCsvData(fileName);
    if (!data) {
        std::printf("追加できませんでした。 NotFound fileName = %s\n", fileName.c_str());
        return false;
    }
    data->addValue(fields);
    return true;
}

bool CsvManager::removeValue(const std::string& fileName, const std::string& id) {
    CsvData* data = getCsvData(fileName);
    if (!data) return false;
    data->removeValue(id);
    return true;
}

bool CsvManager::setValue(const std::string& fileName, const std::string& id, const std::string& key,
                          const std::string& value) {
    CsvData* data = getCsvData(fileName);
    if (!data) {
        std::printf("更新できませんでした。 NotFound fileName = %s\n", fileName.c_str());
        return false;
    }
    data->setValue(id, key, value);
    return true;
}

// The exact comparison makes the repair stop by itself: once the new answers are saved, the next
// start returns at the comparison. Answers with other text are left alone.
void CsvManager::errorCheck() {
    CsvData* issues = getCsvData(CsvConstants::FileName::ISSUE);
    if (!issues) return;
    if (issues->getValue("77", CsvConstants::Keys::Issue::ANSWER_CANDIDATES) != OLD_ANSWERS_77) return;
    issues->setValue("77", CsvConstants::Keys::Issue::ANSWER_CANDIDATES, NEW_ANSWERS_77);
    issues->setValue("77", CsvConstants::Keys::Issue::COMMENTARY, NEW_COMMENTARY_77);
    saveAll();
}
