#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include <sys/types.h>

class SignalCleanup;

// A file written under a temporary name in the folder of its final name and
// moved there only by commit(), so that a failure never leaves half a file.
// Where the file system can, the temporary file has no name at all until
// commit(), so that nothing is left even when the program is killed; elsewhere
// it is removed when a signal ends the program.
// Without overwrite, a file that exists under the final name is never replaced,
// not even one made while this one was written. A final name that is a
// symbolic link stays one: the file it points to is written, but only through
// links of the user's own or of the owner of the folder that holds the link,
// so that no one can point another user's output at a file of their choice.
// A file replaced keeps its mode, its owner and group where the user may set
// them, and its access control list; its other hard links keep the old file.
// Only the user's own files are replaced: another user's file would lend the
// output its mode and access list.
class FileReplacement {
  public:
    // What keeps commit() from writing the final name.
    enum class Refusal {
        None,
        Exists,      // the name is taken and overwrite was not given
        NotRegular,  // a folder, a FIFO, a device: never replaced
        SameAsInput, // the file the output is made from, under whatever name
        OthersLink,  // a symbolic link of another user on the way to the file
        OthersFile,  // the file replaced belongs to another user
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

    // A new file gets this mode whatever the umask (before create()); by
    // default it gets the mode open() would give it. A file replaced keeps its own.
    void setMode(mode_t mode) { mode_ = mode; }

    // Whether the final name is taken, so that commit() would refuse.
    bool isRefused() const;
    // Why the final name cannot be written, input being the file that the
    // output is made from (none when empty).
    Refusal refusal(const std::string &input = {}) const;
    // Makes the temporary file; the reason when it cannot.
    std::error_code create();
    void write(std::string_view bytes);
    // Writes all out, moves the file to its final name, then syncs the folder;
    // the reason when that fails: std::errc::file_exists when the name is
    // taken, a Refusal (as an error of refusalCategory()) when it may not be
    // written. A folder that the user may not open has nothing to sync.
    std::error_code commit();
    // Whether commit() gave the file its final name, even when the folder's
    // sync then failed.
    bool isPlaced() const { return placed_; }

    // The category of the Refusal values as error codes, whose message says why.
    static const std::error_category &refusalCategory();

  private:
    std::error_code createNamed();
    bool flush();
    void writeOut(std::string_view bytes);
    int keepAttributesOfTarget();
    int placeUnnamed();
    int placeNamed();

    std::string path_;
    std::string target_;      // path_ with its symbolic links followed: the file replaced
    bool othersLink_ = false; // a link of another user on the way from path_ to target_
    bool overwrite_;
    Temporary kind_;
    std::optional<mode_t> mode_;
    std::string temporary_; // the temporary file's name; empty while it has none
    std::unique_ptr<SignalCleanup> cleanup_;
    int fd_ = -1;
    int error_ = 0; // errno of the first failed write
    bool placed_ = false;
    std::string buffer_;
};

std::error_code make_error_code(FileReplacement::Refusal refusal);

template <> struct std::is_error_code_enum<FileReplacement::Refusal> : std::true_type {};
