#pragma once
// The floor picker laid over the area screen: a list of the twelve floors,
// B1階 at the top, in which the player picks a floor already reached and
// moves there. A floor not reached yet flashes a short notice instead.

#include <functional>

#include "Common/LumoScene.h"

namespace engine {
class Sprite;
}
namespace engine::ui {
class Button;
class ListView;
}  // namespace engine::ui

class AreaLayer : public BaseLayer {
public:
    static AreaLayer* create();
    bool init() override;
    // Return moves to the selected floor; Escape closes the picker.
    bool keyPressed(const std::string& key) override;
    const char* kindName() const override { return "AreaLayer"; }

    void addBtnEvent(engine::ui::Button* button, std::function<void()> action);
    void setupListView();
    void showLayer();
    void setSelectedIndex();
    void moveArea();
    void close();

    int getSelectedIndex() const { return selectedIndex; }
    engine::ui::ListView* getListView() const { return listView; }
    engine::Node* getPanel() const { return panel; }

protected:
    AreaLayer() = default;

private:
    engine::ui::ListView* listView = nullptr;  // inside the panel
    engine::Node* panel = nullptr;             // a child of this layer
    int selectedIndex = 0;
};
