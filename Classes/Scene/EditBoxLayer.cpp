#include "Scene/EditBoxLayer.h"

#include "Common/Constants.h"
#include "Native/NativeLauncher.h"
#include "engine/2d/Scale9Sprite.h"
#include "engine/platform/Settings.h"
#include "engine/ui/KanjiConverter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

using engine::ui::EditBox;

EditBoxLayer* EditBoxLayer::create(const engine::Rect& rect) {
    auto* box = new EditBoxLayer();
    if (box->init(rect)) {
        box->autorelease();
        return box;
    }
    delete box;
    return nullptr;
}

EditBoxLayer::~EditBoxLayer() = default;

void EditBoxLayer::loadKanaInput() {
    engine::Settings* settings = engine::Settings::getInstance();
    EditBox::KanaInput input;
    input.enabled = settings->getBoolForKey(KANA_INPUT_SETTING, true);
    input.katakana = settings->getBoolForKey(KATAKANA_SETTING, false);
    EditBox::setKanaInput(input);
    // Kanji from the system's dictionary, where the game was built with one.
    if (!EditBox::getKanjiConverter()) EditBox::setKanjiConverter(engine::ui::systemKanjiConverter());
    // The player's switch is kept for the next box and the next game.
    EditBox::setKanaInputObserver([](const EditBox::KanaInput& now) {
        engine::Settings* s = engine::Settings::getInstance();
        s->setBoolForKey(KANA_INPUT_SETTING, now.enabled);
        s->setBoolForKey(KATAKANA_SETTING, now.katakana);
    });
}

void EditBoxLayer::takeKeyboard() {
    if (!NativeLauncher::isAndroid()) openKeyboard();
}

bool EditBoxLayer::init(const engine::Rect& rect) {
    loadKanaInput();
    engine::Scale9Sprite* background = engine::Scale9Sprite::create(Constants::ImageFileName::EDITBOX);
    if (!background) return false;
    if (!initWithSizeAndBackgroundSprite(rect.size, background)) return false;
    createEditBox(rect);
    return true;
}

void EditBoxLayer::createEditBox(const engine::Rect& rect) {
    setFontColor(engine::Color4B(255, 255, 255, 255));
    setPlaceholderFontColor(engine::Color4B(255, 255, 255, 255));
    // Typed text is black; the mirror below is what the player sees.
    setFontColor(engine::Color4B(0, 0, 0, 255));
    setPlaceholderFontColor(PROMPT_COLOR);
    // The box's own text takes the mirror's font, so that a composition and
    // the caret follow the mirrored text exactly (and, standing in for a phone's
    // text field, it looks like the mirror).
    setFontName(fontName);
    setFontSize(36);
    setTextPadding(PADDING);
    setTextVisible(false);
    // What typed letters become, and the keys that switch it.
    setKanaMarkVisible(true);
    setAnchorPoint(engine::Vec2(0, 0));
    setPosition(rect.origin);
    setMaxLength(MAX_LENGTH);
    setReturnType(KeyboardReturnType::DONE);
    setInputMode(InputMode::SINGLE_LINE);

    mirrorText = engine::ui::Text::create(placeholder, fontName, 36);
    mirrorText->setTextColor(engine::Color4B(0, 0, 0, 255));
    mirrorText->setAnchorPoint(engine::Vec2(0, 0.5f));
    mirrorText->setIgnoreAnchorPointForPosition(false);
    // Centred as the box centres its own text.
    mirrorText->setPosition(engine::Vec2(PADDING, 25 + TEXT_RISE));
    mirrorText->setTextHorizontalAlignment(engine::ui::TextHAlignment::LEFT);
    // The mirror only shows; taps go to the box under it.
    mirrorText->setTouchEnabled(false);
    addChild(mirrorText);
    // From here on the box tells the mirror of every change (textDisplayChanged).
    refreshMirror();
}

void EditBoxLayer::textDisplayChanged() { refreshMirror(); }

void EditBoxLayer::refreshMirror() {
    if (!mirrorText) return;
    const std::string& typed = getText();
    // The prompt, in grey, only while nothing is typed or being composed.
    static const std::string nothing;
    const std::string& shown = !typed.empty() ? typed : getComposition().empty() ? placeholder : nothing;
    if (mirrorText->getString() != shown) mirrorText->setString(shown);
    const engine::Color4B colour = typed.empty() ? PROMPT_COLOR : engine::Color4B(0, 0, 0, 255);
    if (mirrorText->getTextColor() != colour) mirrorText->setTextColor(colour);
}

void EditBoxLayer::setButton(engine::ui::Button* b) { button = b; }

engine::ui::Button* EditBoxLayer::getButton() const { return button.get(); }

void EditBoxLayer::showNativeField(bool shown) {
    if (mirrorText) mirrorText->setVisible(!shown);
    setTextVisible(shown);
}
