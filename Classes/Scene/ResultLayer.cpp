/*
 * Shows the verdict on a riddle: it takes the panel out of its layout, moves it into a darkening
 * layer and opens it with a short scaling animation. A wrong answer keeps what the layout draws, a
 * right one is filled in from the riddle, and setCommentaryType can afterwards turn the panel into
 * a plain commentary view. Closing shrinks the panel, then removes the whole layer.
 */
#include "Scene/ResultLayer.h"

#include "Common/Constants.h"
#include "Manager/SoundManager.h"
#include "Model/Issue.h"
#include "engine/2d/Action.h"
#include "engine/base/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Text.h"

using engine::ui::Widget;

namespace {
// The answer line: the first candidate, or nothing for a riddle without one.
std::string answerLine(Issue* issue) {
    // A null issue counts as a riddle without candidates, so the line then ends after the colon.
    std::vector<std::string> candidates = issue ? issue->getAnswerCandidates() : std::vector<std::string>{};
    return "答え : " + (candidates.empty() ? std::string() : candidates[0]);
}
}  // namespace

ResultLayer* ResultLayer::createWithIssue(Issue* issue, bool correct) {
    auto* layer = new ResultLayer();
    if (layer->initWithIssue(issue, correct)) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool ResultLayer::initWithIssue(Issue* riddle, bool correct) {
    if (!BaseLayer::init(engine::Color4B(0, 0, 0, 0))) return false;
    engine::Node* layout = engine::ui::LayoutLoader::createNode(Constants::ResultLayer::NAME);
    frame = engine::ui::seekByName(layout, Constants::ResultLayer::FRAME);
    if (!frame) {
        engine::logAt(engine::LogLevel::Error, "%s has no \"%s\"", Constants::ResultLayer::NAME.c_str(),
                      Constants::ResultLayer::FRAME.c_str());
        // An empty node stands in, because the code below and close() use frame without a null
        // check; the widgets looked up in it are each checked before use.
        frame = engine::Node::create();
    }
    closeBtn = engine::ui::seekByName<engine::ui::Button>(frame, Constants::ResultLayer::CLOSE);
    result = engine::ui::seekByName<engine::ui::ImageView>(frame, Constants::ResultLayer::RESULT);
    commentary = engine::ui::seekByName<engine::ui::Text>(frame, Constants::ResultLayer::COMMENTARY);
    answer = engine::ui::seekByName<engine::ui::Text>(frame, Constants::ResultLayer::CORRECT);
    // Set before setup() reads it. It is a bare pointer that setCommentaryType reads again later,
    // so the riddle has to live at least until then.
    issue = riddle;

    if (correct) setup();

    frame->setScale(0.1f);
    frame->runAction(engine::ScaleTo::create(0.2, 1.0f));
    runAction(engine::FadeTo::create(0.2, 200));

    // The panel leaves the layout it came in and joins this layer
    // (without cleanup: its opening animation is already running).
    frame->retain();
    // Between this call and addChild no parent holds the panel; the retain above keeps it alive.
    frame->removeFromParentAndCleanup(false);
    addChild(frame);
    frame->release();

    // With an empty action the button already closes the panel, even if no caller sets one.
    setTouchEvent([] {});
    return true;
}

void ResultLayer::setup() {
    if (result) result->loadTexture(Constants::ImageFileName::CLEAR);
    if (commentary) {
        commentary->setString(issue ? issue->getCommentary() : std::string());
        commentary->setPositionY(frame->getContentSize().height * 0.44f);
    }
    if (answer) {
        answer->setVisible(true);
        answer->setString(answerLine(issue));
    }
}

void ResultLayer::setCommentaryType() {
    if (result) result->setVisible(false);
    if (commentary) commentary->setString(issue ? issue->getCommentary() : std::string());
    if (answer) {
        answer->setVisible(true);
        answer->setString(answerLine(issue));
        // Lines the answer up with the commentary, at 0.8 of the panel's height: 400 in a panel
        // 500 high.
        float x = commentary ? commentary->getPositionX() : answer->getPositionX();
        answer->setPosition(x, frame->getContentSize().height * 0.8f);
    }
}

void ResultLayer::setTouchEvent(std::function<void()> action) {
    if (!closeBtn) return;
    closeBtn->setTouchEnabled(true);
    closeBtn->addTouchEventListener([this, action](engine::Ref*, Widget::TouchEventType event) {
        if (event != Widget::TouchEventType::ENDED) return;
        SoundManager::getInstance()->soundEffect(SoundManager::fileName::CLICK);
        // This only starts the closing animation, so the action runs while the panel is still
        // shrinking and the layer still exists.
        close();
        if (action) action();
    });
}

bool ResultLayer::keyPressed(const std::string& key) {
    if (key != "Return" && key != "Escape") return false;
    return closeBtn && closeBtn->press();
}

void ResultLayer::close() {
    // One close per panel: a second tap during the closing animation does nothing.
    if (closeBtn) closeBtn->setTouchEnabled(false);
    frame->runAction(engine::Sequence::create({
        engine::ScaleTo::create(0.2, 0.1f),
        engine::CallBack::create([this] { removeFromParent(); }),
    }));
}
