#pragma once

#include <string>
#include <string_view>
#include <vector>

// A regular file read from its start in pieces, so that a file of any size
// takes little memory. A FIFO or a device is refused without waiting on it.
class InputFile {
  public:
    InputFile();
    ~InputFile();
    InputFile(const InputFile &) = delete;
    InputFile &operator=(const InputFile &) = delete;

    // False with the reason when the file cannot be opened or is not a regular file.
    bool open(const std::string &path, std::string &reason);
    // Gives each piece to take, from the file's start to its end; false with
    // the reason when a read fails.
    template <class Take> bool readAll(Take &&take, std::string &reason);

  private:
    bool rewind(std::string &reason);
    // The next piece, empty at the end; false with the reason on an error.
    bool next(std::string_view &piece, std::string &reason);

    int fd_ = -1;
    std::vector<char> buffer_;
};

template <class Take> bool InputFile::readAll(Take &&take, std::string &reason) {
    if (!rewind(reason))
        return false;
    for (std::string_view piece; next(piece, reason);) {
        if (piece.empty())
            return true;
        take(piece);
    }
    return false;
}
