#pragma once
// The hint book: one page per riddle with its two hints, released one after
// the other for coins; turns through every riddle, offers a coin video when
// the coins do not pay, and shows its help the first time it is used.

#include <functional>
#include <string>

#include "Common/LumoScene.h"
#include "Scene/FrameLayer.h"

class Hint;

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

class HintLayer : public BaseLayer {
public:
    static HintLayer* createWithPage(std::string id);
    bool initWithPage(std::string id);
    // Escape closes the book; Left and Right turn its pages.
    bool keyPressed(const std::string& key) override;
    const char* kindName() const override { return "HintLayer"; }

    void createBtns();
    void addBtnEvent(engine::ui::Button* button, std::function<void()> action);
    void turn(bool forward);
    void setHintText();
    void runAnimation(bool open);
    void chooseFrameComment();
    void fadeInHint(Hint* hint);
    void showHelpLayer();
    void showFrameLayer(FrameLayer::FrameType type, std::string text, std::function<void()> action);
    void updateCoins(int delta);

    int getPage() const { return page; }
    int getLastPage() const { return lastPage; }
    int getPrice() const { return price; }
    engine::Node* getBase() const { return base; }
    engine::Node* getBook() const { return book; }
    engine::ui::Text* getLeftText() const { return leftText; }
    engine::ui::Text* getRightText() const { return rightText; }
    engine::ui::Text* getCoinText() const { return coinText; }

protected:
    ~HintLayer() override;

private:
    int lastPage = 108;
    int price = 100;
    int page = 1;
    engine::Node* base = nullptr;
    engine::Node* book = nullptr;
    engine::ui::Text* leftText = nullptr;
    engine::ui::Text* rightText = nullptr;
    engine::ui::Text* coinText = nullptr;
};
