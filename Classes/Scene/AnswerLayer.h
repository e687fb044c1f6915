#pragma once
// The screen on which one riddle is answered: its number and picture, the
// answer box, the verdict panel, the chest that opens and pays coins on a
// first correct answer, giving up to see the answer, the hint book, sharing
// and the coin video. Leaving it hands the riddle's keyword letter to the
// area screen and records the riddle as solved.

#include <string>
#include <vector>

#include "Common/LumoScene.h"
#include "engine/ui/EditBox.h"

class Issue;
class EditBoxLayer;
class NativeScene;

namespace engine::ui {
class Button;
class ImageView;
class Text;
}  // namespace engine::ui

class AnswerLayer : public BaseLayer, public engine::ui::EditBoxDelegate {
public:
    static AnswerLayer* create();
    bool init() override;
    void touchEnded(engine::Vec2 point) override;
    void editBoxEditingDidBegin(engine::ui::EditBox* box) override;
    void editBoxEditingDidEnd(engine::ui::EditBox* box) override;
    void editBoxTextChanged(engine::ui::EditBox* box, const std::string& text) override;
    void editBoxReturn(engine::ui::EditBox* box) override;
    const char* kindName() const override { return "AnswerLayer"; }

    void setIssue(std::string id);
    void createBtns();
    void addBtnEvent(engine::ui::Button* button, std::function<void()> action);
    void showResultLayer();
    void openAnimation();
    void showFrameLayer();
    void showFailedBtn(bool unsolved);
    void showFailedMessage();
    void showHelpLayer();
    void setTreasure();
    void changeTab();
    // Places one native advertisement panel (no screen of the game does).
    void createNativeAd();
    const std::vector<NativeScene*>& getNativeAds() const { return nativeAds; }
    // The name of a panel's box.
    static const char* const NATIVE_AD_NAME;

    Issue* getIssue() const { return issue; }
    EditBoxLayer* getEditBox() const { return editBox; }
    engine::ui::ImageView* getTreasure() const { return treasure; }
    engine::ui::Button* getAnswerButton() const { return answerBtn; }
    engine::ui::Button* getCommentaryButton() const { return commentaryBtn; }
    engine::ui::Button* getFailedButton() const { return failedBtn; }
    engine::ui::Text* getFailedCountText() const { return failedCount; }
    engine::Node* getRoot() const { return root; }
    bool isCorrect() const { return correct; }
    engine::Vec2 getLastTouch() const { return lastTouch; }

protected:
    AnswerLayer() = default;
    ~AnswerLayer() override;

private:
    // Judges what the box holds and shows the verdict.
    void judge();
    // A first right answer, or a give-up: the riddle recorded as solved with
    // the coins it pays (and the give-up it spends), in one save, at the
    // moment of the verdict. The chest and the coin message come after.
    void recordSolve(bool gaveUp);

    // The native advertisement panels placed here, each retained.
    std::vector<NativeScene*> nativeAds;
    engine::Node* root = nullptr;
    Issue* issue = nullptr;
    EditBoxLayer* editBox = nullptr;
    engine::ui::ImageView* treasure = nullptr;
    engine::ui::Button* answerBtn = nullptr;
    engine::ui::Button* commentaryBtn = nullptr;
    engine::ui::Button* failedBtn = nullptr;
    engine::ui::Text* failedCount = nullptr;
    bool correct = false;
    // Paid and recorded in this visit: the keyword goes to the area screen on the way back.
    bool keywordPending = false;
    // Coins the verdict paid, until the chest has opened and said so.
    int pendingReward = 0;
    engine::Vec2 lastTouch;
};
