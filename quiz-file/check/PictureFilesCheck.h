#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

// quiz-file check on the pictures of a question file: a picture file in its
// folder ("1-9.png" beside "1.dat") whose number names no question that the
// quiz asks of it is a warning, "1-9.png: warning: text", since the quiz would
// never show it. So is a picture that the quiz shows without a description
// beside it (PictureDescription), which a screen reader would have nothing to
// say of.
class PictureFilesCheck {
  public:
    // questionFile: the question file's path; asked: how many questions the
    // quiz asks of it. Returns the number of warnings.
    static int run(const std::string &questionFile, std::int32_t asked, std::ostream &out);
};
