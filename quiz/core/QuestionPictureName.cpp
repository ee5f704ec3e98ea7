/*
 * Builds both paths without looking at the disk; a bare "1.dat" gives "./1-3.jpg" and "./1-3.png".
 */
#include "core/QuestionPictureName.h"

#include <QFileInfo>

QStringList questionPicturePaths(const QString &questionFile, int number) {
    const QFileInfo question(questionFile);
    const QString stem =
        question.path() + u'/' + question.completeBaseName() + u'-' + QString::number(number);
    return {stem + QLatin1String(".jpg"), stem + QLatin1String(".png")};
}
