// The desktop's services: pages open through the desktop's opener, the
// clipboard is SDL's, and reminders are kept in the data folder.

#include "host/desktop/SystemServices.h"

#include <spawn.h>
#include <sys/wait.h>

#include <SDL.h>

#include <vector>

extern char** environ;

namespace desktop {

namespace {

class DesktopServices : public SystemServices {
public:
    bool openPage(const std::string& url, std::string* why) override {
        // Straight to the opener, never through a shell: the URL is one argument.
        const char* argv[] = {"xdg-open", url.c_str(), nullptr};
        pid_t pid = 0;
        if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, const_cast<char* const*>(argv), environ) != 0) {
            if (why) *why = "cannot start xdg-open";
            return false;
        }
        // Waited for from the frame loop (pagesNotOpened), never blocking the game.
        _openers.push_back({pid, url});
        return true;
    }
    std::vector<std::string> pagesNotOpened() override {
        std::vector<std::string> failed;
        for (auto it = _openers.begin(); it != _openers.end();) {
            int status = 0;
            const pid_t done = waitpid(it->pid, &status, WNOHANG);
            if (done == 0) {
                ++it;
                continue;
            }
            if (done == it->pid && !(WIFEXITED(status) && WEXITSTATUS(status) == 0)) failed.push_back(it->url);
            it = _openers.erase(it);
        }
        return failed;
    }
    size_t openersRunning() const override { return _openers.size(); }
    bool copyText(const std::string& text) override {
        return SDL_WasInit(SDL_INIT_VIDEO) && SDL_SetClipboardText(text.c_str()) == 0;
    }
    bool keepsReminders() const override { return true; }

private:
    struct Opener {
        pid_t pid;
        std::string url;
    };
    std::vector<Opener> _openers;
};

}  // namespace

std::unique_ptr<SystemServices> makeSystemServices() { return std::make_unique<DesktopServices>(); }

}  // namespace desktop
