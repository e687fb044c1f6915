#include "engine/platform/Settings.h"

#include <cstdint>
#include <ctime>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace engine {

namespace {
Settings* g_settings = nullptr;
}

Settings* Settings::getInstance() {
    if (!g_settings) g_settings = new Settings();
    return g_settings;
}

void Settings::destroyInstance() {
    delete g_settings;
    g_settings = nullptr;
}

std::string Settings::getFilePath() { return FileUtils::getInstance()->getWritablePath() + FILE_NAME; }

void Settings::ensureLoaded() {
    auto* files = FileUtils::getInstance();
    files->getWritablePath();  // settles the default folder before its generation is read
    if (_loaded && _generation == files->getWritablePathGeneration()) return;
    _generation = files->getWritablePathGeneration();
    _loaded = true;
    _values = nlohmann::json::object();
    load();
}

void Settings::load() {
    auto* files = FileUtils::getInstance();
    const std::string path = getFilePath();
    std::string text;
    if (!files->getContents(path, &text)) return;  // never written: no settings

    nlohmann::json parsed = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (!parsed.is_discarded() && parsed.is_object()) {
        _values = std::move(parsed);
        return;
    }
    // Damaged: keep the player's bytes under another name and start empty.
    std::string aside = path + ".damaged-" + std::to_string(static_cast<long long>(std::time(nullptr)));
    for (int n = 1; files->isFileExist(aside); ++n)
        aside = path + ".damaged-" + std::to_string(static_cast<long long>(std::time(nullptr))) + "-" +
                std::to_string(n);
    if (files->renameFile(path, aside))
        logAt(LogLevel::Error, "the settings file %s is damaged; it was kept as %s and the game starts with no settings",
              path.c_str(), aside.c_str());
    else
        logAt(LogLevel::Error, "the settings file %s is damaged and could not be set aside; the game starts with no settings",
              path.c_str());
}

void Settings::store() {
    FileUtils::getInstance()->writeStringToFile(_values.dump(2) + "\n", getFilePath());
}

int Settings::getIntegerForKey(const std::string& key, int defaultValue) {
    ensureLoaded();
    auto it = _values.find(key);
    if (it == _values.end() || !it->is_number_integer()) return defaultValue;
    long long v = it->get<long long>();
    if (v < INT32_MIN || v > INT32_MAX) return defaultValue;
    return static_cast<int>(v);
}

void Settings::setIntegerForKey(const std::string& key, int value) {
    ensureLoaded();
    _values[key] = value;
    store();
}

bool Settings::getBoolForKey(const std::string& key, bool defaultValue) {
    ensureLoaded();
    auto it = _values.find(key);
    if (it == _values.end() || !it->is_boolean()) return defaultValue;
    return it->get<bool>();
}

void Settings::setBoolForKey(const std::string& key, bool value) {
    ensureLoaded();
    _values[key] = value;
    store();
}

}  // namespace engine
