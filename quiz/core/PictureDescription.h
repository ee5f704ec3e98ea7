#pragma once

#include <QString>

// The text alternative of a question's picture: a UTF-8 text file beside it,
// of its name with ".txt" ("1-3.txt" for "1-3.png" or "1-3.jpg"), one
// paragraph, which a screen reader says for the picture.
namespace PictureDescription {

// fileFor("classroom/1-3.png") -> "classroom/1-3.txt"
QString fileFor(const QString &picturePath);

// The description of the picture, its lines and blanks run together into one
// line of single spaces; empty when there is none, or the file holds nothing
// but blanks, is not a plain file or cannot be read. Only its first kMaxBytes
// are read.
QString read(const QString &picturePath);

constexpr qint64 kMaxBytes = 16 * 1024;

} // namespace PictureDescription
