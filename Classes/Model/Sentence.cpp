/*
 * Serves one story's text, picture names and shown flag from its row in the sentence table. Text
 * and file names come back as the raw field, so splitting them into pages is left to the caller.
 */
#include "Model/Sentence.h"

#include "Common/Common.h"
#include "Common/CsvConstants.h"
#include "Manager/CsvManager.h"

Sentence* Sentence::createWithSentenceId(const std::string& id) {
    auto* record = new Sentence();
    if (record->initWithSentenceId(id)) {
        record->autorelease();
        return record;
    }
    delete record;
    return nullptr;
}

Sentence* Sentence::createEmpty() {
    auto* record = new Sentence();
    record->autorelease();
    return record;
}

bool Sentence::initWithSentenceId(const std::string& id) {
    _id = id;
    _table = CsvManager::getInstance()->getCsvData(CsvConstants::FileName::SENTENCE);
    return true;
}

std::string Sentence::getValue(const std::string& key) {
    if (!_table) return {};
    CsvData::Row row = _table->getByID(_id);
    auto it = row.find(key);
    return it == row.end() ? std::string() : it->second;
}

void Sentence::setField(const std::string& key, const std::string& value) {
    // Without a table the change is dropped, so readSentence() on an empty record does nothing.
    if (_table) _table->setValue(_id, key, value);
}

namespace K = CsvConstants::Keys::Sentence;

std::string Sentence::getText() { return getValue(K::TEXT); }
std::string Sentence::getFileName() { return getValue(K::FILENAME); }
bool Sentence::isIndicate() { return getValue(K::IS_INDICATE) != "0"; }
// Setting the flag again is harmless: it stays "1", and isIndicate() remains true.
void Sentence::readSentence() { setField(K::IS_INDICATE, "1"); }
