#pragma once
// A native advertisement panel drawn by the game itself: a box with the mark
// "PR" and one text, which opens the advertiser's page when tapped. It asks
// the ad kit for one advertisement, builds the empty panel inside a
// container that the caller supplies, and fills it when the kit delivers.
//
// The kit calls the panel back until releaseNative(): whoever keeps a panel
// must call it before letting the panel go.

#include <string>

#include "Native/ModuleManager.h"
#include "engine/2d/Layer.h"

namespace engine {
class Label;
class Menu;
class Sprite;
}  // namespace engine

namespace NativeAd {
class NativeAdList;
}

class NativeScene : public engine::Layer {
public:
    // Placement of a panel kind on the running platform, from the ad settings.
    struct Placement {
        std::string publisherId, mediaId, spotId;
    };
    static Placement placementFor(ModuleManager::NativeType type);

    // Starts a request and builds the empty panel in container, shown in
    // parent. The panel is handed back without an owner (it sits in a
    // scene that is never run): the caller retains it.
    static NativeScene* createScene(ModuleManager::NativeType type, engine::Node* container, engine::Node* parent);

    bool init() override;
    // Builds the panel's nodes in the container and shows the container in the parent.
    void crateNativeAd();
    // The kit's call-back with the delivered advertisements.
    void onNativeAdReceiveCompleted(NativeAd::NativeAdList* ads);
    // The kit no longer calls this panel back.
    void releaseNative();
    void pushBackBtn();

    virtual int getNativeAdViewId() const { return nativeAdViewId; }
    virtual void setNativeAdViewId(int id) { nativeAdViewId = id; }
    virtual engine::Label* getDesc() const;
    virtual void setDesc(engine::Label* label);
    virtual engine::Sprite* getImageSprite() const;
    virtual void setImageSprite(engine::Sprite* sprite);
    virtual engine::Menu* getClickMask() const;
    virtual void setClickMask(engine::Menu* menu);
    virtual NativeAd::NativeAdList* getAds() const { return ads; }
    // Retains the new list and releases the old one.
    virtual void setAds(NativeAd::NativeAdList* list);

    engine::Node* getContainer() const { return container.get(); }
    ModuleManager::NativeType getNativeType() const { return nativeType; }
    const char* kindName() const override { return "NativeScene"; }

    // Names of the panel's nodes inside the container.
    static const char* const MARK_NAME;
    static const char* const TEXT_NAME;
    static const char* const CLICK_NAME;

protected:
    NativeScene() = default;
    ~NativeScene() override;

private:
    int nativeAdViewId = -1;
    bool requested = false;
    // The panel's nodes live in the container, which its parent owns.
    engine::WeakPtr<engine::Label> desc;
    engine::WeakPtr<engine::Sprite> imageSprite;
    engine::WeakPtr<engine::Menu> clickMask;
    NativeAd::NativeAdList* ads = nullptr;
    engine::WeakPtr<engine::Node> container;
    engine::WeakPtr<engine::Node> parentLayer;
    ModuleManager::NativeType nativeType = ModuleManager::ANSWER_PANEL;
};
