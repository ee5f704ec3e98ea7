#include "ServerProgram.h"

#include "Certificate.h"
#include "DataFolder.h"
#include "GuardedServer.h"
#include "HttpApi.h"
#include "QuitOnSignal.h"
#include "ServerOptions.h"
#include "core/QuizIni.h"
#include "core/QuizIniMessages.h"
#include "core/ResultFolder.h"
#include "core/ServerLesson.h"
#include "server/CommitGroups.h"
#include "server/Lesson.h"
#include "server/SqlStore.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostInfo>
#include <QNetworkInterface>
#include <QRandomGenerator>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QThreadPool>
#include <QTimer>

#include <cstdio>
#include <memory>

namespace {

void logLine(const QString &text) {
    const QString line = QDateTime::currentDateTimeUtc().toString(Qt::ISODate) +
                         QStringLiteral(" quiz-server: ") + text + u'\n';
    std::fputs(line.toLocal8Bit().constData(), stderr);
    std::fflush(stderr);
}

int failWith(const QString &text, int status = 1) {
    std::fprintf(stderr, "quiz-server: %s\n", text.toLocal8Bit().constData());
    return status;
}

qint64 serverClock() { return QDateTime::currentMSecsSinceEpoch(); }

// The host part of the lesson's address: the listening address, or where it
// listens on every address, this machine's first address on the network.
QString lessonHost(const QHostAddress &listening) {
    if (listening != QHostAddress::Any && listening != QHostAddress::AnyIPv4 &&
        listening != QHostAddress::AnyIPv6)
        return listening.protocol() == QAbstractSocket::IPv6Protocol
                   ? u'[' + listening.toString() + u']'
                   : listening.toString();
    for (const QHostAddress &address : QNetworkInterface::allAddresses())
        if (!address.isLoopback() && address.protocol() == QAbstractSocket::IPv4Protocol)
            return address.toString();
    return QHostInfo::localHostName();
}

QString newCode() {
    return QStringLiteral("%1").arg(QRandomGenerator::system()->bounded(1000000), 6, 10,
                                    QLatin1Char('0'));
}

// The folder's quiz.ini, or the settings of none; false after saying what is wrong.
bool readSettings(const QString &folder, ClassroomSettings &settings) {
    const QString path = QDir(folder).filePath(QString::fromLatin1(QuizIni::kFileName));
    if (!QFileInfo::exists(path))
        return true;
    const QuizIni ini = QuizIni::read(QFile::encodeName(path).toStdString());
    for (const QuizIniFinding &finding : ini.findings()) {
        const QString line = finding.line > 0 ? QStringLiteral(":%1").arg(finding.line) : QString();
        failWith(QStringLiteral("%1%2: error: %3")
                     .arg(path, line, QuizIniMessages::findingText(finding, [](const char *text) {
                              return QString::fromUtf8(text);
                          })));
    }
    settings = ini.settings();
    return ini.isValid();
}

// The listen backlog and the connections in their TLS handshake at once; the
// kernel caps the backlog at net.core.somaxconn (4096 on Debian 12).
constexpr int kConnectionsAtOnce = 4096;

constexpr const char *kUsage =
    "Usage: quiz-server FOLDER [OPTION...]\n"
    "Serves the test of FOLDER (its question files 1.dat and 02.dat and its\n"
    "quiz.ini) over HTTPS to the quiz on the students' computers: the answers\n"
    "and the grading stay on this computer. It prints the lesson's address,\n"
    "which the quiz is given, and the class code that the students type.\n"
    "\n"
    "      --listen ADDRESS:PORT   where to listen (0.0.0.0:8443; port 0: any free one)\n"
    "      --data DIR              the server's key, certificate and store\n"
    "                              ($XDG_DATA_HOME/quiz-server)\n"
    "      --database URL          a PostgreSQL store, postgresql://USER@HOST/DB,\n"
    "                              shared by every server of the lesson\n"
    "      --code NNNNNN           the class code (a new one at each start)\n"
    "      --rate-limit A,R        new attempts a second from one address, requests\n"
    "                              a second for one attempt (10,30)\n"
    "      --idle-seconds N        close connections idle this long (30)\n"
    "      --help                  print this help and exit\n"
    "      --version               print the version and exit\n"
    "\n"
    "Exit status: 0 after SIGTERM or SIGINT, 1 when it cannot serve, 2 for a bad\n"
    "command line. See man quiz-server and docs/protocol.md.\n";

} // namespace

#include "platform/core/HelpAndVersion.h"

int runServer(int argc, char **argv) {
    if (const auto status =
            answerHelpOrVersion(argc, argv, kUsage, "quiz-server " QUIZ_SERVER_VERSION "\n"))
        return *status;
    QCoreApplication app(argc, argv);
    // From the start, so that a signal while starting ends the loop as soon as it runs.
    QuitOnSignal quit(&app);
    QObject::connect(&quit, &QuitOnSignal::signalled, &app, [](int number) {
        logLine(QStringLiteral("signal %1: stopping").arg(number));
        QCoreApplication::quit();
    });
    QString reason;
    const std::optional<ServerOptions> options =
        ServerOptions::parse(app.arguments().mid(1), reason);
    if (!options)
        return failWith(reason + QStringLiteral("\nTry 'quiz-server --help'."), 2);
    if (!QFileInfo(options->folder).isDir())
        return failWith(QStringLiteral("%1: not a folder").arg(options->folder));
    const QString folder = QFileInfo(options->folder).absoluteFilePath();

    ClassroomSettings settings;
    if (!readSettings(folder, settings))
        return 1;

    const DataFolder data(options->data.isEmpty() ? DataFolder::defaultPath() : options->data);
    if (!data.make(reason))
        return failWith(reason);
    Certificate certificate;
    if (!certificate.load(data.filePath(QString()), reason))
        return failWith(reason);

    // The store lives on the thread of its own that commits its work in groups.
    std::unique_ptr<CommitGroups> groups;
    try {
        const QString sqlite = data.filePath(QStringLiteral("lesson.sqlite"));
        const QString database = options->database;
        groups = std::make_unique<CommitGroups>(
            [sqlite, database]() -> std::unique_ptr<AttemptStore> {
                if (database.isEmpty())
                    return std::make_unique<SqliteStore>(sqlite);
                return std::make_unique<PostgresStore>(database);
            },
            logLine);
    } catch (const StoreError &error) {
        return failWith(QStringLiteral("the store cannot be opened: %1")
                            .arg(QString::fromLocal8Bit(error.what())));
    }

    LessonKeys keys{options->code.isEmpty() ? newCode() : options->code, data.teacherKey(reason)};
    if (keys.teacherKey.isEmpty())
        return failWith(reason);
    try {
        groups->call([&] { keys = groups->store().takeLesson(keys); });
    } catch (const StoreError &error) {
        return failWith(QString::fromLocal8Bit(error.what()));
    }
    if (!options->code.isEmpty() && keys.code != options->code)
        logLine(QStringLiteral("the lesson in the database keeps its code %1").arg(keys.code));
    if (!DataFolder::writeFile(data.filePath(QStringLiteral("teacher.key")),
                               keys.teacherKey.toLatin1() + '\n', true, reason))
        return failWith(reason);

    // Made here, used only on the store's thread (through groups) from now on.
    Lesson lesson(folder, settings, groups->store(), keys, serverClock, logLine);
    lesson.setResultsAfterCommit(true);
    // The result files of the attempts each group ended, written on a thread
    // of their own once the group is committed (each file is synced to the
    // disk, which the next groups do not wait for), then marked in the store.
    QThreadPool resultFiles;
    resultFiles.setMaxThreadCount(1);
    groups->setAfter([&lesson, &groups, &resultFiles](bool committed) {
        if (!committed)
            return lesson.dropPendingResults();
        for (Lesson::EndedAttempt &ended : lesson.takePendingResults())
            resultFiles.start([&lesson, &groups, ended = std::move(ended)] {
                const bool written = lesson.writeResultFile(ended.id, ended.record);
                groups->submit(
                    [&lesson, id = ended.id, written] {
                        lesson.resultWritten(id, written);
                        return Reply{};
                    },
                    nullptr, {});
            });
    });
    if (lesson.subjects().empty())
        return failWith(QStringLiteral("%1: neither 1.dat nor 02.dat can be read").arg(folder));
    const ResultFolder results(QFile::encodeName(lesson.resultsFolder()).toStdString());
    std::error_code error;
    if (!results.make(error) || (error = results.problem()))
        return failWith(QStringLiteral("%1: %2").arg(
            lesson.resultsFolder(), QString::fromLocal8Bit(error.message().c_str())));

    HttpApi api(lesson, *groups, {options->newAttemptsPerAddress, options->requestsPerAttempt},
                serverClock, logLine);
    auto *listener = new GuardedServer(options->idleSeconds * 1000, nullptr);
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setLocalCertificate(certificate.certificate());
    tls.setPrivateKey(certificate.key());
    tls.setProtocol(QSsl::TlsV1_2OrLater);
    listener->setSslConfiguration(tls);
    // A whole school starts at the bell: Qt's defaults (a listen backlog of
    // 50, 30 connections in their handshake at once) drop the rest of the
    // SYNs, and each dropped client waits 1 s, 3 s, ... to try again.
    listener->setListenBacklogSize(kConnectionsAtOnce);
    listener->setMaxPendingConnections(kConnectionsAtOnce);
    if (!listener->listen(options->address, options->port)) {
        const QString error = listener->errorString();
        delete listener;
        return failWith(QStringLiteral("cannot listen on %1:%2: %3")
                            .arg(options->address.toString())
                            .arg(options->port)
                            .arg(error));
    }
    api.server().bind(listener);
    QObject::connect(listener, &QSslServer::errorOccurred, listener,
                     [](QSslSocket *socket, QAbstractSocket::SocketError) {
                         logLine(QStringLiteral("connection from %1 failed: %2")
                                     .arg(socket->peerAddress().toString(), socket->errorString()));
                     });

    const QString address = QStringLiteral("%1:%2#%3")
                                .arg(lessonHost(options->address))
                                .arg(listener->serverPort())
                                .arg(certificate.fingerprint());
    const QString lessonText = ServerLesson{address, certificate.fingerprint(), keys.code}.text();
    if (!DataFolder::writeFile(data.filePath(QStringLiteral("lesson.txt")), lessonText.toUtf8(),
                               true, reason))
        return failWith(reason);
    std::fputs(lessonText.toUtf8().constData(), stdout);
    std::fflush(stdout);
    logLine(QStringLiteral("serving %1 on %2").arg(folder, address));

    const auto settle = [&lesson] {
        lesson.settle();
        return Reply{};
    };
    groups->submit(settle, nullptr, {}, CommitGroups::Kind::Alone);
    QTimer clock;
    clock.setInterval(1000);
    QObject::connect(&clock, &QTimer::timeout, [&groups, &settle] {
        groups->submit(settle, nullptr, {}, CommitGroups::Kind::Alone);
    });
    clock.start();

    const int status = app.exec();
    // What was queued is committed (its replies are not sent: a client that
    // sends it again gets the same reply); nothing is taken after this.
    groups->finish();
    // The files of what was committed last; their marks are refused now and
    // made at the next start, which finds the files there.
    resultFiles.waitForDone();
    logLine(QStringLiteral("stopped"));
    return status;
}
