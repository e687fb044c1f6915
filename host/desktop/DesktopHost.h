#pragma once
// The desktop host: what a phone app's own code would do for the game,
// done here without any ad network or store. A desktop has no ad network:
// banners are never drawn over the game (the host only notes that one would
// be showing), full-screen ads are skipped unless the host settings ask for
// their stand-in, and the reward video is a clearly labelled countdown.
// While a panel of the host covers the game, the game beneath it gets no
// touches. Every call of the game is logged and counted.

#include <memory>
#include <map>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

#include "engine/2d/Node.h"
#include "host/desktop/DesktopNativeAdKit.h"
#include "host/desktop/DesktopPrefs.h"
#include "host/desktop/HostSettings.h"

namespace desktop {

class SystemServices;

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
    // A key the window did not give to an edit box (function keys always
    // come here); true when the host used it. Escape closes the host's
    // panel; F2/F3 turn the music down/up, F4/F5 the effects, F12 mutes.
    static bool handleKey(const std::string& key);

    // Whether the game has a banner showing (none is drawn on the desktop).
    bool isFooterShown() const { return _footerShown; }
    bool isHeaderShown() const { return _headerShown; }
    bool isVideoPlaying() const { return _video.get() != nullptr; }
    bool isInterstitialShown() const { return _interstitial.get() != nullptr; }
    // Page openers still running (each is waited for once it ends).
    size_t openersRunning() const;
    // The host's message panel (a page that cannot be opened, ...).
    bool isMessageShown() const { return _message.get() != nullptr; }
    // How many times the game called a host method, by method name.
    int callCount(const std::string& method) const;
    const std::vector<std::string>& pagesOpened() const { return _pagesOpened; }
    const std::string& clipboard() const { return _clipboard; }
    std::optional<Reminder> pendingReminder() const;
    HostSettings& settings() { return _settings; }
    // The stand-in native advertisement kit the game asks.
    DesktopNativeAdKit* nativeAdKit() const { return _nativeAdKit.get(); }
    // The window and sound choices of the player, loaded from the data folder.
    DesktopPrefs& prefs() { return _prefs; }
    void savePrefs();
    // The picture cache's and the glyph atlas's budgets from the settings.
    void applyMemoryBudgets();
    // The player's sound levels to the audio engine.
    void applySound();

    void closeInterstitial();
    void closeMessage();
    // The host's message panel with a close button, over the game (what
    // the edition's services have to tell the player); it takes the place
    // of a notice on show, which it may correct.
    void tellPlayer(const std::string& text);

private:
    explicit DesktopHost(bool headless);
    void registerMethods();
    void showBanner(bool top, bool show);
    void startVideo();
    void showInterstitial();
    // Opens the page in the browser; says so in a message panel when there is
    // no page to open (what: the page's name in Japanese).
    // Returns false when no page opener could be started.
    bool openPage(const std::string& url, const char* what, bool sayWhenItFails = true);
    // Page openers that have ended are waited for (so none is left
    // defunct), and one that ended in failure is told of.
    void reapOpeners();
    void showMessage(const std::string& text);
    // A short line at the top of the screen that goes by itself.
    void showNotice(const std::string& text);
    bool changeSound(const std::string& key);
    void setClipboard(const std::string& text);
    void writeReminder(const std::optional<Reminder>& reminder);
    // Every frame: keeps the overlays on the running scene, runs the countdowns.
    void tick();

    bool _headless;
    HostSettings _settings;
    DesktopPrefs _prefs;
    double _noticeStart = 0;
    bool _footerShown = false, _headerShown = false;
    std::map<std::string, int> _calls;
    engine::RefPtr<engine::Node> _video, _interstitial, _message, _notice;
    int _videosQueued = 0;  // asked for while one was playing
    double _videoStart = 0;
    double _interstitialStart = 0;
    std::vector<std::string> _pagesOpened;
    // The message for each page being opened, should its opener fail.
    std::map<std::string, std::string> _openFailures;
    std::string _clipboard;
    std::unique_ptr<DesktopNativeAdKit> _nativeAdKit;
    std::unique_ptr<SystemServices> _services;
    bool _reminderSkipLogged = false;
};

}  // namespace desktop
