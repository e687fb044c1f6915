#pragma once
// The game's one-line input: the box in which the player types a riddle
// answer or an area keyword. It is the engine's edit box with the game's
// look, a limit of 15 characters and a mirror text inside the box that shows
// what has been typed, or the prompt while the box is empty. The box's own
// text drawing is off: the mirror shows it, and the owner may hide the mirror
// while the host's text field is in front.

#include <string>

#include "engine/base/Ref.h"
#include "engine/ui/EditBox.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

class EditBoxLayer : public engine::ui::EditBox {
public:
    static EditBoxLayer* create(const engine::Rect& rect);
    bool init(const engine::Rect& rect);
    const char* kindName() const override { return "EditBoxLayer"; }

    void createEditBox(const engine::Rect& rect);

    // The submit button that belongs to this box (the box only keeps it).
    void setButton(engine::ui::Button* button);
    engine::ui::Button* getButton() const;
    engine::ui::Text* getMirrorText() const { return mirrorText; }
    // The phone's own text field in front of the box (Android): the mirror
    // hides, and the box, standing in for that field, draws what is typed.
    void showNativeField(bool shown);
    const std::string& getPromptText() const { return placeholder; }
    // The box takes the keyboard as its screen opens, so the player types
    // without clicking it first. Not on Android, where that would raise the
    // phone's keyboard over the screen unasked.
    void takeKeyboard();

    static constexpr int MAX_LENGTH = 15;
    // Space between the box's edges and the text.
    static constexpr float PADDING = 14;
    static constexpr engine::Color4B PROMPT_COLOR{128, 128, 128, 255};
    // Stored settings of the kana input typed romaji go through: whether it
    // is on (true by default) and whether it makes katakana (false).
    static constexpr const char* KANA_INPUT_SETTING = "kanaInput";
    static constexpr const char* KATAKANA_SETTING = "kanaKatakana";
    // Takes the stored choice into every box and keeps the player's changes.
    static void loadKanaInput();

protected:
    EditBoxLayer() = default;
    ~EditBoxLayer() override;
    void textDisplayChanged() override;

private:
    // The mirror shows the typed text in black, or the prompt in grey while
    // nothing is typed or being composed.
    void refreshMirror();

    engine::WeakPtr<engine::ui::Button> button;
    std::string fontName = "mplus-1c-regular.ttf";
    std::string placeholder = "回答を入力してください。";
    engine::ui::Text* mirrorText = nullptr;
};
