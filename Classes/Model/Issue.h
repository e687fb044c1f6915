#pragma once
// One riddle: a view on its row of the riddle table. Nothing is cached, so every
// view of the same row sees the same fields.

#include <string>
#include <vector>

#include "Common/CsvData.h"
#include "engine/base/Ref.h"

class Issue : public engine::Ref {
public:
    static Issue* createWithId(const std::string& id);
    // A record bound to no row: every text reads empty, every flag reads as
    // set and every change is ignored. Handed out for ids that name no row.
    static Issue* createEmpty();

    bool initWithId(const std::string& id);
    // The field under that column name; empty when the row or column is missing.
    std::string getValue(const std::string& key);

    const std::string& getId() const { return _id; }
    std::string getIssue();
    std::string getKeyword();
    std::string getCommentary();
    std::vector<std::string> getAnswerCandidates();
    // Solved unless the flag is exactly "0".
    bool isCorrectAnswer();
    void correct();

protected:
    Issue() = default;
    ~Issue() override = default;
    void setField(const std::string& key, const std::string& value);

    std::string _id;
    CsvData* _table = nullptr;  // owned by the registry
};
