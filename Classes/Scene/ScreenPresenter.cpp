/*
 * Passes the progress manager's reward messages to whatever screen is showing. It keeps no state:
 * each call asks the scene manager for the current scene again, so it stays valid across scene
 * changes. Without a suitable scene a call does nothing, falls back to a plainer display or
 * returns false.
 */
#include "Scene/ScreenPresenter.h"

#include "Manager/SceneManager.h"
#include "Scene/FrameLayer.h"
#include "Scene/HintLayer.h"
#include "Scene/KeywordLayer.h"
#include "Scene/SentenceScene.h"
#include "engine/2d/SceneRunner.h"
#include "engine/base/Log.h"
#include "engine/ui/Text.h"

// The manager is handed the sole reference made here, so its hold on the presenter decides how
// long it lives.
void ScreenPresenter::install() {
    ProgressManager::getInstance()->setPresenter(std::make_shared<ScreenPresenter>());
}

void ScreenPresenter::showFrameOnCurrentScene(const std::string& text) {
    Lumo::Scene* current = SceneManager::getInstance()->getCurrentScene();
    if (!current) return;
    current->addChild(FrameLayer::createWithText(FrameLayer::FrameType::YES_ONLY, text));
}

// The open hint book adds the reward to what it shows and stores the total.
void ScreenPresenter::updateHintLayerCoins(HintLayer* hintLayer, int reward) {
    if (hintLayer) hintLayer->updateCoins(reward);
}

// The reward message opens inside the book, over its page.
void ScreenPresenter::showFrameOnHintLayer(HintLayer* hintLayer, const std::string& text) {
    // Without an open book the message still appears, on the current scene.
    if (!hintLayer) {
        showFrameOnCurrentScene(text);
        return;
    }
    hintLayer->showFrameLayer(FrameLayer::FrameType::YES_ONLY, text, nullptr);
}

bool ScreenPresenter::isStoryScreenCurrent() {
    return SceneManager::getInstance()->getSceneType() == SceneManager::SENTENCE;
}

void ScreenPresenter::addKeywordLabel(const std::string& text) {
    Lumo::Scene* current = SceneManager::getInstance()->getCurrentScene();
    if (!current) return;
    // On the keyword screen the letters go into the panel, where they can be read.
    auto* story = dynamic_cast<SentenceScene*>(current);
    // The cast of a null layer is null too, so one test covers both another screen and a story
    // whose keyword panel is not open.
    if (auto* keyword = story ? dynamic_cast<KeywordLayer*>(story->getKeywordLayer()) : nullptr) {
        keyword->addHintLine(text);
        return;
    }
    engine::Size win = engine::SceneRunner::getInstance()->getWinSize();
    auto* label = engine::ui::Text::create(text, "", 28);
    label->setPosition(win.width * 0.5f, win.height * 0.8f);
    // Order 100 keeps the letters below a frame from addKeywordFrame, which is added at 200.
    current->addChild(label, 100);
}

void ScreenPresenter::addKeywordFrame(const std::string& text) {
    Lumo::Scene* current = SceneManager::getInstance()->getCurrentScene();
    if (!current) return;
    current->addChild(FrameLayer::createWithText(FrameLayer::FrameType::YES_ONLY, text), 200);
}

// Returns true once the name has been handed to an open keyword panel, and false when there is
// none to take it.
bool ScreenPresenter::setKeywordHintButtonName(const std::string& name) {
    auto* story = dynamic_cast<SentenceScene*>(SceneManager::getInstance()->getCurrentScene());
    auto* keyword = story ? dynamic_cast<KeywordLayer*>(story->getKeywordLayer()) : nullptr;
    if (!keyword) return false;
    keyword->setHitnBtnName(name);
    return true;
}
