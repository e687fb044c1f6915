/*
 * Stands in for the phone when the game runs on a desktop. The game's calls arrive through
 * engine::HostBridge at the functions set up in registerMethods, and results such as "incentive"
 * or "frame" go back with postToGame. What the player sees (simulated video, full-screen ad,
 * message, notice) is a panel held in a slot of the one DesktopHost. The show functions fill a
 * slot and then call tick, which attaches the panel to the running scene and keeps its timing.
 * install sets all this going, and uninstall takes down the panels and the frame step.
 */
#include "host/desktop/DesktopHost.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <ctime>
#include <nlohmann/json.hpp>
#include <variant>

#include "Native/NativeLauncher.h"
#include "engine/audio/AudioEngine.h"
#include "engine/2d/EventDispatcher.h"
#include "engine/2d/Label.h"
#include "engine/2d/Layer.h"
#include "engine/2d/Scene.h"
#include "engine/2d/SceneRunner.h"
#include "engine/2d/Scheduler.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Font.h"
#include "engine/render/Texture.h"
#include "engine/platform/HostBridge.h"
#include "engine/base/BoundedJson.h"
#include "host/desktop/SystemServices.h"

namespace desktop {

namespace {

// The one host, made by install and deleted by uninstall. The scheduled step and the ad kit's
// callback test it first and do nothing while it is null.
DesktopHost* g_host = nullptr;
const char* const TICK_KEY = "desktop-host-tick";
const char* const FONT = "mplus-1c-regular.ttf";
// A phone banner's height in design points; kept below the answer box (y 92).
// How long a notice (a sound level, ...) stays.
constexpr double NOTICE_SECONDS = 1.5;
// What the share button says: the text is on the clipboard either way.
const char* const SHARE_COPIED = "投稿の文章をコピーしました";
const char* const SHARE_NO_BROWSER = "投稿の文章をコピーしました。\nブラウザーを開けませんでした。";

// Lists a call's arguments for the log, strings in quotes: a text and two numbers read as "hi",
// 60, 3. A value that is not a string must be an int, or std::get throws.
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
// The panels' times are differences on this engine clock. Reminders use calendar time instead.
double now() { return engine::SceneRunner::getInstance()->getTotalTime(); }

// The anchor is the middle of the text, so at is its centre and not a corner; the layouts below
// count on that.
engine::Label* label(const std::string& text, float size, engine::Color4B colour, engine::Vec2 at) {
    engine::Label* l = engine::Label::create(text, FONT, size);
    l->setTextColor(colour);
    l->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    l->setPosition(at);
    return l;
}

// A panel of the host's own, drawn over the game, taking every touch that
// begins inside it.
engine::ColorLayer* overlay(const std::string& name, engine::Color4B colour, engine::Rect rect, float z) {
    engine::ColorLayer* layer = engine::ColorLayer::create(colour, rect.size.width, rect.size.height);
    layer->setName(name);
    layer->setPosition(rect.origin);
    layer->setGlobalZOrder(z);
    engine::TouchListener* listener = engine::TouchListener::create();
    listener->setSwallowTouches(true);
    // Nothing typed reaches a box beneath a full-screen stand-in.
    listener->setCoversKeyboard(true);
    listener->onTouchBegan = [layer](engine::Touch* t, engine::Event*) {
        engine::Vec2 p = t->getLocation();
        // The bounding box is in the parent's coordinates, so the touch has to be converted to
        // them before the two are compared.
        if (layer->getParent()) p = layer->getParent()->convertToNodeSpace(p);
        return layer->getBoundingBox().containsPoint(p);
    };
    engine::SceneRunner::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, layer);
    return layer;
}

// Takes a panel of the host off the screen and forgets it.
void dismiss(engine::RefPtr<engine::Node>& panel) {
    // The slot's own reference keeps the panel alive during the removal, so the reset comes last.
    // An empty slot is fine, which lets callers dismiss without asking first.
    if (panel && panel->getParent()) panel->removeFromParent();
    panel.reset();
}

// A "× 閉じる" button on a panel of the host (its rectangle in the panel's
// coordinates); a tap runs close once the touch is over.
engine::ColorLayer* closeButton(const std::string& name, engine::Rect rect, float z, std::function<void()> close) {
    engine::ColorLayer* button = engine::ColorLayer::create(engine::Color4B(242, 181, 68, 255), rect.size.width,
                                                            rect.size.height);
    button->setName(name);
    button->setPosition(rect.origin);
    button->addChild(label("× 閉じる", 28, engine::Color4B(43, 33, 24, 255),
                           engine::Vec2(rect.size.width / 2, rect.size.height / 2)));
    button->setGlobalZOrder(z);  // offered the touch before the panel it sits on
    engine::TouchListener* tap = engine::TouchListener::create();
    tap->setSwallowTouches(true);
    tap->onTouchBegan = [button](engine::Touch* t, engine::Event*) {
        // A hidden button refuses the touch, which the panel beneath then swallows.
        // showInterstitial relies on this: its button is there from the start but cannot be tapped
        // until tick shows it.
        if (!button->isVisibleInTree()) return false;
        engine::Vec2 p = button->getParent()->convertToNodeSpace(t->getLocation());
        return button->getBoundingBox().containsPoint(p);
    };
    tap->onTouchEnded = [close](engine::Touch*, engine::Event*) {
        // Closing removes the button that is being touched: finish this touch first.
        engine::SceneRunner::getInstance()->runOnMainThread(close);
    };
    engine::SceneRunner::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(tap, button);
    return button;
}

}  // namespace

// Headless turns openBrowser off whatever the settings say. The preferences are read from the path
// savePrefs writes to, so the writable folder must be settled before the host is made.
DesktopHost::DesktopHost(bool headless)
    : _headless(headless),
      _settings(HostSettings::load()),
      _prefs(DesktopPrefs::load(engine::FileUtils::getInstance()->getWritablePath() + DesktopPrefs::fileName())),
      _services(makeSystemServices()) {
    if (_headless) _settings.openBrowser = false;
    applyMemoryBudgets();
}

void DesktopHost::applyMemoryBudgets() {
    // Turns MiB into bytes: 64 gives 64 * 1048576 = 67108864. The cap of 1e6 MiB, about 1.05e12
    // bytes, keeps a huge setting within a 64-bit size_t, since converting a double that does not
    // fit is undefined.
    const auto bytes = [](double mib) { return size_t(std::min(mib, 1e6) * double(1 << 20)); };
    engine::TextureCache::getInstance()->setBudget(bytes(_settings.pictureCacheMiB));
    engine::FontCache::getInstance()->setAtlasBudget(bytes(_settings.glyphAtlasMiB));
}

void DesktopHost::savePrefs() {
    _prefs.save(engine::FileUtils::getInstance()->getWritablePath() + DesktopPrefs::fileName());
}

void DesktopHost::applySound() { engine::AudioEngine::getInstance()->setPlayerLevels(_prefs.sound); }

// Returns false and changes nothing for a key that is not a sound key. Otherwise the new state is
// applied, saved and shown before it returns. The levels can be changed while muted; only F12
// touches the mute flag.
bool DesktopHost::changeSound(const std::string& key) {
    auto& s = _prefs.sound;
    // Rounding to tenths keeps the error of 0.1f from adding up over many presses: 0.7 goes down
    // to 0.6. The clamp holds the ends: 0 stays at 0 on the way down, and 1 steps to 1.1 and is
    // cut back to 1.
    auto step = [](float& level, float by) { level = std::clamp(std::round((level + by) * 10.f) / 10.f, 0.f, 1.f); };
    // lround and not a plain cast, so a level a hair under 0.7 still reads 70%.
    auto percent = [](float level) { return std::to_string(static_cast<int>(std::lround(level * 100))) + "%"; };
    std::string notice;
    if (key == "F2" || key == "F3") {
        step(s.music, key == "F2" ? -0.1f : 0.1f);
        notice = "音楽 " + percent(s.music);
    } else if (key == "F4" || key == "F5") {
        step(s.effects, key == "F4" ? -0.1f : 0.1f);
        notice = "効果音 " + percent(s.effects);
    } else if (key == "F12") {
        s.muted = !s.muted;
        notice = s.muted ? "消音 オン" : "消音 オフ";
    } else {
        return false;
    }
    // A level changed under mute makes no audible difference, so the notice says why. F12's own
    // text already gives the state.
    if (s.muted && key != "F12") notice += "（消音中）";
    applySound();
    savePrefs();
    engine::log("host: sound: music %.1f, effects %.1f%s", static_cast<double>(s.music), static_cast<double>(s.effects),
                s.muted ? ", muted" : "");
    showNotice(notice);
    return true;
}

DesktopHost* DesktopHost::get() { return g_host; }

// Replaces a host that is already installed. The ad kit is made only after g_host is set because
// it is built from that host's settings, and applySound hands the saved levels to the audio
// engine.
void DesktopHost::install(bool headless) {
    uninstall();
    g_host = new DesktopHost(headless);
    g_host->registerMethods();
    g_host->_nativeAdKit = std::make_unique<DesktopNativeAdKit>(
        g_host->_settings, [](const std::string& url) { if (g_host) g_host->openPage(url, "広告主のページ"); });
    NativeAd::NativeAdKit::setInstance(g_host->_nativeAdKit.get());
    g_host->applySound();
    // Interval 0 runs the step on each frame. g_host is also the target, by which uninstall finds
    // and removes the step.
    scheduler()->schedule([](float) { if (g_host) g_host->tick(); }, g_host, 0, false, TICK_KEY);
}

void DesktopHost::uninstall() {
    if (!g_host) return;
    // This may still put up a message about a page that failed, so it has to run before the panels
    // are dismissed.
    g_host->reapOpeners();
    scheduler()->unscheduleAllForTarget(g_host);
    // The kit is deleted with the host, so the shared pointer to it must be cleared first. A kit
    // that someone else has set since is left in place.
    if (NativeAd::NativeAdKit::getInstance() == g_host->_nativeAdKit.get()) NativeAd::NativeAdKit::setInstance(nullptr);
    for (auto* n : {&g_host->_video, &g_host->_interstitial, &g_host->_message, &g_host->_notice}) dismiss(*n);
    delete g_host;
    g_host = nullptr;
}

// Returns true when the key was used up here. With both panels up, the first Escape closes the
// full-screen ad and the second the message. Escape does not wait for the ad's close button to
// appear, and Return closes only the message.
bool DesktopHost::handleKey(const std::string& key) {
    if (!g_host) return false;
    if (key == "Escape" && g_host->isInterstitialShown()) {
        engine::log("host: Escape closes the full-screen ad");
        g_host->closeInterstitial();
        return true;
    }
    if ((key == "Escape" || key == "Return") && g_host->isMessageShown()) {
        g_host->closeMessage();
        return true;
    }
    return g_host->changeSound(key);
}

int DesktopHost::callCount(const std::string& method) const {
    // Uses find because [] would add an entry for a method that was never called, and cannot be
    // used on a const map.
    auto it = _calls.find(method);
    return it == _calls.end() ? 0 : it->second;
}

// Each function is wrapped so that its call is logged and counted before it runs; callCount thus
// includes requests that put nothing on the screen, such as the banners. The signatures are JNI
// descriptors: "(Ljava/lang/String;II)V" takes a string and two ints and returns nothing. The
// std::get calls must agree with them or they throw.
void DesktopHost::registerMethods() {
    auto& bridge = engine::HostBridge::getInstance();
    const char* cls = NativeLauncher::HOST_CLASS;
    auto on = [&](const char* name, const char* signature, std::function<void(const std::vector<engine::HostValue>&)> fn) {
        // name is kept as a bare pointer, which works because the names passed below are string
        // literals and live as long as the program.
        bridge.registerMethod(cls, name, signature, [this, name, fn](const std::vector<engine::HostValue>& args) {
            engine::log("host: %s(%s)", name, describe(args).c_str());
            ++_calls[name];
            fn(args);
        });
    };
    on("setupMovie", "()V", [](const auto&) { engine::log("host: the simulated reward video is ready"); });
    on("showMovie", "()V", [this](const auto&) { startVideo(); });
    on("toReviewSite", "()V", [this](const auto&) { openPage(_settings.reviewUrl, "レビューのページ"); });
    on("otherApp", "()V", [this](const auto&) { openPage(_settings.otherAppsUrl, "ほかのアプリのページ"); });
    on("openTweetDialog", "(Ljava/lang/String;)V", [this](const auto& args) {
        const std::string& text = std::get<std::string>(args[0]);
        // Done before any page is tried, because the messages that follow speak of the text as
        // already copied.
        setClipboard(text);
        // The empty address is passed on as it is, so that openPage says there is no such page.
        // With the text appended it would no longer be empty and would be taken for a real
        // address.
        if (_settings.shareUrl.empty()) {
            openPage(std::string(), "投稿のページ");
            return;
        }
        // false keeps openPage from showing its own failure message, since the one here must also
        // mention the copied text. With openBrowser off openPage returns true, so the notice
        // appears.
        if (openPage(_settings.shareUrl + urlEncode(text), "投稿のページ", false)) {
            showNotice(SHARE_COPIED);
        } else {
            const std::string said = _services->cannotOpenText("投稿のページ");
            showMessage(said.empty() ? std::string(SHARE_NO_BROWSER) : "投稿の文章をコピーしました。\n" + said);
        }
    });
    on("push", "(Ljava/lang/String;II)V", [this](const auto& args) {
        Reminder r;
        r.text = std::get<std::string>(args[0]);
        r.delaySeconds = std::get<int>(args[1]);
        r.id = std::get<int>(args[2]);
        // An absolute time in seconds, so a restart does not shift it: a delay of 3600 asked for
        // at 1000 is due at 4600.
        r.dueAt = static_cast<long long>(std::time(nullptr)) + r.delaySeconds;
        writeReminder(r);
    });
    on("deletePush", "(I)V", [this](const auto& args) {
        auto pending = pendingReminder();
        // Only one reminder is kept, so a cancel must name it: with id 3 pending, a call for id 5
        // changes nothing.
        if (pending && pending->id == std::get<int>(args[0])) writeReminder(std::nullopt);
    });
    on("showFooterBanner", "()V", [this](const auto&) { showBanner(false, true); });
    on("hideFooterBanner", "()V", [this](const auto&) { showBanner(false, false); });
    on("showHeaderBanner", "()V", [this](const auto&) { showBanner(true, true); });
    on("hideHeaderBanner", "()V", [this](const auto&) { showBanner(true, false); });
    on("showIntersAd", "()V", [this](const auto&) { showInterstitial(); });
}

void DesktopHost::showBanner(bool top, bool show) {
    // Nothing is drawn: a banner stand-in would cover the game's own buttons.
    bool& shown = top ? _headerShown : _footerShown;
    // Asking again for the state already held logs nothing.
    if (shown != show)
        engine::log("host: the %s banner would be %s (not drawn on the desktop)", top ? "header" : "footer",
                    show ? "showing" : "hidden");
    shown = show;
}

// A request is answered with "frame" at once when no video is available, or with "incentive" from
// tick when the video's time is up. Three requests in a row start one video and leave
// _videosQueued at 2, and tick then plays those one after the other.
void DesktopHost::startVideo() {
    // Each request is one video and one report: one asked for while another
    // plays follows it.
    if (_video) {
        ++_videosQueued;
        return;
    }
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
    // Attaches the panel and fills the empty countdown now, not a frame later. With a length of 0
    // the video also ends inside this call.
    tick();
}

void DesktopHost::showInterstitial() {
    // Unlike videos, ads do not queue: a request made while one is up is dropped.
    if (_interstitial) return;
    if (_settings.fullScreenAds != "stand-in") {
        engine::log("host: no full-screen ad on the desktop (fullScreenAds is \"%s\")", _settings.fullScreenAds.c_str());
        return;
    }
    engine::Size win = engine::SceneRunner::getInstance()->getWinSize();
    engine::ColorLayer* screen = overlay("hostInterstitial", engine::Color4B(30, 30, 40, 245),
                                         engine::Rect(0, 0, win.width, win.height), 5000.0f);
    screen->addChild(label("全画面広告（シミュレーション）", 34, engine::Color4B(255, 255, 255, 255),
                           engine::Vec2(win.width / 2, win.height * 0.55f)));
    screen->addChild(label("Esc キーでも閉じられます", 24, engine::Color4B(200, 200, 200, 255),
                           engine::Vec2(win.width / 2, win.height * 0.48f)));
    // Sits in the top right corner: starting 230 from the right edge and 200 wide, it leaves 30
    // beside it, and 38 above it (110 - 72).
    engine::ColorLayer* close = closeButton("hostInterstitialClose", engine::Rect(win.width - 230, win.height - 110, 200, 72),
                                            5001.0f, [this] {
                                                engine::log("host: the full-screen ad was closed");
                                                closeInterstitial();
                                            });
    // tick shows it once interstitialCloseDelay has passed, which with a delay of 0 is in the call
    // at the end of this method.
    close->setVisible(false);
    screen->addChild(close);
    _interstitial = screen;
    _interstitialStart = now();
    tick();
}

void DesktopHost::showMessage(const std::string& text) {
    // A new message replaces the one on the screen; messages do not queue.
    closeMessage();
    engine::Size win = engine::SceneRunner::getInstance()->getWinSize();
    engine::ColorLayer* screen = overlay("hostMessage", engine::Color4B(0, 0, 0, 150),
                                         engine::Rect(0, 0, win.width, win.height), 5000.0f);
    // The text wraps inside the panel (a long address breaks anywhere) and
    // the panel grows to hold it above the close button, within the screen.
    constexpr float WIDTH = 560, MIN_HEIGHT = 300, SIDE = 30, TOP = 40, BUTTON_Y = 28, BUTTON_H = 72, GAP = 24;
    engine::Label* words = label(text, 28, engine::Color4B(43, 33, 24, 255), engine::Vec2(0, 0));
    words->setName("hostMessageText");
    words->setHorizontalAlignment(engine::TextHAlignment::CENTER);
    words->setMaxLineWidth(WIDTH - 2 * SIDE);
    // The space kept under the words: 28 + 72 + 24 = 124.
    const float below = BUTTON_Y + BUTTON_H + GAP;
    const float textHeight = words->getContentSize().height;
    // Words 100 high need 124 + 100 + 40 = 264 and get the minimum of 300; words 300 high get 464.
    // The window's height is the upper limit.
    const engine::Size box(WIDTH, std::min(win.height, std::max(MIN_HEIGHT, below + textHeight + TOP)));
    engine::ColorLayer* panel = engine::ColorLayer::create(engine::Color4B(247, 241, 227, 255), box.width, box.height);
    panel->setPosition((win.width - box.width) / 2, (win.height - box.height) / 2);
    // Centres the words between the space kept for the button and the top margin: in a panel 300
    // high, (124 + 260) / 2 = 192.
    words->setPosition(box.width / 2, (below + box.height - TOP) / 2);
    panel->addChild(words);
    panel->addChild(closeButton("hostMessageClose", engine::Rect((box.width - 200) / 2, BUTTON_Y, 200, BUTTON_H), 5001.0f,
                                [this] { closeMessage(); }));
    screen->addChild(panel);
    _message = screen;
    tick();
}

void DesktopHost::showNotice(const std::string& text) {
    dismiss(_notice);
    engine::Size win = engine::SceneRunner::getInstance()->getWinSize();
    // Shown over the game for a moment; it takes no touches. It sits at the
    // very top, over the screen's header, clear of the riddle, and is as
    // wide as its text.
    constexpr float HEIGHT = 60, SIDE = 28, TOP = 12, MIN_WIDTH = 220;
    engine::Label* words = label(text, 26, engine::Color4B(247, 241, 227, 255), engine::Vec2(0, HEIGHT / 2));
    words->setName("hostNoticeText");
    // Words 300 wide give a strip of 300 + 56 = 356; words 100 wide give 156, raised to 220. The
    // strip leaves at least 12 free on each side of the window.
    const float width = std::min(win.width - 2 * TOP, std::max(MIN_WIDTH, words->getContentSize().width + 2 * SIDE));
    engine::ColorLayer* strip = engine::ColorLayer::create(engine::Color4B(43, 33, 24, 235), width, HEIGHT);
    strip->setName("hostNotice");
    strip->setPosition((win.width - width) / 2, win.height - TOP - HEIGHT);
    // Above the panels at 5000 and their buttons at 5001, so a sound change can be read over them
    // too.
    strip->setGlobalZOrder(6000.0f);
    // The centre depends on the strip's width, which is known only once the words have been
    // measured.
    words->setPositionX(width / 2);
    strip->addChild(words);
    _notice = strip;
    _noticeStart = now();
    tick();
}

void DesktopHost::tellPlayer(const std::string& text) {
    // A notice is drawn above a message (6000 against 5000) and would cover part of it.
    dismiss(_notice);
    showMessage(text);
}

void DesktopHost::closeMessage() { dismiss(_message); }

void DesktopHost::closeInterstitial() { dismiss(_interstitial); }

// Runs on each frame, and also right after a panel is made, so it must bear being called several
// times in a frame and from within itself. While no scene is running the panels wait unattached,
// but their clocks go on.
void DesktopHost::tick() {
    reapOpeners();
    engine::Scene* scene = engine::SceneRunner::getInstance()->getRunningScene();
    // The 1e-6 allows for rounding in the summed frame times, so 1.4999999 counts as the full 1.5
    // seconds.
    if (_notice && now() - _noticeStart >= NOTICE_SECONDS - 1e-6) {
        dismiss(_notice);
    }
    for (auto* slot : {&_video, &_interstitial, &_message, &_notice}) {
        engine::Node* n = slot->get();
        // A panel hangs on the scene it was added to, so after a scene change it is moved to the
        // new one. The slot keeps it alive between the two parents, and cleanup is off because the
        // panel stays in use.
        if (!n || !scene || n->getParent() == scene) continue;
        if (n->getParent()) n->removeFromParentAndCleanup(false);
        scene->addChild(n);
    }
    if (_video) {
        double left = _settings.rewardVideoSeconds - (now() - _videoStart);
        if (left <= 1e-6) {
            // The slot must be empty before startVideo is called below, or that call would find a
            // video playing and only queue the request again.
            dismiss(_video);
            engine::log("host: the reward video was watched to the end");
            engine::HostBridge::getInstance().postToGame("incentive");
            if (_videosQueued > 0) {
                // Lowered before the call because startVideo runs tick itself, which may finish
                // that video and look at the count again.
                --_videosQueued;
                startVideo();
            }
        } else if (auto* count = dynamic_cast<engine::Label*>(_video->getChildByName("hostRewardVideoCountdown"))) {
            // Rounds up, so 14.2 seconds left reads 15 and the count does not show 0 while the
            // video runs. Taking off 1e-6 keeps a full 15 from reading 16 through a rounding
            // error.
            count->setString("あと " + std::to_string(static_cast<int>(std::ceil(left - 1e-6))) + " 秒");
        }
    }
    if (_interstitial) {
        engine::Node* close = _interstitial->getChildByName("hostInterstitialClose");
        if (close && !close->isVisible() && now() - _interstitialStart >= _settings.interstitialCloseDelay - 1e-6)
            close->setVisible(true);
    }
}

// True means that the opener was started or, with openBrowser off, would have been; it does not
// yet mean that a page appeared. An empty address puts up its message whatever sayWhenItFails is.
bool DesktopHost::openPage(const std::string& url, const char* what, bool sayWhenItFails) {
    if (url.empty()) {
        engine::log("host: no page is set for %s (reviewUrl / otherAppsUrl / shareUrl in host-settings.json)", what);
        showMessage(std::string(what) + "は\nこの版には用意されていません。");
        return false;
    }
    // Recorded before the openBrowser test, so the list also holds pages that were only logged.
    _pagesOpened.push_back(url);
    if (!_settings.openBrowser) {
        engine::log("host: would open %s: %s", what, url.c_str());
        return true;
    }
    // The message names the page, never its address (the log has that).
    const std::string failed = sayWhenItFails ? std::string(what) + "を\n開けませんでした。" : SHARE_NO_BROWSER;
    std::string why;
    // A page can fail in two ways. If the opener cannot be started, it is handled here at once; if
    // it starts and fails later, reapOpeners shows the text stored under the address below.
    if (!_services->openPage(url, &why)) {
        engine::logAt(engine::LogLevel::Warning, "host: %s for %s: %s", why.c_str(), what, url.c_str());
        const std::string said = _services->cannotOpenText(what);
        if (sayWhenItFails) showMessage(said.empty() ? failed : said);
        return false;
    }
    engine::log("host: opening %s: %s", what, url.c_str());
    // The opener is waited for from the frame loop; one that fails is told.
    _openFailures[url] = failed;
    return true;
}

size_t DesktopHost::openersRunning() const { return _services ? _services->openersRunning() : 0; }

// Works in three steps: collect the texts, clear the table, show the messages. The texts are
// copied out first because showMessage calls tick, which calls this method again and may empty
// _openFailures in the meantime.
void DesktopHost::reapOpeners() {
    std::vector<std::string> failures;
    for (const std::string& url : _services->pagesNotOpened()) {
        engine::logAt(engine::LogLevel::Warning, "host: the page opener found no browser for %s", url.c_str());
        auto it = _openFailures.find(url);
        // An address without a stored text still gets a message, the general one.
        failures.push_back(it != _openFailures.end() ? it->second : SHARE_NO_BROWSER);
    }
    // While an opener is running it may still fail and need its text, so the table is emptied only
    // when none is left.
    if (_services->openersRunning() == 0) _openFailures.clear();
    // (Showing a message runs the host's frame step again.)
    for (const std::string& text : failures) {
        dismiss(_notice);
        // Each message replaces the one before, so after several failures the last one stays on
        // the screen.
        showMessage(text);
    }
}

void DesktopHost::setClipboard(const std::string& text) {
    // Kept even when the system's clipboard is not used or refuses the text. A headless run leaves
    // the system's clipboard alone.
    _clipboard = text;
    if (!_headless && _services->copyText(text)) {
        engine::log("host: the share text is on the clipboard");
    }
}

// Gives nothing when the file is missing, does not parse, or has no object under "pending", which
// covers the null written by a cancel. A missing key falls back to 0 or an empty text.
std::optional<DesktopHost::Reminder> DesktopHost::pendingReminder() const {
    auto* files = engine::FileUtils::getInstance();
    std::string text;
    if (!files->getContents(files->getWritablePath() + REMINDERS_FILE, &text)) return std::nullopt;
    nlohmann::json j = engine::json::parse(text).value_or(nlohmann::json());
    if (!j.is_object() || !j.contains("pending") || !j["pending"].is_object()) return std::nullopt;
    const auto& p = j["pending"];
    Reminder r;
    r.id = p.value("id", 0);
    r.text = p.value("text", std::string());
    r.delaySeconds = p.value("delaySeconds", 0);
    r.dueAt = p.value("dueAt", 0LL);
    return r;
}

// Rewrites the whole file, so a new reminder replaces the old one whatever its id, and nullopt
// stores null as the cancelled state.
void DesktopHost::writeReminder(const std::optional<Reminder>& reminder) {
    // Returns before the file is touched, for a cancel as well as for a new reminder, and logs the
    // reason only the first time.
    if (!_services->keepsReminders()) {
        if (!_reminderSkipLogged)
            engine::logAt(engine::LogLevel::Info, "host: nothing here can remind the player later; reminders are skipped");
        _reminderSkipLogged = true;
        return;
    }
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
    files->writeStringToFile(j.dump(2) + "\n", files->getWritablePath() + REMINDERS_FILE);
}

}  // namespace desktop
