// The request bodies of quiz-server on random bytes: each reader either
// refuses with a 4xx refusal or gives values within their bounds, and a body
// it takes reads the same when written back and read again.
#include "server/RequestBody.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <cstdint>
#include <cstdlib>

namespace {

void expectRefusal(Refusal refusal) {
    const int status = refusalText(refusal).status;
    if (refusal == Refusal::None || status < 400 || status > 499)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const QByteArray body(reinterpret_cast<const char *>(data), qsizetype(size));

    Refusal refusal = Refusal::None;
    if (const auto attempt = RequestBody::newAttempt(body, refusal)) {
        QJsonObject again{{"subject", attempt->subject},
                          {"code", attempt->code},
                          {"student", attempt->student},
                          {"class", attempt->className}};
        Refusal second = Refusal::None;
        const auto reread =
            RequestBody::newAttempt(QJsonDocument(again).toJson(QJsonDocument::Compact), second);
        if (!reread || reread->subject != attempt->subject || reread->code != attempt->code ||
            reread->student != attempt->student || reread->className != attempt->className)
            std::abort();
    } else {
        expectRefusal(refusal);
    }

    refusal = Refusal::None;
    if (const auto answer = RequestBody::answer(body, refusal)) {
        if (answer->place < 0 || answer->option < 0 || answer->place > 1000000 ||
            answer->option > 1000000)
            std::abort();
    } else {
        expectRefusal(refusal);
    }

    refusal = Refusal::None;
    if (!RequestBody::empty(body, refusal))
        expectRefusal(refusal);
    return 0;
}
