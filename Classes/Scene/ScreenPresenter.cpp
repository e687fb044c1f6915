#include "Scene/ScreenPresenter.h"

#include "Manager/SceneManager.h"
#include "Scene/FrameLayer.h"
#include "Scene/KeywordLayer.h"
#include "Scene/SentenceScene.h"
#include "engine/2d/SceneRunner.h"
#include "engine/base/Log.h"
#include "engine/ui/Text.h"

void ScreenPresenter::install() {
    ProgressManager::getInstance()->setPresenter(std::make_shared<ScreenPresenter>());
}

void ScreenPresenter::showFrameOnCurrentScene(const std::string& text) {
    Lumo::Scene* current = SceneManager::getInstance()->getCurrentScene();
    if (!current) return;
    current->addChild(FrameLayer::createWithText(FrameLayer::FrameType::YES_ONLY, text));
}

// The hint book arrives with the riddle screens; until then no hint book is
// ever open, so the progress manager never routes a reward here.
void ScreenPresenter::updateHintLayerCoins(HintLayer*, int reward) {
    engine::log("hint book: +%d coins (no hint book on this build)", reward);
}

void ScreenPresenter::showFrameOnHintLayer(HintLayer*, const std::string& text) {
    showFrameOnCurrentScene(text);
}

bool ScreenPresenter::isStoryScreenCurrent() {
    return SceneManager::getInstance()->getSceneType() == SceneManager::SENTENCE;
}

void ScreenPresenter::addKeywordLabel(const std::string& text) {
    Lumo::Scene* current = SceneManager::getInstance()->getCurrentScene();
    if (!current) return;
    engine::Size win = engine::SceneRunner::getInstance()->getWinSize();
    auto* label = engine::ui::Text::create(text, "", 28);
    label->setPosition(win.width * 0.5f, win.height * 0.8f);
    current->addChild(label, 100);
}

void ScreenPresenter::addKeywordFrame(const std::string& text) {
    Lumo::Scene* current = SceneManager::getInstance()->getCurrentScene();
    if (!current) return;
    current->addChild(FrameLayer::createWithText(FrameLayer::FrameType::YES_ONLY, text), 200);
}

bool ScreenPresenter::setKeywordHintButtonName(const std::string& name) {
    auto* story = dynamic_cast<SentenceScene*>(SceneManager::getInstance()->getCurrentScene());
    auto* keyword = story ? dynamic_cast<KeywordLayer*>(story->getKeywordLayer()) : nullptr;
    if (!keyword) return false;
    keyword->setHitnBtnName(name);
    return true;
}
