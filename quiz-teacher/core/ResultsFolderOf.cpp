/*
 * Joins the setting to the folder, testing for empty first, since an empty name would yield the
 * test folder itself.
 */
#include "teacher/core/ResultsFolderOf.h"

#include "core/QuizIni.h"

#include <QDir>

QString resultsFolderOf(const QString &folder) {
    const QuizIni ini =
        QuizIni::read(QDir(folder).filePath(QString::fromLatin1(QuizIni::kFileName)).toStdString());
    const QString results = QString::fromStdString(ini.settings().results);
    return results.isEmpty() ? QString() : QDir::cleanPath(QDir(folder).filePath(results));
}
