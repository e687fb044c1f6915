/*
 * Asks the kit for one advertisement, builds an empty panel in the caller's container and fills it
 * when the list arrives. createScene registers the spot, sends the request with the panel as
 * target, then stores the container, parent and kind that crateNativeAd needs. The delivery
 * reaches the container and its nodes through weak pointers, so a container that has gone away
 * makes it do nothing. The destructor does not cancel the request; releaseNative has to run while
 * the panel is still alive.
 */
#include "Native/NativeScene.h"

#include "Manager/SceneManager.h"
#include "Native/NativeAdKit.h"
#include "Native/NativeLauncher.h"
#include "engine/2d/Label.h"
#include "engine/2d/Menu.h"
#include "engine/2d/MenuItem.h"
#include "engine/2d/Scene.h"
#include "engine/2d/SceneRunner.h"
#include "engine/2d/Sprite.h"
#include "engine/base/Log.h"
#include "engine/render/Texture.h"

using NativeAd::NativeAdKit;

const char* const NativeScene::MARK_NAME = "nativeAdMark";
const char* const NativeScene::TEXT_NAME = "nativeAdText";
const char* const NativeScene::CLICK_NAME = "nativeAdClick";

namespace {
constexpr float FONT_SIZE = 18;
// The mark's and the text's left edges in the box; the text keeps 100 points
// of the box's width free.
constexpr float MARK_X = 20;
constexpr float TEXT_X = 60;
constexpr float TEXT_MARGIN = 100;
// A description at least this much less high than the box does not fit.
constexpr float FIT_MARGIN = 10;
constexpr float IMAGE_SIDE = 57;
// Ask the kit for one advertisement, with its picture.
constexpr int AD_COUNT = 1;
constexpr bool WITH_IMAGE = true;

engine::Color4B textColour(ModuleManager::NativeType type) {
    return type == ModuleManager::ANSWER_PANEL ? engine::Color4B(0, 0, 0, 255) : engine::Color4B(255, 255, 255, 255);
}
}  // namespace

// The publisher is shared, the media id depends on the platform, and the spot depends on platform
// and kind. Kinds other than ANSWER_PANEL share the platform's OTHER spot.
NativeScene::Placement NativeScene::placementFor(ModuleManager::NativeType type) {
    bool android = NativeLauncher::isAndroid();
    bool answer = type == ModuleManager::ANSWER_PANEL;
    Placement p;
    p.publisherId = ModuleManager::NATIVE_PUBLISHER_ID;
    p.mediaId = android ? ModuleManager::ANDROID_NATIVE_MEDIAID : ModuleManager::IOS_NATIVE_MEDIAID;
    if (android)
        p.spotId = answer ? ModuleManager::ANDROID_NATIVE_SPOTID_ANSWER : ModuleManager::ANDROID_NATIVE_SPOTID_OTHER;
    else
        p.spotId = answer ? ModuleManager::IOS_NATIVE_SPOTID_ANSWER : ModuleManager::IOS_NATIVE_SPOTID_OTHER;
    return p;
}

NativeScene* NativeScene::createScene(ModuleManager::NativeType type, engine::Node* container, engine::Node* parent) {
    engine::Scene* scene = engine::Scene::create();
    auto* native = new NativeScene();
    if (!native->init()) {
        delete native;
        return nullptr;
    }
    native->autorelease();
    scene->addChild(native);

    Placement place = placementFor(type);
    if (NativeAdKit* kit = NativeAdKit::getInstance()) {
        kit->registerSpotInline(place.publisherId, place.mediaId, place.spotId);
        int id = kit->getNativeAdData(
            place.spotId, native,
            [](engine::Ref* target, NativeAd::NativeAdList* ads) {
                // The cast holds because this same request passes native as its target.
                static_cast<NativeScene*>(target)->onNativeAdReceiveCompleted(ads);
            },
            AD_COUNT, WITH_IMAGE);
        native->setNativeAdViewId(id);
        // Set only when a request was made, so a panel without a kit, whose id is still -1, has
        // nothing to cancel later.
        native->requested = true;
    } else {
        engine::log("native ad: this host has no ad kit; the panel shows only its mark");
    }

    // crateNativeAd reads these three fields, so they must be set before it runs.
    native->container = container;
    native->parentLayer = parent;
    native->nativeType = type;
    native->crateNativeAd();
    return native;
}

bool NativeScene::init() { return engine::Layer::init(); }

NativeScene::~NativeScene() {
    // The list is held by a counted raw pointer and has to be given back by hand; the weak
    // pointers need no release.
    if (ads) ads->release();
}

engine::Label* NativeScene::getDesc() const { return desc.get(); }
void NativeScene::setDesc(engine::Label* label) { desc = label; }
engine::Sprite* NativeScene::getImageSprite() const { return imageSprite.get(); }
void NativeScene::setImageSprite(engine::Sprite* sprite) { imageSprite = sprite; }
engine::Menu* NativeScene::getClickMask() const { return clickMask.get(); }
void NativeScene::setClickMask(engine::Menu* menu) { clickMask = menu; }

void NativeScene::setAds(NativeAd::NativeAdList* list) {
    // Each stored list carries exactly one retain from here, given back on replacement or in the
    // destructor. Setting the same list again leaves its count alone.
    if (list == ads) return;
    if (list) list->retain();
    if (ads) ads->release();
    ads = list;
}

void NativeScene::crateNativeAd() {
    engine::Node* box = container.get();
    if (!box) return;
    engine::Size size = box->getContentSize();
    engine::Color4B colour = textColour(nativeType);
    // With a centre anchor, the position the caller sets is the middle of the box, as AnswerLayer
    // expects when it places the container at half the strip's height.
    box->setAnchorPoint(engine::Vec2(0.5f, 0.5f));

    engine::Label* mark = engine::Label::createWithSystemFont("PR", "", FONT_SIZE);
    mark->setName(MARK_NAME);
    mark->setAnchorPoint(engine::Vec2(0, 0.5f));
    mark->setPosition(MARK_X, size.height * 0.5f);
    mark->setTextColor(colour);
    box->addChild(mark);

    engine::Label* text = engine::Label::createWithSystemFont("", "", FONT_SIZE);
    text->setName(TEXT_NAME);
    // Anchored at its left edge and half its height, the text stays centred in the box however
    // many lines it takes.
    text->setAnchorPoint(engine::Vec2(0, 0.5f));
    text->setPosition(TEXT_X, size.height * 0.5f);
    // In a box 300 wide the text is 200 wide and runs from 60 to 260, which leaves 40 free on the
    // right.
    text->setWidth(size.width - TEXT_MARGIN);
    text->setTextColor(colour);
    setDesc(text);
    box->addChild(text);

    // The menu stays empty until an advertisement arrives, so an unfilled panel has nothing to
    // tap.
    engine::Menu* menu = engine::Menu::create();
    menu->setName(CLICK_NAME);
    setClickMask(menu);
    box->addChild(menu);

    // The picture is kept with the panel but never shown.
    engine::Sprite* image = engine::Sprite::create();
    image->setAnchorPoint(engine::Vec2(0, 1));
    image->setPosition(2, engine::SceneRunner::getInstance()->getVisibleSize().height - 2);
    image->setContentSize(engine::Size(IMAGE_SIDE, IMAGE_SIDE));
    image->setVisible(false);
    // This keeps only a weak pointer; being a child of the panel, not of the box, is what holds
    // the picture.
    setImageSprite(image);
    addChild(image);

    // The box is shown at once, before any delivery, with the mark and an empty text.
    if (engine::Node* parent = parentLayer.get()) parent->addChild(box);
}

void NativeScene::onNativeAdReceiveCompleted(NativeAd::NativeAdList* list) {
    // The player has left the main screen: the panel is no longer shown.
    if (SceneManager::getInstance()->getSceneType() != SceneManager::MAIN) return;
    engine::Node* box = container.get();
    // This takes the advertisement out of the list. A null or used-up list gives null, and the
    // panel then stays as it was.
    NativeAd::NativeAdObject* ad = NativeAdKit::getNativeAdObject(list);
    if (!box || !ad) return;
    engine::Size size = box->getContentSize();

    if (engine::Label* text = getDesc()) {
        text->setString(ad->getAdDescription());
        // The height can be measured only after the description is set. In a box 50 high, a
        // description 40 or more high gives way to the title, while one 39 high stays. The title
        // itself is not measured.
        if (text->getContentSize().height >= size.height - FIT_MARGIN) text->setString(ad->getAdTitle());
    }
    if (engine::Sprite* image = getImageSprite()) {
        if (engine::Texture* picture = ad->getAdTexture2d()) {
            image->setTexture(picture);
            image->setTextureRect(engine::Rect(engine::Vec2(), picture->getContentSize()));
        }
        image->setScale(0.5f);
    }

    // A see-through tap area over the whole box.
    engine::Sprite* area = engine::Sprite::create();
    // Sized from the box and not from the text, so a tap on the mark or on the empty space counts
    // too.
    area->setTextureRect(engine::Rect(0, 0, size.width, size.height));
    area->setColor(engine::Color3B::GREEN);
    area->setOpacity(0);
    // The tap action holds its own reference, so the advertisement lives as long as the menu item
    // does, even after another list replaces this one.
    engine::RefPtr<NativeAd::NativeAdObject> clicked(ad);
    engine::MenuItemSprite* item =
        engine::MenuItemSprite::create(area, area, [clicked](engine::Ref*) { clicked->onClickNativeAd(); });
    if (engine::Menu* menu = getClickMask()) {
        // A later delivery replaces the earlier tap area, so a tap opens only the advertisement
        // now shown.
        menu->removeAllChildren();
        menu->addChild(item);
        menu->setPosition(size.width * 0.5f, size.height * 0.5f);
    }
    // Keeps the list alive beyond this call, until another replaces it or the panel is destroyed.
    setAds(list);
}

void NativeScene::releaseNative() { pushBackBtn(); }

void NativeScene::pushBackBtn() {
    if (!requested) return;
    // Cleared first, so calling this again, directly or through releaseNative, does not remove the
    // same request twice.
    requested = false;
    // The kit is looked up afresh; if the host has unset it since the request, only the flag
    // changes.
    if (NativeAdKit* kit = NativeAdKit::getInstance()) kit->removeNativeAdCallback(getNativeAdViewId());
}
