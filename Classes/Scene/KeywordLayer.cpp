/*
 * Lets the player type an area's keyword over the story and decides where the game goes next. init
 * takes the panel out of its layout, adds the input box and fills the letter slots; then answer,
 * retire and hint each pass their outcome to showFrameLayer. That method shows the message and
 * picks the follow-up: the ending, a return to the main scene, a video, or the keyboard again.
 * Areas count down, so a correct keyword lowers the current area by one, and area 1 is where the
 * ending can start. Scene changes wait a second so that the message can be seen.
 */
#include "Scene/KeywordLayer.h"
#include "Common/ButtonEvent.h"

#include "Common/Constants.h"
#include "Manager/CsvManager.h"
#include "Manager/PlayRecord.h"
#include "Manager/ProgressManager.h"
#include "Manager/SceneManager.h"
#include "Manager/SoundManager.h"
#include "Model/Decision.h"
#include "Model/Issue.h"
#include "Model/Keyword.h"
#include "Model/Sentence.h"
#include "Native/NativeLauncher.h"
#include "Scene/EditBoxLayer.h"
#include "Scene/SentenceScene.h"
#include "engine/2d/Action.h"
#include "engine/2d/Layer.h"
#include "engine/2d/SceneRunner.h"
#include "engine/2d/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Text.h"

using engine::ui::Widget;

namespace {
// The title that setHitnBtnName shows in red; it is compared as a whole, so a caller must pass
// exactly this text.
const std::string ULTIMATE_HINT = "究極ヒント";
// The panel sits this much above the middle of the screen, so the story's
// text below it stays in view, first line included.
constexpr float PANEL_RISE = 130;
// The dimming colour of the panel's picture around its slab.
const engine::Color4B VEIL(14, 11, 10, 184);
}

// hint() builds its message from this count.
KeywordLayer::~KeywordLayer() {
    // The letter hints count up again from nothing on the next visit.
    ProgressManager::getInstance()->setShowCount();
}

bool KeywordLayer::init() {
    if (!BaseLayer::init(engine::Color4B(0, 0, 0, 0))) return false;

    engine::Node* root = engine::ui::LayoutLoader::createNode(Constants::KeyeordLayer::NAME);
    // A direct child is tried first, then the whole tree. Without a panel there is nothing to
    // show, so init fails before anything is registered.
    panel = root->getChildByName(Constants::KeyeordLayer::BACK);
    if (!panel) panel = engine::ui::seekByName(root, Constants::KeyeordLayer::BACK);
    if (!panel) return false;
    // The panel pointer holds its own reference, so the node outlives its layout until addChild at
    // the end of init.
    panel->removeFromParent();
    panel->setPositionY(panel->getPositionY() + PANEL_RISE);
    panel->setOpacity(0);
    panel->runAction(engine::FadeIn::create(1.0));

    engine::Node* stage = engine::ui::seekByName(panel.get(), Constants::KeyeordLayer::KEY_STAGE);
    // Slots are collected in order because setKeyword matches them by index. One that the layout
    // lacks is skipped.
    for (int n = 0; n < keywordCount && stage; ++n) {
        auto* slot = engine::ui::seekByName<engine::ui::Text>(stage, Constants::KeyeordLayer::KEY(n));
        if (slot) keywordTexts.emplace_back(slot);
    }

    // The layer can also be opened over another kind of scene; then the cast gives null and
    // nothing is registered.
    if (auto* story = dynamic_cast<SentenceScene*>(SceneManager::getInstance()->getCurrentScene()))
        story->setKeywordLayer(this);

    guideText = engine::ui::seekByName<engine::ui::Text>(panel.get(), "guide");
    if (guideText) {
        // The hint lines borrow the guide's font, size, position and parent, so they appear
        // exactly where the guide was. They stay hidden until addHintLine swaps the two.
        hintText = engine::ui::Text::create("", guideText->getFontName(), guideText->getFontSize());
        hintText->setName("hintLines");
        hintText->setTextColor(engine::Color4B(247, 241, 227, 255));
        hintText->setTextHorizontalAlignment(engine::ui::TextHAlignment::CENTER);
        hintText->setPosition(guideText->getPosition());
        hintText->setVisible(false);
        guideText->getParent()->addChild(hintText);
    }

    // The order counts: createEditBox hands doneButton to the box, so the buttons must have been
    // found by then.
    createBtns();
    createEditBox();
    setKeyword();
    // The panel's picture dims the story around its slab; raised, it leaves
    // a strip at the bottom that gets the same veil.
    const engine::Size win = engine::SceneRunner::getInstance()->getWinSize();
    // The veil is as high as the panel was raised, so it fills just the strip left free. It fades
    // to its own alpha of 184 rather than to full, in the same second as the panel.
    auto* veil = engine::ColorLayer::create(VEIL, win.width, PANEL_RISE);
    veil->setName("keywordVeil");
    veil->setOpacity(0);
    veil->runAction(engine::FadeTo::create(1.0, VEIL.a));
    addChild(veil);
    addChild(panel.get());
    return true;
}

void KeywordLayer::createBtns() {
    auto find = [this](const std::string& name) {
        return engine::ui::seekByName<engine::ui::Button>(panel.get(), name);
    };
    // These two are kept as members because later code needs them: the input box and the Return
    // key use doneButton, setHitnBtnName uses hintButton. Either may be null.
    doneButton = find(Constants::KeyeordLayer::DONE);
    hintButton = find(Constants::KeyeordLayer::HINT);
    if (doneButton) addBtnEvent(doneButton, [this] { answer(); });
    if (auto* retireButton = find(Constants::KeyeordLayer::RETIRE)) addBtnEvent(retireButton, [this] { retire(); });
    if (hintButton) addBtnEvent(hintButton, [this] { hint(); });
}

void KeywordLayer::addBtnEvent(engine::ui::Button* button, std::function<void()> action) { Lumo::addClickEvent(button, std::move(action)); }

void KeywordLayer::createEditBox() {
    // The box scales with the window: at 640 by 960 it starts at x 40 and y 384 and is 448 wide,
    // ending at x 488.
    const engine::Size win = engine::SceneRunner::getInstance()->getWinSize();
    // Inside the panel's frame, with 決定 to its right.
    editBox = EditBoxLayer::create(engine::Rect(40, 0.4f * win.height, 0.7f * win.width, 50));
    if (!editBox) return;
    editBox->setButton(doneButton);
    editBox->setName("keywordBox");  // for scripts
    editBox->setDelegate(this);
    panel->addChild(editBox);
    // Taken at once, so the player can type without first tapping the box.
    editBox->takeKeyboard();
}

void KeywordLayer::setKeyword() {
    ProgressManager* progress = ProgressManager::getInstance();
    // Slots count from 0 and issue positions from 1, so slot 0 shows the letter of position 1. An
    // unsolved issue leaves its slot as the layout drew it. The second limit covers a layout with
    // fewer than nine slots.
    for (int n = 0; n < 9 && n < static_cast<int>(keywordTexts.size()); ++n) {
        Issue* issue = progress->getIssue(progress->getIssueId(n + 1));
        if (issue && issue->isCorrectAnswer()) keywordTexts[n]->setString(issue->getKeyword());
    }
}

void KeywordLayer::answer() {
    const std::string text = editBox ? editBox->getText() : std::string();
    const bool correct = Decision::isCorrectKeyword(text);
    // Recorded for right and wrong answers alike, and before showFrameLayer, which can lower the
    // current area: the record must name the area that was answered.
    PlayRecord::get().keywordJudged(ProgressManager::getInstance()->getCurrentArea(), text, correct);
    if (correct) {
        showFrameLayer(FrameLayer::FrameType::TEXT_ONLY, true, FrameLayer::Messages::NEXT_AREA);
        return;
    }
    showFrameLayer(FrameLayer::FrameType::YES_ONLY, false, FrameLayer::Messages::MISS);
    // As after a wrong answer: the box empties, so the next try is not
    // appended to this one, and takes the keyboard again once the message
    // is closed.
    runAction(engine::Sequence::create({engine::Delay::create(0.1), engine::CallBack::create([this] {
                                            if (editBox) editBox->setText("");
                                        })}));
}

void KeywordLayer::retire() {
    // Set before showFrameLayer, which reads it: a player who gives up must get the way back to
    // the main scene, not the ending.
    retired = true;
    showFrameLayer(FrameLayer::FrameType::TEXT_ONLY, false, FrameLayer::Messages::RETIRE);
}

void KeywordLayer::hint() {
    showFrameLayer(FrameLayer::FrameType::YES_NO, false,
                   FrameLayer::Messages::KEYWORD_HINT(ProgressManager::getInstance()->getShowCount()));
}

void KeywordLayer::showFrameLayer(FrameLayer::FrameType type, bool correct, const std::string& text) {
    FrameLayer* frame = FrameLayer::createWithText(type, text);
    addChild(frame);
    ProgressManager* progress = ProgressManager::getInstance();
    // Tested before sceneTransition can lower the area, so 1 still means the area being played.
    // The return is needed as well: falling through with a correct answer would set the area to 0
    // and start a second scene change.
    if (Decision::isAllCorrectKeyword() && progress->getCurrentArea() == 1 && !retired) {
        setEnding();
        return;
    }
    switch (type) {
        case FrameLayer::FrameType::TEXT_ONLY:
            if (correct) {
                // The door sounds at 0.6 seconds, while the message is still up and before the
                // scene change at 1.0.
                runAction(engine::Sequence::create({engine::Delay::create(0.6), engine::CallBack::create([] {
                                                        SoundManager::getInstance()->soundEffect(
                                                            SoundManager::fileName::DOOR);
                                                    })}));
            }
            // Retiring comes here too, with correct false: it changes scene without touching the
            // progress.
            sceneTransition(correct);
            break;
        case FrameLayer::FrameType::YES_NO:
            // Accepting the hint offer starts a video; this layer gives no hint of its own here.
            frame->setTouchEvent([] { NativeLauncher::showMovie(); });
            break;
        case FrameLayer::FrameType::YES_ONLY:
            // The keyboard returns only when the message has been dealt with, so typing does not
            // go on behind it.
            frame->setTouchEvent([this] {
                if (editBox) editBox->takeKeyboard();
            });
            break;
    }
}

void KeywordLayer::sceneTransition(bool correct) {
    if (correct) {
        ProgressManager* progress = ProgressManager::getInstance();
        const int area = progress->getCurrentArea();
        // Uses the area read before it is lowered: finishing area 3 completes keyword "3" and then
        // makes 2 the current area.
        if (Keyword* keyword = progress->getKeyword(std::to_string(area))) keyword->areaComplate();
        progress->setCurrentArea(area - 1);
        // Saved now rather than after the delay, so quitting during that second does not lose the
        // finished area.
        CsvManager::getInstance()->saveAll();
    }
    runAction(engine::Sequence::create({engine::Delay::create(1.0), engine::CallBack::create([] {
                                            SceneManager::getInstance()->sceneWithFade(SceneManager::MAIN);
                                        })}));
}

// Takes the place of sceneTransition after the last area. Sentence "2" is marked as read first,
// then the story scene is opened a second later and told to play its ending.
void KeywordLayer::setEnding() {
    ProgressManager* progress = ProgressManager::getInstance();
    if (Sentence* opening = progress->getSentence("2")) opening->readSentence();
    runAction(engine::Sequence::create({engine::Delay::create(1.0), engine::CallBack::create([] {
                                            SceneManager* scenes = SceneManager::getInstance();
                                            scenes->sceneWithFade(SceneManager::SENTENCE);
                                            // The scene has to be asked for after sceneWithFade,
                                            // since it is the new story that must receive
                                            // setEnding, not the one under this layer.
                                            if (auto* story =
                                                    dynamic_cast<SentenceScene*>(scenes->getCurrentScene()))
                                                story->setEnding();
                                            ProgressManager* p = ProgressManager::getInstance();
                                            // Puts the countdown back at its highest area.
                                            p->setCurrentArea(p->getTotalArea());
                                        })}));
}

void KeywordLayer::addHintLine(const std::string& text) {
    // The message puts its two letters far apart on lines of their own; in
    // the panel they share one line.
    std::string line;
    bool gap = false;
    for (char c : text) {
        if (c == '\n') {
            gap = true;
            continue;
        }
        if (gap && !line.empty()) line += "　";
        gap = false;
        line += c;
    }
    hintLines.push_back(line);
    if (!hintText) return;
    std::string all;
    // The text is rebuilt from all the lines, with a break before each but the first, so earlier
    // hints stay visible.
    for (const std::string& l : hintLines) all += (all.empty() ? "" : "\n") + l;
    hintText->setString(all);
    hintText->setVisible(true);
    if (guideText) guideText->setVisible(false);
}

void KeywordLayer::setHitnBtnName(const std::string& name) {
    if (!hintButton) return;
    hintButton->setTitleText(name);
    hintButton->setTitleColor(name == ULTIMATE_HINT ? engine::Color3B(255, 0, 0) : engine::Color3B(0, 0, 255));
}

void KeywordLayer::touchEnded(engine::Vec2 point) { lastTouch = point; }

void KeywordLayer::editBoxEditingDidBegin(engine::ui::EditBox*) {
    // On Android the phone's own text field shows the typing: the mirror
    // steps aside for it. On the desktop done stays live while typing: the
    // click that ends the editing is the click on done.
    if (NativeLauncher::isAndroid() && editBox) editBox->showNativeField(true);
}

// The counterpart of editBoxEditingDidBegin: once typing ends, the phone's field is hidden again
// and the mirror takes over.
void KeywordLayer::editBoxEditingDidEnd(engine::ui::EditBox*) {
    if (NativeLauncher::isAndroid() && editBox) editBox->showNativeField(false);
}

// Nothing to follow while typing, as answer() reads the box when the player submits.
void KeywordLayer::editBoxTextChanged(engine::ui::EditBox*, const std::string&) {}

void KeywordLayer::editBoxReturn(engine::ui::EditBox*) {
    // A physical keyboard's Return submits as done does. (The phone's
    // keyboard closes with its return key and submits nothing.)
    if (NativeLauncher::isAndroid()) return;
    // Return obeys the state of the done button: while that is disabled or hidden, nothing is
    // submitted.
    if (doneButton && doneButton->isTouchEnabled() && doneButton->isVisibleInTree()) answer();
}
