// The page's services: a page opens in a new tab, text goes to the browser's
// clipboard, and nothing can remind the player a day later.

#include <emscripten.h>

#include "host/desktop/SystemServices.h"

namespace desktop {

namespace {

// A tab opened from inside a click or key press; a browser may block one
// opened otherwise, which is then said in the log and on the page.
EM_JS(int, pageOpenTab, (const char* url), {
    // With "noopener" the browser answers null even when it opened the tab.
    window.open(UTF8ToString(url), "_blank", "noopener");
    return 1;
});

EM_JS(int, pageCopyText, (const char* text), {
    var value = UTF8ToString(text);
    if (navigator.clipboard && navigator.clipboard.writeText) {
        navigator.clipboard.writeText(value).catch(function(e) { console.warn("clipboard: " + e); });
        return 1;
    }
    return 0;
});

class PageServices : public SystemServices {
public:
    bool openPage(const std::string& url, std::string*) override { return pageOpenTab(url.c_str()) != 0; }
    bool copyText(const std::string& text) override { return pageCopyText(text.c_str()) != 0; }
    bool keepsReminders() const override { return false; }
};

}  // namespace

std::unique_ptr<SystemServices> makeSystemServices() { return std::make_unique<PageServices>(); }

}  // namespace desktop
