/*
 * Builds the riddle, hint, keyword and sentence records from the tables at start and hands them
 * out by id, while coins, the failed count and the review flag are read from and written to
 * Settings on each call. The current area is worked out from those records once they exist.
 * Rewards and keyword hints go to the screen through _presenter; without one, their text goes to
 * the log.
 */
#include "Manager/ProgressManager.h"

#include "Common/Common.h"
#include "Common/CsvConstants.h"
#include "Common/Random.h"
#include "Manager/CsvManager.h"
#include "Scene/FrameMessages.h"
#include "Scene/SelectLayer.h"
#include "engine/base/Log.h"
#include "engine/platform/Settings.h"

using Lumo::Common::to_string;

ProgressManager* ProgressManager::obj = nullptr;

ProgressManager* ProgressManager::getInstance() {
    if (!obj) {
        // Set before init runs, so a getInstance call made while the records are being built gets
        // this object and does not start a second one.
        obj = new ProgressManager();
        obj->init();
    }
    return obj;
}

void ProgressManager::destroyInstance() {
    if (obj) obj->release();
    obj = nullptr;
}

bool ProgressManager::init() {
    for (const std::string& id : getIds(CsvConstants::FileName::ISSUE)) {
        // Hints are built from the riddle table's ids, so a riddle and its hint share the same
        // position in the two lists.
        issues.emplace_back(Issue::createWithId(id));
        hints.emplace_back(Hint::createWithId(id));
    }
    for (const std::string& id : getIds(CsvConstants::FileName::KEYWORD))
        keywords.emplace_back(Keyword::createWithAreaId(id));
    for (const std::string& id : getIds(CsvConstants::FileName::SENTENCE))
        sentences.emplace_back(Sentence::createWithSentenceId(id));

    // Needed before the area is worked out below: those lookups go through pick, which falls back
    // on these records when a list is too short.
    _emptyIssue = Issue::createEmpty();
    _emptyHint = Hint::createEmpty();
    _emptyKeyword = Keyword::createEmpty();
    _emptySentence = Sentence::createEmpty();

    currentArea = getReachindArea();
    // Overrides the area found from the keywords.
    if (getSentence("3")->isIndicate()) currentArea = 12;
    return true;
}

// Ids are 1-based positions. One that names no position (a saved table with
// rows missing) gets the shared empty record, reported once per id.
template <class T>
T* ProgressManager::pick(std::vector<engine::RefPtr<T>>& list, engine::RefPtr<T>& empty, const char* kind,
                         const std::string& id) {
    // Id "1" is list[0]; "0" or a number past the end gets the empty record. The result is never
    // null after init and stays owned by the manager.
    int position = Lumo::Common::stoi(id);
    if (position >= 1 && static_cast<size_t>(position) <= list.size()) return list[position - 1].get();
    // The kind is part of the key, so "issue:90" and "hint:90" are each reported once.
    if (_reportedIds.insert(std::string(kind) + ":" + id).second)
        engine::logAt(engine::LogLevel::Warning, "%s \"%s\" is not in the game's list of %zu; it reads as empty",
                      kind, id.c_str(), list.size());
    return empty.get();
}

Issue* ProgressManager::getIssue(const std::string& id) { return pick(issues, _emptyIssue, "issue", id); }
Hint* ProgressManager::getHint(const std::string& id) { return pick(hints, _emptyHint, "hint", id); }
Keyword* ProgressManager::getKeyword(const std::string& id) { return pick(keywords, _emptyKeyword, "keyword", id); }
Sentence* ProgressManager::getSentence(const std::string& id) {
    return pick(sentences, _emptySentence, "sentence", id);
}

std::vector<std::string> ProgressManager::getIds(const std::string& fileName) {
    CsvData* table = CsvManager::getInstance()->getCsvData(fileName);
    // Without the table the list stays empty, and lookups in it give the shared empty record.
    if (!table) return {};
    return table->getValues(0);
}

// Riddles are numbered from the highest area down. With currentArea equal to totalArea, button 3
// is riddle 3; one area lower, if an area had 7 buttons, it would be 3 + 7 = 10.
std::string ProgressManager::getIssueId(int buttonNumber) {
    return to_string(buttonNumber + (totalArea - currentArea) * SelectLayer::getBtnNum());
}

// Goes from the highest area down and returns the first whose keyword is still unanswered. With
// the top two answered that is totalArea - 2; with all answered it is 1.
int ProgressManager::getReachindArea() {
    for (int i = 0; i < totalArea; ++i) {
        if (!getKeyword(to_string(totalArea - i))->isCorrectAnswer()) return totalArea - i;
    }
    return 1;
}

// Takes a long long so the range is checked before the value is narrowed to int. -5 becomes 0 and
// max + 1 becomes max. The warning comes once per key, however often the value is read.
int ProgressManager::clamped(const std::string& key, long long value, int max) {
    if (value >= 0 && value <= max) return static_cast<int>(value);
    int bound = value < 0 ? 0 : max;
    if (_clampedKeys.insert(key).second)
        engine::logAt(engine::LogLevel::Warning, "%s %lld is outside 0 to %d; it counts as %d", key.c_str(), value, max,
                      bound);
    return bound;
}

// Limits what the caller sees; the stored number stays as it is until the next saveTotalCoin.
int ProgressManager::getTotalCoin() {
    return clamped(coinsKey, engine::Settings::getInstance()->getIntegerForKey(coinsKey), MAX_COINS);
}
void ProgressManager::saveTotalCoin(int coins) {
    engine::Settings::getInstance()->setIntegerForKey(coinsKey, clamped(coinsKey, coins, MAX_COINS));
}
int ProgressManager::getFailedCount() {
    return clamped(failedCountKey, engine::Settings::getInstance()->getIntegerForKey(failedCountKey), MAX_FAILED_COUNT);
}
void ProgressManager::saveFailedCount(int count) {
    engine::Settings::getInstance()->setIntegerForKey(failedCountKey, clamped(failedCountKey, count, MAX_FAILED_COUNT));
}
bool ProgressManager::isReview() { return engine::Settings::getInstance()->getBoolForKey(reviewKey); }
void ProgressManager::saveReview(bool review) { engine::Settings::getInstance()->setBoolForKey(reviewKey, review); }

bool ProgressManager::isBegan() { return getSentence("1")->isIndicate(); }

// A key that is merely present counts, even if its value is 0 or false. The records are looked at
// only when Settings holds none of the three.
bool ProgressManager::hasProgress() {
    auto* settings = engine::Settings::getInstance();
    if (settings->hasKey(coinsKey) || settings->hasKey(failedCountKey) || settings->hasKey(reviewKey)) return true;
    if (getToatalCorrectCount() > 0) return true;
    for (auto& hint : hints)
        if (hint->getReleaseCount() > 0) return true;
    for (auto& keyword : keywords)
        if (keyword->isCorrectAnswer()) return true;
    for (auto& sentence : sentences)
        if (sentence->isIndicate()) return true;
    return false;
}

int ProgressManager::getToatalCorrectCount() {
    CsvData* table = CsvManager::getInstance()->getCsvData(CsvConstants::FileName::ISSUE);
    if (!table) return 0;
    int count = 0;
    // Column 5 is read straight from the table, and any text other than exactly "0" counts.
    for (const std::string& flag : table->getValues(5))
        if (flag != "0") ++count;
    return count;
}

int ProgressManager::provideIncentive() {
    int reward = Lumo::Random::drawVideoCoins();
    std::string text = FrameMessages::GET_COINS(to_string(reward));
    // With the hint layer open the reward is handed to the presenter, and the early return skips
    // saveTotalCoin below.
    if (hintLayer && _presenter) {
        _presenter->updateHintLayerCoins(hintLayer, reward);
        _presenter->showFrameOnHintLayer(hintLayer, text);
        return reward;
    }
    // The sum is held to MAX_COINS: 100 below the limit, a reward of 250 adds 100, while the text
    // and the return value still say 250.
    saveTotalCoin(getTotalCoin() + reward);
    if (_presenter)
        _presenter->showFrameOnCurrentScene(text);
    else
        engine::log("%s", text.c_str());
    return reward;
}

namespace {
// Width in bytes of the character whose lead byte is at the index: three for
// a multi-byte sequence (a byte that reads as zero or negative), else one.
size_t widthAt(const std::string& text, size_t index) {
    // The signed cast makes the result the same whether or not char is signed: a kana lead byte
    // 0xE3 reads as -29 and gives 3, "A" is 65 and gives 1. An index past the end reads as zero
    // and gives 3.
    signed char byte = index < text.size() ? static_cast<signed char>(text[index]) : 0;
    return byte <= 0 ? 3 : 1;
}

std::string bytesAt(const std::string& text, size_t start, size_t count) {
    // substr throws when the start lies past the end, so a keyword that is too short gives an
    // empty letter instead.
    return start < text.size() ? text.substr(start, count) : std::string();
}
}  // namespace

// Picks one letter from each end, moving inwards as showCount grows; the 8 is the last position of
// a nine-letter keyword. For nine kana, showCount 0 takes bytes 0 to 2 and 24 to 26, the first and
// ninth letters; showCount 1 takes the second and eighth; at 4 both are the middle one. Offsets
// are position times width, so the letters must all have the same width.
std::pair<std::string, std::string> ProgressManager::keywordLetters() {
    std::string keyword = getKeyword(to_string(currentArea))->getKeyword();
    size_t shown = static_cast<size_t>(showCount);
    size_t w1 = widthAt(keyword, shown);
    std::string first = bytesAt(keyword, shown * w1, w1);
    size_t w2 = widthAt(keyword, w1);
    std::string second = bytesAt(keyword, (8 - shown) * w2, w2);
    return {first, second};
}

bool ProgressManager::showHint() {
    if (_presenter && !_presenter->isStoryScreenCurrent()) {
        engine::logAt(engine::LogLevel::Warning, "a keyword hint was asked for away from the story screen; nothing shown");
        return false;
    }
    // Read before showCount moves on, so the letters and both texts belong to the same step.
    auto [first, second] = keywordLetters();
    std::string label = FrameMessages::KEYWORD(first, second, showCount, false);
    std::string frame = FrameMessages::KEYWORD(first, second, showCount, true);
    if (_presenter) {
        _presenter->addKeywordLabel(label);
        _presenter->addKeywordFrame(frame);
    } else {
        engine::log("%s", frame.c_str());
    }
    // Stops at the last name, which keeps the index below in range. Further requests then show the
    // same pair again.
    if (showCount != static_cast<int>(hintNames.size()) - 1) {
        ++showCount;
        if (_presenter) _presenter->setKeywordHintButtonName(hintNames[showCount]);
    }
    return true;
}
