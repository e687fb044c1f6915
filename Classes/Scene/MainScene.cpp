/*
 * Holds the select and answer screens side by side as tabs and slides between them. Both layers
 * are created once in init and stay in tabLayers, so a tab change only moves them. Entering the
 * scene also schedules the advertising and may ask for a review.
 */
#include "Scene/MainScene.h"

#include "Manager/GameManager.h"
#include "Manager/ProgressManager.h"
#include "Native/ModuleManager.h"
#include "Native/NativeLauncher.h"
#include "Scene/AnswerLayer.h"
#include "Scene/FrameLayer.h"
#include "Scene/SelectLayer.h"
#include "engine/2d/Action.h"
#include "engine/2d/SceneRunner.h"

namespace {
// How long a tab slide lasts, and how far the area screen gives way.
constexpr double SLIDE_DURATION = 0.2;
constexpr float SLIDE_OFFSET = 100.0f;
}  // namespace

bool MainScene::init() {
    if (!Lumo::Scene::init()) return false;
    Interface* routing = Interface::create();
    routing->setScene(this);
    routing->setGlobalZOrder(255.0f);
    addChild(routing);

    runAction(engine::Sequence::create({
        engine::Delay::create(1.0),
        engine::CallBack::create([] {
            ModuleManager::getInstance()->showBanner();
            if (ProgressManager::getInstance()->getToatalCorrectCount() != 0) {
                ModuleManager::getInstance()->showInterstitial(3);
            }
        }),
    }));

    // The order must match the TabType values, which getLayer uses as indexes. tabCount must not
    // exceed the number of layers added here, since the loop below indexes without a check.
    tabLayers.emplace_back(SelectLayer::create());
    tabLayers.emplace_back(AnswerLayer::create());

    const float width = engine::SceneRunner::getInstance()->getWinSize().width;
    for (int i = 0; i < tabCount; ++i) {
        BaseLayer* layer = tabLayers[static_cast<size_t>(i)].get();
        if (!layer) continue;
        // Layers after the first wait one screen width to the right, the same place changeLayer
        // sends the answer screen back to.
        if (i > 0) layer->setPositionX(width);
        addChild(layer);
    }

    toReviewSite();
    return true;
}

BaseLayer* MainScene::getLayer(TabType tab) const {
    const auto index = static_cast<size_t>(tab);
    // An index past the end gives null, so callers test the result.
    return index < tabLayers.size() ? tabLayers[index].get() : nullptr;
}

void MainScene::changeLayer(bool toAnswer) {
    // Input stays blocked for exactly the length of the slide, so a second tab change cannot be
    // tapped in midway. The end call below must stay paired with this one.
    GameManager::getInstance()->beginIgnoringInteractionEvents();
    const float width = engine::SceneRunner::getInstance()->getWinSize().width;
    if (BaseLayer* answer = getLayer(ANSWER)) {
        answer->runAction(engine::MoveTo::create(
            SLIDE_DURATION, toAnswer ? engine::Vec2(0, 0) : engine::Vec2(width, 0)));
    }
    if (BaseLayer* select = getLayer(SELECT)) {
        select->runAction(engine::MoveTo::create(
            SLIDE_DURATION, toAnswer ? engine::Vec2(-SLIDE_OFFSET, 0) : engine::Vec2(0, 0)));
    }
    runAction(engine::Sequence::create({
        engine::Delay::create(SLIDE_DURATION),
        engine::CallBack::create([] { GameManager::getInstance()->endIgnoringInteractionEvents(); }),
    }));
    runAction(engine::Sequence::create({
        engine::Delay::create(toAnswer ? SLIDE_DURATION : 0.0),
        engine::CallBack::create([toAnswer] {
            if (toAnswer) {
                ModuleManager::getInstance()->showHeader();
            } else {
                ModuleManager::getInstance()->hideHeader();
            }
        }),
    }));
}

void MainScene::toReviewSite() {
    ProgressManager* progress = ProgressManager::getInstance();
    if (progress->getCurrentArea() == 11 && !progress->isReview()) {
        showFrameLayer();
        // Stored as soon as the question is put up, whatever the reply, so it is not asked again
        // on the next entry with area 11.
        progress->saveReview(true);
    }
}

void MainScene::showFrameLayer() {
    FrameLayer* frame =
        FrameLayer::createWithText(FrameLayer::FrameType::YES_NO, FrameLayer::Messages::REVIEW_SITE);
    if (!frame) return;
    frame->customButtons();
    frame->setTouchEvent([] { NativeLauncher::toReviewSite(); });
    addChild(frame);
}

void MainScene::touchEnded(engine::Vec2 point) {
    // Touches are passed to the answer layer alone, whichever tab is in view.
    if (BaseLayer* answer = getLayer(ANSWER)) answer->touchEnded(point);
}
