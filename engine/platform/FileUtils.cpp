/*
 * Finds the game's files through search paths, keeps the path of the player's data folder and
 * writes saves through the atomic commit functions. A read goes through resolve to readAll, which
 * tells a missing file from one that is there but cannot be read. A write ends in writeBytes,
 * which skips bytes already on the disk, queues them while a SaveGroup is open, or hands them to
 * commitNow. Files that fail stay in _unsaved and are tried again after the next commit that
 * lands, so a later success also brings older saves to the disk.
 */
#include "engine/platform/FileUtils.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/base/Log.h"
#include "engine/platform/AtomicFiles.h"

#ifndef COBBLEWICK_RESOURCE_ROOT
#define COBBLEWICK_RESOURCE_ROOT ""
#endif

namespace engine {

namespace {

FileUtils* g_instance = nullptr;

// An empty folder stays empty: adding the slash would turn "no folder" into the root of the file
// system.
std::string withSlash(std::string dir) {
    if (!dir.empty() && dir.back() != '/') dir += '/';
    return dir;
}

// A path that ends in '/' gives an empty name, which writeBytes relies on to refuse it.
std::string baseName(const std::string& path) {
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Fills `out` only when it returns Read, so a failure halfway leaves the caller's string as it
// was. `why` is set only for Unreadable, and `whole` only once a regular file has been opened.
FileUtils::ReadResult readAll(const std::string& path, std::string* out, std::string* why, size_t limit = SIZE_MAX,
                              bool* whole = nullptr) {
    using Result = FileUtils::ReadResult;
    auto fail = [why](const std::string& reason) {
        if (why) *why = reason;
        return Result::Unreadable;
    };
    // Non-blocking, so a pipe in the file's place cannot hang us; it has no
    // effect on a regular file.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        // Nothing there, or a file where a folder of the path should be
        // (so nothing can be there either).
        if (errno == ENOENT || errno == ENOTDIR) return Result::Missing;
        return fail(std::strerror(errno));
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        // Kept before close, which may change errno.
        int err = errno;
        ::close(fd);
        return fail(std::strerror(err));
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        return fail(S_ISDIR(st.st_mode) ? "it is a folder, not a file" : "it is not a regular file");
    }
    std::string data;
    // The size only saves reallocations; the loop reads until the end of the file or the limit,
    // even if the file has grown or shrunk since fstat.
    if (st.st_size > 0) data.reserve(std::min(static_cast<size_t>(st.st_size), limit));
    char buf[16384];
    if (whole) *whole = true;
    for (;;) {
        // With a limit of 10 and a file of 25 bytes, the first pass asks for 10, the second comes
        // here, and the probe gets an 11th byte, so `whole` becomes false. A file of exactly 10
        // bytes gives the probe nothing and stays whole.
        if (data.size() >= limit) {
            // Only as much as the caller can use; is there more?
            char probe;
            if (whole) *whole = ::read(fd, &probe, 1) <= 0;
            break;
        }
        ssize_t n = ::read(fd, buf, std::min(sizeof buf, limit - data.size()));
        if (n < 0) {
            if (errno == EINTR) continue;
            int err = errno;
            ::close(fd);
            return fail(std::strerror(err));
        }
        if (n == 0) break;
        data.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    *out = std::move(data);
    return Result::Read;
}

}  // namespace

// XDG_DATA_HOME counts only as an absolute path; otherwise HOME is used under the same condition,
// so HOME=/home/me gives /home/me/.local/share/cobblewick/. Empty when neither fits, which
// getWritablePath reports.
std::string FileUtils::defaultWritablePath() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg == '/') return withSlash(xdg) + "cobblewick/";
    const char* home = std::getenv("HOME");
    if (home && *home == '/') return withSlash(home) + ".local/share/cobblewick/";
    return {};
}

FileUtils* FileUtils::getInstance() {
    if (!g_instance) g_instance = new FileUtils();
    return g_instance;
}

// Search paths, queued writes and unsaved bytes go with the instance; the next getInstance starts
// with none of them.
void FileUtils::destroyInstance() {
    delete g_instance;
    g_instance = nullptr;
}

FileUtils::FileUtils() : _resourceRoot(withSlash(COBBLEWICK_RESOURCE_ROOT)) {}

// Search paths already added keep the root they were joined with; only relative ones added later
// use the new one.
void FileUtils::setResourceRoot(const std::string& dir) { _resourceRoot = withSlash(dir); }

void FileUtils::addSearchPath(const std::string& path) {
    std::string full = isAbsolutePath(path) ? path : _resourceRoot + path;
    _searchPaths.push_back(withSlash(full));
    _found.clear();
}

void FileUtils::clearSearchPaths() {
    _searchPaths.clear();
    _found.clear();
}

// The search paths are tried in the order they were added, and the first regular file wins. An
// absolute name is returned without a look at the disk, and a name found once is answered from
// _found until the search paths change.
std::string FileUtils::fullPathForFilename(const std::string& filename) const {
    if (filename.empty()) return {};
    if (isAbsolutePath(filename)) return filename;
    auto known = _found.find(filename);
    if (known != _found.end()) return known->second;
    struct stat st {};
    for (const auto& dir : _searchPaths) {
        std::string candidate = dir + filename;
        if (::stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
            // A name found nowhere is looked for again next time: a table
            // may be shipped into a search path while the game runs.
            _found.emplace(filename, candidate);
            return candidate;
        }
    }
    return {};
}

std::string FileUtils::resolve(const std::string& path) const {
    if (path.empty() || isAbsolutePath(path)) return path;
    std::string full = fullPathForFilename(path);
    // Not in any search path: a path relative to where we run, as the caller gave it.
    return full.empty() ? path : full;
}

// Returns the path even when the folder could not be made, so a caller learns of that from its
// failed write. Until the folder has been seen or made, each call tries again, but the failure is
// logged once per path.
std::string FileUtils::getWritablePath() {
    if (_writablePath.empty()) {
        _writablePath = defaultWritablePath();
        if (_writablePath.empty()) {
            if (!_writableFailureLogged) {
                _writableFailureLogged = true;
                logAt(LogLevel::Error, "there is no data folder: neither HOME nor XDG_DATA_HOME names one");
            }
            return {};
        }
        ++_writableGeneration;
    }
    // Looked at once; a save that finds it gone has it made again.
    if (!_writableChecked) {
        if (isDirectoryExist(_writablePath) || createDirectory(_writablePath)) {
            _writableChecked = true;
        } else if (!_writableFailureLogged) {
            _writableFailureLogged = true;
            logAt(LogLevel::Error, "cannot create the data folder %s: %s", _writablePath.c_str(),
                  std::strerror(errno));
        }
    }
    return _writablePath;
}

// A relative folder is tied to the current directory now, so a later change of directory does not
// move the saves. Setting the same path again resets nothing; an empty one makes getWritablePath
// go back to the default.
void FileUtils::setWritablePath(const std::string& dir) {
    std::string path = withSlash(dir);
    if (!path.empty() && !isAbsolutePath(path)) {
        char cwd[4096];
        if (::getcwd(cwd, sizeof cwd)) path = withSlash(cwd) + path;
    }
    if (path != _writablePath) {
        _writablePath = path;
        _writableChecked = false;
        _writableFailureLogged = false;
        ++_writableGeneration;
    }
}

bool FileUtils::getContents(const std::string& path, std::string* out) const {
    return readContents(path, out) == ReadResult::Read;
}

FileUtils::ReadResult FileUtils::readContents(const std::string& path, std::string* out, std::string* why, size_t limit,
                                              bool* whole) const {
    std::string full = resolve(path);
    if (full.empty()) return ReadResult::Missing;
    return readAll(full, out, why, limit, whole);
}

// Missing, unreadable and empty files all give an empty string; readContents tells them apart.
std::string FileUtils::getStringFromFile(const std::string& path) const {
    std::string out;
    if (!getContents(path, &out)) return {};
    return out;
}

std::vector<uint8_t> FileUtils::getDataFromFile(const std::string& path) const {
    std::string out;
    if (!getContents(path, &out)) return {};
    return std::vector<uint8_t>(out.begin(), out.end());
}

bool FileUtils::isFileExist(const std::string& path) const {
    std::string full = resolve(path);
    struct stat st {};
    return !full.empty() && ::stat(full.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Takes the path as it is, without the search paths.
bool FileUtils::isDirectoryExist(const std::string& path) const {
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Makes each missing parent in turn: "/a/b" tries "", which is skipped, then "/a", then "/a/b".
// EEXIST is no failure, since another process may have made the folder in between; the last check
// catches a plain file holding the name.
bool FileUtils::createDirectory(const std::string& path) {
    if (path.empty()) return false;
    std::string partial;
    size_t pos = 0;
    while (pos <= path.size()) {
        size_t next = path.find('/', pos);
        if (next == std::string::npos) next = path.size();
        partial = path.substr(0, next);
        if (!partial.empty() && !isDirectoryExist(partial)) {
            if (::mkdir(partial.c_str(), 0755) != 0 && errno != EEXIST) return false;
        }
        pos = next + 1;
    }
    return isDirectoryExist(path);
}

bool FileUtils::removeFile(const std::string& path) { return ::unlink(path.c_str()) == 0; }

bool FileUtils::renameFile(const std::string& from, const std::string& to) {
    return ::rename(from.c_str(), to.c_str()) == 0;
}

// Returns the new name, or an empty string on failure. At clock second 1000 "save" becomes
// "save.damaged-1000", then "save.damaged-1000-1" if that is taken; lstat makes a dangling link
// count as taken too. With `move` the original name is gone afterwards, without it the file stays
// in place.
std::string FileUtils::keepAside(const std::string& path, bool move) {
    const std::string stem = path + ".damaged-" + std::to_string(static_cast<long long>(std::time(nullptr)));
    std::string aside = stem;
    struct stat st {};
    for (int n = 1; ::lstat(aside.c_str(), &st) == 0; ++n) aside = stem + "-" + std::to_string(n);
    if (move) return ::rename(path.c_str(), aside.c_str()) == 0 ? aside : std::string();
    // A second name for the same bytes: the next atomic save replaces the
    // original name only.
    if (::link(path.c_str(), aside.c_str()) == 0) return aside;
    // Hard links are not possible everywhere, so the bytes are copied instead.
    std::string bytes;
    if (readAll(path, &bytes, nullptr) != ReadResult::Read) return {};
    // At once, even inside a save group: the copy must exist before the
    // original is written over.
    atomic::Failure failure;
    return atomic::writeFile({aside, bytes}, &failure) ? aside : std::string();
}

// Logged once per path, until a save of that path lands and commitNow takes it out of
// _failedWrites.
void FileUtils::reportWriteFailure(const std::string& path, const std::string& what, int error) {
    if (_failedWrites.insert(path).second)
        logAt(LogLevel::Error, "could not write %s (%s: %s)", path.c_str(), what.c_str(), std::strerror(error));
}

bool FileUtils::writeStringToFile(const std::string& content, const std::string& path) {
    return writeBytes(content.data(), content.size(), path);
}

bool FileUtils::writeDataToFile(const std::vector<uint8_t>& data, const std::string& path) {
    return writeBytes(reinterpret_cast<const char*>(data.data()), data.size(), path);
}

// True only if the bytes equal the last ones that landed and the file still has the same device,
// inode, size and modification time. A file replaced or edited by someone else differs in these,
// so it is written again.
bool FileUtils::unchangedSince(const std::string& path, const char* data, size_t size) {
    auto last = _written.find(path);
    if (last == _written.end()) return false;
    const Written& w = last->second;
    struct stat st {};
    const bool same = w.content.size() == size && std::memcmp(w.content.data(), data, size) == 0 &&
                      ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && uint64_t(st.st_dev) == w.device &&
                      uint64_t(st.st_ino) == w.inode && int64_t(st.st_size) == w.size &&
                      int64_t(st.st_mtim.tv_sec) == w.modifiedSeconds && int64_t(st.st_mtim.tv_nsec) == w.modifiedNanos;
    if (!same) _written.erase(last);
    return same;
}

// Must follow the commit directly: the file's state taken here is what unchangedSince later
// compares with.
void FileUtils::remember(const std::string& path, const std::string& bytes) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return;
    _written[path] = Written{bytes, uint64_t(st.st_dev), uint64_t(st.st_ino), int64_t(st.st_size),
                             int64_t(st.st_mtim.tv_sec), int64_t(st.st_mtim.tv_nsec)};
}

bool FileUtils::writeBytes(const char* data, size_t size, const std::string& path) {
    if (path.empty() || baseName(path).empty()) {
        reportWriteFailure(path, "no file name", EINVAL);
        errno = EINVAL;
        return false;
    }
    // The same bytes again over a file nobody touched since: already there
    // and already on the disk (unless newer bytes wait for it in a group).
    const bool queued = std::any_of(_group.begin(), _group.end(), [&](const auto& e) { return e.first == path; });
    // If the disk holds A and the group holds B, writing A again must not be skipped, or B would
    // land at the group's end.
    if (!queued && !_unsaved.count(path) && unchangedSince(path, data, size)) return true;
    std::string bytes(data, size);
    // Inside a group true means only that the bytes are queued; whether they landed is known when
    // the outermost group ends. A second write to a path replaces the queued bytes, so only the
    // last ones reach the disk.
    if (_groupDepth > 0) {
        for (auto& entry : _group)
            if (entry.first == path) {
                entry.second = std::move(bytes);
                return true;
            }
        _group.emplace_back(path, std::move(bytes));
        return true;
    }
    return commitNow({{path, std::move(bytes)}});
}

FileUtils::SaveGroup::SaveGroup() { ++FileUtils::getInstance()->_groupDepth; }

// Groups nest, and only the outermost one commits, with all its files in one batch. A destructor
// can return nothing, so the outcome is left in _lastSaveLanded.
FileUtils::SaveGroup::~SaveGroup() {
    FileUtils* files = FileUtils::getInstance();
    if (--files->_groupDepth > 0) return;
    std::vector<std::pair<std::string, std::string>> gathered;
    gathered.swap(files->_group);
    if (!gathered.empty()) files->commitNow(std::move(gathered));
}

// The result speaks for the given files alone: true can come back while older failed saves still
// wait in _unsaved.
bool FileUtils::commitNow(std::vector<std::pair<std::string, std::string>> files) {
    auto attempt = [this](std::vector<atomic::File> batch) {
        atomic::Failure failure;
        bool landed = atomic::commit(batch, &failure);
        // The data folder is looked at once: a save that finds it gone
        // (removed while the game ran) has it made again and tries again.
        if (!landed && failure.error == ENOENT && _writableChecked && !isDirectoryExist(_writablePath)) {
            // Clearing the flag makes getWritablePath look at the folder again. If it cannot be
            // made the flag stays false and there is no second commit.
            _writableChecked = false;
            getWritablePath();
            if (_writableChecked) landed = atomic::commit(batch, &failure);
        }
        if (landed) {
            for (const auto& f : batch) {
                _failedWrites.erase(f.path);
                _unsaved.erase(f.path);
                remember(f.path, f.bytes);
            }
            return true;
        }
        // Without its record, a path's next write cannot be skipped as unchanged.
        for (const auto& f : batch) _written.erase(f.path);
        reportWriteFailure(failure.path, failure.step, failure.error);
        for (auto& f : batch) _unsaved[f.path] = std::move(f.bytes);
        // The listener hears of trouble once, when it starts, and not for each failed save after
        // it.
        if (!_failing) {
            _failing = true;
            if (_saveListener) _saveListener({false, failure.path, failure.step, failure.error});
        }
        // Set last, because logging and the listener may change errno before the caller reads it.
        errno = failure.error;
        return false;
    };
    std::vector<atomic::File> batch;
    batch.reserve(files.size());
    for (auto& f : files) batch.push_back({f.first, std::move(f.second)});
    _lastSaveLanded = attempt(std::move(batch));
    if (!_lastSaveLanded) return false;
    // Writes that failed before are tried again now that one has landed.
    if (!_unsaved.empty()) {
        std::vector<atomic::File> again;
        // Copied, since attempt erases from _unsaved or writes to it while it works on the batch.
        for (const auto& [path, bytes] : _unsaved) again.push_back({path, bytes});
        // A failed retry sets errno, which must not leak out of a call that succeeded.
        const int err = errno;
        attempt(std::move(again));
        errno = err;
    }
    // If "a" failed and "b" now lands, the retry of "a" decides: once it lands too, _unsaved is
    // empty and the listener is told; otherwise _failing stays set and nothing is announced.
    if (_failing && _unsaved.empty()) {
        _failing = false;
        logAt(LogLevel::Info, "saving works again; everything is saved");
        if (_saveListener) _saveListener({true, {}, {}, 0});
    }
    return true;
}

}  // namespace engine
