#pragma once
// Finding and reading the game's files, and writing the player's data.
//
// Read-only resources (layouts, pictures, fonts, sounds, the shipped tables)
// are found by bare file name through the search paths, in the order they were
// added. The player's data lives in the writable folder; every write there is
// atomic and never goes through a link (AtomicFiles.h), so a crash at any
// moment leaves either the old or the new file. Writes made inside a
// SaveGroup are one commit: a step of the game that changes several files
// (a solved riddle and its coins) lands whole or not at all.
//
// A write that fails is kept and tried again with the next write (the next
// save point) until it lands; a listener hears when saving starts failing
// and when it works again.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace engine {

class FileUtils {
public:
    static FileUtils* getInstance();
    // Forgets search paths, writable folder and logged failures (tests).
    static void destroyInstance();

    // Folder that relative search paths resolve against (ends with '/').
    // Defaults to the build's resource root.
    void setResourceRoot(const std::string& dir);
    const std::string& getResourceRoot() const { return _resourceRoot; }

    // Appends a search path. A relative path resolves against the resource
    // root; adding the same path twice changes no look-up.
    void addSearchPath(const std::string& path);
    // The search paths as full folder names ending with '/', in order.
    const std::vector<std::string>& getSearchPaths() const { return _searchPaths; }
    void clearSearchPaths();

    // Full path of a file: an absolute path is returned as it is; anything
    // else is looked up through the search paths in order. "" when no search
    // path holds it. The game's resources do not move while it runs: where
    // a name was found is remembered until the search paths change (a name
    // found nowhere is looked for again).
    std::string fullPathForFilename(const std::string& filename) const;

    // The folder for the player's data, ending with '/'; created (with its
    // parents) when missing. Default: defaultWritablePath().
    std::string getWritablePath();
    // $XDG_DATA_HOME/cobblewick/, else ~/.local/share/cobblewick/; "" when
    // neither variable names a folder (the caller must then be given one).
    static std::string defaultWritablePath();
    // Overrides the writable folder (command line --data-dir, tests).
    void setWritablePath(const std::string& dir);
    // Grows every time the writable folder changes, so stores that cache data
    // from it know when to reload.
    unsigned getWritablePathGeneration() const { return _writableGeneration; }

    // Whole file contents. A relative name goes through fullPathForFilename.
    // Empty when the file cannot be read.
    std::string getStringFromFile(const std::string& path) const;
    std::vector<uint8_t> getDataFromFile(const std::string& path) const;
    // Like getStringFromFile, but tells a missing or unreadable file (false)
    // from an empty one.
    bool getContents(const std::string& path, std::string* out) const;

    // What reading a file found: nothing there at all, the whole contents,
    // or something there that cannot be read (permissions, an I/O error, a
    // folder or a pipe in its place). Only a regular file is ever read, and a
    // pipe never blocks the caller.
    enum class ReadResult { Read, Missing, Unreadable };
    // The file's contents into *out when Read; the reason into *why when
    // Unreadable. With a limit, at most that many bytes are read; *whole
    // (when given) tells whether that was the whole file.
    ReadResult readContents(const std::string& path, std::string* out, std::string* why = nullptr,
                            size_t limit = SIZE_MAX, bool* whole = nullptr) const;

    // Atomic write of the whole file. false on failure; a failure is logged
    // once per file (again only after a later write to it has succeeded), and
    // the write is tried again with the next one. Inside a SaveGroup the
    // write waits for the group's end and this returns true. Writing what
    // the file already holds (as this game last saved it, and nothing has
    // touched it since) writes and syncs nothing.
    bool writeStringToFile(const std::string& content, const std::string& path);
    bool writeDataToFile(const std::vector<uint8_t>& data, const std::string& path);

    // While one lives, writes are gathered; when the outermost group ends
    // they are committed together (AtomicFiles.h). Groups nest.
    class SaveGroup {
    public:
        SaveGroup();
        ~SaveGroup();
        SaveGroup(const SaveGroup&) = delete;
        SaveGroup& operator=(const SaveGroup&) = delete;
    };
    // Whether the last commit (a write, or a group's end) landed.
    bool lastSaveLanded() const { return _lastSaveLanded; }
    // Files whose newest contents are not on disk yet (their write failed).
    size_t getUnsavedCount() const { return _unsaved.size(); }

    // Hears when saving starts to fail (landed false, with the file, what
    // failed and the errno) and when a later save lands again (landed true).
    struct SaveState {
        bool landed = true;
        std::string path;
        std::string step;
        int error = 0;
    };
    void setSaveStateListener(std::function<void(const SaveState&)> listener) { _saveListener = std::move(listener); }

    // A regular file (a relative name goes through the search paths).
    bool isFileExist(const std::string& path) const;
    bool isDirectoryExist(const std::string& path) const;
    static bool isAbsolutePath(const std::string& path) { return !path.empty() && path[0] == '/'; }
    // mkdir -p; true when the folder exists afterwards.
    bool createDirectory(const std::string& path);
    bool removeFile(const std::string& path);
    // rename(2) within one file system.
    bool renameFile(const std::string& from, const std::string& to);
    // Keeps a damaged file of the player's under a new name beside it,
    // "<path>.damaged-<seconds since the epoch>" (with "-<n>" added when that
    // name is taken): moved there, or (move false) a copy that stays when the
    // original is later written over. Returns the new name, "" on failure.
    std::string keepAside(const std::string& path, bool move = false);

private:
    FileUtils();
    std::string resolve(const std::string& path) const;
    bool writeBytes(const char* data, size_t size, const std::string& path);
    bool commitNow(std::vector<std::pair<std::string, std::string>> files);
    void reportWriteFailure(const std::string& path, const std::string& what, int error);

    std::string _resourceRoot;
    std::vector<std::string> _searchPaths;
    mutable std::unordered_map<std::string, std::string> _found;  // name -> full path
    bool _writableChecked = false;  // the writable folder was there (or was made)
    // What each file was last saved with, and how the file stood after.
    struct Written {
        std::string content;
        uint64_t device = 0, inode = 0;
        int64_t size = 0, modifiedSeconds = 0, modifiedNanos = 0;
    };
    std::unordered_map<std::string, Written> _written;
    bool unchangedSince(const std::string& path, const char* data, size_t size);
    void remember(const std::string& path, const std::string& bytes);
    std::string _writablePath;  // empty until first asked or set
    unsigned _writableGeneration = 0;
    std::unordered_set<std::string> _failedWrites;
    bool _writableFailureLogged = false;
    int _groupDepth = 0;
    std::vector<std::pair<std::string, std::string>> _group;  // path, bytes; newest wins
    std::map<std::string, std::string> _unsaved;              // failed writes, tried again
    bool _lastSaveLanded = true;
    bool _failing = false;
    std::function<void(const SaveState&)> _saveListener;
};

}  // namespace engine
