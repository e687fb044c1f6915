/*
 * Assembles a dialog in steps: creation loads the panel and sets the message, the add methods
 * collect buttons, and show lays them out, attaches the dialog and starts the fades. Until they
 * are placed, the buttons are held by the list alone. They become children of the layer and not of
 * the panel, which is why the panel and each button are faded separately. Buttons belong before
 * show; one added later needs another placeButtons call to appear.
 */
#include "Scene/DialogBox.h"

#include <algorithm>

#include "Common/Constants.h"
#include "engine/2d/Action.h"
#include "engine/2d/SceneRunner.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Text.h"

using engine::ui::Widget;

DialogBox* DialogBox::create() { return createWithMessage(""); }

DialogBox* DialogBox::createWithMessage(std::string message) {
    auto* dialog = new DialogBox();
    if (dialog->initWithMessage(std::move(message))) {
        dialog->autorelease();
        return dialog;
    }
    delete dialog;
    return nullptr;
}

bool DialogBox::initWithMessage(std::string message) {
    if (!BaseLayer::init(engine::Color4B(0, 0, 0, 0))) return false;
    buttons.clear();
    // The shade over the screen fades to 229; the panel, its message and its
    // buttons fade in to full, so nothing beneath shows through the panel.
    root = engine::ui::LayoutLoader::createNode(Constants::Common::DIALOG_BOX);
    // Lets a fade on the panel reach the frame and message inside it.
    if (root) root->setCascadeOpacityEnabled(true);
    addChild(root);
    setMessage(std::move(message));
    return true;
}

void DialogBox::setMessage(std::string message) {
    auto* text = engine::ui::seekByName<engine::ui::Text>(root, Constants::Common::DIALOG_MESSAGE);
    if (text) text->setString(message);
}

namespace {
// The buttons look like the game's other small buttons (a plate that says
// it can be pressed, not a bare word on the frame).
const std::string BUTTON_PICTURE = "small_button.png";
const std::string BUTTON_PRESSED = "small_button_pressed.png";
constexpr uint8_t SHADE_OPACITY = 229;
constexpr float BUTTON_WIDTH = 160, BUTTON_HEIGHT = 56, BUTTON_GAP = 10;

engine::ui::Button* plainButton(const std::string& title) {
    auto* button = engine::ui::Button::create(BUTTON_PICTURE, BUTTON_PRESSED);
    // Nine-part scaling lets the plate take the size set next, and the narrower one from
    // placeButtons, without stretching its corners.
    button->setScale9Enabled(true);
    button->setContentSize(engine::Size(BUTTON_WIDTH, BUTTON_HEIGHT));
    button->setTitleFontName("mplus-1c-regular.ttf");
    button->setTitleText(title);
    button->setTitleFontSize(26);
    button->setTitleColor(engine::Color3B(247, 241, 227));
    return button;
}
}  // namespace

void DialogBox::addButtonEvent(std::string title, std::function<void()> action) {
    auto* button = plainButton(title);
    // The action runs on release, and an empty one is allowed. Pressing does not close the dialog
    // by itself: an action that should close it has to call removeFromParentWithFade.
    button->addTouchEventListener([action](engine::Ref*, Widget::TouchEventType event) {
        if (event == Widget::TouchEventType::ENDED && action) action();
    });
    buttons.emplace_back(button);
}

bool DialogBox::keyPressed(const std::string& key) {
    if (buttons.empty()) return false;
    if (key == "Return") return buttons.front()->press();
    if (key == "Escape" && closeButton) return closeButton->press();
    return false;
}

void DialogBox::addCloseEvent(std::string title) {
    auto* button = plainButton(title);
    // Further closing buttons work when tapped, but Escape stays with the first.
    if (!closeButton) closeButton = button;
    button->addTouchEventListener([this](engine::Ref*, Widget::TouchEventType event) {
        if (event == Widget::TouchEventType::ENDED) removeFromParentWithFade();
    });
    buttons.emplace_back(button);
}

void DialogBox::placeButtons() {
    engine::Size win = engine::SceneRunner::getInstance()->getWinSize();
    const float w = win.width, h = win.height;
    const float n = static_cast<float>(buttons.size());
    for (size_t i = 0; i < buttons.size(); ++i) {
        engine::ui::Button* button = buttons[i].get();
        // The middle half of the screen is cut into n equal slots with a button centred in each.
        // For w = 640 and n = 2 the centres are 80 * 1 + 160 = 240 and 80 * 3 + 160 = 400; the
        // width below becomes min(160, 160 - 10) = 150, which leaves a gap of 10.
        button->setPosition((w / 2) / (2 * n) * (2 * static_cast<float>(i) + 1) + w / 4, 0.3f * h);
        // Each keeps to its own slot of the middle half.
        button->setContentSize(engine::Size(std::min(BUTTON_WIDTH, w / 2 / n - BUTTON_GAP), BUTTON_HEIGHT));
        // Placing twice moves the buttons again but adds each only once.
        if (!button->getParent()) addChild(button);
    }
}

void DialogBox::fadePanel(float seconds, uint8_t opacity) {
    std::vector<engine::Node*> parts{root};
    for (const auto& button : buttons) parts.push_back(button.get());
    for (engine::Node* part : parts) {
        if (!part) continue;
        // A fade in has to start from nothing, while a fade out starts from whatever opacity the
        // part has, even halfway through opening.
        if (opacity > 0) part->setOpacity(0);
        part->runAction(engine::FadeTo::create(seconds, opacity));
    }
}

void DialogBox::show(engine::Node* parent) {
    // Placing comes first so that the buttons are in the tree when their fade starts.
    placeButtons();
    if (parent) parent->addChild(this);
    runAction(engine::FadeTo::create(0.25, SHADE_OPACITY));
    fadePanel(0.25, 255);
}

void DialogBox::removeFromParentWithFade() {
    fadePanel(0.25, 0);
    // This fade lasts as long as the panel's, 0.25 seconds; a shorter one would remove the dialog
    // while its panel is still visible.
    runAction(engine::Sequence::create({
        engine::FadeTo::create(0.25, 0),
        engine::CallBack::create([this] { removeFromParent(); }),
    }));
}
