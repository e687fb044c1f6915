/*
 * Reads the host's settings from JSON and encodes text for web addresses. Loading lays two files
 * over the defaults, the shipped one and then the one in the writable folder, so the second wins
 * and a key in neither keeps its default. Each key is checked by itself: a bad value is logged and
 * the rest still counts. A new setting needs a branch in apply, or its key is logged as unknown.
 */
#include "host/desktop/HostSettings.h"

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/base/BoundedJson.h"

namespace desktop {

// Works on bytes, so "あ" in UTF-8 becomes %E3%81%82. "/", "&" and "%" are encoded too: pass a
// single value, not a whole address, and only once, as %20 would turn into %2520.
std::string urlEncode(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // A signed char would make bytes from 0x80 up negative, and the shift below would then index
    // before the table.
    for (unsigned char c : text) {
        bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                          c == '.' || c == '_' || c == '~';
        if (unreserved) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

void HostSettings::apply(const std::string& text, const std::string& source) {
    nlohmann::json j = engine::json::parse(text).value_or(nlohmann::json());
    if (!j.is_object()) {
        engine::logAt(engine::LogLevel::Warning, "host settings: %s is not a JSON object; ignored", source.c_str());
        return;
    }
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        const auto& v = it.value();
        auto wrong = [&] {
            engine::logAt(engine::LogLevel::Warning, "host settings: %s: \"%s\" has the wrong type; ignored",
                          source.c_str(), key.c_str());
        };
        if (key == "rewardVideoAvailable") {
            // The void cast gives both arms of the conditional the same type, so an assignment can
            // stand beside the call.
            v.is_boolean() ? void(rewardVideoAvailable = v.get<bool>()) : wrong();
        } else if (key == "rewardVideoSeconds") {
            v.is_number() && v.get<double>() >= 0 ? void(rewardVideoSeconds = v.get<double>()) : wrong();
        } else if (key == "interstitialCloseDelay") {
            v.is_number() && v.get<double>() >= 0 ? void(interstitialCloseDelay = v.get<double>()) : wrong();
        } else if (key == "nativeAdSeconds") {
            v.is_number() && v.get<double>() >= 0 ? void(nativeAdSeconds = v.get<double>()) : wrong();
        } else if (key == "pictureCacheMiB") {
            v.is_number() && v.get<double>() >= 0 ? void(pictureCacheMiB = v.get<double>()) : wrong();
        } else if (key == "glyphAtlasMiB") {
            v.is_number() && v.get<double>() >= 0 ? void(glyphAtlasMiB = v.get<double>()) : wrong();
        } else if (key == "nativeAdUrl") {
            v.is_string() ? void(nativeAdUrl = v.get<std::string>()) : wrong();
        } else if (key == "fullScreenAds") {
            // The type is checked first because get<std::string>() throws on anything but a
            // string.
            v.is_string() && isFullScreenAdsValue(v.get<std::string>()) ? void(fullScreenAds = v.get<std::string>())
                                                                       : wrong();
        } else if (key == "shareUrl") {
            v.is_string() ? void(shareUrl = v.get<std::string>()) : wrong();
        } else if (key == "reviewUrl") {
            v.is_string() ? void(reviewUrl = v.get<std::string>()) : wrong();
        } else if (key == "otherAppsUrl") {
            v.is_string() ? void(otherAppsUrl = v.get<std::string>()) : wrong();
        } else if (key != "about") {
            // "about" alone is passed over in silence, so a file can carry a note under it.
            engine::logAt(engine::LogLevel::Warning, "host settings: %s: unknown key \"%s\"", source.c_str(),
                          key.c_str());
        }
    }
}

HostSettings HostSettings::load() {
    HostSettings s;
    auto* files = engine::FileUtils::getInstance();
    std::string text;
    std::string shipped = files->getResourceRoot() + "res/HostSettings.json";
    // Either file may be missing; its step is then skipped without a warning.
    if (files->getContents(shipped, &text)) s.apply(text, "HostSettings.json");
    std::string own = files->getWritablePath() + "host-settings.json";
    if (files->getContents(own, &text)) s.apply(text, own);
    return s;
}

}  // namespace desktop
