/*
 * Checks enterStartFolder() by letting it change the working folder of the test process and
 * reading that folder back. The folder is shared by the whole process, so the fixture notes it
 * before a test and returns to it afterwards. Success is an empty message and a new folder;
 * failure is a message and an unchanged folder.
 */
#include "core/StartFolder.h"
#include "ScratchFiles.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include <unistd.h>

namespace {

std::string currentFolder() {
    char path[PATH_MAX];
    // getcwd() gives a path with symbolic links resolved, so entering "shortcut" reads back as
    // "/lessons". If it fails, the result is empty.
    return ::getcwd(path, sizeof path) ? path : "";
}

// Each case starts from the test's own folder, which holds lessons/1.dat, a
// symbolic link shortcut to lessons, and a file named plain.
class StartFolderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        home_ = currentFolder();
        files_.makeFolder("lessons");
        files_.write("lessons/1.dat", "1\nq\na\notvet\n1\n");
        files_.makeSymlink("shortcut", "lessons");
        files_.write("plain", "");
    }
    void TearDown() override { ASSERT_EQ(::chdir(home_.c_str()), 0); }

    std::string home_;
    ScratchFiles files_;
};

TEST_F(StartFolderTest, EntersTheFolderOrTheFilesFolder) {
    struct Case {
        const char *argument;
        const char *folder; // relative to the test's folder
    } const cases[] = {
        {"lessons", "/lessons"},
        {"lessons/", "/lessons"},
        {"lessons/1.dat", "/lessons"},
        {"./lessons/../lessons/1.dat", "/lessons"},
        {"shortcut", "/lessons"},
        {"shortcut/", "/lessons"},
        {"shortcut/1.dat", "/lessons"},
        {"plain", ""},
        {".", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.argument);
        // The arguments are relative, and the case before may have moved into lessons, where
        // "lessons/1.dat" would no longer be found.
        ASSERT_EQ(::chdir(home_.c_str()), 0);
        EXPECT_EQ(enterStartFolder(c.argument), "");
        EXPECT_EQ(currentFolder(), home_ + c.folder);
    }
}

TEST_F(StartFolderTest, NamesThePathAndTheReasonAndStaysPut) {
    struct Case {
        const char *argument;
        const char *message;
    } const cases[] = {
        {"missing", "Cannot open \"missing\": No such file or directory"},
        {"lessons/missing.dat", "Cannot open \"lessons/missing.dat\": No such file or directory"},
        {"plain/1.dat", "Cannot open \"plain/1.dat\": Not a directory"},
        {"", "Cannot open \"\": No such file or directory"},
    };
    // Nothing goes back to home_ between these cases: a failed call must leave the folder alone,
    // and the check below proves it.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.argument);
        EXPECT_EQ(enterStartFolder(c.argument), c.message);
        EXPECT_EQ(currentFolder(), home_);
    }
}

} // namespace
