// quiz.ini and the attempt it sets up, on random bytes. The input is
// "quiz.ini", "1.dat" and the commands, separated by the line "~~"; commands are
// bytes: 'p' presses the main button, 'e' ends the attempt early, 's' and the
// byte after it select an option (or none); other bytes are ignored. The
// settings read must lie in their bounds, every finding on a line of the file;
// the attempt's result file must read back with counts that add up.
#include "FuzzFiles.h"
#include "RecordingQuizView.h"
#include "core/AttemptRecord.h"
#include "core/QuestionOrder.h"
#include "core/QuizFlow.h"
#include "core/QuizIni.h"
#include "platform/core/Exceptions.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

void checkSettings(const QuizIni &ini, std::string_view text) {
    const auto lines = std::uint64_t(std::count(text.begin(), text.end(), '\n')) + 1;
    for (const QuizIniFinding &finding : ini.findings())
        if (finding.line > lines)
            std::abort();
    const ClassroomSettings &s = ini.settings();
    if (s.draw < 0 || s.draw > QuizIni::kMaxDraw || !(s.timeLimitMinutes >= 0) ||
        s.timeLimitMinutes > QuizIni::kMaxMinutes)
        std::abort();
}

void checkRecord(const QuizFlow &flow) {
    AttemptRecord record;
    record.takeAttempt(flow);
    const QJsonObject json =
        QJsonDocument::fromJson(QByteArray::fromStdString(record.json())).object();
    const QJsonArray questions = json[QStringLiteral("questions")].toArray();
    int right = 0;
    for (const QJsonValue &value : questions) {
        const QJsonObject question = value.toObject();
        const QJsonArray options = question[QStringLiteral("options")].toArray();
        const QJsonArray order = question[QStringLiteral("order")].toArray();
        if (options.size() != order.size())
            std::abort();
        const bool chosenRight =
            !question[QStringLiteral("chosen")].isNull() &&
            question[QStringLiteral("chosen")] == question[QStringLiteral("right_option")];
        if (question[QStringLiteral("right")].toBool() != chosenRight)
            std::abort();
        right += chosenRight ? 1 : 0;
    }
    if (json[QStringLiteral("right")].toInt() != right ||
        json[QStringLiteral("wrong")].toInt() != questions.size() - right)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const PrivateFolder folder;
    const std::vector<std::string_view> parts =
        threeParts(std::string_view(reinterpret_cast<const char *>(data), size));
    place("quiz.ini", &parts[0]);
    place("1.dat", parts.size() > 1 ? &parts[1] : nullptr);
    const QuizIni ini = QuizIni::read("quiz.ini");
    checkSettings(ini, parts[0]);
    if (parts.size() < 3)
        return 0;

    const ClassroomSettings &s = ini.settings();
    const QuestionOrder order({s.shuffleQuestions, s.shuffleOptions, s.draw}, size);
    RecordingQuizView view;
    QuizFlow flow(view);
    flow.useOrder(&order);
    try {
        flow.chooseInformatics();
    } catch (const EInOutError &) {
        return 0;
    }
    const std::string_view commands = parts[2];
    for (std::size_t i = 0; i < commands.size(); ++i) {
        if (commands[i] == 'p')
            flow.pressMainButton();
        else if (commands[i] == 'e')
            flow.endEarly();
        else if (commands[i] == 's' && i + 1 < commands.size())
            view.selected = static_cast<signed char>(commands[++i]) % 8;
        if (view.selected >= static_cast<int>(view.options.size()))
            view.selected = -1;
        checkRecord(flow);
    }
    return 0;
}
