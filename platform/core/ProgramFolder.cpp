/*
 * Follows Linux's /proc/self/exe link; canonicalFilePath is empty if its target no longer exists.
 */
#include "platform/core/ProgramFolder.h"

#include <QFileInfo>

QString programFolder() {
    const QFileInfo program(QStringLiteral("/proc/self/exe"));
    const QString path = program.canonicalFilePath();
    return path.isEmpty() ? QString() : QFileInfo(path).absolutePath();
}
