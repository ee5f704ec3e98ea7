// The module that hashes question files for AttemptRecord::sha256Of(): OpenSSL's
// libcrypto, which uses the processor's SHA instructions where it has them. A
// module of its own, loaded at the first hash, so that the quiz's start-up does
// not load libcrypto.
#include <openssl/evp.h>

#include <cerrno>
#include <memory>

#include <unistd.h>

// The SHA-256 of what is left to read of the file open as fd, into digest (32
// bytes); false when it cannot be read.
extern "C" __attribute__((visibility("default"))) bool quizSha256(int fd, unsigned char *digest) {
    const std::unique_ptr<EVP_MD_CTX, void (*)(EVP_MD_CTX *)> context(EVP_MD_CTX_new(),
                                                                      EVP_MD_CTX_free);
    if (context == nullptr || EVP_DigestInit_ex(context.get(), EVP_sha256(), nullptr) != 1)
        return false;
    constexpr std::size_t kBlock = 1 << 20;
    const std::unique_ptr<unsigned char[]> block(new unsigned char[kBlock]);
    for (;;) {
        const ssize_t got = ::read(fd, block.get(), kBlock);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return false;
        if (got == 0)
            break;
        if (EVP_DigestUpdate(context.get(), block.get(), static_cast<std::size_t>(got)) != 1)
            return false;
    }
    unsigned int size = 0;
    return EVP_DigestFinal_ex(context.get(), digest, &size) == 1 && size == 32;
}
