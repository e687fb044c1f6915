#include "host/desktop/DesktopHost.h"

#include <variant>

#include "Native/NativeLauncher.h"
#include "engine/base/Log.h"
#include "engine/platform/HostBridge.h"

namespace desktop {

namespace {

std::string describe(const std::vector<engine::HostValue>& args) {
    std::string out;
    for (const auto& a : args) {
        if (!out.empty()) out += ", ";
        if (const auto* s = std::get_if<std::string>(&a)) {
            out += "\"" + *s + "\"";
        } else {
            out += std::to_string(std::get<int>(a));
        }
    }
    return out;
}

void logging(const char* name, const char* signature) {
    engine::HostBridge::getInstance().registerMethod(
        NativeLauncher::HOST_CLASS, name, signature, [name](const std::vector<engine::HostValue>& args) {
            engine::log("host: %s(%s)", name, describe(args).c_str());
        });
}

}  // namespace

void DesktopHost::install() {
    auto& bridge = engine::HostBridge::getInstance();
    for (const char* name : {"setupMovie", "toReviewSite", "otherApp", "showFooterBanner", "hideFooterBanner",
                             "showHeaderBanner", "hideHeaderBanner", "showIntersAd"})
        logging(name, "()V");
    logging("openTweetDialog", "(Ljava/lang/String;)V");
    logging("push", "(Ljava/lang/String;II)V");
    logging("deletePush", "(I)V");
    bridge.registerMethod(NativeLauncher::HOST_CLASS, "showMovie", "()V", [](const std::vector<engine::HostValue>&) {
        engine::log("host: showMovie(): the video was watched");
        engine::HostBridge::getInstance().postToGame("incentive");
    });
}

}  // namespace desktop
