#pragma once
// The story reader: the pages of one story side by side in a strip that
// slides one window width per page, each page typed out character by
// character. A tap finishes the sentence being typed, resumes after a
// sentence pause, or turns the page once it is complete. The last page offers
// "閉じる" and a read-again button; the keyword story opens the keyword entry.

#include <functional>
#include <string>
#include <vector>

#include "Common/LumoScene.h"

namespace engine::ui {
class Button;
}
class PageLayer;

class SentenceLayer : public BaseLayer {
public:
    static SentenceLayer* createWithText(const std::string& texts, const std::string& fileNames,
                                         const std::string& separator);
    bool initWithText(const std::string& texts, const std::string& fileNames, const std::string& separator);
    const char* kindName() const override { return "SentenceLayer"; }

    engine::ui::Button* createButton(const engine::Vec2& position, const std::string& title,
                                     std::function<void()> action);
    void setText(const std::string& texts, const std::string& fileNames, const std::string& separator);
    // The panel the text is typed on, made tall enough for `lines` lines.
    void fitTextPanel(size_t lines);
    engine::Node* getTextPanel() const { return textPanel; }
    void update(float dt) override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    // Return or Space go on as a tap does (at the end, Return closes);
    // Escape skips a story read before.
    bool keyPressed(const std::string& key) override;
    // What a tap on the story does.
    void advance();
    // To the end of a story read before: every page shown, the end handled.
    void skip();
    bool isSkipOffered() const;
    void runSlideAnimation();
    void close();
    void readAgain();
    void showKeywordLayer();

    int getPageIndex() const { return pageIndex; }
    size_t getPageCount() const { return pages.size(); }
    PageLayer* getPage(size_t k) const;
    engine::Node* getPageStrip() const { return pageStrip; }
    engine::ui::Button* getCloseButton() const { return closeButton; }
    engine::ui::Button* getAgainButton() const { return againButton; }
    engine::ui::Button* getNextMarker() const { return nextMarker; }
    engine::ui::Button* getSkipButton() const { return skipButton; }
    // The stored setting that says the keyword story has been read to its
    // end once (it is the same story on every floor).
    static constexpr const char* KEYWORD_STORY_READ = "keywordStoryRead";
    bool isKeywordShown() const { return keywordShown; }

protected:
    SentenceLayer();
    ~SentenceLayer() override;

private:
    void scheduleTicks(float delay);
    void blinkMarker(PageLayer* page);
    void hideMarker();
    void offerEnd();

    float tickInterval = 0.1f;
    float fadeTime = 0.2f;
    int buttonFontSize = 28;
    engine::Size winSize;
    engine::ui::Button* closeButton = nullptr;
    engine::ui::Button* againButton = nullptr;
    engine::ui::Button* nextMarker = nullptr;
    engine::Node* textPanel = nullptr;
    engine::ui::Button* skipButton = nullptr;
    int pageIndex = 0;
    engine::Node* pageStrip = nullptr;
    // Held as plain layers: a page's own release() empties its sentence groups.
    std::vector<engine::RefPtr<BaseLayer>> pages;
    bool keywordShown = false;
};
