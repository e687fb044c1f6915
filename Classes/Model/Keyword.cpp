/*
 * Ties an area id to its row in the keyword table, giving the word, the accepted spellings and the
 * found flag. Decision compares typed text with the candidates and calls areaComplate() on a
 * match.
 */
#include "Model/Keyword.h"

#include "Common/Common.h"
#include "Common/CsvConstants.h"
#include "Manager/CsvManager.h"

Keyword* Keyword::createWithAreaId(const std::string& id) {
    auto* record = new Keyword();
    if (record->initWithAreaId(id)) {
        record->autorelease();
        return record;
    }
    delete record;
    return nullptr;
}

Keyword* Keyword::createEmpty() {
    auto* record = new Keyword();
    record->autorelease();
    return record;
}

bool Keyword::initWithAreaId(const std::string& id) {
    _id = id;
    _table = CsvManager::getInstance()->getCsvData(CsvConstants::FileName::KEYWORD);
    return true;
}

std::string Keyword::getValue(const std::string& key) {
    if (!_table) return {};
    CsvData::Row row = _table->getByID(_id);
    auto it = row.find(key);
    return it == row.end() ? std::string() : it->second;
}

// Changes go to the shared table and not to this object, so Decision::isAllCorrectKeyword(), which
// scans the table itself, can see them.
void Keyword::setField(const std::string& key, const std::string& value) {
    if (_table) _table->setValue(_id, key, value);
}

namespace K = CsvConstants::Keys::Keyword;

std::string Keyword::getKeyword() { return getValue(K::KEYWORD); }
std::vector<std::string> Keyword::getAnswerCandidates() { return CsvData::getNestData(getValue(K::ANSWER_CANDIDATES)); }
// Same test as that scan: only an exact "0" means not yet found.
bool Keyword::isCorrectAnswer() { return getValue(K::IS_CORRECT_ANSWER) != "0"; }
void Keyword::areaComplate() { setField(K::IS_CORRECT_ANSWER, "1"); }
