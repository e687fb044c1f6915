#include "engine/platform/AtomicFiles.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <map>
#include <sstream>

#include "engine/base/Log.h"

namespace engine::atomic {

namespace {

FaultHook g_hook;

// Runs the hook before a step: false (errno set) when it says the step fails.
bool allowed(Step step, const std::string& path) {
    if (!g_hook) return true;
    int err = g_hook(step, path);
    if (err == 0) return true;
    errno = err;
    return false;
}

std::string folderOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string nameOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool plainName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\0') == std::string::npos;
}

std::string temporaryFor(const std::string& name) { return "." + name + ".tmp"; }

uint64_t checksum(const std::string& bytes) {
    uint64_t h = 1469598103934665603ull;  // FNV-1a
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

bool fail(Failure* failure, const std::string& path, const char* step) {
    if (failure) {
        failure->path = path;
        failure->step = step;
        failure->error = errno;
    }
    return false;
}

class Folder {
public:
    explicit Folder(const std::string& path)
        : _path(path), _fd(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {}
    ~Folder() {
        if (_fd >= 0) ::close(_fd);
    }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;
    int fd() const { return _fd; }
    const std::string& path() const { return _path; }
    std::string in(const std::string& name) const { return _path + "/" + name; }
    bool sync() const { return allowed(Step::SyncFolder, _path) && ::fsync(_fd) == 0; }

private:
    std::string _path;
    int _fd;
};

// Removes whatever is at `name` in the folder: a file, a link (never what
// it leads to), a pipe, or a folder with everything in it.
bool removeAny(int dirfd, const std::string& name, int depth = 0) {
    if (::unlinkat(dirfd, name.c_str(), 0) == 0 || errno == ENOENT) return true;
    if (errno != EISDIR && errno != EPERM) return false;
    if (depth > 32) return false;
    int sub = ::openat(dirfd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (sub < 0) return false;
    DIR* dir = ::fdopendir(sub);
    if (!dir) {
        ::close(sub);
        return false;
    }
    std::vector<std::string> names;
    while (dirent* entry = ::readdir(dir)) {
        std::string n = entry->d_name;
        if (n != "." && n != "..") names.push_back(n);
    }
    bool ok = true;
    for (const std::string& n : names) ok = removeAny(::dirfd(dir), n, depth + 1) && ok;
    ::closedir(dir);
    return ok && ::unlinkat(dirfd, name.c_str(), AT_REMOVEDIR) == 0;
}

bool writeAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// Writes the bytes to a fresh temporary in the folder and syncs it.
bool writeTemporary(const Folder& folder, const std::string& temp, const std::string& bytes,
                    const std::string& about, Failure* failure) {
    if (!allowed(Step::OpenTemporary, about)) return fail(failure, about, "open");
    // Whatever a crash or someone else left under this name goes first, so
    // the create below makes a new file and never opens a planted one.
    removeAny(folder.fd(), temp);
    int fd = ::openat(folder.fd(), temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return fail(failure, about, "open");
    const char* step = nullptr;
    if (!allowed(Step::Write, about) || !writeAll(fd, bytes.data(), bytes.size()))
        step = "write";
    else if (!allowed(Step::Sync, about) || ::fsync(fd) != 0)
        step = "fsync";
    int err = errno;
    if (::close(fd) != 0 && !step) {
        step = "close";
        err = errno;
    }
    if (step) {
        ::unlinkat(folder.fd(), temp.c_str(), 0);
        errno = err;
        return fail(failure, about, step);
    }
    return true;
}

bool renameInto(const Folder& folder, const std::string& from, const std::string& to, const std::string& about) {
    return allowed(Step::Rename, about) && ::renameat(folder.fd(), from.c_str(), folder.fd(), to.c_str()) == 0;
}

// Reads a regular file of the folder (no link followed), at most `limit` bytes.
bool readInFolder(int dirfd, const std::string& name, size_t limit, std::string* out) {
    int fd = ::openat(dirfd, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || static_cast<uint64_t>(st.st_size) > limit) {
        ::close(fd);
        return false;
    }
    std::string data(static_cast<size_t>(st.st_size), '\0');
    size_t got = 0;
    while (got < data.size()) {
        ssize_t n = ::read(fd, data.data() + got, data.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += static_cast<size_t>(n);
    }
    ::close(fd);
    if (got != data.size()) return false;
    *out = std::move(data);
    return true;
}

}  // namespace

const char* stepName(Step step) {
    switch (step) {
        case Step::OpenTemporary: return "open";
        case Step::Write: return "write";
        case Step::Sync: return "fsync";
        case Step::Rename: return "rename";
        case Step::SyncFolder: return "fsync of the folder";
        case Step::RemoveJournal: return "journal removal";
    }
    return "?";
}

void setFaultHook(FaultHook hook) { g_hook = std::move(hook); }

bool writeFile(const File& file, Failure* failure) {
    const std::string name = nameOf(file.path);
    if (!plainName(name)) {
        errno = EINVAL;
        return fail(failure, file.path, "no file name");
    }
    Folder folder(folderOf(file.path));
    if (folder.fd() < 0) return fail(failure, file.path, "open of the folder");
    const std::string temp = temporaryFor(name);
    if (!writeTemporary(folder, temp, file.bytes, file.path, failure)) return false;
    if (!renameInto(folder, temp, name, file.path)) {
        int err = errno;
        ::unlinkat(folder.fd(), temp.c_str(), 0);
        errno = err;
        return fail(failure, file.path, "rename");
    }
    // The one folder sync makes the rename last.
    if (!folder.sync()) return fail(failure, file.path, "fsync of the folder");
    return true;
}

bool commit(const std::vector<File>& files, Failure* failure) {
    // Folders in order of first appearance; each folder is its own commit.
    std::vector<std::string> order;
    std::map<std::string, std::vector<const File*>> byFolder;
    for (const File& f : files) {
        std::string dir = folderOf(f.path);
        if (!byFolder.count(dir)) order.push_back(dir);
        byFolder[dir].push_back(&f);
    }
    if (order.size() > 1) {
        bool ok = true;
        for (const std::string& dir : order) {
            std::vector<File> part;
            for (const File* f : byFolder[dir]) part.push_back(*f);
            ok = commit(part, ok ? failure : nullptr) && ok;
        }
        return ok;
    }
    if (files.empty()) return true;
    if (files.size() == 1) return writeFile(files[0], failure);

    Folder folder(order[0]);
    if (folder.fd() < 0) return fail(failure, files[0].path, "open of the folder");
    std::vector<std::string> temps;
    auto undo = [&] {
        int err = errno;
        for (const std::string& t : temps) ::unlinkat(folder.fd(), t.c_str(), 0);
        errno = err;
    };
    std::ostringstream journal;
    journal << "cobblewick commit 1\n";
    for (const File& f : files) {
        const std::string name = nameOf(f.path);
        if (!plainName(name) || name == JOURNAL) {
            errno = EINVAL;
            undo();
            return fail(failure, f.path, "no file name");
        }
        const std::string temp = temporaryFor(name);
        // Each temporary is synced: the journal may only name whole files.
        if (!writeTemporary(folder, temp, f.bytes, f.path, failure)) {
            undo();
            return false;
        }
        temps.push_back(temp);
        char sum[32];
        std::snprintf(sum, sizeof sum, "%016" PRIx64, checksum(f.bytes));
        journal << temp << '\t' << name << '\t' << f.bytes.size() << '\t' << sum << '\n';
    }
    journal << "end\n";

    // The commit: the journal in place and its folder entry synced.
    const std::string journalTemp = std::string(JOURNAL) + ".tmp";
    const std::string journalPath = folder.in(JOURNAL);
    if (!writeTemporary(folder, journalTemp, journal.str(), journalPath, failure)) {
        undo();
        return false;
    }
    temps.push_back(journalTemp);
    if (!renameInto(folder, journalTemp, JOURNAL, journalPath)) {
        undo();
        return fail(failure, journalPath, "rename");
    }
    temps.pop_back();
    if (!folder.sync()) {
        // Not known to have lasted: taken back, the old files stay.
        int err = errno;
        ::unlinkat(folder.fd(), JOURNAL, 0);
        undo();
        errno = err;
        return fail(failure, journalPath, "fsync of the folder");
    }

    // Committed. Whatever fails from here on, the next start finishes it
    // from the journal, which then stays.
    for (size_t i = 0; i < files.size(); ++i) {
        if (!renameInto(folder, temps[i], nameOf(files[i].path), files[i].path))
            return fail(failure, files[i].path, "rename");
    }
    // The renames must last before the journal may go.
    if (!folder.sync()) return fail(failure, folder.path(), "fsync of the folder");
    if (!allowed(Step::RemoveJournal, journalPath) || ::unlinkat(folder.fd(), JOURNAL, 0) != 0)
        logAt(LogLevel::Warning, "could not remove %s (%s); the next start removes it", journalPath.c_str(),
              std::strerror(errno));
    return true;
}

int recover(const std::string& folderPath) {
    std::string dir = folderPath;
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    Folder folder(dir);
    if (folder.fd() < 0) return 0;
    struct stat st {};
    if (::fstatat(folder.fd(), JOURNAL, &st, AT_SYMLINK_NOFOLLOW) != 0) return 0;
    const std::string journalPath = folder.in(JOURNAL);

    struct Entry {
        std::string temp, name;
        bool ready = false;  // the temporary is there and whole
    };
    std::vector<Entry> entries;
    std::string text;
    bool sound = readInFolder(folder.fd(), JOURNAL, 64 * 1024, &text);
    if (sound) {
        std::istringstream in(text);
        std::string line;
        sound = std::getline(in, line) && line == "cobblewick commit 1";
        bool ended = false;
        while (sound && std::getline(in, line)) {
            if (line == "end") {
                ended = true;
                break;
            }
            std::istringstream fields(line);
            Entry e;
            size_t size = 0;
            std::string sum;
            if (!std::getline(fields, e.temp, '\t') || !std::getline(fields, e.name, '\t') || !(fields >> size) ||
                !(fields >> sum) || !plainName(e.temp) || !plainName(e.name) || e.temp != temporaryFor(e.name)) {
                sound = false;
                break;
            }
            char want[32];
            std::string bytes;
            // A file is done when its temporary is whole, or its place
            // already holds the committed bytes (renamed before the cut).
            if (readInFolder(folder.fd(), e.temp, size, &bytes) && bytes.size() == size &&
                (std::snprintf(want, sizeof want, "%016" PRIx64, checksum(bytes)), sum == want)) {
                e.ready = true;
            } else if (!(readInFolder(folder.fd(), e.name, size, &bytes) && bytes.size() == size &&
                         (std::snprintf(want, sizeof want, "%016" PRIx64, checksum(bytes)), sum == want))) {
                sound = false;  // neither: a journal left from an older commit
                break;
            }
            entries.push_back(e);
        }
        sound = sound && ended;
    }
    int finished = 0;
    if (sound) {
        for (const Entry& e : entries) {
            if (!e.ready) continue;
            if (::renameat(folder.fd(), e.temp.c_str(), folder.fd(), e.name.c_str()) == 0) {
                ++finished;
            } else {
                logAt(LogLevel::Error, "could not finish the save of %s: %s", folder.in(e.name).c_str(),
                      std::strerror(errno));
                return finished;  // the journal stays for the next start
            }
        }
        if (finished) {
            ::fsync(folder.fd());
            log("finished a save that was cut short: %d file(s) put in place from %s", finished, journalPath.c_str());
        }
    } else {
        log("%s names no save left to finish; removed", journalPath.c_str());
    }
    removeAny(folder.fd(), JOURNAL);
    return finished;
}

int openInFolder(int dirfd, const std::string& name) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        int fd = ::openat(dirfd, name.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
        if (fd >= 0) {
            struct stat st {};
            if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) return fd;
            ::close(fd);
        } else if (errno != ELOOP && errno != EISDIR && errno != ENXIO) {
            return -1;
        }
        // A link, a folder or a pipe in the file's place: it goes, and a
        // fresh file is made.
        logAt(LogLevel::Warning, "removing something that is not a plain file where the game keeps %s",
              name.c_str());
        if (!removeAny(dirfd, name)) return -1;
    }
    errno = EEXIST;
    return -1;
}

}  // namespace engine::atomic
