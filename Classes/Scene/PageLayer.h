#pragma once
// One page of a story: its picture, and its text laid out character by
// character, each character a label of its own, so the text can be typed out
// one character per tick with a pause after every sentence. The text carries
// a small markup that changes the size and colour of the characters after it:
// $size:30$, $color:Red$, $both:30Red$ (any one character after the word).

#include <string>
#include <vector>

#include "Common/LumoScene.h"

namespace engine {
class Label;
}

class PageLayer : public BaseLayer {
public:
    struct Pattern {
        static const std::string SIZE;
        static const std::string COLOR;
        static const std::string BOTH;
        static const std::vector<std::string> COLORS;
    };

    static PageLayer* createWithText(const std::string& text, const std::string& fileName);
    bool initWithText(const std::string& text, const std::string& fileName);
    const char* kindName() const override { return "PageLayer"; }

    void initArray(const std::string& text);
    void createSprite(const std::string& fileName);
    std::vector<std::string> splitString(const std::string& text) const;
    void customText(std::vector<std::string> characters, int* index);
    engine::Color3B customColor(const std::string& body, int* index);
    bool match(const std::string& text, const std::string& pattern) const;

    void runAnimation();
    void runAnimationAll();
    void reset();
    // The whole page at once, as when its last sentence has been typed (a
    // story skipped to its end).
    void showAll();
    bool isFinishAnimete() const { return finished; }
    bool isRunningAnimete() const { return running; }
    engine::Label* getCurrentLabel() const;
    // Forgets the sentence groups: the labels stay on the page, but the page
    // can no longer be typed or started over. (The game's own operation; the
    // page's reference count is left alone.)
    void release();

    // Read-outs for the reading layer and the tests.
    int getGroupIndex() const { return groupIndex; }
    int getCharIndex() const { return charIndex; }
    int getFontSize() const { return fontSize; }
    engine::Color3B getFontColor() const { return fontColor; }
    const std::vector<std::vector<engine::Label*>>& getGroups() const { return groups; }
    int getLineGap() const { return lineGap; }

protected:
    PageLayer() = default;

private:
    int lineGap = 25;
    std::string fontName = "OsakaMono.ttf";
    std::vector<engine::Color3B> colors{{255, 0, 0}, {0, 0, 255}, {255, 255, 0}, {0, 255, 0}, {255, 255, 255}};
    int groupIndex = 0;
    int charIndex = 0;
    int fontSize = 24;
    engine::Color3B fontColor{255, 255, 255};
    bool finished = false;
    bool running = true;
    std::vector<std::vector<engine::Label*>> groups;
};
