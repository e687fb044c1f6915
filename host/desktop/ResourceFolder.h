#pragma once
// Where the game's data (the folder that holds res/) is found.
//
// In order: the --resource-dir option, then $COBBLEWICK_RESOURCE_DIR, then
// the data folder of an installed game, found from the executable's own
// folder (so a copy of the installed tree anywhere works, a staging copy
// included), and last, for a binary that lives in its build tree, the source
// checkout it was built from. A folder named by the option or the variable
// must hold res/: the game says so rather than quietly using another one.

#include <optional>
#include <string>

namespace desktop {

struct ResourceSearch {
    std::optional<std::string> option;  // --resource-dir
    std::optional<std::string> environment;  // $COBBLEWICK_RESOURCE_DIR, when set and not empty
    std::string executable;  // the running binary's full path ("" when unknown)
    std::string installedData;  // the data folder relative to the binary's folder, e.g. ../share/cobblewick
    std::string buildTree;  // the build folder the binary was made in
    std::string sourceTree;  // the checkout that build was configured from
};

// The search as this binary was built: the environment read, /proc/self/exe
// followed, the install layout and the build folders compiled in.
ResourceSearch resourceSearchForThisBinary(const std::optional<std::string>& option);

// The folder that holds res/ (absolute, without a trailing slash), or
// nullopt with the reason in *error.
std::optional<std::string> findResourceFolder(const ResourceSearch& search, std::string* error);

}  // namespace desktop
