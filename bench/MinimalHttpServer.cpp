// The framework's limit for figure 9: QHttpServer over the same TLS, every
// request answered with one fixed JSON object by one route.
//   minimal_http_server KEY.pem CERTIFICATE.pem   (prints its port)
#include <QCoreApplication>
#include <QFile>
#include <QHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponse>
#include <QJsonObject>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslServer>

#include <cstdio>

namespace {
QByteArray bytesOf(const char *path) {
    QFile file(QString::fromLocal8Bit(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    if (argc != 3)
        return 2;
    QHttpServer server;
    const QJsonObject fixed{{"attempt", 1},
                            {"token", "0123456789abcdef0123456789abcdef"},
                            {"questions", 20},
                            {"saved", true},
                            {"next", 2}};
    server.route("/<arg>", [&fixed](const QUrl &, const QHttpServerRequest &) {
        return QHttpServerResponse(fixed);
    });
    auto *listener = new QSslServer;
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setPrivateKey(QSslKey(bytesOf(argv[1]), QSsl::Ec));
    tls.setLocalCertificate(QSslCertificate(bytesOf(argv[2])));
    listener->setSslConfiguration(tls);
    listener->setHandshakeTimeout(30000); // as quiz-server's
    listener->setListenBacklogSize(4096); // as quiz-server's
    listener->setMaxPendingConnections(4096);

    if (!listener->listen(QHostAddress::Any, 0))
        return 1;
    server.bind(listener);
    std::printf("%u\n", unsigned(listener->serverPort()));
    std::fflush(stdout);
    return app.exec();
}
