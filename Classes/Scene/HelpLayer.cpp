#include "Scene/HelpLayer.h"

#include "Native/NativeLauncher.h"

#include "Common/Common.h"
#include "Common/Constants.h"
#include "engine/2d/Action.h"
#include "engine/2d/Layer.h"
#include "engine/base/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Text.h"

using engine::ui::Widget;

const char* const HelpLayer::PLATE_NAME = "plate";

namespace {
// The blinking marker repeats this many times: for as long as anyone reads.
constexpr unsigned BLINKS = 4294967295u;
// The plate under each explanation: its colour and how far it reaches past the text.
constexpr engine::Color4B PLATE_COLOUR(24, 19, 14, 255);
constexpr float PLATE_X = 14, PLATE_Y = 4;

// Puts a dark plate under an explanation, so that nothing the overlay dims
// (labels, the answer box's marks, the riddle's lines) shows between its
// letters. The plate fades in and out with the text.
void underlay(engine::ui::Text* text) {
    const engine::Size s = text->getContentSize();
    auto* plate = engine::ColorLayer::create(PLATE_COLOUR, s.width + 2 * PLATE_X, s.height + 2 * PLATE_Y);
    plate->setName(HelpLayer::PLATE_NAME);
    plate->setPosition(-PLATE_X, -PLATE_Y);
    text->addChild(plate, -1);
    text->setCascadeOpacityEnabled(true);
}

// The full-screen button that takes the taps: a button tagged -1. (Nodes
// without a tag also read -1, so only buttons that are not step markers count.)
engine::ui::Button* findTapButton(engine::Node* node, int steps) {
    for (engine::Node* child : node->getChildren()) {
        auto* button = dynamic_cast<engine::ui::Button*>(child);
        if (button && button->getTag() == -1) {
            bool marker = false;
            for (int i = 0; i < steps; ++i) marker = marker || button->getName() == Lumo::Common::to_string(i);
            if (!marker) return button;
        }
        if (auto* found = findTapButton(child, steps)) return found;
    }
    return nullptr;
}
}  // namespace

HelpLayer* HelpLayer::createWithTabType(int tabType) {
    auto* layer = new HelpLayer();
    if (layer->initWithTabType(tabType)) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool HelpLayer::initWithTabType(int tabType) {
    if (!BaseLayer::init(engine::Color4B(0, 0, 0, 0))) return false;
    switch (tabType) {
        case 0: setup(Constants::SelectHelpLayer::NAME, 3); break;
        case 1: setup(Constants::AnswerHelpLayer::NAME, 4); break;
        default: setup(Constants::HintHelpLayer::NAME, 2); break;
    }
    runAction(engine::FadeTo::create(0.5, 200));
    runAnimation(0);
    return true;
}

void HelpLayer::setup(std::string file, int steps) {
    engine::Node* layout = engine::ui::LayoutLoader::createNode(file);
    addChild(layout);
    for (int i = 0; i < steps; ++i) {
        auto* marker = engine::ui::seekByName<engine::ui::Button>(layout, Lumo::Common::to_string(i));
        auto* text = dynamic_cast<engine::ui::Text*>(engine::ui::seekByTag(layout, i));
        if (!marker || !text) {
            engine::logAt(engine::LogLevel::Error, "%s: step %d has no marker or no text", file.c_str(), i);
            // A stand-in keeps the step count, so the overlay can still be closed.
            if (!marker) {
                marker = engine::ui::Button::create();
                layout->addChild(marker);
            }
            if (!text) {
                text = engine::ui::Text::create();
                layout->addChild(text);
            }
        }
        // The player clicks on the desktop and taps on a phone.
        text->setString(NativeLauncher::inPlayersWords(text->getString()));
        // Markers only point; the taps belong to the full-screen button.
        marker->setTouchEnabled(false);
        marker->setOpacity(0);
        underlay(text);
        text->setOpacity(0);
        markers.push_back(marker);
        texts.push_back(text);
    }
    engine::ui::Button* tap = findTapButton(layout, steps);
    if (!tap) {
        engine::logAt(engine::LogLevel::Error, "%s has no tap button tagged -1", file.c_str());
        return;
    }
    tap->setTouchEnabled(true);
    tap->addTouchEventListener([this](engine::Ref*, Widget::TouchEventType event) {
        if (event == Widget::TouchEventType::ENDED) touch();
    });
}

void HelpLayer::runAnimation(int shown) {
    for (size_t i = 0; i < markers.size(); ++i) {
        texts[i]->setOpacity(0);
        markers[i]->setOpacity(0);
        if (static_cast<int>(i) != shown) markers[i]->stopAllActions();
    }
    if (shown < 0 || shown >= getStepCount()) return;
    markers[shown]->runAction(engine::Repeat::create(
        engine::Sequence::create({engine::FadeIn::create(0.5), engine::FadeOut::create(0.5)}), BLINKS));
    texts[shown]->runAction(engine::Sequence::create({
        engine::FadeIn::create(1.0),
        engine::CallBack::create([this] { ready = true; }),
    }));
}

bool HelpLayer::keyPressed(const std::string& key) {
    if (key != "Return" && key != "Space") return false;
    touch();
    return true;
}

void HelpLayer::touch() {
    if (!ready) return;
    ++step;
    ready = false;
    if (step == getStepCount()) {
        texts.back()->runAction(engine::FadeOut::create(0.5));
        runAction(engine::Sequence::create({
            engine::FadeOut::create(0.5),
            engine::CallBack::create([this] { removeFromParent(); }),
        }));
    } else if (step < getStepCount()) {
        runAnimation(step);
    }
}

void HelpLayer::setHintNumber(std::string number) {
    if (!markers.empty()) markers[0]->setTitleText("No." + number);
}

engine::ui::Button* HelpLayer::getMarker(int i) const {
    return i >= 0 && i < getStepCount() ? markers[static_cast<size_t>(i)] : nullptr;
}

engine::ui::Text* HelpLayer::getText(int i) const {
    return i >= 0 && i < getStepCount() ? texts[static_cast<size_t>(i)] : nullptr;
}
