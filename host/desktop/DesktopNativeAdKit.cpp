/*
 * Queues the game's requests for native ads and answers each one later with a single built-in ad.
 * getNativeAdData only stores the request with its due time; a per-frame tick finds due ones,
 * takes them off the queue and runs their callbacks. A request can be withdrawn until then by the
 * id it was given. Callbacks may call back into the kit, so the queue is kept consistent before
 * each one runs.
 */
#include "host/desktop/DesktopNativeAdKit.h"

#include "engine/2d/SceneRunner.h"
#include "engine/2d/Scheduler.h"
#include "engine/base/Log.h"
#include "engine/render/Texture.h"

namespace desktop {

const char* const DesktopNativeAdKit::HOUSE_TITLE = "Cobblewick からのお知らせ（自社広告）";
const char* const DesktopNativeAdKit::HOUSE_DESCRIPTION =
    "自社広告（デスクトップ版の見本）：謎に詰まったら、ヒント帳をひらいてみよう！";
const char* const DesktopNativeAdKit::HOUSE_PICTURE = "nativeAdHouse.png";

namespace {

const char* const TICK_KEY = "desktop-native-ad-kit";

double now() { return engine::SceneRunner::getInstance()->getTotalTime(); }

// The game's own advertisement for itself.
class HouseAd : public NativeAd::NativeAdObject {
public:
    static HouseAd* create(bool withImage, std::string pageUrl, DesktopNativeAdKit::PageOpener openPage) {
        auto* ad = new HouseAd();
        // Without a picture the reference stays empty and getAdTexture2d returns null, so users of
        // the ad must allow for that.
        if (withImage) ad->_picture = engine::TextureCache::getInstance()->addImage(DesktopNativeAdKit::HOUSE_PICTURE);
        ad->_pageUrl = std::move(pageUrl);
        ad->_openPage = std::move(openPage);
        ad->autorelease();
        return ad;
    }
    std::string getAdTitle() const override { return DesktopNativeAdKit::HOUSE_TITLE; }
    std::string getAdDescription() const override { return DesktopNativeAdKit::HOUSE_DESCRIPTION; }
    engine::Texture* getAdTexture2d() const override { return _picture.get(); }
    void onClickNativeAd() override {
        // The address was copied when the ad was delivered, so a later change of the setting
        // affects only ads delivered after it.
        if (_pageUrl.empty() || !_openPage) {
            engine::log("host: the house advertisement was tapped (no nativeAdUrl is set in host-settings.json)");
            return;
        }
        engine::log("host: the house advertisement was tapped");
        _openPage(_pageUrl);
    }

private:
    HouseAd() = default;
    engine::RefPtr<engine::Texture> _picture;
    std::string _pageUrl;
    DesktopNativeAdKit::PageOpener _openPage;
};

}  // namespace

DesktopNativeAdKit::DesktopNativeAdKit(const HostSettings& settings, PageOpener openPage)
    : _settings(settings), _openPage(std::move(openPage)) {
    engine::SceneRunner::getInstance()->getScheduler()->schedule([this](float) { tick(); }, this, 0, false,
                                                                 TICK_KEY);
}

DesktopNativeAdKit::~DesktopNativeAdKit() {
    // The scheduled function holds a plain pointer to this kit, so it must be removed before the
    // kit is gone.
    engine::SceneRunner::getInstance()->getScheduler()->unscheduleAllForTarget(this);
}

void DesktopNativeAdKit::registerSpotInline(const std::string& publisherId, const std::string& mediaId,
                                            const std::string& spotId) {
    engine::log("host: native ad spot registered (publisher \"%s\", media \"%s\", spot \"%s\")", publisherId.c_str(),
                mediaId.c_str(), spotId.c_str());
}

int DesktopNativeAdKit::getNativeAdData(const std::string& spotId, engine::Ref* target, ReceiveCallback callback,
                                        int count, bool withImage) {
    Request r;
    // Ids start at 1 and are not reused when a request is withdrawn, so an old id cannot hit a
    // newer request.
    r.id = ++_lastId;
    // Held as a plain pointer that does not keep the target alive. A target that goes away first
    // must withdraw its request.
    r.target = target;
    r.callback = std::move(callback);
    r.withImage = withImage;
    r.dueAt = now() + _settings.nativeAdSeconds;
    _pending.push_back(std::move(r));
    // The count is only logged; one ad is delivered whatever number was asked for.
    engine::log("host: native ad request %d for spot \"%s\" (%d ad(s)%s); the house advertisement follows in %g s",
                _lastId, spotId.c_str(), count, withImage ? ", with pictures" : "", _settings.nativeAdSeconds);
    return _lastId;
}

void DesktopNativeAdKit::removeNativeAdCallback(int nativeAdViewId) {
    // An id that is unknown or already delivered matches nothing and is ignored.
    for (auto it = _pending.begin(); it != _pending.end(); ++it) {
        if (it->id == nativeAdViewId) {
            _pending.erase(it);
            engine::log("host: native ad request %d withdrawn before delivery", nativeAdViewId);
            return;
        }
    }
}

void DesktopNativeAdKit::tick() {
    // One due request at a time, looked up afresh: a call-back may withdraw
    // other requests or ask again (a new request waits for a later frame).
    const int newest = _lastId;
    const double t = now();
    for (;;) {
        auto it = _pending.begin();
        while (it != _pending.end() && (it->id > newest || t < it->dueAt - 1e-6)) ++it;
        if (it == _pending.end()) return;
        Request r = std::move(*it);
        // Removed before the callback runs, since the callback may add to or erase from the vector
        // and make the iterator invalid. If request 3 withdraws request 4, the next search no
        // longer finds 4.
        _pending.erase(it);
        engine::log("host: native ad request %d delivered", r.id);
        NativeAd::NativeAdList* list =
            NativeAd::NativeAdList::create({HouseAd::create(r.withImage, _settings.nativeAdUrl, _openPage)});
        if (r.callback) r.callback(r.target, list);
    }
}

}  // namespace desktop
