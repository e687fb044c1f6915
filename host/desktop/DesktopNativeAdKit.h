#pragma once
// The desktop host's stand-in for the ad network's native advertisement kit.
// No network is contacted: every request is answered, after a set number of
// seconds on the game clock, with one clearly labelled house advertisement
// of the game itself. A tap on it opens the configured page, or, with none,
// is only logged.

#include <functional>
#include <string>
#include <vector>

#include "Native/NativeAdKit.h"
#include "host/desktop/HostSettings.h"

namespace desktop {

class DesktopNativeAdKit : public NativeAd::NativeAdKit {
public:
    using PageOpener = std::function<void(const std::string& url)>;

    // The house advertisement's texts and picture.
    static const char* const HOUSE_TITLE;
    static const char* const HOUSE_DESCRIPTION;
    static const char* const HOUSE_PICTURE;

    // settings (nativeAdSeconds, nativeAdUrl) are read at each request and
    // tap, so they must outlive the kit.
    DesktopNativeAdKit(const HostSettings& settings, PageOpener openPage);
    ~DesktopNativeAdKit() override;
    DesktopNativeAdKit(const DesktopNativeAdKit&) = delete;
    DesktopNativeAdKit& operator=(const DesktopNativeAdKit&) = delete;

    void registerSpotInline(const std::string& publisherId, const std::string& mediaId,
                            const std::string& spotId) override;
    int getNativeAdData(const std::string& spotId, engine::Ref* target, ReceiveCallback callback, int count,
                        bool withImage) override;
    void removeNativeAdCallback(int nativeAdViewId) override;

    // Requests still waiting for their advertisement.
    size_t pendingRequests() const { return _pending.size(); }

private:
    struct Request {
        int id = 0;
        engine::Ref* target = nullptr;
        ReceiveCallback callback;
        bool withImage = true;
        double dueAt = 0;
    };
    // Every frame: delivers the requests whose time has come.
    void tick();

    const HostSettings& _settings;
    PageOpener _openPage;
    std::vector<Request> _pending;
    int _lastId = 0;
};

}  // namespace desktop
