/*
 * Finds the folder that holds the game's data. One function gathers the facts about the running
 * program, such as its path, the environment and the compiled-in folders, and another decides from
 * those facts alone, touching nothing but the file system. The decision can therefore be tried
 * with any made-up set of inputs.
 */
#include "host/desktop/ResourceFolder.h"

#include <climits>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

#ifndef COBBLEWICK_INSTALLED_DATA
// Joined to the folder of the executable, so it must stay a relative path. A build can define its
// own value.
#define COBBLEWICK_INSTALLED_DATA "../share/cobblewick"
#endif
#ifndef COBBLEWICK_BUILD_TREE
// Left empty, this turns off the fallback to the source checkout.
#define COBBLEWICK_BUILD_TREE ""
#endif
#ifndef COBBLEWICK_SOURCE_TREE
#define COBBLEWICK_SOURCE_TREE ""
#endif

namespace desktop {

namespace {

bool isFolder(const std::string& path) {
    struct stat st {};
    // stat follows symbolic links, so a link to a folder counts as a folder.
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Without the test for empty, an unset folder would be looked up as /res at the root of the file
// system.
bool holdsRes(const std::string& folder) { return !folder.empty() && isFolder(folder + "/res"); }

// The absolute, symlink-free name of an existing folder; the name itself
// when it cannot be resolved.
std::string canonical(const std::string& path) {
    char buf[PATH_MAX];
    if (::realpath(path.c_str(), buf)) return buf;
    return path;
}

// "/usr/bin/game" gives "/usr/bin", "/game" gives "/" and a bare "game" gives ".".
std::string folderOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

bool isInside(const std::string& path, const std::string& folder) {
    if (folder.empty()) return false;
    // The closing slash keeps siblings apart: /src/build-old/game is not inside /src/build.
    std::string prefix = folder.back() == '/' ? folder : folder + "/";
    return path.compare(0, prefix.size(), prefix) == 0;
}

std::string executablePath() {
    char buf[PATH_MAX];
    ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return {};
    // readlink does not end its result with a zero byte, so the length has to be passed.
    return std::string(buf, static_cast<size_t>(n));
}

// A folder the player named: it must hold res/.
std::optional<std::string> named(const std::string& folder, const std::string& how, std::string* error) {
    if (holdsRes(folder)) return canonical(folder);
    *error = how + " " + folder + " holds no res/ folder";
    return std::nullopt;
}

}  // namespace

ResourceSearch resourceSearchForThisBinary(const std::optional<std::string>& option) {
    ResourceSearch s;
    s.option = option;
    // A variable that is set but empty counts as not set. An empty option is different: it is
    // kept, and the search then fails on it.
    if (const char* env = std::getenv("COBBLEWICK_RESOURCE_DIR"); env && *env) s.environment = env;
    s.executable = executablePath();
    s.installedData = COBBLEWICK_INSTALLED_DATA;
    s.buildTree = COBBLEWICK_BUILD_TREE;
    s.sourceTree = COBBLEWICK_SOURCE_TREE;
    return s;
}

std::optional<std::string> findResourceFolder(const ResourceSearch& search, std::string* error) {
    if (search.option) return named(*search.option, "--resource-dir", error);
    if (search.environment) return named(*search.environment, "COBBLEWICK_RESOURCE_DIR", error);
    // The path from /proc/self/exe has its links resolved already, which is why the build tree is
    // made canonical before the two are compared below.
    if (!search.executable.empty()) {
        std::string binFolder = folderOf(search.executable);
        std::string installed = binFolder + "/" + search.installedData;
        // Resolving also removes the "..": /opt/bin/../share/cobblewick is returned as
        // /opt/share/cobblewick.
        if (holdsRes(installed)) return canonical(installed);
        // The source checkout serves only binaries still in their build tree:
        // an installed copy never reaches back into the sources.
        if (!search.buildTree.empty() && isInside(search.executable, canonical(search.buildTree)) &&
            holdsRes(search.sourceTree))
            return canonical(search.sourceTree);
    }
    *error = "cannot find the game's data (a folder holding res/) next to " +
             (search.executable.empty() ? std::string("the program") : search.executable) +
             "; name it with --resource-dir DIR or COBBLEWICK_RESOURCE_DIR";
    return std::nullopt;
}

}  // namespace desktop
