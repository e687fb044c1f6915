/*
 * Runs an overlay whose visible state follows from the page number and the release count of that
 * page's Hint. initWithPage finds the widgets, wires the buttons and registers the layer with
 * ProgressManager; taps and keys then end in the same handlers. A purchase goes from
 * chooseFrameComment through the message frame's callback to fadeInHint, which changes hint and
 * coins, saves them and redraws. Texts and buttons may be missing from the layout, so their
 * pointers are checked before use. Closing fades base out, then unregisters and removes the layer.
 */
#include "Scene/HintLayer.h"

#include "Common/Common.h"
#include "Common/Constants.h"
#include "Manager/CsvManager.h"
#include "Manager/PlayRecord.h"
#include "Manager/ProgressManager.h"
#include "Manager/SoundManager.h"
#include "Model/Hint.h"
#include "Native/NativeLauncher.h"
#include "Scene/HelpLayer.h"
#include "engine/2d/Action.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Text.h"

using engine::ui::Button;
using engine::ui::Widget;

HintLayer* HintLayer::createWithPage(std::string id) {
    auto* layer = new HintLayer();
    if (layer->initWithPage(std::move(id))) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

// The comparison with this matters: if another book has registered since, its entry must survive
// the destruction of this one.
HintLayer::~HintLayer() {
    // A book torn down with its screen must not stay known as the open one.
    ProgressManager* progress = ProgressManager::getInstance();
    if (progress->getHintLayer() == this) progress->setHintLayer(nullptr);
}

bool HintLayer::initWithPage(std::string id) {
    if (!BaseLayer::init(engine::Color4B(0, 0, 0, 1))) return false;
    engine::Node* layout = engine::ui::LayoutLoader::createNode(Constants::HintLayer::NAME);
    base = engine::ui::seekByName(layout, Constants::HintLayer::BASE);
    if (!base) {
        engine::logAt(engine::LogLevel::Error, "%s has no \"%s\"", Constants::HintLayer::NAME.c_str(),
                      Constants::HintLayer::BASE.c_str());
        // An empty node stands in, so base is never null and the searches below simply find
        // nothing.
        base = engine::Node::create();
    }
    base->setCascadeOpacityEnabled(true);
    base->setOpacity(0);
    // Leaving the layout drops the parent's reference. This one keeps base alive until addChild
    // has taken its own, and the release below gives it back.
    base->retain();
    base->removeFromParentAndCleanup(false);
    addChild(base);
    base->release();

    book = engine::ui::seekByName(base, Constants::HintLayer::BOOK);
    if (!book) book = base;
    coinText = engine::ui::seekByName<engine::ui::Text>(base, Constants::HintLayer::COIN);
    leftText = engine::ui::seekByName<engine::ui::Text>(book, Constants::HintLayer::HINT_LEFT);
    rightText = engine::ui::seekByName<engine::ui::Text>(book, Constants::HintLayer::HINT_RIGHT);

    // The clamp keeps page between 1 and lastPage, which turn() relies on: "0" opens page 1 and
    // "200" opens page 108.
    page = Lumo::Common::stoi(id);
    // A page outside the book opens the nearest one.
    if (page < 1) page = 1;
    if (page > lastPage) page = lastPage;

    if (coinText) coinText->setString(Lumo::Common::to_string(ProgressManager::getInstance()->getTotalCoin()));

    createBtns();
    runAnimation(true);
    setHintText();
    showHelpLayer();
    ProgressManager::getInstance()->setHintLayer(this);
    return true;
}

// Keys go through the buttons themselves, so a key does just what a tap on that button does. False
// means the key is not one of these three, the button is missing, or press() refused.
bool HintLayer::keyPressed(const std::string& key) {
    const char* name = key == "Escape" ? Constants::HintLayer::CLOSE.c_str()
                       : key == "Left" ? Constants::HintLayer::BACK.c_str()
                       : key == "Right" ? Constants::HintLayer::NEXT.c_str()
                                        : nullptr;
    if (!name) return false;
    Button* button = engine::ui::seekByName<Button>(base, name);
    return button && button->press();
}

void HintLayer::createBtns() {
    addBtnEvent(engine::ui::seekByName<Button>(base, Constants::HintLayer::RELEASE), [this] { chooseFrameComment(); });
    addBtnEvent(engine::ui::seekByName<Button>(base, Constants::HintLayer::NEXT), [this] { turn(true); });
    addBtnEvent(engine::ui::seekByName<Button>(base, Constants::HintLayer::BACK), [this] { turn(false); });
    addBtnEvent(engine::ui::seekByName<Button>(base, Constants::HintLayer::CLOSE), [this] { runAnimation(false); });
}

void HintLayer::addBtnEvent(Button* button, std::function<void()> action) {
    if (!button) return;
    button->setTouchEnabled(true);
    // The listener acts once per tap, on the release of the finger or mouse button.
    button->addTouchEventListener([button, action](engine::Ref*, Widget::TouchEventType event) {
        if (event != Widget::TouchEventType::ENDED) return;
        // The page arrows have no title: they sound only the page turning.
        if (!button->getTitleText().empty())
            SoundManager::getInstance()->soundEffect(SoundManager::fileName::CLICK);
        action();
    });
}

// The bounds are checked before the sound, so an arrow at the first or last page does nothing at
// all and page never leaves 1 to lastPage.
void HintLayer::turn(bool forward) {
    if (!forward && page <= 1) return;
    if (forward && page >= lastPage) return;
    SoundManager::getInstance()->soundEffect(SoundManager::fileName::PAPER);
    page += forward ? 1 : -1;
    setHintText();
}

// The release count decides what shows: 0 leaves both sides empty, 1 fills the left, 2 fills both.
// A page without a Hint counts as 0, which also keeps the null pointer from being used.
void HintLayer::setHintText() {
    Hint* hint = ProgressManager::getInstance()->getHint(Lumo::Common::to_string(page));
    int count = hint ? hint->getReleaseCount() : 0;
    if (leftText) leftText->setString(count >= 1 ? hint->getHint1() : std::string());
    if (rightText) rightText->setString(count >= 2 ? hint->getHint2() : std::string());
    auto* number = engine::ui::seekByName<engine::ui::Text>(base, Constants::HintLayer::NUMBER);
    if (number) number->setString("No." + Lumo::Common::to_string(page));
}

void HintLayer::runAnimation(bool open) {
    base->runAction(engine::Sequence::create({
        engine::FadeTo::create(0.2, open ? 255 : 0),
        engine::CallBack::create([this, open] {
            if (open) return;
            ProgressManager* progress = ProgressManager::getInstance();
            if (progress->getHintLayer() == this) progress->setHintLayer(nullptr);
            // Removal comes last because it can drop the final reference to this layer; no member
            // may be touched after it.
            removeFromParent();
        }),
    }));
}

// Chooses one of three messages by release count and coins; nothing is spent until the player
// accepts. With a price of 100, a total of 100 still buys, while 99 leads to the video offer.
void HintLayer::chooseFrameComment() {
    Hint* hint = ProgressManager::getInstance()->getHint(Lumo::Common::to_string(page));
    int count = hint ? hint->getReleaseCount() : 0;
    if (count >= 2) {
        showFrameLayer(FrameLayer::FrameType::YES_ONLY, FrameLayer::Messages::ALL_RELEASE(Lumo::Common::to_string(page)),
                       nullptr);
    } else if (price > ProgressManager::getInstance()->getTotalCoin()) {
        showFrameLayer(FrameLayer::FrameType::YES_NO, FrameLayer::Messages::SHORTAGE_COIN,
                       [] { NativeLauncher::showMovie(); });
    } else {
        // The callback runs after this function has returned, so it holds its own reference to the
        // hint. The message names the hint about to be released: with one already out, count + 1
        // gives "2".
        engine::RefPtr<Hint> keep(hint);
        showFrameLayer(FrameLayer::FrameType::YES_NO,
                       FrameLayer::Messages::RELEASE(Lumo::Common::to_string(page), Lumo::Common::to_string(count + 1)),
                       [this, keep] {
                           fadeInHint(keep.get());
                           // Recorded after fadeInHint, so the count is the one after this
                           // release. The last argument is false for a bought hint and true for
                           // the gift in showHelpLayer.
                           PlayRecord::get().hintRead(keep->getId(), keep->getReleaseCount(), false);
                       });
    }
}

void HintLayer::fadeInHint(Hint* hint) {
    if (!hint) return;
    {
        // The hint and its price are one save: no close or kill can take
        // the coins without the hint, or give the hint for nothing.
        engine::FileUtils::SaveGroup purchase;
        hint->releaseHint();
        updateCoins(-price);
        CsvManager::getInstance()->saveAll();
    }
    // Must come before the choice below, which tells the new hint by what the texts now hold: an
    // empty right side means the first hint was just released, otherwise it was the second.
    setHintText();
    engine::ui::Text* shown = rightText && rightText->getString().empty() ? leftText : rightText;
    if (shown) {
        shown->setOpacity(0);
        shown->runAction(engine::FadeIn::create(2.0));
    }
}

// Scheduled on every opening, but it acts only while riddle 1 has no released hint. The half
// second lets the 0.2 second fade of the book finish first.
void HintLayer::showHelpLayer() {
    runAction(engine::Sequence::create({
        engine::Delay::create(0.5),
        engine::CallBack::create([this] {
            Hint* first = ProgressManager::getInstance()->getHint("1");
            if (!first || first->getReleaseCount() != 0) return;
            // The first opening shows how a released hint looks, on riddle
            // 1's first hint, as a gift: the player asked for no purchase.
            first->releaseHint();
            setHintText();
            CsvManager::getInstance()->saveAll();
            PlayRecord::get().hintRead(first->getId(), first->getReleaseCount(), true);
            // HelpLayer has no case for -1, so it takes its default, the two-step hint help. The
            // first marker then gets the number of the page that is open.
            HelpLayer* help = HelpLayer::createWithTabType(-1);
            help->setHintNumber(Lumo::Common::to_string(page));
            // Over the whole screen like every other help, not inside the
            // book's picture (which sits off-centre with its own origin).
            addChild(help);
        }),
    }));
}

void HintLayer::showFrameLayer(FrameLayer::FrameType type, std::string text, std::function<void()> action) {
    FrameLayer* frame = FrameLayer::createWithText(type, std::move(text));
    // The frame covers the whole screen, centred as on every other screen,
    // and swallows every tap meant for the book's arrows and buttons beneath.
    addChild(frame);
    // Without an action, as in the notice that both hints are out, the frame gets no touch event
    // from here.
    if (action) frame->setTouchEvent(std::move(action));
}

// A purchase passes a negative delta: 250 on the label with -100 stores 150. The label is read
// back as a number, so it must hold plain digits; without a label the stored total is the start.
void HintLayer::updateCoins(int delta) {
    int coins = (coinText ? Lumo::Common::stoi(coinText->getString()) : ProgressManager::getInstance()->getTotalCoin()) +
                delta;
    ProgressManager::getInstance()->saveTotalCoin(coins);
    // The stored total, which stays within its bounds.
    if (coinText) coinText->setString(Lumo::Common::to_string(ProgressManager::getInstance()->getTotalCoin()));
}
