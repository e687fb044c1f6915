#pragma once
// What the desktop player chose and the game keeps for next time: the
// window's place and size, full screen, and the sound levels. Kept in
// desktop.json in the player's data folder, written atomically.

#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/platform/DesktopView.h"

namespace desktop {

struct DesktopPrefs {
    engine::WindowPlacement window;
    // The player's levels on top of the game's own volumes (1 = as the game sets them).
    engine::AudioMixer::PlayerLevels sound;

    static std::string fileName() { return "desktop.json"; }
    // Defaults for a missing or unreadable file; a wrong field keeps its default.
    static DesktopPrefs load(const std::string& path);
    bool save(const std::string& path) const;
    bool operator==(const DesktopPrefs& o) const {
        return window == o.window && sound.music == o.sound.music && sound.effects == o.sound.effects &&
               sound.muted == o.sound.muted;
    }
};

// The files of the player's progress in the data folder: the four tables
// and the stored settings.
std::vector<std::string> progressFileNames();
// The reminder the desktop host keeps for the player, beside them.
inline constexpr const char* REMINDERS_FILE = "reminders.json";

// Moves the saved progress in the data folder (the tables, the stored
// settings, the reminder and the play record) into a new folder beside
// them named after the time, so a new game starts; nothing is deleted. Returns that folder, or
// nullopt when there was no progress to move (or, with *error set, when the
// move failed; whatever was moved stays in the new folder).
std::optional<std::string> moveProgressAside(const std::string& dataDir, std::string* error);

}  // namespace desktop
