#pragma once
// The screen on which riddles are chosen and answered. It holds its two tabs
// side by side: the area screen with the nine chests of the current floor,
// and the answer layer for the chosen riddle. Changing tabs slides them
// sideways. The screen also starts the banner, may show a full-screen ad on
// arrival, and asks once for a review on the second floor.

#include <vector>

#include "Common/LumoScene.h"
#include "engine/base/Ref.h"

class MainScene : public Lumo::Scene {
public:
    enum TabType : int { SELECT = 0, ANSWER = 1 };

    ENGINE_CREATE_FUNC(MainScene)
    bool init() override;
    const char* kindName() const override { return "MainScene"; }

    // The tab layer at index `tab` (null when out of range).
    BaseLayer* getLayer(TabType tab) const;
    // Slides to the answer tab (true) or back to the area screen (false).
    void changeLayer(bool toAnswer);
    // Asks for a review once, the first time the screen is built on floor B11.
    void toReviewSite();
    // Opens the review request frame.
    void showFrameLayer();
    // Every touch end goes to the answer layer, whichever tab shows.
    void touchEnded(engine::Vec2 point) override;

protected:
    MainScene() : tabCount(2) { tabLayers.reserve(2); }

private:
    int tabCount;
    std::vector<engine::RefPtr<BaseLayer>> tabLayers;
};
