#pragma once
// The stored settings: a few integers and booleans by key, kept in one small
// JSON file ("settings.json") in the writable folder. Every set is written at
// once, atomically. A damaged file is reported once, set aside under a new
// name so nothing the player had is lost, and read as "no settings". A file
// that is there but cannot be read is never written over. A value of the
// wrong kind is reported once (and the file copied aside before it is
// written again); a number outside the int range reads as the nearest int, a
// fraction as its whole part.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class Settings {
public:
    static constexpr const char* FILE_NAME = "settings.json";

    static Settings* getInstance();
    static void destroyInstance();

    // Whether the key holds a value (of any kind).
    bool hasKey(const std::string& key);
    int getIntegerForKey(const std::string& key, int defaultValue = 0);
    void setIntegerForKey(const std::string& key, int value);
    bool getBoolForKey(const std::string& key, bool defaultValue = false);
    void setBoolForKey(const std::string& key, bool value);

    // Path of the settings file in the current writable folder.
    std::string getFilePath();
    // True when the file is there but could not be read: sets stay in memory.
    bool isReadOnly();

private:
    Settings() = default;
    void ensureLoaded();
    void load();
    void store();
    void reportOddValue(const std::string& key, const std::string& what);

    nlohmann::json _values = nlohmann::json::object();
    bool _loaded = false;
    unsigned _generation = 0;
    bool _readOnly = false;
    bool _readOnlyReported = false;
    std::string _loadedText;  // the file as read, until a copy is kept aside
    bool _keptAside = false;
    std::vector<std::string> _oddKeys;  // reported once each
};

}  // namespace engine
