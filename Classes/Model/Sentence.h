#pragma once
// One story: its pages (split at "*"), their pictures and whether it was shown.

#include <string>
#include <vector>

#include "Common/CsvData.h"
#include "engine/base/Ref.h"

class Sentence : public engine::Ref {
public:
    static Sentence* createWithSentenceId(const std::string& id);
    // A record bound to no row: every text reads empty, every flag reads as
    // set and every change is ignored. Handed out for ids that name no row.
    static Sentence* createEmpty();

    bool initWithSentenceId(const std::string& id);
    // The field under that column name; empty when the row or column is missing.
    std::string getValue(const std::string& key);

    const std::string& getSentenceId() const { return _id; }
    std::string getText();
    std::string getFileName();
    // Shown unless the flag is exactly "0".
    bool isIndicate();
    void readSentence();

protected:
    Sentence() = default;
    ~Sentence() override = default;
    void setField(const std::string& key, const std::string& value);

    std::string _id;
    CsvData* _table = nullptr;  // owned by the registry
};
