/*
 * Runs FileReplacement against real files and checks what it leaves on disk: contents, names,
 * inodes, modes, owners, access lists and symbolic links. The usual path is create(), write(),
 * commit(), spelled out where something has to happen between the steps and taken through
 * replaceFile() where only the outcome counts. Loops over kKinds put the named and the unnamed
 * temporary file under the same expectations. Relative paths lie in the current folder, and
 * several tests compare its whole listing, so a test that lists it has to clear its output between
 * rounds.
 */
#include "platform/core/FileReplacement.h"
#include "ScratchFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

using Refusal = FileReplacement::Refusal;
using Temporary = FileReplacement::Temporary;

// Both ways of holding the unfinished file. A kind added here is tried by the loops over this
// array, but nameOf() would label it as unnamed until it is told about it.
const Temporary kKinds[] = {Temporary::UnnamedWherePossible, Temporary::Named};

const char *nameOf(Temporary kind) {
    return kind == Temporary::Named ? "named temporary file" : "unnamed temporary file";
}

// The names in folder, sorted.
std::vector<std::string> namesIn(const std::string &folder) {
    std::vector<std::string> names;
    for (const auto &entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // The iterator gives entries in no defined order, so without the sort a comparison with a
    // literal list would pass or fail by chance. Expected lists must be in byte order too, as in
    // "inside", "made.txt", "real.txt".
    std::sort(names.begin(), names.end());
    return names;
}

using Names = std::vector<std::string>;

// Writes bytes to path in one go: the empty text, or the reason it failed.
std::string replaceFile(const std::string &path, bool overwrite, Temporary kind,
                        const std::string &bytes) {
    FileReplacement output(path, overwrite, kind);
    std::error_code error = output.create();
    // A failed create() skips write() and commit(), so the text returned names the first failure.
    // write() reports nothing here, which leaves commit() to decide the result otherwise.
    if (!error) {
        output.write(bytes);
        error = output.commit();
    }
    return error ? error.message() : std::string();
}

// The file's access control list as the system stores it; empty without one.
std::string accessAclOf(const std::string &path) {
    // The attribute is binary and may hold zero bytes, so the string is built from the returned
    // size. getxattr() gives -1 both for a missing attribute and for one larger than the buffer.
    // The longest list in these tests has six entries of 8 bytes after a 4-byte header, 52 bytes
    // in all.
    char acl[4096];
    const ssize_t size = ::getxattr(path.c_str(), "system.posix_acl_access", acl, sizeof acl);
    return size > 0 ? std::string(acl, static_cast<std::size_t>(size)) : std::string();
}

// A folder of its own on another file system than the test's folder, for a
// temporary file that could not be renamed across them; none when the
// machine has no such file system.
class FolderOnAnotherDevice {
  public:
    // Takes the first candidate that exists, lies on a device other than the current folder's and
    // accepts a new folder. When none does, path_ stays empty, and the tests skip what depends on
    // it.
    FolderOnAnotherDevice() {
        struct stat here;
        if (::stat(".", &here) != 0)
            return;
        for (const std::string &base :
             {std::string("/dev/shm"), std::filesystem::temp_directory_path().string()}) {
            struct stat there;
            // mkdtemp() replaces the X's in place, so the template must be a writable string and
            // is built anew for each candidate.
            std::string name = base + "/replacement-test.XXXXXX";
            // The device is compared before mkdtemp() runs, so no folder is made on a file system
            // that is then rejected.
            if (::stat(base.c_str(), &there) == 0 && there.st_dev != here.st_dev &&
                ::mkdtemp(name.data()) != nullptr) {
                path_ = name;
                return;
            }
        }
    }
    // Removes the folder with everything a test put into it. The empty path means no folder was
    // made and must not reach remove_all().
    ~FolderOnAnotherDevice() {
        if (!path_.empty())
            std::filesystem::remove_all(path_);
    }
    // The object owns its folder: a copy would delete it while the first object still hands out
    // its path.
    FolderOnAnotherDevice(const FolderOnAnotherDevice &) = delete;
    FolderOnAnotherDevice &operator=(const FolderOnAnotherDevice &) = delete;

    const std::string &path() const { return path_; }

  private:
    std::string path_;
};

class FileReplacementTest : public testing::Test {
  protected:
    // Lives in the fixture and so is destroyed after the test body's local variables, among them
    // FileReplacement and FolderOnAnotherDevice objects.
    ScratchFiles files;
};

TEST_F(FileReplacementTest, FileAppearsOnlyWhenCommittedAndTheTemporaryFileBesideIt) {
    files.makeFolder("sub");
    for (const Temporary kind : kKinds) {
        SCOPED_TRACE(nameOf(kind));
        files.track("sub/out.txt");
        {
            // The block ends without commit(), so the destructor alone has to get rid of the
            // unfinished file. The listing after the block checks that.
            FileReplacement output("sub/out.txt", false, kind);
            ASSERT_FALSE(output.create());
            // At 100000 bytes the piece is larger than the 65536 of kBuffer in the next test, so
            // it is on the side described there as written at once, and the listings see a file
            // that already has data.
            output.write(std::string(100000, 'x'));
            // A temporary file made in the current folder instead of the target's would show up
            // here beside "sub".
            EXPECT_EQ(namesIn("."), Names{"sub"});
            const Names writing = namesIn("sub");
            if (kind == Temporary::Named) {
                ASSERT_EQ(writing.size(), 1u);
                // rfind() with position 0 can match only at the start, so it returns 0 for a name
                // that begins with ".out.txt." and npos for another. The rest of the name is left
                // open.
                EXPECT_EQ(writing[0].rfind(".out.txt.", 0), 0u) << writing[0];
            } else {
                EXPECT_EQ(writing, Names{}) << "the file has no name until it is committed";
            }
        }
        EXPECT_EQ(namesIn("sub"), Names{}) << "an uncommitted file is removed";

        FileReplacement output("sub/out.txt", false, kind);
        ASSERT_FALSE(output.create());
        output.write("a");
        output.write("b");
        ASSERT_FALSE(output.commit());
        EXPECT_TRUE(output.isPlaced());
        EXPECT_EQ(contentOf("sub/out.txt"), "ab");
        EXPECT_EQ(namesIn("sub"), Names{"out.txt"});
        std::filesystem::remove("sub/out.txt");
    }
}

// Pieces of every size, small ones kept back in a buffer and large ones
// written at once, come out in the order they were written: a large piece
// after small ones, small ones after a large one, pieces that fill the buffer
// to the byte.
TEST_F(FileReplacementTest, PiecesOfAnySizeComeOutInTheirOrder) {
    // The sizes below are set around this value and miss their edges if the buffer of
    // FileReplacement has another size. For example, 300 pieces of 1000 bytes make 300000 bytes
    // and cross a 65536-byte boundary four times, the first time inside the 66th piece.
    constexpr std::size_t kBuffer = std::size_t{64} * 1024;
    struct Case {
        const char *what;
        std::vector<std::size_t> sizes;
    };
    // clang-format off
    const std::vector<Case> cases = {
        //  what                            sizes of the pieces, in order
        {"small, then large",               {10, 3 * kBuffer}},
        {"large, then small",               {3 * kBuffer, 10, 20}},
        {"small ones across the buffer",    std::vector<std::size_t>(300, 1000)},
        {"one short of the buffer, then 1", {kBuffer - 1, 1, 1}},
        {"the buffer exactly, twice",       {kBuffer, kBuffer}},
        {"small, large, small, large",      {100, kBuffer + 1, 200, 5 * kBuffer, 1}},
    };
    // clang-format on
    for (const Temporary kind : kKinds) {
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(c.what) + ", " + nameOf(kind));
            files.track("out.txt");
            std::string expected;
            FileReplacement output("out.txt", false, kind);
            ASSERT_FALSE(output.create());
            for (std::size_t i = 0; i < c.sizes.size(); ++i) {
                // Neighbouring pieces get different letters, so a swap changes the content even
                // when the sizes are equal. The letters repeat after 26 pieces, as in the case
                // with 300.
                const std::string piece(c.sizes[i], static_cast<char>('a' + i % 26));
                output.write(piece);
                expected += piece;
            }
            ASSERT_FALSE(output.commit());
            // Compared inside EXPECT_TRUE because EXPECT_EQ would print both strings on a
            // mismatch, up to 393518 bytes each in the last case.
            EXPECT_TRUE(contentOf("out.txt") == expected) << "the pieces came out of order";
            // The next round opens the same name without overwrite and would be refused if the
            // file still stood.
            std::filesystem::remove("out.txt");
        }
    }
}

// Neither rename() nor link() works across file systems, so a commit to the other device can
// succeed only if the temporary file was made there. The first call makes a new file and the
// second replaces it, which covers both ways of giving the name.
TEST_F(FileReplacementTest, TemporaryFileIsMadeOnTheTargetsFileSystem) {
    const FolderOnAnotherDevice other;
    if (other.path().empty())
        GTEST_SKIP() << "no other file system to write to";
    for (const Temporary kind : kKinds) {
        SCOPED_TRACE(nameOf(kind));
        const std::string target = other.path() + "/out.txt";
        EXPECT_EQ(replaceFile(target, false, kind, "new"), "");
        EXPECT_EQ(replaceFile(target, true, kind, "newer"), "");
        EXPECT_EQ(contentOf(target), "newer");
        EXPECT_EQ(namesIn(other.path()), Names{"out.txt"});
        // Shows that nothing was left in the folder the test runs in, as a copy made there first
        // might be.
        EXPECT_EQ(namesIn("."), Names{});
        std::filesystem::remove(target);
    }
}

TEST_F(FileReplacementTest, FileMadeMeanwhileIsNeverReplacedWithoutOverwrite) {
    for (const Temporary kind : kKinds) {
        SCOPED_TRACE(nameOf(kind));
        {
            FileReplacement output("out.txt", false, kind);
            EXPECT_FALSE(output.isRefused());
            ASSERT_FALSE(output.create());
            output.write("new");
            files.write("out.txt", "theirs");
            // The same object answered false a few lines earlier, so the answer has to come from a
            // fresh look at the path, not from one kept since construction. commit() must then
            // come to the same result by itself.
            EXPECT_TRUE(output.isRefused());
            EXPECT_EQ(output.commit(), std::errc::file_exists);
            EXPECT_FALSE(output.isPlaced());
            EXPECT_EQ(contentOf("out.txt"), "theirs");
        }
        EXPECT_EQ(namesIn("."), Names{"out.txt"}) << "the refused file is removed";

        // Starts with the other program's out.txt still in place from the block above; with
        // overwrite that file is no reason to refuse.
        FileReplacement replacing("out.txt", true, kind);
        EXPECT_FALSE(replacing.isRefused());
        ASSERT_FALSE(replacing.create());
        replacing.write("new");
        ASSERT_FALSE(replacing.commit());
        EXPECT_EQ(contentOf("out.txt"), "new");
        EXPECT_EQ(namesIn("."), Names{"out.txt"});
        std::filesystem::remove("out.txt");
    }
}

TEST_F(FileReplacementTest, RefusesWhatIsNotARegularFileAndTheInputUnderAnyName) {
    files.write("in.txt", "input");
    files.write("other.txt", "other");
    files.makeFolder("folder");
    files.makeFifo("fifo");
    files.makeSymlink("to-fifo", "fifo");
    files.makeSymlink("to-input", "in.txt");
    files.makeSymlink("to-nothing", "nothing.txt");
    files.track("hard-link");
    // A second name for the same inode: comparing paths would not recognise it as the input,
    // comparing device and inode does.
    ASSERT_EQ(::link("in.txt", "hard-link"), 0);
    // Where several refusals fit, the table fixes which one is given. in.txt without overwrite is
    // SameAsInput rather than Exists, and the fifo is NotRegular rather than Exists. A dangling
    // link counts as a taken name without overwrite, although the file behind it does not exist.
    struct Case {
        const char *path;
        bool overwrite;
        Refusal refusal;
    };
    // clang-format off
    const Case cases[] = {
        //  path          overwrite  refusal
        {"new.txt",       false,     Refusal::None},
        {"other.txt",     false,     Refusal::Exists},
        {"other.txt",     true,      Refusal::None},
        {"to-nothing",    false,     Refusal::Exists},
        {"to-nothing",    true,      Refusal::None},
        {"fifo",          false,     Refusal::NotRegular},
        {"fifo",          true,      Refusal::NotRegular},
        {"to-fifo",       true,      Refusal::NotRegular},
        {"folder",        true,      Refusal::NotRegular},
        {"/dev/null",     true,      Refusal::NotRegular},
        {"in.txt",        false,     Refusal::SameAsInput},
        {"in.txt",        true,      Refusal::SameAsInput},
        {"./in.txt",      true,      Refusal::SameAsInput},
        {"hard-link",     true,      Refusal::SameAsInput},
        {"to-input",      true,      Refusal::SameAsInput},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.path) + (c.overwrite ? " with overwrite" : ""));
        const FileReplacement output(c.path, c.overwrite);
        // Only this call knows the input. For in.txt with overwrite it gives SameAsInput, while
        // isRefused() below gives false, since without an input nothing speaks against replacing
        // that file.
        EXPECT_EQ(output.refusal("in.txt"), c.refusal);
        // Without an input: what is not a regular file, or a name taken without overwrite.
        EXPECT_EQ(output.isRefused(),
                  c.refusal == Refusal::NotRegular || (!c.overwrite && c.refusal != Refusal::None));
    }
    // The refusal has to come before the fifo is opened, because opening one for writing normally
    // blocks until somebody reads from it.
    EXPECT_EQ(replaceFile("fifo", true, Temporary::UnnamedWherePossible, "x"),
              "not a regular file");
    EXPECT_TRUE(std::filesystem::is_fifo("fifo"));
    EXPECT_EQ(contentOf("in.txt"), "input");
}

TEST_F(FileReplacementTest, SymbolicLinkStaysAndTheFileItPointsToIsReplaced) {
    const FolderOnAnotherDevice other;
    files.makeFolder("sub");
    files.write("sub/real.txt", "old");
    files.makeSymlink("relative", "sub/real.txt");
    // The target of a relative link counts from the folder that holds the link, not from the
    // current one. So "chain" leads to sub/inside and from there to sub/real.txt.
    files.makeSymlink("sub/inside", "real.txt");
    files.makeSymlink("chain", "sub/inside");
    files.makeSymlink("dangling", "sub/made.txt");
    files.track("sub/made.txt");
    struct Case {
        std::string link;
        std::string file;
    };
    // clang-format off
    std::vector<Case> cases = {
        //  link          the file it points to
        {"relative",      "sub/real.txt"},
        {"sub/inside",    "sub/real.txt"},
        {"chain",         "sub/real.txt"},
        {"dangling",      "sub/made.txt"},
    };
    // clang-format on
    if (!other.path().empty()) {
        // The folder of other is deleted before files is destroyed, so far.txt is already gone
        // when the fixture ends.
        files.write(other.path() + "/far.txt", "old");
        files.makeSymlink("far", other.path() + "/far.txt");
        cases.push_back({"far", other.path() + "/far.txt"});
    }
    for (const Temporary kind : kKinds) {
        for (const Case &c : cases) {
            SCOPED_TRACE(c.link + ", " + nameOf(kind));
            // Three of the links lead to sub/real.txt, so the text differs by link and by kind.
            // Otherwise the content left by an earlier round would pass for a successful write.
            const std::string content = c.link + std::to_string(static_cast<int>(kind));
            EXPECT_EQ(replaceFile(c.link, true, kind, content), "");
            EXPECT_TRUE(std::filesystem::is_symlink(c.link));
            EXPECT_EQ(contentOf(c.file), content);
        }
    }
    EXPECT_EQ(namesIn("."), (Names{"chain", "dangling", "far", "relative", "sub"}));
    // made.txt exists because it was written through the dangling link, and the absence of other
    // names shows that no temporary file stayed beside the real files.
    EXPECT_EQ(namesIn("sub"), (Names{"inside", "made.txt", "real.txt"}));
}

TEST_F(FileReplacementTest, ReplacedFileKeepsItsModeOwnerGroupAndAccessList) {
    // Only the user's own file is replaced (see below); root may give it any
    // group, anyone else only a group they belong to, which the file keeps.
    const bool root = ::geteuid() == 0;
    const uid_t owner = ::geteuid();
    const gid_t group = root ? 5432 : ::getegid();
    files.makeFolder("inherits");
    // Files created in this folder take over its default list, a temporary file too. The new file
    // would therefore gain an entry for user 4242 unless the old file's list, or its lack of one,
    // is put in place.
    ASSERT_EQ(std::system("setfacl -d -m u:4242:rwx inherits"), 0) << "setfacl (package acl)";
    struct Case {
        const char *file;
        mode_t mode;
        const char *acl; // setfacl's -m argument; empty for none
    };
    // clang-format off
    const Case cases[] = {
        //  file                   mode    access list
        {"private.txt",            0600,   ""},
        {"shared.txt",             0664,   ""},
        {"set-ids.txt",            06750,  ""},
        {"listed.txt",             0640,   "u:4242:rw,g:4343:r"},
        {"inherits/none.txt",      0640,   ""},
        {"inherits/listed.txt",    0600,   "u:4244:r"},
    };
    // clang-format on
    for (const Temporary kind : kKinds) {
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(c.file) + ", " + nameOf(kind));
            files.write(c.file, "old");
            // Comes before chmod() because Linux can clear the set-user-ID and set-group-ID bits
            // when the owner or group is set, and 06750 would then be lost before the replacement
            // starts.
            ASSERT_EQ(::chown(c.file, owner, group), 0);
            ASSERT_EQ(::chmod(c.file, c.mode), 0);
            // With no list wanted, -b also strips the entries that inherits/none.txt took over
            // from its folder.
            const std::string setAcl =
                *c.acl ? std::string("setfacl -m ") + c.acl : std::string("setfacl -b");
            ASSERT_EQ(std::system((setAcl + " " + c.file).c_str()), 0);
            struct stat before;
            // Read after setfacl because a list changes the mode: the group bits then show the
            // list's mask. listed.txt is set to 0640, its entry u:4242:rw raises the mask to rw,
            // and st_mode reads 0660. The later comparison is therefore with before, not with
            // c.mode.
            ASSERT_EQ(::stat(c.file, &before), 0);
            const std::string acl = accessAclOf(c.file);
            EXPECT_EQ(acl.empty(), *c.acl == '\0');

            ASSERT_EQ(replaceFile(c.file, true, kind, "new"), "");
            struct stat after;
            ASSERT_EQ(::stat(c.file, &after), 0);
            EXPECT_EQ(contentOf(c.file), "new");
            // Had the old file been rewritten in place, the checks below would hold without
            // anything being carried over. A different inode shows that they test a new file.
            EXPECT_NE(after.st_ino, before.st_ino) << "a new file, renamed into place";
            EXPECT_EQ(after.st_mode, before.st_mode);
            EXPECT_EQ(after.st_uid, owner);
            EXPECT_EQ(after.st_gid, group);
            EXPECT_EQ(accessAclOf(c.file), acl);
        }
    }
    EXPECT_EQ(namesIn("inherits"), (Names{"listed.txt", "none.txt"}));
}

// A link planted by another user in a shared folder (a drop folder, /tmp)
// never leads the output to a file of the planter's choice, and another
// user's file never lends the output its mode and access list: both are
// refused, also when they appear while the file is written. A link of the
// user's own, or of the folder's owner, is followed.
TEST_F(FileReplacementTest, LinksAndFilesOfOtherUsersAreRefused) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can give files to another user";
    constexpr uid_t kOther = 4321;
    files.write("victim.txt", "mine");
    files.makeFolder("theirs");
    ASSERT_EQ(::chown("theirs", kOther, kOther), 0);
    files.write("theirs.txt", "theirs");
    ASSERT_EQ(::chown("theirs.txt", kOther, kOther), 0);
    // lchown() changes the link itself; chown() would follow it and give away victim.txt instead.
    const auto plant = [this](const std::string &link, const std::string &to, uid_t owner) {
        files.makeSymlink(link, to);
        ASSERT_EQ(::lchown(link.c_str(), owner, owner), 0);
    };
    plant("planted", "victim.txt", kOther);
    plant("dangling", "made.txt", kOther);
    // The first link belongs to the user and only the second to somebody else, so each step of the
    // chain has to be checked, not just the name that was given.
    plant("mine", "planted", ::geteuid());
    plant("theirs/own", "../victim.txt", kOther);
    files.track("made.txt");
    struct Case {
        const char *path;
        Refusal refusal;
    };
    // clang-format off
    const Case cases[] = {
        //  path            refusal
        {"planted",         Refusal::OthersLink},  // another user's link in the user's folder
        {"dangling",        Refusal::OthersLink},
        {"mine",            Refusal::OthersLink},  // the user's link to another's
        {"theirs.txt",      Refusal::OthersFile},
        {"theirs/own",      Refusal::None},        // the folder's owner's link
    };
    // clang-format on
    for (const Temporary kind : kKinds) {
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(c.path) + ", " + nameOf(kind));
            // The case "theirs/own" is allowed to write "new" here, so the content is reset before
            // each case.
            files.write("victim.txt", "mine");
            const FileReplacement output(c.path, true, kind);
            EXPECT_EQ(output.refusal(), c.refusal);
            EXPECT_EQ(replaceFile(c.path, true, kind, "new"),
                      c.refusal == Refusal::None ? "" : make_error_code(c.refusal).message());
            EXPECT_EQ(contentOf("victim.txt"), c.refusal == Refusal::None ? "new" : "mine");
            EXPECT_EQ(contentOf("theirs.txt"), "theirs");
            // Writing through "dangling" would have made this file, so its absence shows that the
            // refusal came before the target was touched.
            EXPECT_FALSE(std::filesystem::exists("made.txt"));
        }
        // Planted while the file is written.
        files.write("victim.txt", "mine");
        // Nothing is called "late" when create() runs, so the refusal can only come from commit()
        // looking at the path again.
        FileReplacement late("late", true, kind);
        ASSERT_FALSE(late.create());
        late.write("new");
        plant("late", "victim.txt", kOther);
        EXPECT_EQ(late.commit(), make_error_code(Refusal::OthersLink));
        EXPECT_FALSE(late.isPlaced());
        EXPECT_EQ(contentOf("victim.txt"), "mine");
        // remove() deletes the link and not victim.txt behind it. The name must be free before the
        // next kind, where plant() makes the same link.
        std::filesystem::remove("late");
    }
}

// In a child process: a file written through a named temporary file, and the
// signal that ends the program before it is committed.
TEST_F(FileReplacementTest, SignalThatEndsTheProgramRemovesTheNamedTemporaryFile) {
    const int signals[] = {SIGINT,  SIGTERM, SIGHUP,  SIGQUIT, SIGPIPE,
                           SIGALRM, SIGUSR1, SIGXCPU, SIGXFSZ, SIGABRT};
    for (const int signal : signals) {
        SCOPED_TRACE(std::string("signal ") + std::to_string(signal));
        // Each signal needs its own child, since the signal ends the process that raises it.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Some of these signals, such as SIGQUIT and SIGABRT, dump core by default. A core
            // file in the current folder would spoil the listing that must come out empty.
            const rlimit noCore = {0, 0};
            ::setrlimit(RLIMIT_CORE, &noCore);
            FileReplacement output("out.txt", false, Temporary::Named);
            // Status 3 means the file could not be created and 4, below, that the child survived
            // the signal. _exit() runs no destructors, so neither output nor the child's copy of
            // files cleans up, and a removed file is the work of the signal handling.
            if (output.create())
                ::_exit(3);
            output.write(std::string(200000, 'x'));
            ::raise(signal);
            ::_exit(4);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // The child has to die of the signal itself. Handling it, cleaning up and then exiting
        // normally would hide the cause from the parent and fails here.
        ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << WEXITSTATUS(status);
        EXPECT_EQ(WTERMSIG(status), signal);
        EXPECT_EQ(namesIn("."), Names{});
    }
}

} // namespace
