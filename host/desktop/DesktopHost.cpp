#include "host/desktop/DesktopHost.h"

#include <spawn.h>
#include <sys/wait.h>

#include <SDL.h>

#include <cmath>
#include <ctime>
#include <nlohmann/json.hpp>
#include <variant>

#include "Native/NativeLauncher.h"
#include "engine/2d/EventDispatcher.h"
#include "engine/2d/Label.h"
#include "engine/2d/Layer.h"
#include "engine/2d/Scene.h"
#include "engine/2d/SceneRunner.h"
#include "engine/2d/Scheduler.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/HostBridge.h"

extern char** environ;

namespace desktop {

namespace {

DesktopHost* g_host = nullptr;
const char* const TICK_KEY = "desktop-host-tick";
const char* const FONT = "mplus-1c-regular.ttf";
// A phone banner's height in design points; kept below the answer box (y 92).
constexpr float BANNER_HEIGHT = 90;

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

engine::Scheduler* scheduler() { return engine::SceneRunner::getInstance()->getScheduler(); }
double now() { return engine::SceneRunner::getInstance()->getTotalTime(); }

engine::Label* label(const std::string& text, float size, engine::Color4B colour, engine::Vec2 at) {
    engine::Label* l = engine::Label::create(text, FONT, size);
    l->setTextColor(colour);
    l->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    l->setPosition(at);
    return l;
}

// A panel of the host's own, drawn over the game. A blocking one takes every
// touch beginning inside it; a banner placeholder only shows where the ad
// would be and lets taps through, so the game's buttons beneath still work.
engine::ColorLayer* overlay(const std::string& name, engine::Color4B colour, engine::Rect rect, float z,
                            bool blocksTouches = true) {
    engine::ColorLayer* layer = engine::ColorLayer::create(colour, rect.size.width, rect.size.height);
    layer->setName(name);
    layer->setPosition(rect.origin);
    layer->setGlobalZOrder(z);
    if (!blocksTouches) return layer;
    engine::TouchListener* listener = engine::TouchListener::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [layer](engine::Touch* t, engine::Event*) {
        engine::Vec2 p = t->getLocation();
        if (layer->getParent()) p = layer->getParent()->convertToNodeSpace(p);
        return layer->getBoundingBox().containsPoint(p);
    };
    engine::SceneRunner::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, layer);
    return layer;
}

}  // namespace

DesktopHost::DesktopHost(bool headless) : _headless(headless), _settings(HostSettings::load()) {
    if (_headless) _settings.openBrowser = false;
}

DesktopHost* DesktopHost::get() { return g_host; }

void DesktopHost::install(bool headless) {
    uninstall();
    g_host = new DesktopHost(headless);
    g_host->registerMethods();
    g_host->_nativeAdKit = std::make_unique<DesktopNativeAdKit>(
        g_host->_settings, [](const std::string& url) { if (g_host) g_host->openPage(url, "advertiser's page"); });
    NativeAd::NativeAdKit::setInstance(g_host->_nativeAdKit.get());
    scheduler()->schedule([](float) { if (g_host) g_host->tick(); }, g_host, 0, false, TICK_KEY);
}

void DesktopHost::uninstall() {
    if (!g_host) return;
    scheduler()->unscheduleAllForTarget(g_host);
    if (NativeAd::NativeAdKit::getInstance() == g_host->_nativeAdKit.get()) NativeAd::NativeAdKit::setInstance(nullptr);
    for (auto* n : {&g_host->_footer, &g_host->_header, &g_host->_video, &g_host->_interstitial}) {
        if (*n && (*n)->getParent()) (*n)->removeFromParent();
    }
    delete g_host;
    g_host = nullptr;
}

bool DesktopHost::handleKey(const std::string& key) {
    if (!g_host) return false;
    if (key == "Escape" && g_host->isInterstitialShown()) {
        engine::log("host: Escape closes the full-screen ad");
        g_host->closeInterstitial();
        return true;
    }
    return false;
}

void DesktopHost::registerMethods() {
    auto& bridge = engine::HostBridge::getInstance();
    const char* cls = NativeLauncher::HOST_CLASS;
    auto on = [&](const char* name, const char* signature, std::function<void(const std::vector<engine::HostValue>&)> fn) {
        bridge.registerMethod(cls, name, signature, [name, fn](const std::vector<engine::HostValue>& args) {
            engine::log("host: %s(%s)", name, describe(args).c_str());
            fn(args);
        });
    };
    on("setupMovie", "()V", [](const auto&) { engine::log("host: the simulated reward video is ready"); });
    on("showMovie", "()V", [this](const auto&) { startVideo(); });
    on("toReviewSite", "()V", [this](const auto&) { openPage(_settings.reviewUrl, "review page"); });
    on("otherApp", "()V", [this](const auto&) { openPage(_settings.otherAppsUrl, "other apps page"); });
    on("openTweetDialog", "(Ljava/lang/String;)V", [this](const auto& args) {
        const std::string& text = std::get<std::string>(args[0]);
        setClipboard(text);
        openPage(_settings.shareUrl.empty() ? std::string() : _settings.shareUrl + urlEncode(text), "post page");
    });
    on("push", "(Ljava/lang/String;II)V", [this](const auto& args) {
        Reminder r;
        r.text = std::get<std::string>(args[0]);
        r.delaySeconds = std::get<int>(args[1]);
        r.id = std::get<int>(args[2]);
        r.dueAt = static_cast<long long>(std::time(nullptr)) + r.delaySeconds;
        writeReminder(r);
    });
    on("deletePush", "(I)V", [this](const auto& args) {
        auto pending = pendingReminder();
        if (pending && pending->id == std::get<int>(args[0])) writeReminder(std::nullopt);
    });
    on("showFooterBanner", "()V", [this](const auto&) { showBanner(false, true); });
    on("hideFooterBanner", "()V", [this](const auto&) { showBanner(false, false); });
    on("showHeaderBanner", "()V", [this](const auto&) { showBanner(true, true); });
    on("hideHeaderBanner", "()V", [this](const auto&) { showBanner(true, false); });
    on("showIntersAd", "()V", [this](const auto&) { showInterstitial(); });
}

void DesktopHost::showBanner(bool top, bool show) {
    engine::RefPtr<engine::Node>& slot = top ? _header : _footer;
    if (!show) {
        if (slot && slot->getParent()) slot->removeFromParent();
        slot.reset();
        return;
    }
    if (slot) return;
    engine::Size win = engine::SceneRunner::getInstance()->getWinSize();
    engine::Rect rect(0, top ? win.height - BANNER_HEIGHT : 0, win.width, BANNER_HEIGHT);
    engine::ColorLayer* strip = overlay(top ? "hostHeaderBanner" : "hostFooterBanner",
                                        engine::Color4B(60, 60, 70, 110), rect, 4000.0f, false);
    engine::Label* caption = label("広告バナーの場所（デスクトップ版では表示なし）", 18,
                                   engine::Color4B(230, 230, 230, 200), engine::Vec2(win.width / 2, BANNER_HEIGHT / 2));
    strip->addChild(caption);
    slot = strip;
    tick();
}

void DesktopHost::startVideo() {
    if (_video) return;
    if (!_settings.rewardVideoAvailable) {
        engine::log("host: no reward video can be shown; reporting \"frame\"");
        engine::HostBridge::getInstance().postToGame("frame");
        return;
    }
    engine::Size win = engine::SceneRunner::getInstance()->getWinSize();
    engine::ColorLayer* screen = overlay("hostRewardVideo", engine::Color4B(10, 10, 20, 240),
                                         engine::Rect(0, 0, win.width, win.height), 5000.0f);
    screen->addChild(label("動画広告（シミュレーション）", 34, engine::Color4B(255, 255, 255, 255),
                           engine::Vec2(win.width / 2, win.height * 0.6f)));
    screen->addChild(label("本物の広告は流れません。", 26, engine::Color4B(200, 200, 200, 255),
                           engine::Vec2(win.width / 2, win.height * 0.53f)));
    engine::Label* count = label("", 40, engine::Color4B(242, 181, 68, 255), engine::Vec2(win.width / 2, win.height * 0.42f));
    count->setName("hostRewardVideoCountdown");
    screen->addChild(count);
    _video = screen;
    _videoStart = now();
    tick();
}

void DesktopHost::showInterstitial() {
    if (_interstitial) return;
    engine::Size win = engine::SceneRunner::getInstance()->getWinSize();
    engine::ColorLayer* screen = overlay("hostInterstitial", engine::Color4B(30, 30, 40, 245),
                                         engine::Rect(0, 0, win.width, win.height), 5000.0f);
    screen->addChild(label("全画面広告（シミュレーション）", 34, engine::Color4B(255, 255, 255, 255),
                           engine::Vec2(win.width / 2, win.height * 0.55f)));
    screen->addChild(label("Esc キーでも閉じられます", 24, engine::Color4B(200, 200, 200, 255),
                           engine::Vec2(win.width / 2, win.height * 0.48f)));
    engine::ColorLayer* close = engine::ColorLayer::create(engine::Color4B(242, 181, 68, 255), 200, 72);
    close->setName("hostInterstitialClose");
    close->setPosition(win.width - 230, win.height - 110);
    close->addChild(label("× 閉じる", 28, engine::Color4B(43, 33, 24, 255), engine::Vec2(100, 36)));
    close->setGlobalZOrder(5001.0f);  // offered the touch before the screen it sits on
    close->setVisible(false);
    engine::TouchListener* tap = engine::TouchListener::create();
    tap->setSwallowTouches(true);
    tap->onTouchBegan = [close](engine::Touch* t, engine::Event*) {
        if (!close->isVisibleInTree()) return false;
        engine::Vec2 p = close->getParent()->convertToNodeSpace(t->getLocation());
        return close->getBoundingBox().containsPoint(p);
    };
    tap->onTouchEnded = [this](engine::Touch*, engine::Event*) {
        engine::log("host: the full-screen ad was closed");
        // Closing removes the button that is being touched: finish this touch first.
        engine::SceneRunner::getInstance()->runOnMainThread([this] { closeInterstitial(); });
    };
    engine::SceneRunner::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(tap, close);
    screen->addChild(close);
    _interstitial = screen;
    _interstitialStart = now();
    tick();
}

void DesktopHost::closeInterstitial() {
    if (!_interstitial) return;
    if (_interstitial->getParent()) _interstitial->removeFromParent();
    _interstitial.reset();
}

void DesktopHost::tick() {
    engine::Scene* scene = engine::SceneRunner::getInstance()->getRunningScene();
    for (auto* slot : {&_footer, &_header, &_video, &_interstitial}) {
        engine::Node* n = slot->get();
        if (!n || !scene || n->getParent() == scene) continue;
        if (n->getParent()) n->removeFromParentAndCleanup(false);
        scene->addChild(n);
    }
    if (_video) {
        double left = _settings.rewardVideoSeconds - (now() - _videoStart);
        if (left <= 1e-6) {
            if (_video->getParent()) _video->removeFromParent();
            _video.reset();
            engine::log("host: the reward video was watched to the end");
            engine::HostBridge::getInstance().postToGame("incentive");
        } else if (auto* count = dynamic_cast<engine::Label*>(_video->getChildByName("hostRewardVideoCountdown"))) {
            count->setString("あと " + std::to_string(static_cast<int>(std::ceil(left - 1e-6))) + " 秒");
        }
    }
    if (_interstitial) {
        engine::Node* close = _interstitial->getChildByName("hostInterstitialClose");
        if (close && !close->isVisible() && now() - _interstitialStart >= _settings.interstitialCloseDelay - 1e-6)
            close->setVisible(true);
    }
}

void DesktopHost::openPage(const std::string& url, const char* what) {
    if (url.empty()) {
        engine::log("host: no %s is set (reviewUrl / otherAppsUrl / shareUrl in host-settings.json)", what);
        return;
    }
    _pagesOpened.push_back(url);
    if (!_settings.openBrowser) {
        engine::log("host: would open the %s: %s", what, url.c_str());
        return;
    }
    // Straight to the opener, never through a shell: the URL is one argument.
    const char* argv[] = {"xdg-open", url.c_str(), nullptr};
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, const_cast<char* const*>(argv), environ);
    if (rc != 0) {
        engine::logAt(engine::LogLevel::Warning, "host: cannot start xdg-open for the %s: %s", what, url.c_str());
        return;
    }
    engine::log("host: opened the %s: %s", what, url.c_str());
    // Reap it without blocking the game.
    waitpid(pid, nullptr, WNOHANG);
}

void DesktopHost::setClipboard(const std::string& text) {
    _clipboard = text;
    if (!_headless && SDL_WasInit(SDL_INIT_VIDEO) && SDL_SetClipboardText(text.c_str()) == 0) {
        engine::log("host: the share text is on the clipboard");
    }
}

std::optional<DesktopHost::Reminder> DesktopHost::pendingReminder() const {
    auto* files = engine::FileUtils::getInstance();
    std::string text;
    if (!files->getContents(files->getWritablePath() + "reminders.json", &text)) return std::nullopt;
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object() || !j.contains("pending") || !j["pending"].is_object()) return std::nullopt;
    const auto& p = j["pending"];
    Reminder r;
    r.id = p.value("id", 0);
    r.text = p.value("text", std::string());
    r.delaySeconds = p.value("delaySeconds", 0);
    r.dueAt = p.value("dueAt", 0LL);
    return r;
}

void DesktopHost::writeReminder(const std::optional<Reminder>& reminder) {
    nlohmann::json j;
    if (reminder) {
        j["pending"] = {{"id", reminder->id},
                        {"text", reminder->text},
                        {"delaySeconds", reminder->delaySeconds},
                        {"dueAt", reminder->dueAt}};
        engine::log("host: reminder %d set for %d s from now: %s", reminder->id, reminder->delaySeconds,
                    reminder->text.c_str());
    } else {
        j["pending"] = nullptr;
        engine::log("host: reminder cancelled");
    }
    auto* files = engine::FileUtils::getInstance();
    files->writeStringToFile(j.dump(2) + "\n", files->getWritablePath() + "reminders.json");
}

}  // namespace desktop
