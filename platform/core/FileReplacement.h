#pragma once

#include <memory>
#include <string>
#include <string_view>

class SignalCleanup;

// A file written under a temporary name in the folder of its final name and
// moved there only by commit(), so that a failure never leaves half a file.
// Where the file system can, the temporary file has no name at all until
// commit(), so that nothing is left even when the program is killed; elsewhere
// it is removed when a signal ends the program.
// Without overwrite, a file that exists under the final name is never replaced,
// not even one made while this one was written. A final name that is a
// symbolic link stays one: the file it points to is written. A file replaced
// keeps its mode, its owner and group where the user may set them, and its
// access control list; its other hard links keep the old file.
class FileReplacement {
  public:
    // What keeps commit() from writing the final name.
    enum class Refusal {
        None,
        Exists,      // the name is taken and overwrite was not given
        NotRegular,  // a folder, a FIFO, a device: never replaced
        SameAsInput, // the file the output is made from, under whatever name
    };

    // Where the temporary file is made without a name until commit(), or
    // always named, as on a file system that has no unnamed files.
    enum class Temporary { UnnamedWherePossible, Named };

    FileReplacement(std::string path, bool overwrite,
                    Temporary temporary = Temporary::UnnamedWherePossible);
    // Removes the temporary file unless it was committed.
    ~FileReplacement();
    FileReplacement(const FileReplacement &) = delete;
    FileReplacement &operator=(const FileReplacement &) = delete;

    // Whether the final name is taken, so that commit() would refuse.
    bool isRefused() const;
    // Why the final name cannot be written, input being the file that the
    // output is made from (none when empty).
    Refusal refusal(const std::string &input = {}) const;
    // Makes the temporary file; false with the reason when it cannot.
    bool create(std::string &reason);
    void write(std::string_view bytes);
    // Writes all out and moves the file to its final name, then syncs the
    // folder; false with the reason when that fails ("File exists" when the
    // name is taken).
    bool commit(std::string &reason);

  private:
    bool createNamed(std::string &reason);
    bool flush();
    void writeOut(std::string_view bytes);
    int keepAttributesOfTarget();
    int placeUnnamed();
    int placeNamed();

    std::string path_;
    std::string target_; // path_ with its symbolic links followed: the file replaced
    bool overwrite_;
    Temporary kind_;
    std::string temporary_; // the temporary file's name; empty while it has none
    std::unique_ptr<SignalCleanup> cleanup_;
    int fd_ = -1;
    int error_ = 0; // errno of the first failed write
    std::string buffer_;
};
