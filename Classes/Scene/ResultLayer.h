#pragma once
// The verdict panel over the answer layer: the wrong-answer picture as the
// layout draws it, or for a right answer the clear picture, the commentary
// and the answer; also the commentary view of a solved riddle.

#include <functional>

#include "Common/LumoScene.h"

class Issue;

namespace engine::ui {
class Button;
class ImageView;
class Text;
}  // namespace engine::ui

class ResultLayer : public BaseLayer {
public:
    static ResultLayer* createWithIssue(Issue* issue, bool correct);
    bool initWithIssue(Issue* issue, bool correct);
    // Return or Escape close the panel as its close button does.
    bool keyPressed(const std::string& key) override;
    const char* kindName() const override { return "ResultLayer"; }

    void setup();
    void setCommentaryType();
    // What runs after the close button (the panel closes first).
    void setTouchEvent(std::function<void()> action);
    void close();

    engine::Node* getFrame() const { return frame; }
    engine::ui::ImageView* getResult() const { return result; }
    engine::ui::Text* getCommentary() const { return commentary; }
    engine::ui::Text* getAnswer() const { return answer; }
    engine::ui::Button* getClose() const { return closeBtn; }

private:
    engine::Node* frame = nullptr;
    engine::ui::ImageView* result = nullptr;
    engine::ui::Text* commentary = nullptr;
    engine::ui::Text* answer = nullptr;
    engine::ui::Button* closeBtn = nullptr;
    Issue* issue = nullptr;
};
