#pragma once
// Writing the player's files: whole, atomic, and never through a link.
//
// Every file the game writes lives directly in a folder it owns (the data
// folder). A file is written to a fresh temporary beside it (any leftover of
// that name is removed first, whatever it is, and the temporary is created
// anew, so a planted link or folder is never written through), synced, and
// renamed over the file; the folder is synced so the rename lasts. A rename
// replaces a link in the file's place by the file itself: a link never leads
// a write out of the folder.
//
// Several files that must change together (a solved riddle and its coins)
// are one commit: every temporary is written and synced, then a small
// journal naming them (with their sizes and checksums) is put in place and
// synced; that is the moment the commit happens. The temporaries are then
// renamed into place and the journal removed. A start that finds a journal
// whose temporaries are all there and whole finishes the renames; with no
// journal the temporaries are leftovers of a commit that never happened.

#include <functional>
#include <string>
#include <vector>

namespace engine::atomic {

// The steps of a write, as a fault hook sees them.
enum class Step {
    OpenTemporary,  // creating the temporary file
    Write,          // writing its bytes
    Sync,           // fsync of the temporary (or of the journal)
    Rename,         // putting a temporary (or the journal) in place
    SyncFolder,     // fsync of the folder
    RemoveJournal,  // removing the journal of a finished commit
};
const char* stepName(Step step);

// Called before every step with the file the step is about; returns 0 to
// let the step run, or an errno value it fails with instead. Tests install
// one to fail or end the process at any chosen step; none is installed in
// the game.
using FaultHook = std::function<int(Step step, const std::string& path)>;
void setFaultHook(FaultHook hook);

// Name of the journal in a folder.
constexpr const char* JOURNAL = ".commit";

struct File {
    std::string path;  // folder + '/' + bare file name
    std::string bytes;
};

struct Failure {
    std::string path;  // the file the failing step was about
    std::string step;  // "open", "write", "fsync", "rename", ...
    int error = 0;     // errno
};

// Writes one file atomically. false (and *failure filled) when it failed:
// the old file is then as it was.
bool writeFile(const File& file, Failure* failure);

// Writes all the files as one commit: after a crash or kill at any moment
// the next start finds either every file old or every file new. The files
// must share one folder (several folders are committed one by one).
bool commit(const std::vector<File>& files, Failure* failure);

// Finishes, at start, a commit that was cut short after its journal was in
// place; returns the number of files it put in place. Logs what it did.
int recover(const std::string& folder);

// Opens `name` inside the open folder `dirfd` for reading and writing,
// creating it when missing, never following a link (a link in its place is
// removed first and a fresh file made). -1 with errno set on failure.
int openInFolder(int dirfd, const std::string& name);

}  // namespace engine::atomic
