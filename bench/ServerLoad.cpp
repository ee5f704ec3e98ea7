// The load generator of figure 9: N students at once, each beginning an
// attempt and answering every question with no pause (asking for each
// question first, as the quiz does), over HTTPS with the certificate pinned.
// Students share connections six to a host name, as QNetworkAccessManager
// keeps at most six per host: each group of six takes its own loopback
// address (127.0.x.y), so that every student has a connection of its own.
// The students are split over THREADS threads (default 1), each with its own
// event loop and QNetworkAccessManager, so that one thread of the generator
// is not the limit of the figure.
// With RATE (answers a second, all students together), the load is paced
// instead: once every student has joined (all begin at once), each answers on
// a fixed schedule, one answer every STUDENTS / RATE seconds, the students'
// schedules spread evenly over that period. A student asks for its next
// question as soon as its answer is saved and sends the answer at its
// scheduled time, or as soon as the question came where that is later; an
// answer's time runs from its scheduled time, so that a server falling behind
// shows in it.
//   server_load HOST:PORT#FINGERPRINT CODE STUDENTS [THREADS [RATE]]
// prints "answers_per_second p50_ms p99_ms requests retries"; paced, the
// answers a second are those achieved from the first scheduled answer to the
// last reply.
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSslConfiguration>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <limits>
#include <memory>
#include <vector>

namespace {

// What every thread shares: read only once the threads run.
struct Target {
    QSslConfiguration tls;
    QByteArray fingerprint;
    QString code;
    quint16 port = 0;
    QElapsedTimer clock;
    qint64 periodNs = 0; // paced: between one student's answers; 0: no pause
    int students = 0;
    // Paced: the students joined so far, and when the schedule starts once all have.
    std::atomic<int> joined{0};
    std::atomic<qint64> startNs{-1};
};

// One thread's students; touched only by that thread.
class Student;

struct Run {
    explicit Run(Target &shared) : target(shared) {}
    Target &target;
    std::vector<Student *> waiting; // paced: joined, waiting for the schedule's start
    QNetworkAccessManager *network = nullptr;
    std::atomic<QEventLoop *> loop{nullptr}; // read by the main thread on a stall
    int students = 0;
    int finished = 0;
    qint64 requests = 0;
    qint64 retries = 0;
    std::vector<double> answerMs;
    qint64 firstDueNs = std::numeric_limits<qint64>::max(); // paced
    qint64 lastReplyNs = 0;
    bool failed = false;
    void stop(int status) {
        failed = failed || status != 0;
        loop.load()->exit(status);
    }
};

class Student {
  public:
    Student(Run &run, int number) : run_(run), number_(number) {}

    void begin() {
        send("/api/v1/attempts",
             QJsonObject{{"subject", "1.dat"},
                         {"code", run_.target.code},
                         {"student", QStringLiteral("Ученик %1").arg(number_)},
                         {"class", "9"}},
             [this](const QJsonObject &reply) {
                 attempt_ = QString::number(reply[QStringLiteral("attempt")].toInteger());
                 token_ = reply[QStringLiteral("token")].toString().toLatin1();
                 questions_ = reply[QStringLiteral("questions")].toInt(20);
                 Target &target = run_.target;
                 if (target.periodNs > 0 && ++target.joined == target.students)
                     startSchedule();
                 ask();
             });
    }

    // Paced, once the schedule has started: this student's next answer is due.
    void answerWhenDue() {
        const Target &target = run_.target;
        // The students' places in the period spread evenly.
        dueNs_ = target.startNs + target.periodNs * number_ / std::max(1, target.students) +
                 target.periodNs * (place_ - 1);
        run_.firstDueNs = std::min(run_.firstDueNs, dueNs_);
        const qint64 wait = dueNs_ - now();
        if (wait <= 0)
            return answer(dueNs_);
        QTimer::singleShot(int((wait + 999999) / 1000000), Qt::PreciseTimer,
                           [this] { answer(dueNs_); });
    }

  private:
    qint64 now() const { return run_.target.clock.nsecsElapsed(); }

    void ask() {
        get(QStringLiteral("/api/v1/attempts/%1/question").arg(attempt_),
            [this](const QJsonObject &) {
                if (run_.target.periodNs == 0)
                    return answer(now());
                if (run_.target.startNs < 0)
                    return run_.waiting.push_back(this);
                answerWhenDue();
            });
    }

    // The last student to join starts everyone's schedule, a little ahead,
    // in every thread.
    void startSchedule();

    // from: when the answer was due (paced) or sent.
    void answer(qint64 from) {
        send(QStringLiteral("/api/v1/attempts/%1/answers").arg(attempt_),
             QJsonObject{{"place", place_}, {"option", 1}}, [this, from](const QJsonObject &) {
                 const qint64 replied = now();
                 run_.answerMs.push_back(double(replied - from) / 1e6);
                 run_.lastReplyNs = std::max(run_.lastReplyNs, replied);
                 if (++place_ <= questions_)
                     ask();
                 else if (++run_.finished == run_.students)
                     run_.stop(0);
             });
    }

    QNetworkRequest request(const QString &path) const {
        // Six students to a loopback address.
        const int host = number_ / 6;
        QNetworkRequest request(QUrl(QStringLiteral("https://127.0.%1.%2:%3%4")
                                         .arg(host / 250)
                                         .arg(host % 250 + 1)
                                         .arg(run_.target.port)
                                         .arg(path)));
        request.setSslConfiguration(run_.target.tls);
        request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
        if (!token_.isEmpty())
            request.setRawHeader("Authorization", "Bearer " + token_);
        request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
        return request;
    }

    template <typename Next> void send(const QString &path, const QJsonObject &body, Next next) {
        const QByteArray bytes = QJsonDocument(body).toJson(QJsonDocument::Compact);
        watch([this, path, bytes] { return run_.network->post(request(path), bytes); }, next, 0);
    }
    template <typename Next> void get(const QString &path, Next next) {
        watch([this, path] { return run_.network->get(request(path)); }, next, 0);
    }

    // A request that the connection lost is sent again, as the quiz sends it:
    // answers are idempotent. Five tries, 100 ms apart and more.
    template <typename Send, typename Next> void watch(Send send, Next next, int tries) {
        QNetworkReply *reply = send();
        ++run_.requests;
        QObject::connect(reply, &QNetworkReply::sslErrors, reply, [this, reply] {
            // Self-signed: taken when, and only when, it is the pinned certificate.
            if (reply->sslConfiguration().peerCertificate().digest(QCryptographicHash::Sha256) ==
                run_.target.fingerprint)
                reply->ignoreSslErrors();
        });
        QObject::connect(reply, &QNetworkReply::finished, reply, [this, reply, send, next, tries] {
            reply->deleteLater();
            const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            if (reply->error() != QNetworkReply::NoError && status == 0 && tries < 5) {
                ++run_.retries;
                QTimer::singleShot(100 * (tries + 1),
                                   [this, send, next, tries] { watch(send, next, tries + 1); });
                return;
            }
            if (reply->error() != QNetworkReply::NoError && status == 0) {
                std::fprintf(stderr, "server_load: %s\n", qPrintable(reply->errorString()));
                run_.stop(1);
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
    qint64 dueNs_ = 0; // paced: when the next answer is to be sent
};

std::vector<Run *> allRuns; // set before the threads start

void Student::startSchedule() {
    run_.target.startNs = now() + 20000000;
    for (Run *run : allRuns) {
        QEventLoop *loop = run->loop;
        QMetaObject::invokeMethod(loop, [run] {
            for (Student *student : run->waiting)
                student->answerWhenDue();
            run->waiting.clear();
        });
    }
}

double percentile(std::vector<double> values, double fraction) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, std::size_t(fraction * double(values.size())))];
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    if (argc < 4 || argc > 6) {
        std::fputs("usage: server_load HOST:PORT#FINGERPRINT CODE STUDENTS [THREADS [RATE]]\n",
                   stderr);
        return 2;
    }
    const QString address = QString::fromLocal8Bit(argv[1]);
    Target target;
    target.port = quint16(address.section(u'#', 0, 0).section(u':', -1).toUInt());
    target.fingerprint = QByteArray::fromHex(address.section(u'#', 1).toLatin1());
    target.code = QString::fromLocal8Bit(argv[2]);
    target.tls = QSslConfiguration::defaultConfiguration();
    const int students = QString::fromLocal8Bit(argv[3]).toInt();
    const int threads = std::clamp(argc >= 5 ? QString::fromLocal8Bit(argv[4]).toInt() : 1, 1,
                                   std::max(1, students));
    const double rate = argc == 6 ? QString::fromLocal8Bit(argv[5]).toDouble() : 0;
    target.students = students;
    target.periodNs = rate > 0 ? qint64(double(students) / rate * 1e9) : 0;

    // Student i goes to thread i % threads, so each thread's students keep
    // their own loopback addresses (six to one) as with a single thread.
    std::vector<std::unique_ptr<Run>> runs;
    std::vector<std::unique_ptr<QThread>> workers;
    std::atomic<int> running{threads};
    for (int t = 0; t < threads; ++t) {
        runs.push_back(std::make_unique<Run>(target));
        Run *run = runs.back().get();
        run->students = students / threads + (t < students % threads ? 1 : 0);
        run->answerMs.reserve(std::size_t(run->students) * 20);
        workers.push_back(std::unique_ptr<QThread>(QThread::create([run, t, threads, students] {
            QNetworkAccessManager network;
            QEventLoop loop;
            run->network = &network;
            run->loop = &loop;
            std::vector<std::unique_ptr<Student>> mine;
            for (int i = t; i < students; i += threads)
                mine.push_back(std::make_unique<Student>(*run, i));
            for (auto &student : mine)
                student->begin();
            run->failed = loop.exec() != 0 || run->failed;
            run->loop = nullptr;
        })));
        QObject::connect(workers.back().get(), &QThread::finished, &app, [&running] {
            if (--running == 0)
                QCoreApplication::quit();
        });
    }
    // A run that stalls is a failure, not a figure.
    bool stalled = false;
    QTimer::singleShot(300000, &app, [&stalled] {
        std::fputs("server_load: the students did not finish within 5 minutes\n", stderr);
        stalled = true;
        QCoreApplication::exit(1);
    });
    for (auto &run : runs)
        allRuns.push_back(run.get());
    target.clock.start();
    for (auto &worker : workers)
        worker->start();
    const int status = app.exec();
    const double seconds = double(target.clock.nsecsElapsed()) / 1e9;
    if (stalled) {
        for (auto &run : runs) {
            QEventLoop *loop = run->loop;
            if (loop)
                QMetaObject::invokeMethod(loop, [loop] { loop->exit(1); });
        }
    }
    for (auto &worker : workers)
        worker->wait();
    std::vector<double> answerMs;
    qint64 requests = 0, retries = 0;
    qint64 firstDueNs = std::numeric_limits<qint64>::max(), lastReplyNs = 0;
    bool failed = status != 0;
    for (const auto &run : runs) {
        answerMs.insert(answerMs.end(), run->answerMs.begin(), run->answerMs.end());
        requests += run->requests;
        retries += run->retries;
        failed = failed || run->failed;
        firstDueNs = std::min(firstDueNs, run->firstDueNs);
        lastReplyNs = std::max(lastReplyNs, run->lastReplyNs);
    }
    if (failed)
        return 1;
    const double span = target.periodNs > 0 ? double(lastReplyNs - firstDueNs) / 1e9 : seconds;
    std::printf("%.0f %.2f %.2f %lld %lld\n", double(answerMs.size()) / span,
                percentile(answerMs, 0.5), percentile(answerMs, 0.99),
                static_cast<long long>(requests), static_cast<long long>(retries));
    return 0;
}
