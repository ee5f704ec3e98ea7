#pragma once

#include <string>
#include <string_view>

// A file written under a temporary name in the folder of its final name and
// moved there only by commit(), so that a failure never leaves half a file.
// Without overwrite, a file that exists under the final name is never replaced,
// not even one made while this one was written.
class FileReplacement {
  public:
    FileReplacement(std::string path, bool overwrite);
    // Removes the temporary file unless it was committed.
    ~FileReplacement();
    FileReplacement(const FileReplacement &) = delete;
    FileReplacement &operator=(const FileReplacement &) = delete;

    // Whether the final name is taken, so that commit() would refuse.
    bool isRefused() const;
    // Makes the temporary file; false with the reason when it cannot.
    bool create(std::string &reason);
    void write(std::string_view bytes);
    // Writes all out and moves the file to its final name; false with the
    // reason when that fails ("File exists" when the name is taken).
    bool commit(std::string &reason);

  private:
    bool flush();
    void writeOut(std::string_view bytes);

    std::string path_;
    bool overwrite_;
    std::string temporary_;
    int fd_ = -1;
    int error_ = 0; // errno of the first failed write
    std::string buffer_;
};
