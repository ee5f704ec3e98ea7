#include "core/PictureDescription.h"

#include <QFile>
#include <QFileInfo>

namespace PictureDescription {

QString fileFor(const QString &picturePath) {
    const qsizetype dot = picturePath.lastIndexOf(u'.');
    const qsizetype slash = picturePath.lastIndexOf(u'/');
    const QString stem = dot > slash ? picturePath.left(dot) : picturePath;
    return stem + QStringLiteral(".txt");
}

QString read(const QString &picturePath) {
    // Only a plain file: opening a pipe of that name would wait for a writer.
    const QString path = fileFor(picturePath);
    if (!QFileInfo(path).isFile())
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QString text = QString::fromUtf8(file.read(kMaxBytes));
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text.simplified();
}

} // namespace PictureDescription
