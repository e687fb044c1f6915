#pragma once
// The stored settings: a few integers and booleans by key, kept in one small
// JSON file ("settings.json") in the writable folder. Every set is written at
// once, atomically. A damaged file is reported once, set aside under a new
// name so nothing the player had is lost, and read as "no settings".

#include <string>

#include <nlohmann/json.hpp>

namespace engine {

class Settings {
public:
    static constexpr const char* FILE_NAME = "settings.json";

    static Settings* getInstance();
    static void destroyInstance();

    int getIntegerForKey(const std::string& key, int defaultValue = 0);
    void setIntegerForKey(const std::string& key, int value);
    bool getBoolForKey(const std::string& key, bool defaultValue = false);
    void setBoolForKey(const std::string& key, bool value);

    // Path of the settings file in the current writable folder.
    std::string getFilePath();

private:
    Settings() = default;
    void ensureLoaded();
    void load();
    void store();

    nlohmann::json _values = nlohmann::json::object();
    bool _loaded = false;
    unsigned _generation = 0;
};

}  // namespace engine
