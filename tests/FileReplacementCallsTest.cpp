// The system calls FileReplacement makes, seen from inside: this program
// defines fsync, linkat, link, rename, renameat2 and lstat itself, which the
// library's calls then reach instead of the C library's, to log the order of
// the calls and to make renameat2 fail as it does on NFS, FUSE and SMB mounts.
#include "ScratchFiles.h"
#include "core/ResultFolder.h"
#include "platform/core/FileReplacement.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

struct Call {
    std::string name; // "fsync", or "place" for each call that gives a file a name
    ino_t file;
};

std::vector<Call> calls;
bool noRenameNoReplace = false; // renameat2 fails with EINVAL, as a file system without it
std::string madeOnLook;         // a file that another program makes right after lstat() of it
bool madeIt = false;            // whether it was made
bool folderSyncFails = false;   // fsync of a folder fails with EIO
int renameat2Calls = 0;

ino_t inodeOf(int fd) {
    struct stat status;
    return ::syscall(SYS_newfstatat, fd, "", &status, AT_EMPTY_PATH) == 0 ? status.st_ino : 0;
}

ino_t inodeOf(const char *path) {
    struct stat status;
    return ::syscall(SYS_newfstatat, AT_FDCWD, path, &status, 0) == 0 ? status.st_ino : 0;
}

void logPlace(int folder, const char *path, int flags) {
    struct stat status;
    if (::syscall(SYS_newfstatat, folder, path, &status, flags) == 0)
        calls.push_back({"place", status.st_ino});
}

} // namespace

extern "C" {

int fsync(int fd) {
    calls.push_back({"fsync", inodeOf(fd)});
    struct stat status;
    if (folderSyncFails && ::syscall(SYS_newfstatat, fd, "", &status, AT_EMPTY_PATH) == 0 &&
        S_ISDIR(status.st_mode)) {
        errno = EIO;
        return -1;
    }
    return static_cast<int>(::syscall(SYS_fsync, fd));
}

int linkat(int fromFolder, const char *from, int toFolder, const char *to, int flags) {
    logPlace(fromFolder, from, (flags & AT_SYMLINK_FOLLOW) ? 0 : AT_SYMLINK_NOFOLLOW);
    return static_cast<int>(::syscall(SYS_linkat, fromFolder, from, toFolder, to, flags));
}

int link(const char *from, const char *to) {
    logPlace(AT_FDCWD, from, AT_SYMLINK_NOFOLLOW);
    return static_cast<int>(::syscall(SYS_linkat, AT_FDCWD, from, AT_FDCWD, to, 0));
}

int rename(const char *from, const char *to) {
    logPlace(AT_FDCWD, from, AT_SYMLINK_NOFOLLOW);
    return static_cast<int>(::syscall(SYS_renameat2, AT_FDCWD, from, AT_FDCWD, to, 0));
}

int renameat2(int fromFolder, const char *from, int toFolder, const char *to,
              unsigned int flags) noexcept {
    ++renameat2Calls;
    if (noRenameNoReplace && (flags & RENAME_NOREPLACE) != 0) {
        errno = EINVAL;
        return -1;
    }
    logPlace(fromFolder, from, AT_SYMLINK_NOFOLLOW);
    return static_cast<int>(::syscall(SYS_renameat2, fromFolder, from, toFolder, to, flags));
}

int lstat(const char *path, struct stat *status) noexcept {
    const int result =
        static_cast<int>(::syscall(SYS_newfstatat, AT_FDCWD, path, status, AT_SYMLINK_NOFOLLOW));
    if (!madeOnLook.empty() && madeOnLook == path) {
        std::ofstream(path) << "theirs";
        madeIt = true;
    }
    return result;
}

} // extern "C"

namespace {

using Temporary = FileReplacement::Temporary;

std::vector<std::string> namesHere() {
    std::vector<std::string> names;
    for (const auto &entry : std::filesystem::directory_iterator("."))
        names.push_back(entry.path().filename().string());
    return names;
}

// The file's bytes reach the disk before it gets its final name, so that a
// power cut never leaves the name on an empty or half-written file: whether
// the file is new or replaces one, from a temporary file with or without a name.
TEST(FileReplacementCallsTest, FileIsSyncedBeforeItGetsItsName) {
    ScratchFiles files;
    for (const Temporary kind : {Temporary::UnnamedWherePossible, Temporary::Named}) {
        for (const bool replacing : {false, true}) {
            SCOPED_TRACE(std::string(kind == Temporary::Named ? "named" : "unnamed") +
                         (replacing ? ", replacing" : ", new"));
            if (replacing)
                files.write("out.txt", "old");
            else
                files.track("out.txt");
            FileReplacement output("out.txt", replacing, kind);
            ASSERT_FALSE(output.create());
            output.write(std::string(1000, 'x'));
            calls.clear();
            ASSERT_FALSE(output.commit());
            const ino_t file = inodeOf("out.txt");
            bool synced = false, placed = false;
            for (const Call &call : calls) {
                if (call.file != file)
                    continue;
                if (call.name == "fsync") {
                    synced = true;
                } else if (!placed) {
                    EXPECT_TRUE(synced) << "the file got a name before it was synced";
                    placed = true;
                }
            }
            EXPECT_TRUE(placed) << "no call that gives the file its name was seen";
            EXPECT_TRUE(synced);
            std::filesystem::remove("out.txt");
        }
    }
}

// Without RENAME_NOREPLACE the file is linked under its name, which fails when
// the name is taken, however late another program takes it.
TEST(FileReplacementCallsTest, WithoutRenameNoReplaceAFileOfTheNameIsNeverReplaced) {
    ScratchFiles files;
    noRenameNoReplace = true;
    struct Case {
        const char *when; // when another program makes out.txt
        bool exists;      // whether it then stands before the commit
    };
    // clang-format off
    const Case cases[] = {
        //  when                                  exists
        {"never",                                 false},
        {"while the file is written",             true},
        {"right after the name is looked at",     false},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.when);
        files.track("out.txt");
        renameat2Calls = 0;
        std::error_code error;
        {
            FileReplacement output("out.txt", false, Temporary::Named);
            ASSERT_FALSE(output.create());
            output.write("new");
            if (c.exists)
                std::ofstream("out.txt") << "theirs";
            if (std::string(c.when) != "never" && !c.exists)
                madeOnLook = "out.txt";
            error = output.commit();
            madeOnLook.clear();
        }
        EXPECT_EQ(renameat2Calls, 1) << "the file system without RENAME_NOREPLACE was not met";
        if (c.exists || madeIt) {
            EXPECT_EQ(error, std::errc::file_exists);
            EXPECT_EQ(contentOf("out.txt"), "theirs") << "another program's file was replaced";
        } else {
            EXPECT_FALSE(error) << error.message();
            EXPECT_EQ(contentOf("out.txt"), "new");
        }
        madeIt = false;
        EXPECT_EQ(namesHere(), std::vector<std::string>{"out.txt"}) << "the temporary file stays";
        std::filesystem::remove("out.txt");
    }
    noRenameNoReplace = false;
}

// A file that has its name is written, even when the folder's sync then
// fails: a result counts as saved, so that trying again never makes a
// second copy of it.
TEST(FileReplacementCallsTest, AFileWithItsNameIsWrittenWhenTheFoldersSyncFails) {
    ScratchFiles files;
    files.makeFolder("results");
    folderSyncFails = true;
    {
        FileReplacement output("results/out.txt", false);
        ASSERT_FALSE(output.create());
        output.write("new");
        EXPECT_EQ(output.commit(), std::errc::io_error);
        EXPECT_TRUE(output.isPlaced());
    }
    files.track("results/out.txt");
    EXPECT_EQ(contentOf("results/out.txt"), "new");
    std::error_code error;
    const std::string path = ResultFolder("results").write("attempt", "{}", error);
    folderSyncFails = false;
    files.track(path);
    EXPECT_EQ(path, "results/attempt.json");
    EXPECT_EQ(contentOf(path), "{}");
}

} // namespace
