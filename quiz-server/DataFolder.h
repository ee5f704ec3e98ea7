#pragma once

#include <QByteArray>
#include <QString>

// The server's own folder (--data): its key and certificate, the teacher's
// key, lesson.txt and the SQLite store. Only its owner may enter it.
class DataFolder {
  public:
    explicit DataFolder(QString path) : path_(std::move(path)) {}

    // $XDG_DATA_HOME/quiz-server, by default ~/.local/share/quiz-server.
    static QString defaultPath();

    // Makes the folder (mode 0700) where missing; false with the reason.
    bool make(QString &reason) const;
    QString filePath(const QString &name) const;
    // The teacher's key kept in teacher.key, or a new one (128 random bits in
    // hex) when there is none; empty with the reason when it cannot be read.
    QString teacherKey(QString &reason) const;
    // Writes bytes whole as path, replacing it; secret files get mode 0600.
    static bool writeFile(const QString &path, const QByteArray &bytes, bool secret,
                          QString &reason);

  private:
    QString path_;
};
