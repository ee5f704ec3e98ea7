#pragma once

#include <QSslCertificate>
#include <QSslKey>
#include <QString>

// The server's TLS key and self-signed certificate, kept in its data folder
// (key.pem mode 0600, certificate.pem): made with OpenSSL at the first start,
// read at the next ones, so that the fingerprint the students pin stays.
class Certificate {
  public:
    // Reads or makes them in folder; false with the reason.
    bool load(const QString &folder, QString &reason);

    const QSslCertificate &certificate() const { return certificate_; }
    const QSslKey &key() const { return key_; }
    // The SHA-256 of the certificate in lower-case hex, as the quiz is given it.
    QString fingerprint() const;

  private:
    QSslCertificate certificate_;
    QSslKey key_;
};
