#pragma once
// The keyword of one area (floor) and whether the player has found it.

#include <string>
#include <vector>

#include "Common/CsvData.h"
#include "engine/base/Ref.h"

class Keyword : public engine::Ref {
public:
    static Keyword* createWithAreaId(const std::string& id);
    // A record bound to no row: every text reads empty, every flag reads as
    // set and every change is ignored. Handed out for ids that name no row.
    static Keyword* createEmpty();

    bool initWithAreaId(const std::string& id);
    // The field under that column name; empty when the row or column is missing.
    std::string getValue(const std::string& key);

    const std::string& getId() const { return _id; }
    std::string getKeyword();
    std::vector<std::string> getAnswerCandidates();
    // Found unless the flag is exactly "0".
    bool isCorrectAnswer();
    void areaComplate();

protected:
    Keyword() = default;
    ~Keyword() override = default;
    void setField(const std::string& key, const std::string& value);

    std::string _id;
    CsvData* _table = nullptr;  // owned by the registry
};
