#pragma once
// The keyword question at the end of the keyword story: the nine slots of the
// current area with the letters collected so far, an input box and three
// buttons (done, retire, hint). A right keyword opens the area below and goes
// back to the main screen; the right keyword of the last area starts the
// ending story.

#include <functional>
#include <string>
#include <vector>

#include "Common/LumoScene.h"
#include "Scene/FrameLayer.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/Text.h"

namespace engine {
class Sprite;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace engine
class EditBoxLayer;

class KeywordLayer : public BaseLayer, public engine::ui::EditBoxDelegate {
public:
    ENGINE_CREATE_FUNC(KeywordLayer)
    bool init() override;
    const char* kindName() const override { return "KeywordLayer"; }

    void createBtns();
    void addBtnEvent(engine::ui::Button* button, std::function<void()> action);
    void createEditBox();
    void setKeyword();
    void answer();
    void showFrameLayer(FrameLayer::FrameType type, bool correct, const std::string& text);
    void sceneTransition(bool correct);
    void setEnding();
    void setHitnBtnName(const std::string& name);
    void touchEnded(engine::Vec2 point) override;

    void editBoxEditingDidBegin(engine::ui::EditBox* box) override;
    void editBoxEditingDidEnd(engine::ui::EditBox* box) override;
    void editBoxTextChanged(engine::ui::EditBox* box, const std::string& text) override;
    void editBoxReturn(engine::ui::EditBox* box) override;

    EditBoxLayer* getEditBox() const { return editBox; }
    engine::Node* getPanel() const { return panel.get(); }
    const std::vector<engine::RefPtr<engine::ui::Text>>& getKeywordTexts() const { return keywordTexts; }
    engine::ui::Button* getDoneButton() const { return doneButton; }
    // A letter hint ("最初の文字【…】" and its pair) joins the hint lines in
    // the panel, between the letter slots and the input box, in the place of
    // the guide line.
    void addHintLine(const std::string& text);
    engine::ui::Text* getHintText() const { return hintText; }
    engine::ui::Button* getHintButton() const { return hintButton; }
    bool isRetired() const { return retired; }
    engine::Vec2 getLastTouch() const { return lastTouch; }

protected:
    KeywordLayer() = default;
    ~KeywordLayer() override;

private:
    void retire();
    void hint();

    int keywordCount = 9;
    EditBoxLayer* editBox = nullptr;
    engine::RefPtr<engine::Node> panel;
    engine::ui::Text* guideText = nullptr;
    engine::ui::Text* hintText = nullptr;
    std::vector<std::string> hintLines;
    std::vector<engine::RefPtr<engine::ui::Text>> keywordTexts;
    engine::ui::Button* doneButton = nullptr;
    engine::ui::Button* hintButton = nullptr;
    bool retired = false;
    engine::Vec2 lastTouch{0, 0};
};
