#include "Native/ModuleManager.h"

#include <nlohmann/json.hpp>

#include "Common/Random.h"
#include "Native/NativeLauncher.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

ModuleManager* ModuleManager::obj = nullptr;

std::string ModuleManager::ANDROID_BANNER_APIKEY, ModuleManager::IOS_BANNER_APIKEY;
std::string ModuleManager::ANDROID_BANNER_SPOTID, ModuleManager::IOS_BANNER_SPOTID;
std::string ModuleManager::ANDROID_POPUP_APIKEY, ModuleManager::IOS_POPUP_APIKEY;
std::string ModuleManager::ANDROID_POPUP_SPOTID, ModuleManager::IOS_POPUP_SPOTID;
std::string ModuleManager::ANDROID_HEADER_APIKEY, ModuleManager::IOS_HEADER_APIKEY;
std::string ModuleManager::ANDROID_HEADER_SPOTID, ModuleManager::IOS_HEADER_SPOTID;
std::string ModuleManager::NATIVE_PUBLISHER_ID;
std::string ModuleManager::ANDROID_NATIVE_MEDIAID, ModuleManager::IOS_NATIVE_MEDIAID;
std::string ModuleManager::ANDROID_NATIVE_SPOTID_ANSWER, ModuleManager::IOS_NATIVE_SPOTID_ANSWER;
std::string ModuleManager::ANDROID_NATIVE_SPOTID_OTHER, ModuleManager::IOS_NATIVE_SPOTID_OTHER;

ModuleManager* ModuleManager::getInstance() {
    if (!obj) {
        obj = new ModuleManager();
        obj->init();
    }
    return obj;
}

void ModuleManager::destroyInstance() {
    if (obj) obj->release();
    obj = nullptr;
}

bool ModuleManager::loadSettings(const std::string& fileName) {
    for (std::string* v : {&ANDROID_BANNER_APIKEY, &IOS_BANNER_APIKEY, &ANDROID_BANNER_SPOTID, &IOS_BANNER_SPOTID,
                           &ANDROID_POPUP_APIKEY, &IOS_POPUP_APIKEY, &ANDROID_POPUP_SPOTID, &IOS_POPUP_SPOTID,
                           &ANDROID_HEADER_APIKEY, &IOS_HEADER_APIKEY, &ANDROID_HEADER_SPOTID, &IOS_HEADER_SPOTID,
                           &NATIVE_PUBLISHER_ID, &ANDROID_NATIVE_MEDIAID, &IOS_NATIVE_MEDIAID,
                           &ANDROID_NATIVE_SPOTID_ANSWER, &IOS_NATIVE_SPOTID_ANSWER, &ANDROID_NATIVE_SPOTID_OTHER,
                           &IOS_NATIVE_SPOTID_OTHER})
        v->clear();
    // Read before the search paths exist (the manager is made first at start):
    // the file sits directly in res/.
    auto* files = engine::FileUtils::getInstance();
    std::string path = files->fullPathForFilename(fileName);
    if (path.empty()) path = files->getResourceRoot() + "res/" + fileName;
    std::string text;
    if (path.empty() || !files->getContents(path, &text)) {
        engine::log("ad settings: %s not found; placements stay empty", fileName.c_str());
        return false;
    }
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object()) {
        engine::logAt(engine::LogLevel::Error, "ad settings: %s is not a JSON object", fileName.c_str());
        return false;
    }
    auto read = [&j](const char* platform, const char* key, std::string& out) {
        if (j.contains(platform) && j[platform].is_object() && j[platform].contains(key) &&
            j[platform][key].is_string())
            out = j[platform][key].get<std::string>();
    };
    read("android", "bannerApiKey", ANDROID_BANNER_APIKEY);
    read("android", "bannerSpotId", ANDROID_BANNER_SPOTID);
    read("android", "popupApiKey", ANDROID_POPUP_APIKEY);
    read("android", "popupSpotId", ANDROID_POPUP_SPOTID);
    read("android", "headerApiKey", ANDROID_HEADER_APIKEY);
    read("android", "headerSpotId", ANDROID_HEADER_SPOTID);
    read("ios", "bannerApiKey", IOS_BANNER_APIKEY);
    read("ios", "bannerSpotId", IOS_BANNER_SPOTID);
    read("ios", "popupApiKey", IOS_POPUP_APIKEY);
    read("ios", "popupSpotId", IOS_POPUP_SPOTID);
    read("ios", "headerApiKey", IOS_HEADER_APIKEY);
    read("ios", "headerSpotId", IOS_HEADER_SPOTID);
    if (j.contains("nativePublisherId") && j["nativePublisherId"].is_string())
        NATIVE_PUBLISHER_ID = j["nativePublisherId"].get<std::string>();
    read("android", "nativeMediaId", ANDROID_NATIVE_MEDIAID);
    read("android", "nativeAnswerSpotId", ANDROID_NATIVE_SPOTID_ANSWER);
    read("android", "nativeOtherSpotId", ANDROID_NATIVE_SPOTID_OTHER);
    read("ios", "nativeMediaId", IOS_NATIVE_MEDIAID);
    read("ios", "nativeAnswerSpotId", IOS_NATIVE_SPOTID_ANSWER);
    read("ios", "nativeOtherSpotId", IOS_NATIVE_SPOTID_OTHER);
    return true;
}

bool ModuleManager::init() {
    loadSettings();
    if (NativeLauncher::isAndroid()) {
        bannerApiKey = &ANDROID_BANNER_APIKEY;
        bannerSpotId = &ANDROID_BANNER_SPOTID;
        popupApiKey = &ANDROID_POPUP_APIKEY;
        popupSpotId = &ANDROID_POPUP_SPOTID;
    } else {
        bannerApiKey = &IOS_BANNER_APIKEY;
        bannerSpotId = &IOS_BANNER_SPOTID;
        popupApiKey = &IOS_POPUP_APIKEY;
        popupSpotId = &IOS_POPUP_SPOTID;
    }
    NativeLauncher::setupMovie();
    return true;
}

void ModuleManager::showBanner() { NativeLauncher::showFooter(); }
void ModuleManager::hideBanner() { NativeLauncher::hideFooter(); }
void ModuleManager::showHeader() { NativeLauncher::showHeader(); }
void ModuleManager::hideHeader() { NativeLauncher::hideHeader(); }

void ModuleManager::showInterstitial(int n) {
    if (Lumo::Random::drawOneIn(n)) NativeLauncher::showIntersAd();
}
