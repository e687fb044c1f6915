/*
 * Shows a message in a frame taken from a layout, with the buttons its type calls for. Opening
 * runs in a fixed order: the parts are looked up, the buttons wired, the type applied to them, the
 * animation started and the frame moved into this layer. Both buttons close the frame through
 * runAnimation(false), which removes the whole layer once the frame has shrunk.
 */
#include "Scene/FrameLayer.h"
#include "Common/ButtonEvent.h"

#include "Common/Constants.h"
#include "engine/2d/Action.h"
#include "engine/2d/SceneRunner.h"
#include "engine/base/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Text.h"

using engine::ui::Button;

FrameLayer* FrameLayer::createWithText(FrameType type, std::string text) {
    auto* layer = new FrameLayer();
    if (layer->initWithText(type, std::move(text))) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool FrameLayer::initWithText(FrameType frameType, std::string message) {
    if (!BaseLayer::init(engine::Color4B(0, 0, 0, 0))) return false;
    type = frameType;
    engine::Node* layout = engine::ui::LayoutLoader::createNode(Constants::FrameLayer::NAME);
    frame = engine::ui::seekByName(layout, Constants::FrameLayer::FRAME);
    if (!frame) {
        engine::logAt(engine::LogLevel::Error, "%s has no \"%s\"", Constants::FrameLayer::NAME.c_str(),
                      Constants::FrameLayer::FRAME.c_str());
        // An empty node stands in, so the code below can scale, animate and move the frame without
        // testing for null. The text and button pointers are tested wherever their properties are
        // changed.
        frame = engine::Node::create();
    }
    text = engine::ui::seekByName<engine::ui::Text>(frame, Constants::FrameLayer::TEXT);
    if (text) text->setString(message);
    createButtons();
    // Needs type, text and both buttons already set, as it hides and moves them.
    setup();
    runAnimation(true);
    // The frame leaves the layout it came in and joins this layer.
    // (Without cleanup: the opening animation waits on it.)
    frame->retain();
    // The retain before and the release after keep the frame alive while it has no parent.
    frame->removeFromParentAndCleanup(false);
    addChild(frame);
    frame->release();
    return true;
}

void FrameLayer::createButtons() {
    yes = engine::ui::seekByName<Button>(frame, Constants::FrameLayer::YES);
    no = engine::ui::seekByName<Button>(frame, Constants::FrameLayer::NO);
    addBtnEvent(yes, [this] { runAnimation(false); });
    addBtnEvent(no, [this] { runAnimation(false); });
}

void FrameLayer::addBtnEvent(Button* button, std::function<void()> action) { Lumo::addClickEvent(button, std::move(action)); }

void FrameLayer::setTouchEvent(std::function<void()> action) {
    // The action runs while the frame is still open, and the closing animation follows. It is
    // called untested, so it must not be empty.
    addBtnEvent(yes, [this, action] {
        action();
        runAnimation(false);
    });
}

void FrameLayer::setup() {
    switch (type) {
        case FrameType::TEXT_ONLY: hiddenButtons(); break;
        case FrameType::YES_ONLY: hiddenNoButton(); break;
        case FrameType::YES_NO: break;
    }
}

void FrameLayer::hiddenButtons() {
    if (yes) yes->setVisible(false);
    if (no) no->setVisible(false);
    // With no buttons below it, the text takes the middle of the frame's height.
    if (text) text->setPositionY(frame->getContentSize().height / 2);
}

void FrameLayer::hiddenNoButton() {
    if (no) no->setVisible(false);
    if (yes) yes->setPositionX(frame->getContentSize().width / 2);
}

void FrameLayer::runAnimation(bool open) {
    // Closing disables the confirming button at once, so a second tap during
    // the closing animation does nothing.
    if (yes) yes->setTouchEnabled(open);
    // Each direction starts from a fixed scale: opening grows from 0.1 to 1 in 0.2 seconds,
    // closing shrinks from 1 to 0.1.
    frame->setScale(open ? 0.1f : 1.0f);
    frame->runAction(engine::Sequence::create({
        engine::ScaleTo::create(0.2, open ? 1.0f : 0.1f),
        engine::CallBack::create([this, open] {
            if (!open) removeFromParent();
        }),
    }));
}

bool FrameLayer::keyPressed(const std::string& key) {
    // Hidden buttons keep their listeners, so visibility is tested before a key may press one. In
    // a TEXT_ONLY frame both keys therefore return false, and the owner has to close it.
    auto shown = [](Button* b) { return b && b->isVisible(); };
    if (key == "Return") return shown(yes) && yes->press();
    if (key == "Escape") {
        // The declining button where there is one; a lone OK is the way out too.
        if (shown(no)) return no->press();
        return shown(yes) && yes->press();
    }
    return false;
}

void FrameLayer::customButtons() {
    // The buttons are the frame's children: centred on the frame itself.
    float half = frame->getContentSize().width / 2;
    // The shifts and widths here build on the current values, so call this once, after the frame
    // is set up; a second call would move and widen everything again.
    if (text) text->setPositionY(text->getPositionY() + 40);
    if (yes) {
        // The buttons change from a row to a stack: from equal heights, raising this one by 70 and
        // lowering the other by 10 puts them 80 apart.
        yes->setPosition(half, yes->getPositionY() + 70);
        yes->setTitleText("レビューする");
        engine::Size s = yes->getContentSize();
        yes->setScale9Enabled(true);
        yes->setContentSize(engine::Size(s.width * 1.6f, s.height));
    }
    if (no) {
        no->setPosition(half, no->getPositionY() - 10);
        no->setTitleText("つまらないのでしない");
        engine::Size s = no->getContentSize();
        no->setScale9Enabled(true);
        // Just the width grows, to fit the longer title: 100 becomes 240.
        no->setContentSize(engine::Size(s.width * 2.4f, s.height));
    }
}
