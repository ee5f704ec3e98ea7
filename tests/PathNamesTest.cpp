/*
 * Checks that folderOf and fileNameOf cut a path at its last slash: a leading slash alone stays as
 * the folder, a bare name lies in ".", and a trailing slash leaves an empty file name.
 */
#include "platform/core/PathNames.h"

#include <gtest/gtest.h>

namespace {

TEST(PathNamesTest, SplitsAPathAtItsLastSlash) {
    struct Case {
        const char *path;
        const char *folder;
        const char *fileName;
    } const cases[] = {
        //  path              folder       file name
        {"a/b/1.dat", "a/b", "1.dat"},
        {"/1.dat", "/", "1.dat"},
        {"1.dat", ".", "1.dat"},
        {"lessons/", "lessons", ""},
        {"", ".", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(folderOf(c.path), c.folder);
        EXPECT_EQ(fileNameOf(c.path), c.fileName);
    }
}

} // namespace
