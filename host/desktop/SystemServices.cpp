// The desktop's services: pages open through the desktop's opener, the
// clipboard is SDL's, and reminders are kept in the data folder.

#include "host/desktop/SystemServices.h"

#include <spawn.h>
#include <sys/wait.h>

#include <SDL.h>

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
        // Reap it without blocking the game.
        waitpid(pid, nullptr, WNOHANG);
        return true;
    }
    bool copyText(const std::string& text) override {
        return SDL_WasInit(SDL_INIT_VIDEO) && SDL_SetClipboardText(text.c_str()) == 0;
    }
    bool keepsReminders() const override { return true; }
};

}  // namespace

std::unique_ptr<SystemServices> makeSystemServices() { return std::make_unique<DesktopServices>(); }

}  // namespace desktop
