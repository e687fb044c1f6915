#pragma once
// Puts the video rewards of the game model on the screens: the coins
// message on the current screen, and the keyword letters on the story screen.

#include "Manager/ProgressManager.h"

class ScreenPresenter : public ProgressManager::Presenter {
public:
    // Makes the screens the progress manager's presenter.
    static void install();

    void showFrameOnCurrentScene(const std::string& text) override;
    void updateHintLayerCoins(HintLayer* hintLayer, int reward) override;
    void showFrameOnHintLayer(HintLayer* hintLayer, const std::string& text) override;
    bool isStoryScreenCurrent() override;
    void addKeywordLabel(const std::string& text) override;
    void addKeywordFrame(const std::string& text) override;
    bool setKeywordHintButtonName(const std::string& name) override;
};
