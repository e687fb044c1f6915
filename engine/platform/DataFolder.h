#pragma once
// The player's data folder, taken by one running copy of the game at a time.
//
// Taking it: the folder is created if needed, an advisory lock is taken on
// its ".lock" file and held until the process ends (the system drops it when
// the process dies, so a crash never leaves a lock that blocks the next
// start), a save cut short after its commit is finished, leftovers of saves
// that never committed (".<name>.tmp") are removed,
// and every file of the player's progress that is there must be readable:
// one that exists but cannot be read is never written over, so the caller
// does not start over it.

#include <string>
#include <vector>

namespace engine {

class DataFolder {
public:
    static constexpr const char* LOCK_FILE = ".lock";

    // The longest name the game gives a file of its own in the folder
    // (a damaged copy kept aside, or a temporary beside it).
    static constexpr size_t LONGEST_FILE_NAME = 96;

    enum class Status { Taken, Busy, Unreadable, TooLong, Failed };
    struct Result {
        Status status = Status::Failed;
        // For the player: what is wrong and what to do about it.
        std::string message;
        // The files that were there but could not be read.
        std::vector<std::string> unreadable;
    };

    // `folder` ends with '/'; `progressFiles` are bare file names in it.
    static Result take(const std::string& folder, const std::vector<std::string>& progressFiles);
    // Lets the folder go (tests; the process's end does it otherwise).
    static void release();
    // Removes ".<name>.tmp" leftovers in the folder; returns how many.
    static int removeLeftoverTemporaries(const std::string& folder);
};

}  // namespace engine
