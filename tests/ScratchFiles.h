#pragma once

#include <string>
#include <vector>

// Files a test makes in the current folder, removed again when it ends.
class ScratchFiles {
  public:
    ScratchFiles() = default;
    ~ScratchFiles();
    ScratchFiles(const ScratchFiles &) = delete;
    ScratchFiles &operator=(const ScratchFiles &) = delete;

    void write(const std::string &name, const std::string &bytes);
    void makeFolder(const std::string &name);
    void makeFifo(const std::string &name);
    void makeSymlink(const std::string &name, const std::string &target);
    // Names to remove that the test makes by other means.
    void track(const std::string &name);

  private:
    std::vector<std::string> names_;
};

// The bytes of the file name; empty when it cannot be read.
std::string contentOf(const std::string &name);
