#include "FileReplacement.h"
#include "ScratchFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

std::string contentOf(const std::string &name) {
    std::ifstream in(name, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::size_t filesInFolder() {
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator("."),
                                                  std::filesystem::directory_iterator()));
}

class FileReplacementTest : public testing::Test {
  protected:
    ScratchFiles files;
};

TEST_F(FileReplacementTest, FileAppearsOnlyWhenCommitted) {
    files.track("out.txt");
    std::string reason;
    {
        FileReplacement output("out.txt", false);
        ASSERT_TRUE(output.create(reason)) << reason;
        output.write(std::string(100000, 'x'));
        EXPECT_FALSE(std::filesystem::exists("out.txt"));
        EXPECT_EQ(filesInFolder(), 1u); // the temporary file
    }
    EXPECT_EQ(filesInFolder(), 0u) << "an uncommitted file is removed";

    FileReplacement output("out.txt", false);
    ASSERT_TRUE(output.create(reason));
    output.write("a");
    output.write("b");
    ASSERT_TRUE(output.commit(reason)) << reason;
    EXPECT_EQ(contentOf("out.txt"), "ab");
    EXPECT_EQ(filesInFolder(), 1u);
}

TEST_F(FileReplacementTest, FileMadeMeanwhileIsNeverReplacedWithoutOverwrite) {
    std::string reason;
    FileReplacement output("out.txt", false);
    EXPECT_FALSE(output.isRefused());
    ASSERT_TRUE(output.create(reason));
    output.write("new");
    files.write("out.txt", "theirs");
    EXPECT_TRUE(output.isRefused());
    EXPECT_FALSE(output.commit(reason));
    EXPECT_EQ(reason, "File exists");
    EXPECT_EQ(contentOf("out.txt"), "theirs");

    FileReplacement replacing("out.txt", true);
    EXPECT_FALSE(replacing.isRefused());
    ASSERT_TRUE(replacing.create(reason));
    replacing.write("new");
    ASSERT_TRUE(replacing.commit(reason));
    EXPECT_EQ(contentOf("out.txt"), "new");
}

} // namespace
