#include "engine/platform/DataFolder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/platform/AtomicFiles.h"
#include "engine/platform/FileUtils.h"

namespace engine {

namespace {

// Descriptor of the held lock file, or -1 when there is none; closing it is what drops the lock.
int g_lockFd = -1;

bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// The process id the holder wrote into the lock file, or "" if none.
std::string holderOf(int fd) {
    // Reads at most 31 bytes, so the buffer stays terminated.
    char buf[32] = {};
    ssize_t n = ::pread(fd, buf, sizeof buf - 1, 0);
    if (n <= 0) return {};
    std::string text(buf, static_cast<size_t>(n));
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    // Only a pure number is reported: "4242\n" gives "4242", while any other text counts as no
    // holder.
    return text.find_first_not_of("0123456789") == std::string::npos ? text : std::string();
}

}  // namespace

DataFolder::Result DataFolder::take(const std::string& folder, const std::vector<std::string>& progressFiles) {
    Result result;
    auto* files = FileUtils::getInstance();
    // The folder must be one the system can name: on a path too long for it
    // every save would fail, so the game does not start on it.
    auto tooLong = [&result, &folder](const std::string& why) {
        result.status = Status::TooLong;
        result.message = "the data folder's path is too long (" + why + "): " +
                         (folder.size() > 160 ? folder.substr(0, 160) + "..." : folder) +
                         "; give a shorter one with --data-dir";
        return result;
    };
    if (folder.size() + LONGEST_FILE_NAME >= PATH_MAX)
        return tooLong(std::to_string(folder.size()) + " characters; the game's files need it under " +
                       std::to_string(PATH_MAX - LONGEST_FILE_NAME));
    if (folder.empty() || !files->createDirectory(folder)) {
        if (errno == ENAMETOOLONG) return tooLong("a folder name in it is longer than the system allows");
        result.message = "cannot create the data folder " + folder + ": " + std::strerror(errno);
        return result;
    }

    int dirfd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirfd < 0 && errno == ENAMETOOLONG) return tooLong("the system cannot open it");
    if (dirfd < 0) {
        result.message = "cannot open the data folder " + folder + ": " + std::strerror(errno);
        return result;
    }
    const std::string lockPath = folder + LOCK_FILE;
    // Never through a link: a link planted in the lock's place is removed.
    int fd = atomic::openInFolder(dirfd, LOCK_FILE);
    ::close(dirfd);
    if (fd < 0) {
        result.message = "cannot open the lock file " + lockPath + ": " + std::strerror(errno);
        return result;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        int err = errno;
        if (err == EWOULDBLOCK) {
            std::string holder = holderOf(fd);
            ::close(fd);
            result.status = Status::Busy;
            result.message = "another copy of the game" + (holder.empty() ? std::string() : " (process " + holder + ")") +
                             " is running on the data folder " + folder +
                             "; quit it first, or give this one another folder with --data-dir";
            return result;
        }
        // A file system without locks: play on, unguarded, rather than not at all.
        logAt(LogLevel::Warning, "cannot lock the data folder %s (%s); a second copy of the game would not be noticed",
              folder.c_str(), std::strerror(err));
    }
    std::string pid = std::to_string(static_cast<long long>(::getpid())) + "\n";
    if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, pid.data(), pid.size(), 0) != static_cast<ssize_t>(pid.size()))
        logAt(LogLevel::Warning, "could not write the process id into %s", lockPath.c_str());
    release();
    g_lockFd = fd;

    // Only now, with the folder ours, can a temporary file be a leftover
    // rather than another copy's save in progress. A save that was cut
    // short after its commit is finished first.
    atomic::recover(folder);
    removeLeftoverTemporaries(folder);

    for (const std::string& name : progressFiles) {
        const std::string path = folder + name;
        std::string contents, why;
        if (files->readContents(path, &contents, &why) == FileUtils::ReadResult::Unreadable) {
            result.unreadable.push_back(path);
            if (!result.message.empty()) result.message += "\n";
            result.message += "cannot read " + path + " (" + why + ")";
        }
    }
    if (!result.unreadable.empty()) {
        result.status = Status::Unreadable;
        result.message +=
            "\nThese files hold the player's progress and are never written over. Make them readable again "
            "(or move them away to start a new game), then start again.";
        return result;
    }
    result.status = Status::Taken;
    return result;
}

void DataFolder::release() {
    if (g_lockFd >= 0) ::close(g_lockFd);
    g_lockFd = -1;
}

int DataFolder::removeLeftoverTemporaries(const std::string& folder) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return 0;
    int removed = 0;
    while (dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name.size() <= 5 || name[0] != '.' || !endsWith(name, ".tmp")) continue;
        const std::string path = folder + name;
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0 || !(S_ISREG(st.st_mode) || S_ISLNK(st.st_mode))) continue;
        if (::unlink(path.c_str()) == 0) {
            ++removed;
            log("removed %s, left behind by a save that was cut short", path.c_str());
        }
    }
    ::closedir(dir);
    return removed;
}

}  // namespace engine
