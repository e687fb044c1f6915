#pragma once
// The step-by-step help laid over a screen: it dims the screen, shows one
// explanation at a time with a blinking marker on the part explained, and
// moves on one step per tap until it fades away after the last.

#include <string>
#include <vector>

#include "Common/LumoScene.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

class HelpLayer : public BaseLayer {
public:
    static HelpLayer* createWithTabType(int tabType);
    // The name of the dark plate under each explanation text.
    static const char* const PLATE_NAME;
    bool initWithTabType(int tabType);
    const char* kindName() const override { return "HelpLayer"; }

    void setup(std::string file, int steps);
    void runAnimation(int step);
    void touch();
    // Return or Space go on to the next step as a tap does.
    bool keyPressed(const std::string& key) override;
    void setHintNumber(std::string number);

    int getStep() const { return step; }
    bool isReady() const { return ready; }
    int getStepCount() const { return static_cast<int>(markers.size()); }
    engine::ui::Button* getMarker(int i) const;
    engine::ui::Text* getText(int i) const;

private:
    int step = 0;
    bool ready = false;
    std::vector<engine::ui::Button*> markers;
    std::vector<engine::ui::Text*> texts;
};
