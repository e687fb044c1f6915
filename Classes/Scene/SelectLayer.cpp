/*
 * Fills a loaded layout with the state of the current floor and routes its taps to other screens.
 * Setup collects the chests and keyword slots into two lists with matching indices 0 to 8, and the
 * later steps read those lists and the progress manager. A chest tap slides the main scene to the
 * answer tab and hands it the riddle's id; a keyword found there can come back through addKeyword.
 */
#include "Scene/SelectLayer.h"
#include "Scene/CoinCounter.h"
#include "Common/ButtonEvent.h"

#include "Common/Common.h"
#include "Common/Constants.h"
#include "Manager/ProgressManager.h"
#include "Manager/SceneManager.h"
#include "Model/Issue.h"
#include "Native/ModuleManager.h"
#include "Native/NativeLauncher.h"
#include "Scene/AnswerLayer.h"
#include "Scene/AreaLayer.h"
#include "Scene/HelpLayer.h"
#include "Scene/KeywordAnimation.h"
#include "Scene/MainScene.h"
#include "engine/2d/Action.h"
#include "engine/2d/SceneRunner.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Text.h"

using engine::ui::Button;
using engine::ui::Text;

namespace {
// An empty keyword slot holds one space.
const std::string EMPTY_SLOT = " ";

// The test is for exactly one space, so the layout has to hold that in its free slots; even an
// empty string would count as filled. A missing slot counts as not filled.
bool isFilled(Text* text) { return text && text->getString() != EMPTY_SLOT; }

// The area screen's own help (tab type 0 of the help overlay).
void openHelp(SelectLayer* layer, int zOrder) {
    if (HelpLayer* help = HelpLayer::createWithTabType(MainScene::SELECT)) layer->addChild(help, zOrder);
}
}  // namespace

SelectLayer* SelectLayer::create() {
    auto* layer = new SelectLayer();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

// Defined here, where Button and Text are complete types; the header merely declares them, and the
// RefPtr lists need the full types to let go of their contents.
SelectLayer::~SelectLayer() = default;

bool SelectLayer::init() {
    if (!BaseLayer::init(engine::Color4B(0, 0, 0, 255))) return false;
    layout = engine::ui::LayoutLoader::createNode(Constants::SelectLayer::NAME);
    addChild(layout);

    createBtns();
    CoinCounter::attach(engine::ui::seekByName<engine::ui::Text>(layout, Constants::SelectLayer::COINS));
    // Has to come before setKeywords and setTexture: the first indexes the keywords list without a
    // range check, and the second would find no chests to draw.
    setup();
    setLocation();
    setKeywords();
    setTexture();

    for (const auto& keyword : keywords) {
        if (isFilled(keyword.get())) return true;
    }
    ProgressManager* progress = ProgressManager::getInstance();
    // The help opens by itself when no slot is filled and the current area number equals the
    // total. One filled slot has already ended init above.
    if (progress->getCurrentArea() == progress->getTotalArea()) openHelp(this, 0);
    return true;
}

void SelectLayer::addBtnEvent(Button* button, std::function<void()> action) { Lumo::addClickEvent(button, std::move(action)); }

void SelectLayer::createBtns() {
    using engine::ui::seekByName;
    addBtnEvent(seekByName<Button>(layout, Constants::SelectLayer::BACK),
                [] { SceneManager::getInstance()->sceneWithFade(SceneManager::TITLE); });
    addBtnEvent(seekByName<Button>(layout, Constants::SelectLayer::HELP), [this] { openHelp(this, 1000); });
    addBtnEvent(seekByName<Button>(layout, Constants::SelectLayer::SELECT_AREA), [this] {
        if (AreaLayer* picker = AreaLayer::create()) addChild(picker);
    });
    addBtnEvent(seekByName<Button>(layout, Constants::SelectLayer::NEXT_AREA),
                [] { SceneManager::getInstance()->sceneWithFade(SceneManager::SENTENCE); });
}

void SelectLayer::setup() {
    using engine::ui::seekByName;
    ProgressManager* progress = ProgressManager::getInstance();
    engine::Node* stage = seekByName(layout, Constants::SelectLayer::KEY_STAGE);
    for (int n = 0; n < getBtnNum(); ++n) {
        auto* button = seekByName<Button>(layout, Constants::SelectLayer::SELECT(n));
        if (button) {
            // The chest's tag is the riddle number on this floor, 1 to 9. Chest n must carry tag n
            // + 1 in the layout, or its picture and its tap would belong to another riddle than
            // the number shown beside it.
            addBtnEvent(button, [this, button] { changeTab(button->getTag()); });
        }
        // Added even when null, as is the keyword slot below, so that list positions stay equal to
        // n.
        selectBtns.emplace_back(button);

        keywords.emplace_back(stage ? seekByName<Text>(stage, Constants::SelectLayer::KEY(n)) : nullptr);

        if (auto* number = seekByName<Text>(layout, Constants::SelectLayer::NUMBER(n))) {
            number->setString("No." + progress->getIssueId(n + 1));
        }
    }
}

void SelectLayer::setLocation() {
    auto* location = engine::ui::seekByName<Text>(layout, Constants::SelectLayer::LOCATION);
    if (!location) return;
    location->setString("B" + Lumo::Common::to_string(ProgressManager::getInstance()->getCurrentArea()) + "階");
}

void SelectLayer::setKeywords() {
    ProgressManager* progress = ProgressManager::getInstance();
    for (int n = 0; n < getBtnNum(); ++n) {
        Issue* issue = progress->getIssue(progress->getIssueId(n + 1));
        Text* text = keywords[static_cast<size_t>(n)].get();
        // Slots of unsolved riddles are left as the layout set them, which keeps them free for
        // addKeyword.
        if (issue && text && issue->isCorrectAnswer()) text->setString(issue->getKeyword());
    }
}

void SelectLayer::setTexture() {
    ProgressManager* progress = ProgressManager::getInstance();
    for (const auto& button : selectBtns) {
        if (!button) continue;
        Issue* issue = progress->getIssue(progress->getIssueId(button->getTag()));
        if (issue && issue->isCorrectAnswer()) {
            button->loadTextureNormal(Constants::ImageFileName::OPEN_TREASURE);
            button->setScaleY(1.6f);
        } else {
            button->loadTextureNormal(Constants::ImageFileName::CLOSE_TREASURE);
            // Both branches set the scale, so a repeated call leaves no stretch from the other
            // picture.
            button->setScaleY(1.0f);
        }
    }
}

// Changes what is on the screen and nothing in the riddle. The slot receives its text when the
// flight ends; until then it still counts as free.
void SelectLayer::addKeyword(int position, std::string keyword) {
    Text* text = getKeywordText(position);
    if (!text || isFilled(text)) return;
    const double height = engine::SceneRunner::getInstance()->getWinSize().height;
    // The flight point is 50 to the right of the slot's own x and at 0.84 of the screen height, so
    // 840 on a screen 1000 high.
    const engine::Vec2 point(text->getPositionX() + 50.0f, static_cast<float>(height * 0.84));
    // The screen may be gone before the animation ends. Weak pointers let the callback find that
    // out and then skip the slot and the ad.
    engine::WeakPtr<SelectLayer> self(this);
    engine::WeakPtr<Text> slot(text);
    Lumo::Animation::keywordAnimation(point, keyword, [self, slot, keyword] {
        if (Text* t = slot.get()) t->setString(keyword);
        SelectLayer* layer = self.get();
        if (!layer) return;
        layer->runAction(engine::Sequence::create({
            engine::Delay::create(NativeLauncher::isAndroid() ? 0.3 : 0.0),
            engine::CallBack::create([] { ModuleManager::getInstance()->showInterstitial(3); }),
        }));
    });
}

// Does nothing unless the main scene is current. The slide is started first, then the answer layer
// gets the id, so chest 3 passes the id that getIssueId(3) gives for this floor.
void SelectLayer::changeTab(int number) {
    auto* scene = dynamic_cast<MainScene*>(SceneManager::getInstance()->getCurrentScene());
    if (!scene) return;
    scene->changeLayer(true);
    if (auto* answer = dynamic_cast<AnswerLayer*>(scene->getLayer(MainScene::ANSWER))) {
        answer->setIssue(ProgressManager::getInstance()->getIssueId(number));
    }
}

// Null means either an index outside the list or a chest the layout lacks, so callers must test
// the result.
Button* SelectLayer::getSelectButton(int n) const {
    if (n < 0 || static_cast<size_t>(n) >= selectBtns.size()) return nullptr;
    return selectBtns[static_cast<size_t>(n)].get();
}

Text* SelectLayer::getKeywordText(int n) const {
    if (n < 0 || static_cast<size_t>(n) >= keywords.size()) return nullptr;
    return keywords[static_cast<size_t>(n)].get();
}
