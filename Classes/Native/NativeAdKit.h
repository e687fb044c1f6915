#pragma once
// The ad network's native advertisement kit, as the game sees it: register an
// inline spot, ask for advertisement data with a target and a call-back,
// remove that call-back, take the advertisements of a delivered list one by
// one, and read an advertisement's title, description and picture or pass
// it a click. A phone host puts the network's own kit behind this; the
// desktop host puts its stand-in.
//
// The kit keeps the target of a request as given and calls it back until
// removeNativeAdCallback is called for the request: whoever asks must remove
// its call-back before the target goes away.

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {
class Texture;
}

namespace NativeAd {

// One advertisement of a delivered list.
class NativeAdObject : public engine::Ref {
public:
    virtual std::string getAdTitle() const = 0;
    virtual std::string getAdDescription() const = 0;
    // The advertisement's picture (null when it has none).
    virtual engine::Texture* getAdTexture2d() const = 0;
    // The player tapped the advertisement: the kit opens the advertiser's page.
    virtual void onClickNativeAd() = 0;

protected:
    NativeAdObject() = default;
};

// What the kit delivers to a request: its advertisements, in order.
class NativeAdList : public engine::Ref {
public:
    static NativeAdList* create(const std::vector<NativeAdObject*>& ads);
    size_t size() const { return _ads.size(); }
    // The next advertisement not yet taken, or null when all are taken.
    NativeAdObject* next();

private:
    NativeAdList() = default;
    std::vector<engine::RefPtr<NativeAdObject>> _ads;
    size_t _taken = 0;
};

class NativeAdKit {
public:
    // Called on the main thread with the list delivered for a request.
    using ReceiveCallback = std::function<void(engine::Ref* target, NativeAdList* ads)>;

    virtual ~NativeAdKit() = default;

    virtual void registerSpotInline(const std::string& publisherId, const std::string& mediaId,
                                    const std::string& spotId) = 0;
    // Asks for `count` advertisements of a registered spot (with their
    // pictures when withImage). Returns the request's identifier.
    virtual int getNativeAdData(const std::string& spotId, engine::Ref* target, ReceiveCallback callback,
                                int count, bool withImage) = 0;
    // After this the request's target is never called back.
    virtual void removeNativeAdCallback(int nativeAdViewId) = 0;

    // The next advertisement of a delivered list (null when none is left).
    static NativeAdObject* getNativeAdObject(NativeAdList* ads) { return ads ? ads->next() : nullptr; }

    // The kit of the running host; null when the host has none (the panel
    // then keeps showing only its mark). The host keeps ownership.
    static NativeAdKit* getInstance();
    static void setInstance(NativeAdKit* kit);
};

}  // namespace NativeAd
