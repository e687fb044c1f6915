/*
 * Gives a riddle's texts, answer candidates and solved flag straight from its table row. The
 * object holds just the id and the table pointer, so correct() writes to the table and a later
 * isCorrectAnswer() looks the flag up again.
 */
#include "Model/Issue.h"

#include "Common/Common.h"
#include "Common/CsvConstants.h"
#include "Manager/CsvManager.h"

Issue* Issue::createWithId(const std::string& id) {
    auto* record = new Issue();
    if (record->initWithId(id)) {
        record->autorelease();
        return record;
    }
    delete record;
    return nullptr;
}

Issue* Issue::createEmpty() {
    auto* record = new Issue();
    record->autorelease();
    return record;
}

bool Issue::initWithId(const std::string& id) {
    _id = id;
    _table = CsvManager::getInstance()->getCsvData(CsvConstants::FileName::ISSUE);
    return true;
}

std::string Issue::getValue(const std::string& key) {
    // A record from createEmpty() has no table and ends here.
    if (!_table) return {};
    CsvData::Row row = _table->getByID(_id);
    // Looked up with find, so an unknown column yields empty text and adds no entry to the row.
    auto it = row.find(key);
    return it == row.end() ? std::string() : it->second;
}

void Issue::setField(const std::string& key, const std::string& value) {
    if (_table) _table->setValue(_id, key, value);
}

namespace K = CsvConstants::Keys::Issue;

std::string Issue::getIssue() { return getValue(K::ISSUE); }
std::string Issue::getKeyword() { return getValue(K::KEYWORD); }
std::string Issue::getCommentary() { return getValue(K::COMMENTARY); }
std::vector<std::string> Issue::getAnswerCandidates() { return CsvData::getNestData(getValue(K::ANSWER_CANDIDATES)); }
// A missing flag reads as "", which differs from "0", so a riddle without a row counts as solved.
bool Issue::isCorrectAnswer() { return getValue(K::IS_CORRECT_ANSWER) != "0"; }
void Issue::correct() { setField(K::IS_CORRECT_ANSWER, "1"); }
