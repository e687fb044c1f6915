#pragma once
// The desktop host's own settings: how the simulated reward video behaves
// and which pages sharing, the review request and "other apps" open.
// Shipped defaults live in res/HostSettings.json; a host-settings.json in
// the player's data folder overrides any of them.

#include <string>

namespace desktop {

struct HostSettings {
    // false: the host reports that no video can be shown ("frame"), as a
    // phone without a video would.
    bool rewardVideoAvailable = true;
    double rewardVideoSeconds = 3.0;
    double interstitialCloseDelay = 1.5;
    // What a full-screen ad the game asks for shows: "off" (nothing; the
    // call is only logged and counted) or "stand-in" (a labelled panel with
    // a close button, as the phone shows its ad).
    std::string fullScreenAds = "off";
    // The post page; the share text is URL-encoded and appended.
    std::string shareUrl;
    std::string reviewUrl;
    std::string otherAppsUrl;
    // The stand-in native advertisement: seconds on the game clock before it
    // is delivered, and the page a tap on it opens (none: the tap is logged).
    double nativeAdSeconds = 1.0;
    std::string nativeAdUrl;
    // Memory: what the picture cache keeps of pictures nothing shows, and the
    // glyph atlas's size, in MiB (more is kept while more is on show).
    double pictureCacheMiB = 8;
    double glyphAtlasMiB = 8;
    // Open pages in the browser (off in headless runs: pages are only logged).
    bool openBrowser = true;

    static HostSettings load();
    // Applies the keys of a JSON text; unknown keys and wrong types are logged and ignored.
    void apply(const std::string& json, const std::string& source);
    // The two values fullScreenAds takes.
    static bool isFullScreenAdsValue(const std::string& value) { return value == "off" || value == "stand-in"; }
};

// RFC 3986 percent-encoding of everything but unreserved characters.
std::string urlEncode(const std::string& text);

}  // namespace desktop
