/*
 * Finds and guards the server's folder and writes files into it. make() has to succeed before
 * files can be written there; writeFile() needs no object, so other code can call it with a full
 * path. Failures come back as false or an empty string, with the reason.
 */
#include "DataFolder.h"

#include "platform/core/FileReplacement.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <sys/stat.h>

QString DataFolder::defaultPath() {
    QString base = qEnvironmentVariable("XDG_DATA_HOME");
    // An unset variable reads as empty, which is not absolute either, so both cases take the
    // default.
    if (!QDir::isAbsolutePath(base))
        base = QDir::homePath() + QStringLiteral("/.local/share");
    return base + QStringLiteral("/quiz-server");
}

bool DataFolder::make(QString &reason) const {
    if (!QDir().mkpath(path_)) {
        reason = QStringLiteral("cannot make the folder %1").arg(path_);
        return false;
    }
    // mkpath() also succeeds for a folder that was there before, so its mode is set here too.
    if (::chmod(QFile::encodeName(path_).constData(), 0700) != 0) {
        reason = QString::fromLocal8Bit(::strerror(errno));
        return false;
    }
    return true;
}

QString DataFolder::filePath(const QString &name) const { return QDir(path_).filePath(name); }

QString DataFolder::teacherKey(QString &reason) const {
    QFile file(filePath(QStringLiteral("teacher.key")));
    if (file.exists()) {
        if (!file.open(QIODevice::ReadOnly)) {
            reason = file.errorString();
            return {};
        }
        // The trim lets the file end with a newline. Content that is not 32 lower-case hex digits
        // counts as no key, and a new one is returned below; nothing here writes it to the file.
        const QString key = QString::fromLatin1(file.read(256)).trimmed();
        if (QRegularExpression(QStringLiteral("^[0-9a-f]{32}$")).match(key).hasMatch())
            return key;
    }
    QByteArray random(16, '\0');
    // 16 bytes become 32 hex digits, the form the pattern above accepts.
    QRandomGenerator::system()->generate(random.begin(), random.end());
    return QString::fromLatin1(random.toHex());
}

bool DataFolder::writeFile(const QString &path, const QByteArray &bytes, bool secret,
                           QString &reason) {
    const QByteArray name = QFile::encodeName(path);
    // A new file takes its mode from the mask: none for the others while a secret is made.
    const mode_t mask = ::umask(secret ? 077 : 022);
    FileReplacement file(name.toStdString(), true);
    std::error_code error = file.create();
    if (!error) {
        file.write(std::string_view(bytes.constData(), std::size_t(bytes.size())));
        error = file.commit();
    }
    ::umask(mask);
    // A file replaced keeps its mode: a secret's is set again.
    if (!error && secret && ::chmod(name.constData(), 0600) != 0)
        error = std::error_code(errno, std::generic_category());
    const bool ok = !error;
    if (!ok)
        reason =
            QStringLiteral("%1: %2").arg(path, QString::fromLocal8Bit(error.message().c_str()));
    return ok;
}
