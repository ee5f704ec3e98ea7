#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

// quiz-file check on the pictures of a question file, "1-3.jpg" or "1-3.png"
// beside "1.dat", each a warning "1-3.png: warning: text":
// - a picture whose number names no question that the quiz asks of the file,
//   since the quiz would never show it;
// - a picture of a question asked that the quiz will not show: a file or a
//   picture larger than PictureLimits allows, or one that cannot be decoded;
// - a picture that is damaged or cut short, which the quiz shows in part;
// - a picture that the quiz shows without a description beside it
//   (PictureDescription), which a screen reader would have nothing to say of.
// Each picture is decoded as the quiz decodes it, libjpeg for JPEG and libpng
// for PNG, at the smallest scale, a row at a time: no window library, and
// little memory however large the picture.
class PictureFilesCheck {
  public:
    // questionFile: the question file's path; asked: how many questions the
    // quiz asks of it. Returns the number of warnings.
    static int run(const std::string &questionFile, std::int32_t asked, std::ostream &out);
};
