#include "Scene/SentenceLayer.h"

#include <algorithm>

#include "Common/Common.h"
#include "Common/Constants.h"
#include "Manager/SceneManager.h"
#include "Model/Sentence.h"
#include "Scene/KeywordLayer.h"
#include "Scene/PageLayer.h"
#include "Scene/SentenceScene.h"
#include "engine/2d/Action.h"
#include "engine/2d/Label.h"
#include "engine/2d/Layer.h"
#include "engine/2d/Scale9Sprite.h"
#include "engine/2d/Scheduler.h"
#include "engine/2d/SceneRunner.h"
#include "engine/platform/Settings.h"
#include "engine/ui/Button.h"

namespace {
const std::string TICK = "sentenceTick";
const std::string BUTTON_FONT = "mplus-1c-regular.ttf";
const std::string CLOSE_PICTURE = "small_button.png";
// The 96-point picture hangs from 0.06 of the height: at this scale it ends
// above the bottom of the screen.
constexpr float AGAIN_SCALE = 0.6f;
const std::string AGAIN_CAPTION = "もう一度読む";
// 閉じる stands this far above the bottom of the screen.
constexpr float CLOSE_BOTTOM = 14;
// The panel under the text, as wide as the story pictures.
const std::string TEXT_PANEL = "story_panel.png";
constexpr float TEXT_PANEL_WIDTH = 560;
}  // namespace

SentenceLayer::SentenceLayer() : winSize(engine::SceneRunner::getInstance()->getWinSize()) {}

SentenceLayer::~SentenceLayer() = default;

SentenceLayer* SentenceLayer::createWithText(const std::string& texts, const std::string& fileNames,
                                             const std::string& separator) {
    auto* layer = new SentenceLayer();
    if (layer->initWithText(texts, fileNames, separator)) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool SentenceLayer::initWithText(const std::string& texts, const std::string& fileNames,
                                 const std::string& separator) {
    if (!BaseLayer::init(engine::Color4B(0, 0, 0, 255))) return false;
    const float W = winSize.width, H = winSize.height;

    // First, so it lies under the buttons and the pages.
    textPanel = engine::Scale9Sprite::create(TEXT_PANEL, engine::Rect(28, 28, 64, 64));
    textPanel->setName("textPanel");
    textPanel->setVisible(false);
    addChild(textPanel);

    nextMarker = createButton(engine::Vec2(0.8f * W, 0.2f * H), "▽", [] {});
    closeButton = createButton(engine::Vec2(0.5f * W, 0.05f * H), "閉じる", [this] { close(); });
    againButton = createButton(engine::Vec2(0.2f * W, 0.06f * H), "", [this] { readAgain(); });
    nextMarker->setName("next");
    closeButton->setName("close");
    againButton->setName("again");
    closeButton->setTitleFontName(BUTTON_FONT);
    nextMarker->setTitleFontName(BUTTON_FONT);
    // 閉じる looks like the game's other buttons, low enough to stay clear
    // of a page's sixth line; the "again" picture is drawn small enough to
    // stay on the screen.
    closeButton->loadTextureNormal(CLOSE_PICTURE);
    closeButton->setScale9Enabled(true);
    closeButton->setContentSize(engine::Size(170, 50));
    // Its top at 0.05 of the height left it 5 points above the bottom edge.
    closeButton->setPositionY(std::max(0.05f * H, CLOSE_BOTTOM + 50));
    closeButton->setTitleColor(engine::Color3B(247, 241, 227));
    againButton->setScale(AGAIN_SCALE);
    // The round picture says what it does: a caption above it, fading with it.
    auto* caption = engine::Label::create(AGAIN_CAPTION, BUTTON_FONT, 20.f / AGAIN_SCALE);
    caption->setName("againCaption");
    caption->setTextColor(engine::Color4B(247, 241, 227, 255));
    caption->setAnchorPoint(engine::Vec2(0.5f, 0.f));
    caption->setPosition(againButton->getContentSize().width / 2, againButton->getContentSize().height + 4);
    againButton->addChild(caption);
    againButton->setCascadeOpacityEnabled(true);
    // The marker only blinks: a tap on it goes on with the story like any other.
    nextMarker->setTouchEnabled(false);
    // The two end buttons take taps only once they have faded in.
    closeButton->setTouchEnabled(false);
    againButton->setTouchEnabled(false);

    // A story read before can be skipped to its end.
    skipButton = createButton(engine::Vec2(W - 100, H - 24), "スキップ", [this] { skip(); });
    skipButton->setName("skip");
    skipButton->setTitleFontName(BUTTON_FONT);
    skipButton->loadTextureNormal(CLOSE_PICTURE);
    skipButton->setScale9Enabled(true);
    skipButton->setContentSize(engine::Size(150, 52));
    skipButton->setTitleColor(engine::Color3B(247, 241, 227));
    skipButton->setOpacity(255);
    skipButton->setVisible(false);
    if (auto* scene = dynamic_cast<SentenceScene*>(SceneManager::getInstance()->getCurrentScene())) {
        Sentence* story = scene->getSentenceData();
        const bool readBefore =
            story && (story->isIndicate() ||
                      (story->getSentenceId() == "2" &&
                       engine::Settings::getInstance()->getBoolForKey(KEYWORD_STORY_READ, false)));
        skipButton->setVisible(readBefore);
    }
    skipButton->setTouchEnabled(skipButton->isVisible());

    engine::Layer* strip = engine::Layer::create();
    pageStrip = strip;
    addChild(strip);

    setOpacity(200);
    setText(texts, fileNames, separator);
    return true;
}

engine::ui::Button* SentenceLayer::createButton(const engine::Vec2& position, const std::string& title,
                                                std::function<void()> action) {
    engine::ui::Button* button = engine::ui::Button::create();
    button->setTitleText(title);
    button->setTitleFontSize(static_cast<float>(buttonFontSize));
    // The anchor is the middle of the top edge, so a position gives where the button hangs from,
    // not its centre.
    button->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
    button->setPosition(position);
    button->setOpacity(0);
    button->addTouchEventListener([action](engine::Ref*, engine::ui::Widget::TouchEventType type) {
        if (type == engine::ui::Widget::TouchEventType::ENDED && action) action();
    });
    // An empty title marks the picture button.
    if (title.empty()) button->loadTextureNormal(Constants::ImageFileName::AGAIN);
    addChild(button);
    return button;
}

void SentenceLayer::setText(const std::string& texts, const std::string& fileNames, const std::string& separator) {
    const std::vector<std::string> pageTexts = Lumo::Common::splitString(texts, separator);
    const std::vector<std::string> pictures = Lumo::Common::splitString(fileNames, separator);
    size_t lines = 0;
    for (size_t k = 0; k < pageTexts.size(); ++k) {
        // A page without its own picture shows its text on the bare background.
        const std::string picture = k < pictures.size() ? pictures[k] : std::string();
        PageLayer* page = PageLayer::createWithText(pageTexts[k], picture);
        if (!page) continue;
        pages.emplace_back(page);
        page->setPositionX(static_cast<float>(pages.size() - 1) * winSize.width);
        pageStrip->addChild(page);
        lines = std::max(lines, Lumo::Common::splitString(pageTexts[k], "\n").size());
    }
    fitTextPanel(lines);
    scheduleTicks(fadeTime);
}

void SentenceLayer::fitTextPanel(size_t lines) {
    // The text is typed on a panel of its own, under the strip of pages and
    // the buttons: as wide as the pictures, from a little above the first
    // line to a little below the last line of the story's longest page.
    if (lines == 0 || !textPanel) return;
    const float fontSize = 24, lineStep = 50, pad = 20;
    const float firstLine = winSize.height / 3.5f;
    const float top = firstLine + fontSize * 1.5f + pad;
    float bottom = firstLine - lineStep * static_cast<float>(lines - 1) - pad;
    // 閉じる and もう一度読む (with its caption) come up at the story's end
    // under the text: a panel reaching down into them takes them whole, so
    // its edge never runs through a button.
    float buttonsTop = closeButton->getBoundingBox().getMaxY(), buttonsBottom = closeButton->getBoundingBox().getMinY();
    for (engine::Node* node : {static_cast<engine::Node*>(againButton), againButton->getChildByName("againCaption")}) {
        const engine::Size size = node->getContentSize();
        const engine::Vec2 low = convertToNodeSpace(node->convertToWorldSpace(engine::Vec2(0, 0)));
        const engine::Vec2 high = convertToNodeSpace(node->convertToWorldSpace(engine::Vec2(size.width, size.height)));
        buttonsTop = std::max(buttonsTop, high.y);
        buttonsBottom = std::min(buttonsBottom, low.y);
    }
    if (bottom < buttonsTop + pad / 2) bottom = std::min(bottom, std::max(0.f, buttonsBottom - pad * 0.75f));
    textPanel->setAnchorPoint(engine::Vec2(0.5f, 0.f));
    textPanel->setContentSize(engine::Size(TEXT_PANEL_WIDTH, top - bottom));
    textPanel->setPosition(engine::Vec2(winSize.width / 2, bottom));
    textPanel->setVisible(true);
}

PageLayer* SentenceLayer::getPage(size_t k) const {
    // An index past the end gives null. This also covers pages.size() - 1 on an empty list, which
    // wraps to a huge number.
    return k < pages.size() ? static_cast<PageLayer*>(pages[k].get()) : nullptr;
}

void SentenceLayer::scheduleTicks(float delay) {
    // The ticks are registered under the TICK name, by which update, a tap and close can stop
    // them.
    schedule([this](float dt) { update(dt); }, tickInterval, engine::Scheduler::REPEAT_FOREVER, delay, TICK);
}

void SentenceLayer::blinkMarker(PageLayer* page) {
    // The tag is the height of the label's text line. Without a label the marker stays where it
    // was.
    if (engine::Label* label = page->getCurrentLabel()) nextMarker->setPositionY(static_cast<float>(label->getTag()));
    // Ends an earlier blink first, so that two of them do not work on the opacity at once.
    nextMarker->stopAllActions();
    nextMarker->runAction(engine::RepeatForever::create(
        engine::Sequence::create({engine::FadeIn::create(fadeTime), engine::FadeOut::create(fadeTime)})));
}

void SentenceLayer::hideMarker() {
    nextMarker->stopAllActions();
    nextMarker->setOpacity(0);
}

void SentenceLayer::update(float) {
    PageLayer* page = getPage(static_cast<size_t>(pageIndex));
    if (!page) {
        unschedule(TICK);
        return;
    }
    // A finished page is not typed again, since that would start it over once its indices are back
    // at 0. The running flag is read after the call, because the call may just have cleared it.
    if (!page->isFinishAnimete()) page->runAnimation();
    if (!page->isRunningAnimete()) {
        unschedule(TICK);
        blinkMarker(page);
    }
}

bool SentenceLayer::onTouchBegan(engine::Touch*, engine::Event*) {
    advance();
    return true;
}

void SentenceLayer::advance() {
    hideMarker();
    PageLayer* page = getPage(static_cast<size_t>(pageIndex));
    if (!page) return;
    const bool lastPage = static_cast<size_t>(pageIndex) + 1 >= pages.size();
    if (page->isFinishAnimete() && !lastPage) {
        runSlideAnimation();
        return;
    }
    if (!page->isRunningAnimete() && !page->isFinishAnimete()) scheduleTicks(0);
    if (page->isRunningAnimete()) {
        page->runAnimationAll();
        unschedule(TICK);
        blinkMarker(page);
    }
    if (page->isFinishAnimete() && lastPage) offerEnd();
    PageLayer* last = getPage(pages.size() - 1);
    if (last && last->isFinishAnimete() && !keywordShown) showKeywordLayer();
}

void SentenceLayer::offerEnd() {
    for (engine::ui::Button* button : {closeButton, againButton}) {
        button->stopAllActions();
        button->runAction(engine::FadeIn::create(1.0));
        button->setTouchEnabled(true);
    }
    hideMarker();
    skipButton->setVisible(false);
    skipButton->setTouchEnabled(false);
}

bool SentenceLayer::isSkipOffered() const { return skipButton->isVisible() && skipButton->isTouchEnabled(); }

void SentenceLayer::skip() {
    if (pages.empty() || !isSkipOffered()) return;
    unschedule(TICK);
    pageStrip->stopAllActions();
    pageIndex = static_cast<int>(pages.size()) - 1;
    pageStrip->setPositionX(-static_cast<float>(pageIndex) * winSize.width);
    for (size_t k = 0; k + 1 < pages.size(); ++k) getPage(k)->setOpacity(0);  // as when turned
    getPage(pages.size() - 1)->showAll();
    offerEnd();
    if (!keywordShown) showKeywordLayer();
}

bool SentenceLayer::keyPressed(const std::string& key) {
    if (key == "Escape") {
        if (!isSkipOffered()) return false;
        skip();
        return true;
    }
    if (key != "Return" && key != "Space") return false;
    // At the end, Return is 閉じる (once it has faded in far enough to be seen).
    if (key == "Return" && closeButton->isTouchEnabled() && closeButton->isVisible()) return closeButton->press();
    advance();
    return true;
}

void SentenceLayer::runSlideAnimation() {
    pageStrip->runAction(
        engine::MoveTo::create(fadeTime, engine::Vec2(-(pageIndex + 1) * winSize.width, 0)));
    if (PageLayer* leaving = getPage(static_cast<size_t>(pageIndex)))
        leaving->runAction(engine::FadeTo::create(fadeTime, 0));
    pageIndex += 1;
    // The delay equals the slide time, so typing starts as the new page arrives.
    scheduleTicks(fadeTime);
}

void SentenceLayer::close() {
    // Pages whose groups are gone cannot be typed any more.
    unschedule(TICK);
    // The cast picks the page's own release, which clears its sentence groups and is not the
    // reference-counting one.
    for (auto& page : pages) static_cast<PageLayer*>(page.get())->release();
    closeButton->setVisible(false);
    // Keeps a second tap during the fade from asking for the scene change again.
    closeButton->setTouchEnabled(false);
    againButton->setTouchEnabled(false);
    SceneManager::getInstance()->sceneWithFade(SceneManager::MAIN);
}

void SentenceLayer::readAgain() {
    // Read once now: the story may be skipped to its end again.
    skipButton->setVisible(true);
    skipButton->setTouchEnabled(true);
    pageStrip->stopAllActions();
    pageStrip->setPositionX(0);
    pageIndex = 0;
    for (engine::ui::Button* button : {closeButton, againButton}) {
        button->stopAllActions();
        button->runAction(engine::FadeOut::create(fadeTime));
        button->setTouchEnabled(false);
    }
    hideMarker();
    for (auto& page : pages) static_cast<PageLayer*>(page.get())->reset();
    scheduleTicks(fadeTime);
}

void SentenceLayer::showKeywordLayer() {
    auto* scene = dynamic_cast<SentenceScene*>(SceneManager::getInstance()->getCurrentScene());
    keywordShown = true;
    if (!scene || !scene->getSentenceData() || scene->getSentenceData()->getSentenceId() != "2") return;
    engine::Settings::getInstance()->setBoolForKey(KEYWORD_STORY_READ, true);
    runAction(engine::Sequence::create({engine::Delay::create(1.0), engine::CallBack::create([this] {
                                            if (KeywordLayer* keyword = KeywordLayer::create()) addChild(keyword);
                                        })}));
    closeButton->setVisible(false);
    againButton->setVisible(false);
    closeButton->setTouchEnabled(false);
    againButton->setTouchEnabled(false);
}
