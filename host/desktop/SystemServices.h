#pragma once
// What the host asks of the system the game runs on: a page opened in the
// player's browser, text put on the clipboard, and whether a reminder can be
// kept for a later day. Each edition has its own (host/desktop: the desktop's
// opener and clipboard; host/web: a new tab and the page's clipboard).

#include <memory>
#include <string>
#include <vector>

namespace desktop {

class SystemServices {
public:
    virtual ~SystemServices() = default;
    // True when the page is on its way to the player; false (why set) when
    // it could not be opened.
    virtual bool openPage(const std::string& url, std::string* why) = 0;
    // Asked every frame: the pages whose opener has ended since the last
    // call without opening them (no browser), each opener waited for.
    virtual std::vector<std::string> pagesNotOpened() { return {}; }
    // Openers started and not yet ended.
    virtual size_t openersRunning() const { return 0; }
    // What the player is told when openPage failed for the page named
    // `what`; empty: the host's own words.
    virtual std::string cannotOpenText(const std::string& /*what*/) const { return {}; }
    // True when the text is on the clipboard.
    virtual bool copyText(const std::string& text) = 0;
    // False where nothing can remind the player later (the reminder is then
    // skipped, and said so once in the log).
    virtual bool keepsReminders() const = 0;
};

// This edition's services.
std::unique_ptr<SystemServices> makeSystemServices();

}  // namespace desktop
