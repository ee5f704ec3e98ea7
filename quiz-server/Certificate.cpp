/*
 * Gives the server one lasting TLS identity. load() either reads both PEM files or has makePair()
 * build a new key and certificate in memory, writes them out and parses the same bytes into the Qt
 * objects. The accessors and fingerprint() have something to give only after load() has returned
 * true.
 */
#include "Certificate.h"

#include "DataFolder.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

#include <openssl/bio.h>
#include <openssl/bn.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <memory>

namespace {

// Turns an OpenSSL free function into a deleter, so each early return in makePair() frees whatever
// was made by then.
template <typename T, void (*Free)(T *)> struct Freer {
    void operator()(T *p) const { Free(p); }
};
using Key = std::unique_ptr<EVP_PKEY, Freer<EVP_PKEY, EVP_PKEY_free>>;
using X509Ptr = std::unique_ptr<X509, Freer<X509, X509_free>>;
using Bio = std::unique_ptr<BIO, Freer<BIO, BIO_free_all>>;
using BigNumber = std::unique_ptr<BIGNUM, Freer<BIGNUM, BN_free>>;

// Ten years: a school's server need not renew within a pupil's school years.
constexpr long kValiditySeconds = 10L * 366 * 24 * 3600;

// The pointer leads into the BIO's own memory, so the bytes are copied before the BIO is freed.
QByteArray bioBytes(BIO *bio) {
    char *data = nullptr;
    const long size = BIO_get_mem_data(bio, &data);
    return QByteArray(data, int(size));
}

// A P-256 key and a certificate for it signed by itself with SHA-256, in PEM.
bool makePair(QByteArray &keyPem, QByteArray &certificatePem) {
    Key key(EVP_EC_gen("P-256"));
    X509Ptr certificate(X509_new());
    BigNumber serial(BN_new());
    // With 127 bits the serial stays positive and fits in 16 bytes, within the 20 that X.509
    // allows.
    if (!key || !certificate || !serial ||
        !BN_rand(serial.get(), 127, BN_RAND_TOP_ANY, BN_RAND_BOTTOM_ANY))
        return false;
    X509_NAME *name = X509_get_subject_name(certificate.get());
    const auto *commonName = reinterpret_cast<const unsigned char *>("quiz-server");
    // Version 2 means X.509 v3, as the count starts at zero. The start lies a day back, so a
    // client whose clock is somewhat slow still accepts the certificate. Signing comes last
    // because the signature covers all the fields set before it.
    if (!X509_set_version(certificate.get(), 2) ||
        !BN_to_ASN1_INTEGER(serial.get(), X509_get_serialNumber(certificate.get())) ||
        !X509_gmtime_adj(X509_getm_notBefore(certificate.get()), -24 * 3600) ||
        !X509_gmtime_adj(X509_getm_notAfter(certificate.get()), kValiditySeconds) ||
        !X509_set_pubkey(certificate.get(), key.get()) ||
        !X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_UTF8, commonName, -1, -1, 0) ||
        !X509_set_issuer_name(certificate.get(), name) ||
        !X509_sign(certificate.get(), key.get(), EVP_sha256()))
        return false;
    Bio keyBio(BIO_new(BIO_s_mem())), certificateBio(BIO_new(BIO_s_mem()));
    if (!keyBio || !certificateBio ||
        !PEM_write_bio_PrivateKey(keyBio.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr) ||
        !PEM_write_bio_X509(certificateBio.get(), certificate.get()))
        return false;
    keyPem = bioBytes(keyBio.get());
    certificatePem = bioBytes(certificateBio.get());
    return true;
}

} // namespace

bool Certificate::load(const QString &folder, QString &reason) {
    const QString keyPath = QDir(folder).filePath(QStringLiteral("key.pem"));
    const QString certificatePath = QDir(folder).filePath(QStringLiteral("certificate.pem"));
    QFile keyFile(keyPath), certificateFile(certificatePath);
    // A key and its certificate belong together: if either file is missing, both are made anew,
    // and the fingerprint changes.
    if (keyFile.exists() && certificateFile.exists()) {
        if (!keyFile.open(QIODevice::ReadOnly) || !certificateFile.open(QIODevice::ReadOnly)) {
            // The certificate is not tried once the key has failed to open, so an open key file
            // means that the certificate's error is the one to tell.
            reason = keyFile.isOpen() ? certificateFile.errorString() : keyFile.errorString();
            return false;
        }
        key_ = QSslKey(keyFile.readAll(), QSsl::Ec);
        certificate_ = QSslCertificate(certificateFile.readAll());
        // Files that do not parse are reported, not replaced, since a new pair would change the
        // fingerprint.
        if (key_.isNull() || certificate_.isNull()) {
            reason = QStringLiteral("%1 or %2 is not a key and certificate of this server")
                         .arg(keyPath, certificatePath);
            return false;
        }
        return true;
    }
    QByteArray keyPem, certificatePem;
    if (!makePair(keyPem, certificatePem)) {
        reason = QStringLiteral("OpenSSL could not make a key and certificate");
        return false;
    }
    if (!DataFolder::writeFile(keyPath, keyPem, true, reason) ||
        !DataFolder::writeFile(certificatePath, certificatePem, false, reason))
        return false;
    key_ = QSslKey(keyPem, QSsl::Ec);
    certificate_ = QSslCertificate(certificatePem);
    return !key_.isNull() && !certificate_.isNull();
}

QString Certificate::fingerprint() const {
    return QString::fromLatin1(certificate_.digest(QCryptographicHash::Sha256).toHex());
}
