/*
 * Runs one quiz-server process and talks to it over HTTPS on this computer. start() launches it,
 * readOutput() waits for the lesson it announces and reads the teacher's key, and from then on
 * poll_ calls ask() each second, which gives attempts() or lost(). end() closes the lesson by a
 * request, fetches the list a last time and terminates the process, whose finish emits ended().
 * announced_ tells an ended lesson from a failed start; asking_ allows one poll at a time, and
 * ending_ shuts polling off.
 */
#include "teacher/window/LessonServer.h"

#include "platform/core/ProgramFolder.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QStandardPaths>

namespace {
// How long the end of the lesson may take before the server is stopped anyway.
constexpr int kEndMilliseconds = 10000;
} // namespace

LessonServer::LessonServer(QObject *parent)
    : QObject(parent), network_(new QNetworkAccessManager(this)) {
    process_.setProcessChannelMode(QProcess::SeparateChannels);
    connect(&process_, &QProcess::readyReadStandardOutput, this, &LessonServer::readOutput);
    connect(&process_, &QProcess::readyReadStandardError, this,
            [this] { errors_ += QString::fromLocal8Bit(process_.readAllStandardError()); });
    connect(&process_, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        // QProcess emits no finished() for a program that never started, so that case is told
        // here.
        if (error == QProcess::FailedToStart)
            emit failed(tr("The server program %1 cannot be started: %2")
                            .arg(process_.program(), process_.errorString()));
    });
    connect(&process_, &QProcess::finished, this, [this] {
        poll_.stop();
        // What is left in the pipe is taken in before the last line is looked for.
        errors_ += QString::fromLocal8Bit(process_.readAllStandardError());
        if (!announced_) {
            // The server's own last line says why: a port taken, a folder it cannot serve.
            QStringList lines = errors_.trimmed().split(u'\n');
            QString why = lines.isEmpty() ? QString() : lines.constLast();
            why.remove(QStringLiteral("quiz-server: "));
            emit failed(tr("The server did not start: %1").arg(why));
        } else {
            announced_ = false;
            emit ended();
        }
    });
    poll_.setInterval(1000);
    connect(&poll_, &QTimer::timeout, this, &LessonServer::ask);
}

LessonServer::~LessonServer() {
    // The server gets five seconds to end by itself; QProcess kills a process still running when
    // it is destroyed.
    if (isRunning()) {
        process_.terminate();
        process_.waitForFinished(5000);
    }
}

QString LessonServer::findProgram() {
    const QString here = programFolder();
    for (const QString &path : {here + QStringLiteral("/quiz-server"),
                                here + QStringLiteral("/../quiz-server/quiz-server")})
        if (QFileInfo(path).isExecutable() && QFileInfo(path).isFile())
            return QFileInfo(path).canonicalFilePath();
    // Empty when PATH has none either, which start() reports as not installed.
    return QStandardPaths::findExecutable(QStringLiteral("quiz-server"));
}

void LessonServer::start(const QString &program, const QString &folder, int port,
                         const QString &data) {
    if (program.isEmpty()) {
        emit failed(tr("The server program quiz-server is not installed on this computer."));
        return;
    }
    // Text left from an earlier run would be parsed as this run's announcement.
    output_.clear();
    errors_.clear();
    announced_ = false;
    ending_ = false;
    // Kept for readOutput(), which looks for teacher.key in the same folder.
    data_ = data;
    QStringList arguments{folder, QStringLiteral("--listen"),
                          QStringLiteral("0.0.0.0:%1").arg(port)};
    if (!data.isEmpty())
        arguments << QStringLiteral("--data") << data;
    process_.start(program, arguments);
}

void LessonServer::readOutput() {
    // Output comes in pieces of any size, so it is gathered and parsed from its beginning each
    // time until the announcement is complete.
    output_ += QString::fromUtf8(process_.readAllStandardOutput());
    if (announced_)
        return;
    const std::optional<ServerLesson> lesson = ServerLesson::parse(output_);
    if (!lesson)
        return;
    lesson_ = *lesson;
    const QString dataFolder =
        data_.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                              QStringLiteral("/quiz-server")
                        : data_;
    QFile key(QDir(dataFolder).filePath(QStringLiteral("teacher.key")));
    if (!key.open(QIODevice::ReadOnly)) {
        emit failed(
            tr("The teacher's key %1 cannot be read: %2").arg(key.fileName(), key.errorString()));
        process_.terminate();
        return;
    }
    // Trimmed because a line end in the key would break the Authorization header.
    teacherKey_ = key.read(256).trimmed();
    // Set before ask(), which does nothing without it. Asking at once spares the list the timer's
    // first second.
    announced_ = true;
    emit started();
    ask();
    poll_.start();
}

// Sends one request and returns its reply, which the caller deletes. The port is what follows the
// last colon of the announced address: host:8443 gives 8443.
QNetworkReply *LessonServer::send(const QByteArray &method, const QString &path) {
    // The server's own address on this computer: it listens on every address.
    const QString port = lesson_.hostAndPort().section(u':', -1);
    QNetworkRequest request(QUrl(QStringLiteral("https://127.0.0.1:%1%2").arg(port, path)));
    request.setRawHeader("Authorization", "Bearer " + teacherKey_);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    request.setTransferTimeout(3000);
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    // Qt's check against certificate authorities is off; the slot on encrypted() compares the
    // fingerprint in its place.
    tls.setPeerVerifyMode(QSslSocket::VerifyNone);
    request.setSslConfiguration(tls);
    QNetworkReply *reply = method == "POST" ? network_->post(request, QByteArrayLiteral("{}"))
                                            : network_->get(request);
    // The certificate is the one whose fingerprint the server announced, or no request goes.
    connect(reply, &QNetworkReply::encrypted, reply, [this, reply] {
        const QByteArray seen = QCryptographicHash::hash(
            reply->sslConfiguration().peerCertificate().toDer(), QCryptographicHash::Sha256);
        if (QString::fromLatin1(seen.toHex()) != lesson_.fingerprint.toLower())
            reply->abort();
    });
    return reply;
}

void LessonServer::ask() {
    // A reply may take longer than the timer's second, so ticks that come during a request are
    // skipped.
    if (asking_ || ending_ || !announced_)
        return;
    asking_ = true;
    QNetworkReply *reply = send("GET", QStringLiteral("/api/v1/lesson"));
    connect(reply, &QNetworkReply::finished, this, [this, reply] {
        reply->deleteLater();
        asking_ = false;
        // end() fetches its own last list, so a late answer to a poll is dropped.
        if (ending_)
            return;
        const QJsonDocument list = QJsonDocument::fromJson(reply->readAll());
        // An HTTP error, a timeout and a reply that is no JSON object all count as lost.
        if (reply->error() != QNetworkReply::NoError || !list.isObject())
            emit lost();
        else
            emit attempts(list.object().value(QStringLiteral("attempts")).toArray());
    });
}

void LessonServer::end() {
    if (!announced_ || ending_) {
        // There is no lesson to close yet, or this is a second call while one closes: the process
        // is terminated at once.
        if (isRunning())
            process_.terminate();
        return;
    }
    ending_ = true;
    poll_.stop();
    QNetworkReply *reply = send("POST", QStringLiteral("/api/v1/lesson/end"));
    auto stop = [this, reply] {
        reply->deleteLater();
        // The attempts as closed, then the server stopped as SIGTERM stops it.
        QNetworkReply *last = send("GET", QStringLiteral("/api/v1/lesson"));
        connect(last, &QNetworkReply::finished, this, [this, last] {
            last->deleteLater();
            const QJsonDocument list = QJsonDocument::fromJson(last->readAll());
            if (list.isObject())
                emit attempts(list.object().value(QStringLiteral("attempts")).toArray());
            process_.terminate();
        });
    };
    // finished() comes after a failed request too, so the server is stopped even when the POST
    // fails.
    connect(reply, &QNetworkReply::finished, this, stop);
    QTimer::singleShot(kEndMilliseconds, this, [this] {
        if (isRunning() && ending_)
            process_.terminate();
    });
}
