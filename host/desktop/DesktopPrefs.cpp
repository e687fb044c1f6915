/*
 * Keeps the player's window and sound choices as a JSON object, and clears saved progress out of
 * the way for a new game. Loading starts from the defaults and replaces a value only when the file
 * holds a usable one, so a damaged entry costs just that entry. Saving writes the keys that
 * loading looks for, so the two have to be changed together.
 */
#include "host/desktop/DesktopPrefs.h"

#include <cmath>
#include <ctime>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <system_error>

#include "Common/CsvConstants.h"
#include "Manager/PlayRecord.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Settings.h"
#include "engine/base/BoundedJson.h"

namespace desktop {

namespace fs = std::filesystem;

DesktopPrefs DesktopPrefs::load(const std::string& path) {
    DesktopPrefs p;
    std::string text;
    if (!engine::FileUtils::getInstance()->getContents(path, &text)) return p;
    // Text that does not parse becomes a null value, which is no object, so it ends in the
    // defaults just as a missing file does.
    nlohmann::json j = engine::json::parse(text).value_or(nlohmann::json());
    if (!j.is_object()) return p;
    if (j.contains("fullscreen") && j["fullscreen"].is_boolean()) p.window.fullscreen = j["fullscreen"].get<bool>();
    if (j.contains("window") && j["window"].is_array() && j["window"].size() == 4) {
        const auto& w = j["window"];
        bool ints = true;
        for (const auto& v : w) ints = ints && v.is_number_integer();
        // The rectangle counts only as a whole: x, y, width, height, all integers, with a size
        // above zero. [100, 50, 0, 600] is dropped entirely; x and y may be negative.
        if (ints && w[2].get<int>() > 0 && w[3].get<int>() > 0) {
            p.window.hasRect = true;
            p.window.x = w[0].get<int>();
            p.window.y = w[1].get<int>();
            p.window.w = w[2].get<int>();
            p.window.h = w[3].get<int>();
        }
    }
    auto level = [&](const char* key, float& out) {
        if (j.contains(key) && j[key].is_number()) {
            const double v = j[key].get<double>();
            // A level out of range is dropped, not clamped: 1.5 leaves the default standing.
            if (v >= 0 && v <= 1) out = static_cast<float>(v);
        }
    };
    level("musicLevel", p.sound.music);
    level("effectsLevel", p.sound.effects);
    if (j.contains("muted") && j["muted"].is_boolean()) p.sound.muted = j["muted"].get<bool>();
    return p;
}

bool DesktopPrefs::save(const std::string& path) const {
    nlohmann::json j;
    j["fullscreen"] = window.fullscreen;
    if (window.hasRect) j["window"] = {window.x, window.y, window.w, window.h};
    // Levels move in tenths: kept to two places, without the float's noise.
    auto tidy = [](float v) { return std::round(static_cast<double>(v) * 100.0) / 100.0; };
    // 0.7f widens to about 0.69999999; times 100 it rounds to 70, and 0.7 is written.
    j["musicLevel"] = tidy(sound.music);
    j["effectsLevel"] = tidy(sound.effects);
    j["muted"] = sound.muted;
    return engine::FileUtils::getInstance()->writeStringToFile(j.dump(2) + "\n", path);
}

std::vector<std::string> progressFileNames() {
    return {CsvConstants::FileName::ISSUE, CsvConstants::FileName::HINT, CsvConstants::FileName::KEYWORD,
            CsvConstants::FileName::SENTENCE, engine::Settings::FILE_NAME};
}

std::optional<std::string> moveProgressAside(const std::string& dataDir, std::string* error) {
    std::error_code ec;
    const fs::path dir(dataDir);
    std::vector<fs::path> progress;
    std::vector<std::string> names = progressFileNames();
    names.push_back(REMINDERS_FILE);
    names.push_back(PlayRecord::FILE_NAME);
    for (const std::string& name : names) {
        if (fs::exists(dir / name, ec)) progress.push_back(dir / name);
    }
    // Checked before the folder is made, so a data folder without progress gains no empty one.
    if (progress.empty()) return std::nullopt;
    char stamp[32];
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    fs::path aside = dir / (std::string("old-progress-") + stamp);
    // A second move within the same second finds the name taken and gets "-2" at its end, the next
    // "-3".
    for (int n = 2; fs::exists(aside, ec); ++n) aside = dir / (std::string("old-progress-") + stamp + "-" + std::to_string(n));
    if (!fs::create_directory(aside, ec)) {
        *error = "cannot make " + aside.string() + ": " + ec.message();
        return std::nullopt;
    }
    for (const fs::path& file : progress) {
        fs::rename(file, aside / file.filename(), ec);
        if (ec) {
            *error = "cannot move " + file.string() + " into " + aside.string() + ": " + ec.message();
            return std::nullopt;
        }
    }
    return aside.string();
}

}  // namespace desktop
