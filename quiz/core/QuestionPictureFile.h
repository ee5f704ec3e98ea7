#pragma once

#include <QString>

// The picture file of a question, empty when there is none: beside the
// question file, named after it and the question's place in it.
//   questionPictureFile("1.dat", 3) -> "1-3.jpg" when that file exists, else "1-3.png" if it does
QString questionPictureFile(const QString &fileName, int number);
