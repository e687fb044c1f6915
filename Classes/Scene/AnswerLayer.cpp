#include "Scene/AnswerLayer.h"

#include <algorithm>

#include "Scene/CoinCounter.h"
#include "Common/ButtonEvent.h"

#include "Common/Common.h"
#include "Common/Constants.h"
#include "Common/CsvConstants.h"
#include "Common/Random.h"
#include "Manager/CsvManager.h"
#include "Manager/GameManager.h"
#include "Manager/PlayRecord.h"
#include "Manager/SceneManager.h"
#include "Manager/ProgressManager.h"
#include "Model/Decision.h"
#include "Model/Issue.h"
#include "Native/NativeLauncher.h"
#include "Native/NativeScene.h"
#include "Scene/EditBoxLayer.h"
#include "Scene/FrameLayer.h"
#include "Scene/HelpLayer.h"
#include "Scene/HintLayer.h"
#include "Scene/MainScene.h"
#include "Scene/ResultLayer.h"
#include "Scene/SelectLayer.h"
#include "engine/2d/Action.h"
#include "engine/2d/SceneRunner.h"
#include "engine/2d/Sprite.h"
#include "engine/platform/FileUtils.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Text.h"

using engine::ui::Button;

const char* const AnswerLayer::NATIVE_AD_NAME = "nativeAd";

namespace {
// Column of the riddle table that holds the solved flags.
constexpr int SOLVED_COLUMN = 5;
// The chest's vertical scale when it stands open.
constexpr float OPEN_SCALE = 2.0f;
constexpr float CLOSED_SCALE = 1.2f;
// The answer box: left, bottom, share of the width, height.
constexpr float BOX_X = 10, BOX_Y = 92, BOX_WIDTH = 0.8f, BOX_HEIGHT = 50;
// Room kept between the native advertisement and the screen's edge or what is above it.
constexpr float AD_MARGIN = 3;

// The top of the strip along the bottom edge that nothing of the answer
// screen reaches into: the lowest edge of the answer box and of every part
// of the layout but its full-screen background.
float freeBottomStrip(const engine::Node* root, engine::Size win) {
    float top = BOX_Y;
    for (const engine::Node* child : root->getChildren()) {
        if (!child->isVisible()) continue;
        const engine::Rect r = child->getBoundingBox();
        if (r.size.width >= win.width && r.size.height >= win.height) continue;
        top = std::min(top, root->convertToWorldSpace(r.origin).y);
    }
    return std::max(0.f, top);
}
}  // namespace

AnswerLayer* AnswerLayer::create() {
    auto* layer = new AnswerLayer();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

AnswerLayer::~AnswerLayer() {
    if (editBox) editBox->setDelegate(nullptr);
    // The kit must not call a panel back once it is gone.
    for (NativeScene* ad : nativeAds) {
        ad->releaseNative();
        ad->release();
    }
    nativeAds.clear();
}

bool AnswerLayer::init() {
    if (!BaseLayer::init(engine::Color4B(0, 0, 0, 255))) return false;
    root = engine::ui::LayoutLoader::createNode(Constants::AnswerLayer::NAME);
    addChild(root);
    createBtns();

    engine::Size win = engine::SceneRunner::getInstance()->getWinSize();
    editBox = EditBoxLayer::create(engine::Rect(BOX_X, BOX_Y, win.width * BOX_WIDTH, BOX_HEIGHT));
    editBox->setButton(answerBtn);
    editBox->setName("answerBox");  // for scripts
    editBox->setDelegate(this);
    addChild(editBox);

    failedCount = engine::ui::seekByName<engine::ui::Text>(root, Constants::AnswerLayer::FAILED_COUNT);
    CoinCounter::attach(engine::ui::seekByName<engine::ui::Text>(root, Constants::AnswerLayer::COINS));
    treasure = engine::ui::seekByName<engine::ui::ImageView>(root, Constants::AnswerLayer::TREASURE);
    return true;
}

void AnswerLayer::createBtns() {
    auto find = [this](const std::string& name) { return engine::ui::seekByName<Button>(root, name); };
    addBtnEvent(find(Constants::AnswerLayer::BACK), [this] { changeTab(); });
    failedBtn = find(Constants::AnswerLayer::FAILED);
    addBtnEvent(failedBtn, [this] { showFailedMessage(); });
    addBtnEvent(find(Constants::AnswerLayer::HINT), [this] {
        if (issue) addChild(HintLayer::createWithPage(issue->getId()));
    });
    addBtnEvent(find(Constants::AnswerLayer::SHARE), [this] {
        if (issue) NativeLauncher::openTweetDialog(issue->getId());
    });
    addBtnEvent(find(Constants::AnswerLayer::GET_COIN), [] { NativeLauncher::showMovie(); });
    answerBtn = find(Constants::AnswerLayer::ANSWER);
    addBtnEvent(answerBtn, [this] { judge(); });
    commentaryBtn = find(Constants::AnswerLayer::COMMENTARY);
    addBtnEvent(commentaryBtn, [this] {
        if (!issue) return;
        ResultLayer* result = ResultLayer::createWithIssue(issue, true);
        result->setCommentaryType();
        addChild(result);
    });
}

void AnswerLayer::addBtnEvent(Button* button, std::function<void()> action) { Lumo::addClickEvent(button, std::move(action)); }

void AnswerLayer::touchEnded(engine::Vec2 point) { lastTouch = point; }

void AnswerLayer::editBoxEditingDidBegin(engine::ui::EditBox*) {
    // On Android the keyboard covers the answer button while it is open.
    if (NativeLauncher::isAndroid() && editBox && editBox->getButton()) editBox->getButton()->setVisible(false);
}

void AnswerLayer::editBoxEditingDidEnd(engine::ui::EditBox*) {
    if (NativeLauncher::isAndroid() && editBox && editBox->getButton()) editBox->getButton()->setVisible(true);
}

void AnswerLayer::editBoxTextChanged(engine::ui::EditBox*, const std::string&) {}

void AnswerLayer::editBoxReturn(engine::ui::EditBox*) {
    // A physical keyboard's Return judges as the answer button does, at once
    // and only while that button would take a tap, and never again once the
    // riddle is answered in this visit (a solved riddle answered a second
    // time, the answer shown after giving up). (The phone's keyboard closes
    // with its return key and judges nothing.)
    if (NativeLauncher::isAndroid() || correct) return;
    if (answerBtn && answerBtn->isTouchEnabled() && answerBtn->isVisibleInTree()) judge();
}

void AnswerLayer::judge() {
    if (!issue) return;
    const std::string typed = editBox ? editBox->getText() : std::string();
    correct = Decision::isCorrect(typed, issue);
    {
        // The play record's verdict lands in the same commit as the solve.
        engine::FileUtils::SaveGroup step;
        PlayRecord::get().answerJudged(issue->getId(), typed, correct);
        if (correct && !issue->isCorrectAnswer()) recordSolve(false);
    }
    showResultLayer();
}

void AnswerLayer::recordSolve(bool gaveUp) {
    ProgressManager* progress = ProgressManager::getInstance();
    const int coins = Lumo::Random::drawRiddleCoins();
    {
        // One step, one save: a close or a kill from here on finds the riddle
        // solved and paid (and the give-up spent), or none of it.
        engine::FileUtils::SaveGroup step;
        issue->correct();
        if (gaveUp) progress->saveFailedCount(progress->getFailedCount() - 1);
        progress->saveTotalCoin(progress->getTotalCoin() + coins);
        CsvManager::getInstance()->saveAll();
    }
    pendingReward = coins;
    keywordPending = true;
}

void AnswerLayer::setIssue(std::string id) {
    issue = ProgressManager::getInstance()->getIssue(id);
    // A new visit always starts unanswered.
    correct = false;
    keywordPending = false;
    pendingReward = 0;
    PlayRecord::get().riddleShown(id);
    if (auto* number = engine::ui::seekByName<engine::ui::Text>(root, Constants::AnswerLayer::NUMBER))
        number->setString("No." + id);
    if (auto* picture = engine::ui::seekByName<engine::ui::ImageView>(root, Constants::AnswerLayer::ISSUE))
        picture->loadTexture(issue->getIssue());
    if (failedCount)
        failedCount->setString("残り " + Lumo::Common::to_string(ProgressManager::getInstance()->getFailedCount()) + " 回");
    if (answerBtn) answerBtn->setTouchEnabled(true);
    showFailedBtn(!issue->isCorrectAnswer());
    setTreasure();
    showHelpLayer();
    if (editBox) editBox->takeKeyboard();
}

void AnswerLayer::showFailedBtn(bool unsolved) {
    if (commentaryBtn) commentaryBtn->setVisible(!unsolved);
    if (failedBtn) failedBtn->setVisible(unsolved);
    if (failedCount) failedCount->setVisible(unsolved);
}

void AnswerLayer::setTreasure() {
    if (!treasure || !issue) return;
    bool solved = issue->isCorrectAnswer();
    treasure->loadTexture(solved ? Constants::ImageFileName::OPEN_TREASURE : Constants::ImageFileName::CLOSE_TREASURE);
    treasure->setScaleY(solved ? OPEN_SCALE : CLOSED_SCALE);
}

void AnswerLayer::showHelpLayer() {
    CsvData* table = CsvManager::getInstance()->getCsvData(CsvConstants::FileName::ISSUE);
    if (!table) return;
    for (const std::string& flag : table->getValues(SOLVED_COLUMN))
        if (flag != "0") return;
    runAction(engine::Sequence::create({
        engine::Delay::create(0.5),
        engine::CallBack::create([this] { addChild(HelpLayer::createWithTabType(1)); }),
    }));
}

void AnswerLayer::showResultLayer() {
    ResultLayer* result = ResultLayer::createWithIssue(issue, correct);
    result->setTouchEvent([this] {
        if (pendingReward > 0 && issue && treasure && treasure->getScaleY() < OPEN_SCALE) openAnimation();
        // The next try is typed straight away.
        if (editBox) editBox->takeKeyboard();
    });
    addChild(result);
    runAction(engine::Sequence::create({
        engine::Delay::create(0.1),
        engine::CallBack::create([this] {
            if (editBox) editBox->setText("");
        }),
    }));
}

void AnswerLayer::openAnimation() {
    GameManager::getInstance()->beginIgnoringInteractionEvents();
    if (answerBtn) answerBtn->setTouchEnabled(false);
    treasure->runAction(engine::Sequence::create({
        engine::FadeOut::create(0.5),
        engine::CallBack::create([this] {
            treasure->loadTexture(Constants::ImageFileName::GET_TREASURE);
            treasure->setScaleY(OPEN_SCALE);
            treasure->runAction(engine::FadeIn::create(0.5));
            showFrameLayer();
        }),
    }));
    showFailedBtn(false);
}

void AnswerLayer::showFrameLayer() {
    // The coins were drawn, stored and saved with the solve at the verdict.
    const int coins = pendingReward;
    pendingReward = 0;
    std::string message = FrameLayer::Messages::CORRECT(Lumo::Common::to_string(coins), issue->getKeyword());
    runAction(engine::Sequence::create({
        engine::Delay::create(1.0),
        engine::CallBack::create([this, message] {
            GameManager::getInstance()->endIgnoringInteractionEvents();
            addChild(FrameLayer::createWithText(FrameLayer::FrameType::YES_ONLY, message));
        }),
    }));
}

void AnswerLayer::showFailedMessage() {
    ProgressManager* progress = ProgressManager::getInstance();
    if (progress->getFailedCount() <= 0) {
        addChild(FrameLayer::createWithText(FrameLayer::FrameType::YES_ONLY, FrameLayer::Messages::NOT_FAILED));
        return;
    }
    FrameLayer* frame = FrameLayer::createWithText(FrameLayer::FrameType::YES_NO, FrameLayer::Messages::FAILED);
    frame->setTouchEvent([this] {
        if (!issue || issue->isCorrectAnswer() || ProgressManager::getInstance()->getFailedCount() <= 0) return;
        correct = true;
        {
            engine::FileUtils::SaveGroup step;
            PlayRecord::get().gaveUp(issue->getId());
            recordSolve(true);
        }
        showResultLayer();
    });
    addChild(frame);
}

void AnswerLayer::changeTab() {
    // The main scene this layer is a tab of (or, failing that, the running one).
    MainScene* main = nullptr;
    for (engine::Node* node = getParent(); node && !main; node = node->getParent())
        main = dynamic_cast<MainScene*>(node);
    if (!main) main = dynamic_cast<MainScene*>(SceneManager::getInstance()->getCurrentScene());
    SelectLayer* select = nullptr;
    if (main) {
        main->changeLayer(false);
        select = dynamic_cast<SelectLayer*>(main->getLayer(MainScene::TabType::SELECT));
    }
    // The solve was recorded at its verdict; only its letter flies now.
    if (issue && keywordPending) {
        int slot = Lumo::Common::stoi(issue->getId()) % SelectLayer::getBtnNum() - 1;
        if (slot < 0) slot = SelectLayer::getBtnNum() - 1;
        if (select) select->addKeyword(slot, issue->getKeyword());
    }
    keywordPending = false;
    pendingReward = 0;
    correct = false;
    PlayRecord::get().riddleLeft();
    if (select) select->setTexture();
    if (editBox) {
        editBox->setText("");
        editBox->closeKeyboard();  // the area screen has no box to type in
    }
}

void AnswerLayer::createNativeAd() {
    engine::Size win = engine::SceneRunner::getInstance()->getWinSize();
    engine::Sprite* container = engine::Sprite::create(Constants::ImageFileName::ADLAYER_WHITE);
    container->setName(NATIVE_AD_NAME);
    // The panel goes into the strip below the answer box, where it covers
    // nothing the player reads or taps (the riddle, its buttons, the box),
    // made smaller where it would not fit there whole.
    const float strip = freeBottomStrip(root, win);
    const engine::Size size = container->getContentSize();
    if (size.width > 0 && size.height > 0) {
        const float room = std::max(1.f, strip - 2 * AD_MARGIN);
        container->setScale(std::min({1.f, room / size.height, (win.width - 2 * AD_MARGIN) / size.width}));
    }
    container->setPosition(win.width * 0.5f, strip * 0.5f);
    NativeScene* ad = NativeScene::createScene(ModuleManager::ANSWER_PANEL, container, this);
    if (!ad) return;
    ad->retain();
    nativeAds.push_back(ad);
}
