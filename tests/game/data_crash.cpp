// A save cut off at any moment leaves the old table or the new one on disk,
// never a mix or a truncated file.

#include "game/data_support.h"

#include <csignal>
#include <random>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include "Common/CsvData.h"

using namespace datatest;

namespace {

// Version n of the table: every row carries n, so any mix of two versions or
// a cut-off file shows.
std::string version(long n) {
    std::string s = "id,version,text";
    for (int row = 1; row <= 60; ++row)
        s += "\n" + std::to_string(row) + "," + std::to_string(n) + ",行" + std::to_string(row) + "\\n版" +
             std::to_string(n) + "|" + std::string(static_cast<size_t>(20 + (n + row) % 37), 'x');
    return s;
}

long versionOf(const std::string& contents) {
    size_t comma = contents.find("\n1,");
    if (comma == std::string::npos) return -1;
    return std::strtol(contents.c_str() + comma + 3, nullptr, 10);
}

// Child: from version `from` on, change the table and save it, telling the
// parent each version that is safely on disk.
[[noreturn]] void saveForever(long from, int reportFd) {
    CsvData* table = CsvData::create("Crash.csv");
    if (!table) ::_exit(3);
    long started = -1;
    if (::write(reportFd, &started, sizeof started) != static_cast<ssize_t>(sizeof started)) ::_exit(5);
    for (long n = from + 1;; ++n) {
        for (int row = 1; row <= 60; ++row) {
            std::string id = std::to_string(row);
            table->setValue(id, "version", std::to_string(n));
            table->setValue(id, "text",
                            "行" + id + "\n版" + std::to_string(n) + "|" +
                                std::string(static_cast<size_t>(20 + (n + row) % 37), 'x'));
        }
        if (!table->save()) ::_exit(4);
        if (::write(reportFd, &n, sizeof n) != static_cast<ssize_t>(sizeof n)) ::_exit(5);
    }
}

}  // namespace

using DataCrash = DataTest;

TEST_F(DataCrash, KilledSaverLeavesPreviousOrNextVersion) {
    ship("Crash.csv", version(0));
    ASSERT_TRUE(engine::FileUtils::getInstance()->writeStringToFile(version(0), engine::FileUtils::getInstance()->getWritablePath() + "Crash.csv"));

    std::mt19937 rng(20240601);
    long confirmed = 0;
    const int kills = 220;
    for (int round = 0; round < kills; ++round) {
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeFds[0]);
            saveForever(confirmed, pipeFds[1]);
        }
        ::close(pipeFds[1]);
        long started = 0;
        struct pollfd ready {pipeFds[0], POLLIN, 0};
        if (::poll(&ready, 1, 20000) != 1) {  // never wait forever on a stuck child
            ::kill(child, SIGKILL);
            ::waitpid(child, nullptr, 0);
            FAIL() << "round " << round << ": the saver never started";
        }
        ASSERT_EQ(::read(pipeFds[0], &started, sizeof started), static_cast<ssize_t>(sizeof started));
        ASSERT_EQ(started, -1);
        // Let the saver confirm one save first, so that every kill lands on a saver
        // that is busy saving, however slow the disk is.
        long last = confirmed, n;
        if (::poll(&ready, 1, 20000) != 1 || ::read(pipeFds[0], &n, sizeof n) != static_cast<ssize_t>(sizeof n)) {
            ::kill(child, SIGKILL);
            ::waitpid(child, nullptr, 0);
            FAIL() << "round " << round << ": the saver never confirmed a save";
        }
        last = n;
        ::usleep(std::uniform_int_distribution<unsigned>(0, 12000)(rng));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saver stopped by itself, status " << status;

        while (::read(pipeFds[0], &n, sizeof n) == static_cast<ssize_t>(sizeof n)) last = n;
        ::close(pipeFds[0]);

        std::string disk = readFile(dataDir / "Crash.csv");
        long onDisk = versionOf(disk);
        ASSERT_TRUE(onDisk == last || onDisk == last + 1)
            << "round " << round << ": confirmed " << last << ", on disk " << onDisk;
        ASSERT_EQ(disk, version(onDisk)) << "round " << round << ": the file is not one whole version";
        confirmed = onDisk;
    }
}
