/*
 * Reads and changes one row of the hint table, found again by id at each access. Both hints share
 * a single text field that is split on demand, and the release count is kept as text in the same
 * row.
 */
#include "Model/Hint.h"

#include "Common/Common.h"
#include "Common/CsvConstants.h"
#include "Manager/CsvManager.h"

Hint* Hint::createWithId(const std::string& id) {
    auto* record = new Hint();
    if (record->initWithId(id)) {
        // Hands the reference from new to the autorelease pool; a caller that keeps the record
        // must retain it.
        record->autorelease();
        return record;
    }
    delete record;
    return nullptr;
}

Hint* Hint::createEmpty() {
    auto* record = new Hint();
    record->autorelease();
    return record;
}

bool Hint::initWithId(const std::string& id) {
    _id = id;
    _table = CsvManager::getInstance()->getCsvData(CsvConstants::FileName::HINT);
    return true;
}

std::string Hint::getValue(const std::string& key) {
    if (!_table) return {};
    CsvData::Row row = _table->getByID(_id);
    auto it = row.find(key);
    return it == row.end() ? std::string() : it->second;
}

void Hint::setField(const std::string& key, const std::string& value) {
    if (_table) _table->setValue(_id, key, value);
}

namespace K = CsvConstants::Keys::Hint;

std::string Hint::getHint1() { return CsvData::getNestData(getValue(K::TEXT))[0]; }

std::string Hint::getHint2() {
    std::vector<std::string> hints = CsvData::getNestData(getValue(K::TEXT));
    // A row may carry one hint only; the second then reads as empty text.
    return hints.size() > 1 ? hints[1] : std::string();
}

int Hint::getReleaseCount() { return Lumo::Common::stoi(getValue(K::RELEASE_COUNT)); }

// Count goes from text to number and back, "1" becoming "2". There is no upper limit here, so each
// call adds one.
void Hint::releaseHint() { setField(K::RELEASE_COUNT, Lumo::Common::to_string(getReleaseCount() + 1)); }
