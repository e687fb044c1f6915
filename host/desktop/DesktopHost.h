#pragma once
// The desktop host: what a phone app's own code would do for the game,
// done here without any ad network or store. Reward videos, banners and
// full-screen ads are clearly labelled stand-ins drawn over the game; while
// one covers the game, the game beneath it gets no touches.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/2d/Node.h"
#include "host/desktop/DesktopNativeAdKit.h"
#include "host/desktop/HostSettings.h"

namespace desktop {

class DesktopHost {
public:
    struct Reminder {
        int id = 0;
        std::string text;
        int delaySeconds = 0;
        long long dueAt = 0;  // seconds since the epoch
    };

    // Registers one handler per host method with the engine's host bridge.
    // Headless runs open no browser and touch no clipboard; they only log.
    static void install(bool headless = false);
    static void uninstall();
    static DesktopHost* get();
    // A key the window did not give to an edit box; true when the host used it.
    static bool handleKey(const std::string& key);

    bool isFooterShown() const { return _footer.get() != nullptr; }
    bool isHeaderShown() const { return _header.get() != nullptr; }
    bool isVideoPlaying() const { return _video.get() != nullptr; }
    bool isInterstitialShown() const { return _interstitial.get() != nullptr; }
    const std::vector<std::string>& pagesOpened() const { return _pagesOpened; }
    const std::string& clipboard() const { return _clipboard; }
    std::optional<Reminder> pendingReminder() const;
    HostSettings& settings() { return _settings; }
    // The stand-in native advertisement kit the game asks.
    DesktopNativeAdKit* nativeAdKit() const { return _nativeAdKit.get(); }

    void closeInterstitial();

private:
    explicit DesktopHost(bool headless);
    void registerMethods();
    void showBanner(bool top, bool show);
    void startVideo();
    void showInterstitial();
    void openPage(const std::string& url, const char* what);
    void setClipboard(const std::string& text);
    void writeReminder(const std::optional<Reminder>& reminder);
    // Every frame: keeps the overlays on the running scene, runs the countdowns.
    void tick();

    bool _headless;
    HostSettings _settings;
    engine::RefPtr<engine::Node> _footer, _header, _video, _interstitial;
    double _videoStart = 0;
    double _interstitialStart = 0;
    std::vector<std::string> _pagesOpened;
    std::string _clipboard;
    std::unique_ptr<DesktopNativeAdKit> _nativeAdKit;
};

}  // namespace desktop
