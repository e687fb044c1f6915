#pragma once
// The two hints of one riddle and how many of them the player has released.

#include <string>
#include <vector>

#include "Common/CsvData.h"
#include "engine/base/Ref.h"

class Hint : public engine::Ref {
public:
    static Hint* createWithId(const std::string& id);
    // A record bound to no row: every text reads empty, every flag reads as
    // set and every change is ignored. Handed out for ids that name no row.
    static Hint* createEmpty();

    bool initWithId(const std::string& id);
    // The field under that column name; empty when the row or column is missing.
    std::string getValue(const std::string& key);

    const std::string& getId() const { return _id; }
    std::string getHint1();
    std::string getHint2();
    int getReleaseCount();
    void releaseHint();

protected:
    Hint() = default;
    ~Hint() override = default;
    void setField(const std::string& key, const std::string& value);

    std::string _id;
    CsvData* _table = nullptr;  // owned by the registry
};
