// The page's services: a page opens in a new tab, text goes to the browser's
// clipboard, and nothing can remind the player a day later.

#include <emscripten.h>

#include "host/desktop/DesktopHost.h"
#include "host/desktop/SystemServices.h"

namespace desktop {

namespace {

// A new tab, opened while the click or key press that asked for it still
// counts as the player's (the browser allows that for a few seconds). The
// browser answers null when its pop-up blocker kept the tab from opening;
// the new page is then cut off from this one, as "noopener" would, which
// would make the answer null every time.
EM_JS(int, pageOpenTab, (const char* url), {
    var opened = null;
    try {
        opened = window.open(UTF8ToString(url), "_blank");
    } catch (e) {
        console.warn("cobblewick page: the new tab was refused: " + e);
    }
    if (!opened) return 0;
    try {
        opened.opener = null;
    } catch (e) {
    }
    return 1;
});

// The browser's clipboard takes the text later (its answer is a promise);
// a refusal is told to the player then. A page served without https has no
// such clipboard: the older copy command is tried there, whose answer is
// immediate.
EM_JS(int, pageCopyText, (const char* text), {
    var value = UTF8ToString(text);
    if (navigator.clipboard && navigator.clipboard.writeText) {
        navigator.clipboard.writeText(value).catch(function(e) {
            console.warn("cobblewick page: the clipboard refused the text: " + e);
            if (Module._cobblewickCopyFailed) Module._cobblewickCopyFailed();
        });
        return 1;
    }
    var box = document.createElement("textarea");
    box.value = value;
    box.setAttribute("readonly", "");
    box.style.position = "fixed";
    box.style.opacity = "0";
    document.body.appendChild(box);
    box.select();
    var copied = false;
    try {
        copied = document.execCommand("copy");
    } catch (e) {
    }
    box.remove();
    if (Module.canvas) Module.canvas.focus();
    return copied ? 1 : 0;
});

class PageServices : public SystemServices {
public:
    bool openPage(const std::string& url, std::string* why) override {
        if (pageOpenTab(url.c_str()) != 0) return true;
        if (why) *why = "the browser did not open the new tab (its pop-up blocker, or no click to open it from)";
        return false;
    }
    std::string cannotOpenText(const std::string& what) const override {
        return what + "を開けませんでした。\nブラウザーがポップアップとして\nブロックしました。";
    }
    bool copyText(const std::string& text) override { return pageCopyText(text.c_str()) != 0; }
    bool keepsReminders() const override { return false; }
};

}  // namespace

std::unique_ptr<SystemServices> makeSystemServices() { return std::make_unique<PageServices>(); }

}  // namespace desktop

// The clipboard's late refusal of a share text.
extern "C" EMSCRIPTEN_KEEPALIVE void cobblewickCopyFailed() {
    if (auto* host = desktop::DesktopHost::get()) host->tellPlayer("投稿の文章をコピーできませんでした。");
}
