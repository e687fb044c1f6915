#pragma once
// The game model the screens see: one record per riddle, hint, area keyword
// and story; the current and reached area; the coins, give-ups and review
// flag in the stored settings; the riddle of each area button; and the two
// rewards of a watched video (coins, or letters of the area keyword on the
// story screen).

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Model/Hint.h"
#include "Model/Issue.h"
#include "Model/Keyword.h"
#include "Model/Sentence.h"
#include "engine/base/Ref.h"

class HintLayer;

class ProgressManager : public engine::Ref {
public:
    // What the rewards put on screen. The screens install one; without it the
    // rewards still draw, store and count, and the texts go to the debug log.
    class Presenter {
    public:
        virtual ~Presenter() = default;
        // A YES_ONLY message frame with the text over the current screen.
        virtual void showFrameOnCurrentScene(const std::string& text) = 0;
        // The open hint book adds the coins (it shows and stores the total).
        virtual void updateHintLayerCoins(HintLayer* hintLayer, int reward) = 0;
        // A YES_ONLY message frame with the text over the open hint book.
        virtual void showFrameOnHintLayer(HintLayer* hintLayer, const std::string& text) = 0;
        // Whether the story screen is the current screen.
        virtual bool isStoryScreenCurrent() = 0;
        // On the story screen: a text of size 28 at (0.5 W, 0.8 H), local z 100,
        // that stays there.
        virtual void addKeywordLabel(const std::string& text) = 0;
        // On the story screen: a YES_ONLY message frame at local z 200.
        virtual void addKeywordFrame(const std::string& text) = 0;
        // Renames the keyword layer's hint button; false when the story
        // screen has no keyword layer.
        virtual bool setKeywordHintButtonName(const std::string& name) = 0;
    };

    // Riddles per area (the area screen's button count).
    static constexpr int BUTTONS_PER_AREA = 9;

    static ProgressManager* getInstance();
    // Drops the manager and its records (tests).
    static void destroyInstance();

    Issue* getIssue(const std::string& id);
    Hint* getHint(const std::string& id);
    Keyword* getKeyword(const std::string& id);
    Sentence* getSentence(const std::string& id);
    std::vector<std::string> getIds(const std::string& fileName);
    std::string getIssueId(int buttonNumber);

    int getReachindArea();
    int getCurrentArea() const { return currentArea; }
    void setCurrentArea(int area) { currentArea = area; }
    int getTotalArea() const { return totalArea; }

    // Stored coins and give-ups stay within these bounds, so no sum of a
    // reward or a price can overflow: a stored value outside them (a file
    // edited by hand) reads as the nearest bound, and that is logged once.
    static constexpr int MAX_COINS = 99999999;
    static constexpr int MAX_FAILED_COUNT = 10;

    int getTotalCoin();
    void saveTotalCoin(int coins);
    int getFailedCount();
    void saveFailedCount(int count);
    bool isReview();
    void saveReview(bool review);

    bool isBegan();
    // Whether anything of a game is stored: a coin, give-up or review
    // setting, a solved riddle, a released hint, a found keyword or a story
    // shown. Only a game with none starts from a new game's values.
    bool hasProgress();
    int getToatalCorrectCount();

    // Coin gift for a watched video; returns the reward (200 to 419).
    int provideIncentive();
    // Letter hint for a watched video on the story screen. Returns false
    // (and shows nothing) when a presenter says the story screen is not current.
    bool showHint();
    void setShowCount() { showCount = 0; }
    int getShowCount() const { return showCount; }
    void setHintLayer(HintLayer* layer) { hintLayer = layer; }
    HintLayer* getHintLayer() const { return hintLayer; }
    const std::vector<std::string>& getHintNames() const { return hintNames; }

    // The screen side of the rewards; null removes it.
    void setPresenter(std::shared_ptr<Presenter> presenter) { _presenter = std::move(presenter); }

    // The two letters the next showHint() reveals, from the current area's keyword.
    std::pair<std::string, std::string> keywordLetters();

    static ProgressManager* obj;

    const std::string coinsKey = "coins";
    const std::string failedCountKey = "failedCount";
    const std::string reviewKey = "review";

protected:
    ProgressManager() = default;
    ~ProgressManager() override = default;
    bool init();

private:
    template <class T>
    T* pick(std::vector<engine::RefPtr<T>>& list, engine::RefPtr<T>& empty, const char* kind,
            const std::string& id);

    int totalArea = 12;
    std::vector<std::string> hintNames{"ヒント", "究極ヒント", "最終ヒント"};
    int currentArea = 12;
    int showCount = 0;
    std::vector<engine::RefPtr<Issue>> issues;
    std::vector<engine::RefPtr<Hint>> hints;
    std::vector<engine::RefPtr<Keyword>> keywords;
    std::vector<engine::RefPtr<Sentence>> sentences;
    HintLayer* hintLayer = nullptr;

    engine::RefPtr<Issue> _emptyIssue;
    engine::RefPtr<Hint> _emptyHint;
    engine::RefPtr<Keyword> _emptyKeyword;
    engine::RefPtr<Sentence> _emptySentence;
    std::set<std::string> _reportedIds;
    std::set<std::string> _clampedKeys;
    int clamped(const std::string& key, long long value, int max);
    std::shared_ptr<Presenter> _presenter;
};
