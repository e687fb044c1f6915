#pragma once
// The game's one modal message box: a framed text with up to two buttons
// that pops open and shut with a short scale animation.

#include <functional>
#include <string>

#include "Common/LumoScene.h"
#include "Scene/FrameMessages.h"

namespace engine {
class Sprite;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace engine

class FrameLayer : public BaseLayer {
public:
    enum class FrameType : int { TEXT_ONLY = 0, YES_ONLY = 1, YES_NO = 2 };
    using Messages = FrameMessages;

    static FrameLayer* createWithText(FrameType type, std::string text);
    bool initWithText(FrameType type, std::string text);
    // Return presses the default button, Escape the cancel (see BaseLayer).
    bool keyPressed(const std::string& key) override;
    const char* kindName() const override { return "FrameLayer"; }

    void createButtons();
    void addBtnEvent(engine::ui::Button* button, std::function<void()> action);
    // What the confirming button does before the frame closes.
    void setTouchEvent(std::function<void()> action);
    void setup();
    void hiddenButtons();
    void hiddenNoButton();
    void runAnimation(bool open);
    // Restyles a YES_NO frame as the review request.
    void customButtons();

    FrameType getType() const { return type; }
    engine::Node* getFrame() const { return frame; }
    engine::ui::Text* getText() const { return text; }
    engine::ui::Button* getYes() const { return yes; }
    engine::ui::Button* getNo() const { return no; }

private:
    FrameType type = FrameType::TEXT_ONLY;
    engine::Node* frame = nullptr;
    engine::ui::Text* text = nullptr;
    engine::ui::Button* yes = nullptr;
    engine::ui::Button* no = nullptr;
};
