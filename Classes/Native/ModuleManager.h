#pragma once
// Decides when the host shows advertisements: the footer and header
// banners, full-screen ads by chance, and the reward video prepared at start.
//
// The placement settings belong to the publisher's ad account. They are read
// from res/AdSettings.json at start (empty values are fine on the desktop),
// never written into the code.

#include <string>

#include "engine/base/Ref.h"

class ModuleManager : public engine::Ref {
public:
    // The kind of a native advertisement panel; each kind has its own spot.
    // The game places only ANSWER_PANEL (inside the answer layer).
    enum NativeType : int { ANSWER_PANEL = 0, OTHER_PANEL = 1 };

    static ModuleManager* getInstance();
    static void destroyInstance();

    bool init();
    void showBanner();
    void hideBanner();
    void showHeader();
    void hideHeader();
    // A full-screen ad with odds of 1 in n.
    void showInterstitial(int n);

    // Placement settings of both platforms, from the settings file.
    static std::string ANDROID_BANNER_APIKEY, IOS_BANNER_APIKEY;
    static std::string ANDROID_BANNER_SPOTID, IOS_BANNER_SPOTID;
    static std::string ANDROID_POPUP_APIKEY, IOS_POPUP_APIKEY;
    static std::string ANDROID_POPUP_SPOTID, IOS_POPUP_SPOTID;
    static std::string ANDROID_HEADER_APIKEY, IOS_HEADER_APIKEY;
    static std::string ANDROID_HEADER_SPOTID, IOS_HEADER_SPOTID;
    // Native advertisement placements: one publisher, a media per platform,
    // a spot per platform and panel kind.
    static std::string NATIVE_PUBLISHER_ID;
    static std::string ANDROID_NATIVE_MEDIAID, IOS_NATIVE_MEDIAID;
    static std::string ANDROID_NATIVE_SPOTID_ANSWER, IOS_NATIVE_SPOTID_ANSWER;
    static std::string ANDROID_NATIVE_SPOTID_OTHER, IOS_NATIVE_SPOTID_OTHER;
    // Reads the settings file (found through the search paths); missing keys stay empty.
    static bool loadSettings(const std::string& fileName = "AdSettings.json");

    // The running platform's placements, chosen at init.
    const std::string* bannerApiKey = nullptr;
    const std::string* bannerSpotId = nullptr;
    const std::string* popupApiKey = nullptr;
    const std::string* popupSpotId = nullptr;

private:
    ModuleManager() = default;
    static ModuleManager* obj;
};
