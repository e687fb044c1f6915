#pragma once
// The area screen, the first tab of the main screen: the floor label, the
// nine chests of the floor's riddles with their numbers, and the strip of
// nine keyword slots filled with the keywords of solved riddles. Buttons lead
// back to the title, to the help, to the floor picker and to the floor's story.

#include <functional>
#include <string>
#include <vector>

#include "Common/LumoScene.h"
#include "engine/base/Ref.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

class SelectLayer : public BaseLayer {
public:
    static SelectLayer* create();
    bool init() override;
    const char* kindName() const override { return "SelectLayer"; }

    // Riddles per floor.
    static int getBtnNum() { return 9; }

    void createBtns();
    void setup();
    void setLocation();
    void setKeywords();
    void setTexture();
    // Flies a newly found keyword into slot `position` (0 to 8) unless the
    // slot is filled already.
    void addKeyword(int position, std::string keyword);
    // Opens riddle `number` (1 to 9 on this floor) in the answer tab.
    void changeTab(int number);
    void addBtnEvent(engine::ui::Button* button, std::function<void()> action);

    engine::Node* getLayout() const { return layout; }
    engine::ui::Button* getSelectButton(int n) const;
    engine::ui::Text* getKeywordText(int n) const;

protected:
    SelectLayer() = default;
    ~SelectLayer() override;

private:
    engine::Node* layout = nullptr;  // a child of this layer
    std::vector<engine::RefPtr<engine::ui::Button>> selectBtns;
    std::vector<engine::RefPtr<engine::ui::Text>> keywords;
};
