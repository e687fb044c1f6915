/*
 * Keeps the player's settings as one JSON object in memory, backed by a file in the writable
 * folder. The public getters and setters first make sure the object belongs to the current folder,
 * loading it again when the folder has changed. A setter then changes the object and writes all of
 * it out at once. Loading also decides whether the file may be written over: when it cannot be
 * read, or is damaged and cannot be set aside, changes stay in memory only.
 */
#include "engine/platform/Settings.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <ctime>

#include "engine/base/BoundedJson.h"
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

// Nothing is flushed here, since each setter has already stored its change; the next getInstance
// starts unloaded and reads the file again.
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
    // These flags and the lists below describe one file, so they start afresh with each folder;
    // otherwise a read-only state would carry over to a good file.
    _readOnly = _readOnlyReported = _keptAside = false;
    _loadedText.clear();
    _oddKeys.clear();
    load();
}

void Settings::load() {
    auto* files = FileUtils::getInstance();
    const std::string path = getFilePath();
    const json::Limits limits;
    std::string text, why;
    bool whole = true;
    // Never more than a settings file can hold: a larger one is damaged.
    switch (files->readContents(path, &text, &why, limits.maxBytes + 1, &whole)) {
        case FileUtils::ReadResult::Missing: return;  // never written: no settings
        case FileUtils::ReadResult::Unreadable:
            _readOnly = true;
            logAt(LogLevel::Error,
                  "the settings file %s is there but cannot be read (%s); the game plays with no settings and "
                  "never writes over it",
                  path.c_str(), why.c_str());
            return;
        case FileUtils::ReadResult::Read: break;
    }

    std::optional<nlohmann::json> parsed = json::parse(text, limits, &why);
    if (parsed && parsed->is_object()) {
        _values = std::move(*parsed);
        _loadedText = std::move(text);
        return;
    }
    if (parsed) why = "not an object of settings";
    // Comes last so that the size wins over the parse error, which for a file cut short at the
    // limit would only describe the cut.
    if (!whole) why = "larger than a settings file can be";
    // Damaged: what can still be read of it is kept, and the player's bytes
    // stay under another name.
    std::vector<std::string> dropped;
    auto readable = json::salvageObject(text, limits, &dropped);
    if (!readable.empty()) {
        // A copy, not a move: the original stays in place until the next setter writes the
        // salvaged values over it.
        std::string aside = files->keepAside(path);
        if (aside.empty()) {
            _readOnly = true;
            logAt(LogLevel::Error,
                  "the settings file %s is damaged (%s) and could not be set aside; the game plays with what can "
                  "be read of it and never writes over it",
                  path.c_str(), why.c_str());
        }
        std::string kept;
        for (auto& [key, value] : readable) {
            // A key that was salvaged twice is named once in the log, and its later value wins.
            if (!_values.contains(key)) kept += (kept.empty() ? "" : ", ") + key;
            _values[key] = std::move(value);
        }
        std::string lost;
        for (const std::string& key : dropped) lost += (lost.empty() ? "" : ", ") + key.substr(0, 40);
        _keptAside = true;
        if (!aside.empty())
            logAt(LogLevel::Error,
                  "the settings file %s is damaged (%s); what could be read of it is kept (%s)%s, and the file as "
                  "it was is kept as %s",
                  path.c_str(), why.c_str(), kept.c_str(),
                  lost.empty() ? "" : ("; unreadable: " + lost).c_str(), aside.c_str());
        return;
    }
    // Nothing could be salvaged, so the file itself is moved away and the next setter creates a
    // new one.
    std::string aside = files->keepAside(path, /*move=*/true);
    if (!aside.empty())
        logAt(LogLevel::Error,
              "the settings file %s is damaged (%s); it was kept as %s and the game starts with no settings",
              path.c_str(), why.c_str(), aside.c_str());
    else {
        _readOnly = true;
        logAt(LogLevel::Error,
              "the settings file %s is damaged (%s) and could not be set aside; the game plays with no settings "
              "and never writes over it",
              path.c_str(), why.c_str());
    }
}

bool Settings::isReadOnly() {
    ensureLoaded();
    return _readOnly;
}

// Reports each key once per load, however often it is read. The first odd key also has the file
// copied aside, one copy serving all later ones; no copy is made when no text was loaded whole, as
// with a missing or salvaged file.
void Settings::reportOddValue(const std::string& key, const std::string& what) {
    if (std::find(_oddKeys.begin(), _oddKeys.end(), key) != _oddKeys.end()) return;
    _oddKeys.push_back(key);
    logAt(LogLevel::Error, "the setting \"%s\" in %s %s", key.c_str(), getFilePath().c_str(), what.c_str());
    if (_keptAside || _loadedText.empty()) return;
    // The player's file as it was, before the next set writes over it.
    _keptAside = true;
    std::string aside = FileUtils::getInstance()->keepAside(getFilePath());
    if (!aside.empty()) logAt(LogLevel::Error, "the settings file as it was is kept as %s", aside.c_str());
}

void Settings::store() {
    if (_readOnly) {
        if (!_readOnlyReported) {
            _readOnlyReported = true;
            logAt(LogLevel::Error, "settings are not saved, so as not to write over %s", getFilePath().c_str());
        }
        return;
    }
    // The result is not checked here: FileUtils logs a failed write and tries it again with the
    // next one.
    FileUtils::getInstance()->writeStringToFile(_values.dump(2) + "\n", getFilePath());
}

// True also for a value of the wrong type, which the getters would report.
bool Settings::hasKey(const std::string& key) {
    ensureLoaded();
    return _values.contains(key);
}

int Settings::getIntegerForKey(const std::string& key, int defaultValue) {
    ensureLoaded();
    auto it = _values.find(key);
    if (it == _values.end()) return defaultValue;
    double v = 0;
    bool whole = true;
    // Unsigned is tested first because is_number_integer is true for unsigned values too, and the
    // largest of them do not fit a long long.
    if (it->is_number_unsigned()) {
        v = static_cast<double>(it->get<unsigned long long>());
    } else if (it->is_number_integer()) {
        v = static_cast<double>(it->get<long long>());
    } else if (it->is_number_float() && std::isfinite(it->get<double>())) {
        v = std::trunc(it->get<double>());
        whole = false;
    } else {
        reportOddValue(key, "is " + it->dump().substr(0, 80) + ", not a number; it reads as " +
                                std::to_string(defaultValue));
        return defaultValue;
    }
    // Clamped before the cast, as casting an out-of-range double to int is undefined. 3000000000
    // becomes 2147483647, which differs from v and is reported below; 2.7 was cut to 2 above and
    // is reported as not whole.
    const int value = v < INT32_MIN ? INT32_MIN : v > INT32_MAX ? INT32_MAX : static_cast<int>(v);
    if (!whole)
        reportOddValue(key, "is " + it->dump() + ", not a whole number; it reads as " + std::to_string(value));
    else if (value != v)
        reportOddValue(key, "is " + it->dump() + ", beyond the range of a whole number here; it reads as " +
                                std::to_string(value));
    return value;
}

void Settings::setIntegerForKey(const std::string& key, int value) {
    ensureLoaded();
    // Replaces a value of any type, so setting a key also mends an odd one.
    _values[key] = value;
    store();
}

bool Settings::getBoolForKey(const std::string& key, bool defaultValue) {
    ensureLoaded();
    auto it = _values.find(key);
    if (it == _values.end()) return defaultValue;
    // Numbers are not converted: a stored 1 is reported and reads as the default.
    if (!it->is_boolean()) {
        reportOddValue(key, "is " + it->dump().substr(0, 80) + ", not true or false; it reads as " +
                                (defaultValue ? "true" : "false"));
        return defaultValue;
    }
    return it->get<bool>();
}

void Settings::setBoolForKey(const std::string& key, bool value) {
    ensureLoaded();
    _values[key] = value;
    store();
}

}  // namespace engine
