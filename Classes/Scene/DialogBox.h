#pragma once
// A general message dialog: the message comes from its layout, any number of
// buttons are added in code and share one row; it fades in over a parent and
// fades out when closed.

#include <functional>
#include <string>
#include <vector>

#include "Common/LumoScene.h"
#include "engine/base/Ref.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

class DialogBox : public BaseLayer {
public:
    static DialogBox* create();
    static DialogBox* createWithMessage(std::string message);
    bool initWithMessage(std::string message);
    // Return presses the first button; Escape the closing one.
    bool keyPressed(const std::string& key) override;
    const char* kindName() const override { return "DialogBox"; }

    void setMessage(std::string message);
    void addButtonEvent(std::string title, std::function<void()> action);
    void addCloseEvent(std::string title);
    void placeButtons();
    void show(engine::Node* parent);
    void removeFromParentWithFade();

    engine::Node* getRoot() const { return root; }
    const std::vector<engine::RefPtr<engine::ui::Button>>& getButtons() const { return buttons; }

private:
    // The panel (frame, message, buttons) fading to this opacity.
    void fadePanel(float seconds, uint8_t opacity);
    engine::Node* root = nullptr;
    std::vector<engine::RefPtr<engine::ui::Button>> buttons;
    // The first button made by addCloseEvent (the list keeps it).
    engine::ui::Button* closeButton = nullptr;
};
