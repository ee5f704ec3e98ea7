#pragma once

#include <QStringList>

// Where a question's picture lies beside its question file, in the order the
// quiz looks: the question file's stem, "-", the question's number in the
// file, then ".jpg" or ".png".
//   questionPicturePaths("tests/1.dat", 3) -> {"tests/1-3.jpg", "tests/1-3.png"}
QStringList questionPicturePaths(const QString &questionFile, int number);
