#pragma once

#include <string_view>
#include <vector>

// Each run of a target works in a folder of its own, made once in the system's
// temporary folder and removed at exit, and goes back afterwards to the
// fuzzer's folder, where its corpus paths point.
class PrivateFolder {
  public:
    PrivateFolder();
    ~PrivateFolder();
    PrivateFolder(const PrivateFolder &) = delete;
    PrivateFolder &operator=(const PrivateFolder &) = delete;

  private:
    int previous_;
};

// Makes the file name hold bytes; without bytes, removes it.
void place(const char *name, const std::string_view *bytes);

// An input cut at its first two lines "~~" into at most three parts, the last
// holding the rest: "a\n~~\nb" -> {"a", "b"}.
std::vector<std::string_view> threeParts(std::string_view input);
