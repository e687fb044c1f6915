/*
 * Holds the ad settings and passes the game's requests for ads on to NativeLauncher. The first
 * getInstance() runs init(), which loads the settings file into static strings, points the members
 * at the strings of the running platform and then sets up the movies. A missing or broken file
 * does not stop this; the strings just stay empty. The show and hide methods keep no state of
 * their own.
 */
#include "Native/ModuleManager.h"

#include <nlohmann/json.hpp>

#include "Common/Random.h"
#include "Native/NativeLauncher.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/base/BoundedJson.h"

ModuleManager* ModuleManager::obj = nullptr;

// Both platforms' values are filled whichever one is running; init() chooses between them.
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
        // obj is set before init() runs, so a getInstance() call made during init() gets this same
        // object.
        obj = new ModuleManager();
        obj->init();
    }
    return obj;
}

void ModuleManager::destroyInstance() {
    if (obj) obj->release();
    // Cleared so that the next getInstance() builds a new manager and loads the settings again.
    // The static strings keep their values until then.
    obj = nullptr;
}

bool ModuleManager::loadSettings(const std::string& fileName) {
    // Each key of a platform's object in the file, with where the Android
    // and the iOS value go.
    struct Key {
        const char* name;
        std::string* android;
        std::string* ios;
    };
    // Clearing and reading both walk this table, so a new placement setting needs just one row
    // here.
    const Key keys[] = {
        {"bannerApiKey", &ANDROID_BANNER_APIKEY, &IOS_BANNER_APIKEY},
        {"bannerSpotId", &ANDROID_BANNER_SPOTID, &IOS_BANNER_SPOTID},
        {"popupApiKey", &ANDROID_POPUP_APIKEY, &IOS_POPUP_APIKEY},
        {"popupSpotId", &ANDROID_POPUP_SPOTID, &IOS_POPUP_SPOTID},
        {"headerApiKey", &ANDROID_HEADER_APIKEY, &IOS_HEADER_APIKEY},
        {"headerSpotId", &ANDROID_HEADER_SPOTID, &IOS_HEADER_SPOTID},
        {"nativeMediaId", &ANDROID_NATIVE_MEDIAID, &IOS_NATIVE_MEDIAID},
        {"nativeAnswerSpotId", &ANDROID_NATIVE_SPOTID_ANSWER, &IOS_NATIVE_SPOTID_ANSWER},
        {"nativeOtherSpotId", &ANDROID_NATIVE_SPOTID_OTHER, &IOS_NATIVE_SPOTID_OTHER},
    };
    // Emptied before the file is looked for, so a failed load or a missing key leaves an empty
    // string and not a value from an earlier load.
    for (const Key& k : keys) {
        k.android->clear();
        k.ios->clear();
    }
    NATIVE_PUBLISHER_ID.clear();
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
    // Text that does not parse becomes a null value and so ends in the same error as JSON of
    // another kind.
    nlohmann::json j = engine::json::parse(text).value_or(nlohmann::json());
    if (!j.is_object()) {
        engine::logAt(engine::LogLevel::Error, "ad settings: %s is not a JSON object", fileName.c_str());
        return false;
    }
    // Leaves out untouched when the parent is no object, the key is missing or the value is not a
    // string.
    auto read = [](const nlohmann::json& object, const char* key, std::string& out) {
        if (object.is_object() && object.contains(key) && object[key].is_string()) out = object[key].get<std::string>();
    };
    // Stands in for a platform the file does not mention. It is null, so read() passes over it,
    // and as a named object it outlives the references below.
    const nlohmann::json none;
    const nlohmann::json& android = j.contains("android") ? j["android"] : none;
    const nlohmann::json& ios = j.contains("ios") ? j["ios"] : none;
    for (const Key& k : keys) {
        read(android, k.name, *k.android);
        read(ios, k.name, *k.ios);
    }
    read(j, "nativePublisherId", NATIVE_PUBLISHER_ID);
    return true;
}

bool ModuleManager::init() {
    // The result is ignored on purpose of the flow: without settings the manager still works, with
    // empty placements.
    loadSettings();
    if (NativeLauncher::isAndroid()) {
        // The members point at the static strings and hold no copies, so a later loadSettings()
        // shows through them at once.
        bannerApiKey = &ANDROID_BANNER_APIKEY;
        bannerSpotId = &ANDROID_BANNER_SPOTID;
        popupApiKey = &ANDROID_POPUP_APIKEY;
        popupSpotId = &ANDROID_POPUP_SPOTID;
    } else {
        // Every platform other than Android takes the iOS values.
        bannerApiKey = &IOS_BANNER_APIKEY;
        bannerSpotId = &IOS_BANNER_SPOTID;
        popupApiKey = &IOS_POPUP_APIKEY;
        popupSpotId = &IOS_POPUP_SPOTID;
    }
    NativeLauncher::setupMovie();
    return true;
}

// The banner is what the launcher calls the footer.
void ModuleManager::showBanner() { NativeLauncher::showFooter(); }
void ModuleManager::hideBanner() { NativeLauncher::hideFooter(); }
void ModuleManager::showHeader() { NativeLauncher::showHeader(); }
void ModuleManager::hideHeader() { NativeLauncher::hideHeader(); }

void ModuleManager::showInterstitial(int n) {
    // When the draw fails the call does nothing, and the caller is not told.
    if (Lumo::Random::drawOneIn(n)) NativeLauncher::showIntersAd();
}
