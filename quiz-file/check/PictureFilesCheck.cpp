#include "check/PictureFilesCheck.h"

#include "Messages.h"
#include "core/PictureDescription.h"
#include "platform/core/PathNames.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <ostream>

int PictureFilesCheck::run(const std::string &questionFile, std::int32_t asked, std::ostream &out) {
    if (asked < 0)
        return 0;
    const QString name = QString::fromStdString(fileNameOf(questionFile));
    const QString stem = name.left(name.lastIndexOf(u'.'));
    const QString folder = QString::fromStdString(folderOf(questionFile));
    const QRegularExpression picture(
        QStringLiteral("^%1-(\\d+)\\.(jpg|png)$").arg(QRegularExpression::escape(stem)));
    int warnings = 0;
    const QStringList files = QDir(folder).entryList(QDir::Files, QDir::Name);
    for (const QString &file : files) {
        const QRegularExpressionMatch match = picture.match(file);
        if (!match.hasMatch())
            continue;
        bool ok = false;
        const qint64 number = match.captured(1).toLongLong(&ok);
        const QString path = folder == QStringLiteral(".") ? file : folder + u'/' + file;
        if (ok && number >= 1 && number <= asked) {
            if (PictureDescription::read(path).isEmpty()) {
                out << path.toStdString() << ": warning: "
                    << Messages::tr("the picture has no description, so a screen reader says "
                                    "only that there is a picture: describe it in one "
                                    "paragraph in %1")
                           .arg(QFileInfo(PictureDescription::fileFor(file)).fileName())
                           .toStdString()
                    << '\n';
                ++warnings;
            }
            continue;
        }
        out << path.toStdString() << ": warning: "
            << Messages::tr("the picture names question %1, but the quiz asks %2 questions of %3")
                   .arg(match.captured(1))
                   .arg(asked)
                   .arg(name)
                   .toStdString()
            << '\n';
        ++warnings;
    }
    return warnings;
}
