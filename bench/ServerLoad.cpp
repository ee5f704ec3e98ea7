// The load generator of figure 9: N students at once, each beginning an
// attempt and answering every question with no pause (asking for each
// question first, as the quiz does), over HTTPS with the certificate pinned.
// Students share connections six to a host name, as QNetworkAccessManager
// keeps at most six per host: each group of six takes its own loopback
// address (127.0.x.y), so that every student has a connection of its own.
//   server_load HOST:PORT#FINGERPRINT CODE STUDENTS
// prints "answers_per_second p50_ms p99_ms requests retries".
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSslConfiguration>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

struct Run {
    QNetworkAccessManager network;
    QSslConfiguration tls;
    QByteArray fingerprint;
    QString code;
    quint16 port = 0;
    int students = 0;
    int finished = 0;
    qint64 requests = 0;
    qint64 retries = 0;
    std::vector<double> answerMs;
    QElapsedTimer clock;
    bool failed = false;
};

class Student {
  public:
    Student(Run &run, int number) : run_(run), number_(number) {}

    void begin() {
        send("/api/v1/attempts",
             QJsonObject{{"subject", "1.dat"},
                         {"code", run_.code},
                         {"student", QStringLiteral("Ученик %1").arg(number_)},
                         {"class", "9"}},
             [this](const QJsonObject &reply) {
                 attempt_ = QString::number(reply[QStringLiteral("attempt")].toInteger());
                 token_ = reply[QStringLiteral("token")].toString().toLatin1();
                 questions_ = reply[QStringLiteral("questions")].toInt(20);
                 ask();
             });
    }

  private:
    void ask() {
        get(QStringLiteral("/api/v1/attempts/%1/question").arg(attempt_),
            [this](const QJsonObject &) { answer(); });
    }

    void answer() {
        const qint64 sent = run_.clock.nsecsElapsed();
        send(QStringLiteral("/api/v1/attempts/%1/answers").arg(attempt_),
             QJsonObject{{"place", place_}, {"option", 1}}, [this, sent](const QJsonObject &) {
                 run_.answerMs.push_back(double(run_.clock.nsecsElapsed() - sent) / 1e6);
                 if (++place_ <= questions_)
                     ask();
                 else if (++run_.finished == run_.students)
                     QCoreApplication::quit();
             });
    }

    QNetworkRequest request(const QString &path) const {
        // Six students to a loopback address.
        const int host = number_ / 6;
        QNetworkRequest request(QUrl(QStringLiteral("https://127.0.%1.%2:%3%4")
                                         .arg(host / 250)
                                         .arg(host % 250 + 1)
                                         .arg(run_.port)
                                         .arg(path)));
        request.setSslConfiguration(run_.tls);
        request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
        if (!token_.isEmpty())
            request.setRawHeader("Authorization", "Bearer " + token_);
        request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
        return request;
    }

    template <typename Next> void send(const QString &path, const QJsonObject &body, Next next) {
        const QByteArray bytes = QJsonDocument(body).toJson(QJsonDocument::Compact);
        watch([this, path, bytes] { return run_.network.post(request(path), bytes); }, next, 0);
    }
    template <typename Next> void get(const QString &path, Next next) {
        watch([this, path] { return run_.network.get(request(path)); }, next, 0);
    }

    // A request that the connection lost is sent again, as the quiz sends it:
    // answers are idempotent. Five tries, 100 ms apart and more.
    template <typename Send, typename Next> void watch(Send send, Next next, int tries) {
        QNetworkReply *reply = send();
        ++run_.requests;
        QObject::connect(reply, &QNetworkReply::sslErrors, reply, [this, reply] {
            // Self-signed: taken when, and only when, it is the pinned certificate.
            if (reply->sslConfiguration().peerCertificate().digest(QCryptographicHash::Sha256) ==
                run_.fingerprint)
                reply->ignoreSslErrors();
        });
        QObject::connect(reply, &QNetworkReply::finished, reply, [this, reply, send, next, tries] {
            reply->deleteLater();
            const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            if (reply->error() != QNetworkReply::NoError && status == 0 && tries < 5) {
                ++run_.retries;
                QTimer::singleShot(100 * (tries + 1), [this, send, next, tries] {
                    watch(send, next, tries + 1);
                });
                return;
            }
            if (reply->error() != QNetworkReply::NoError && status == 0) {
                std::fprintf(stderr, "server_load: %s\n", qPrintable(reply->errorString()));
                run_.failed = true;
                QCoreApplication::exit(1);
                return;
            }
            next(QJsonDocument::fromJson(reply->readAll()).object());
        });
    }

    Run &run_;
    int number_;
    QString attempt_;
    QByteArray token_;
    int questions_ = 20;
    int place_ = 1;
};

double percentile(std::vector<double> values, double fraction) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, std::size_t(fraction * double(values.size())))];
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    if (argc != 4) {
        std::fputs("usage: server_load HOST:PORT#FINGERPRINT CODE STUDENTS\n", stderr);
        return 2;
    }
    const QString address = QString::fromLocal8Bit(argv[1]);
    Run run;
    run.port = quint16(address.section(u'#', 0, 0).section(u':', -1).toUInt());
    run.fingerprint = QByteArray::fromHex(address.section(u'#', 1).toLatin1());
    run.code = QString::fromLocal8Bit(argv[2]);
    run.students = QString::fromLocal8Bit(argv[3]).toInt();
    run.tls = QSslConfiguration::defaultConfiguration();
    run.answerMs.reserve(std::size_t(run.students) * 20);
    std::vector<std::unique_ptr<Student>> students;
    for (int i = 0; i < run.students; ++i)
        students.push_back(std::make_unique<Student>(run, i));
    // A run that stalls is a failure, not a figure.
    QTimer::singleShot(300000, &app, [] {
        std::fputs("server_load: the students did not finish within 5 minutes\n", stderr);
        QCoreApplication::exit(1);
    });
    run.clock.start();
    for (auto &student : students)
        student->begin();
    const int status = app.exec();
    const double seconds = double(run.clock.nsecsElapsed()) / 1e9;
    if (status != 0 || run.failed)
        return 1;
    std::printf("%.0f %.2f %.2f %lld %lld\n", double(run.answerMs.size()) / seconds,
                percentile(run.answerMs, 0.5), percentile(run.answerMs, 0.99),
                static_cast<long long>(run.requests), static_cast<long long>(run.retries));
    return 0;
}
