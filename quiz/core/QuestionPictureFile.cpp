/*
 * Tries the .jpg and then the .png, and returns the first that is a plain file.
 */
#include "core/QuestionPictureFile.h"

#include <QFileInfo>

QString questionPictureFile(const QString &fileName, int number) {
    if (number <= 0)
        return {};
    const QFileInfo question(fileName);
    const QString stem =
        question.path() + u'/' + question.completeBaseName() + u'-' + QString::number(number);
    for (const char *suffix : {".jpg", ".png"}) {
        const QString path = stem + QLatin1String(suffix);
        // A bare "1.dat" has the path ".", so "./1-3.jpg" is cut to "1-3.jpg".
        if (QFileInfo(path).isFile())
            return path.startsWith(QLatin1String("./")) ? path.mid(2) : path;
    }
    return {};
}
