/*
 * Composes the classroom mode's messages and returns them as strings; showing them is left to the
 * callers. A settings error runs from settingsError through findingText to QuizIniMessages, which
 * calls back into russian for each text it needs translated. The one state kept between calls is
 * the translation loaded there. Paths and addresses go into the sentences between « », so that
 * their ends are visible to the reader.
 */
#include "window/ClassroomTexts.h"

#include "core/QuizIni.h"
#include "core/QuizIniMessages.h"

#include <QTranslator>

namespace {

// A text of quiz-file's messages in Russian, from its translation built into
// the program, as the rest of the window, whatever the user's locale.
QString russian(const char *source) {
    // Both statics are set up at the first call, the translator before the flag that loads it. A
    // failed load is remembered and not tried again. In that case, or when the text has no
    // translation, the source text itself is returned, so a finding is not left blank.
    static QTranslator translation;
    static const bool loaded = translation.load(QStringLiteral(":/translations/quiz-file_ru.qm"));
    const QString text = loaded ? translation.translate("QuizFile", source) : QString();
    return text.isEmpty() ? QString::fromUtf8(source) : text;
}

QString quoted(const QString &text) { return QStringLiteral("«") + text + QStringLiteral("»"); }

// At most this many findings in one box; the teacher fixes them and sees the rest.
constexpr std::size_t kShownFindings = 5;

} // namespace

QString ClassroomTexts::findingText(const QuizIniFinding &finding) {
    QString what = QuizIniMessages::findingText(finding, russian);
    if (finding.line == 0)
        return what;
    // The message is joined on after arg() has run, so a percent sign quoted in it from the file
    // is not taken for a place marker.
    return QStringLiteral("строка %1: ").arg(finding.line) + what;
}

QString ClassroomTexts::settingsError(const QString &path,
                                      const std::vector<QuizIniFinding> &findings) {
    QString text = QStringLiteral("Ошибка в файле настроек %1:").arg(quoted(path));
    // Each finding ends with a semicolon because the list runs on to the closing sentence added at
    // the return.
    for (std::size_t i = 0; i < findings.size() && i < kShownFindings; ++i)
        text += QStringLiteral("\n") + findingText(findings[i]) + QStringLiteral(";");
    // With 8 findings the box lists five and says "и ещё ошибок: 3;". With exactly five this line
    // is left out.
    if (findings.size() > kShownFindings)
        text += QStringLiteral("\nи ещё ошибок: %1;").arg(findings.size() - kShownFindings);
    return text + QStringLiteral("\nТест не начат.");
}

QString ClassroomTexts::folderError(const QString &folder, const QString &reason) {
    // Both values go into one arg() call, which fills the markers in a single pass. In chained
    // calls a folder whose name contains %2 would swallow the reason. The other messages here with
    // several texts do the same.
    return QStringLiteral("В папку результатов %1 нельзя записать файл: %2.\nТест не начат.")
        .arg(quoted(folder), reason);
}

QString ClassroomTexts::resultMoved(const QString &folder, const QString &reason,
                                    const QString &own) {
    return QStringLiteral("Результат не удалось записать в папку результатов %1: %2.\n"
                          "Он сохранён в папке %3.\n"
                          "Нажмите «Повторить», чтобы ещё раз скопировать его в папку результатов.")
        .arg(quoted(folder), reason, quoted(own));
}

QString ClassroomTexts::resultLost(const QString &folder, const QString &reason, const QString &own,
                                   const QString &ownReason) {
    return QStringLiteral("Результат не удалось записать ни в папку результатов %1 (%2), "
                          "ни в папку %3 (%4).\n"
                          "Нажмите «Повторить», чтобы попробовать ещё раз.")
        .arg(quoted(folder), reason, quoted(own), ownReason);
}

QString ClassroomTexts::resultCopied(const QString &path) {
    return QStringLiteral("Результат записан: %1.").arg(quoted(path));
}

// From 60 seconds up the sentence says one minute, so the caller should announce no earlier than
// that: 60 gives "одна минута", 30 gives "осталось 30 с.".
QString ClassroomTexts::timeWarning(qint64 secondsLeft) {
    if (secondsLeft >= 60)
        return QStringLiteral("До конца теста осталась одна минута.");
    return QStringLiteral("До конца теста осталось %1 с.").arg(secondsLeft);
}

QString ClassroomTexts::timeUp() { return QStringLiteral("Время вышло."); }

// The number is how many attempts are allowed, which at this point is also how many are used.
QString ClassroomTexts::noAttemptsLeft(int attempts) {
    return QStringLiteral("Число попыток для этого теста: %1, и все они уже использованы.\n"
                          "Тест не начат. Если нужна ещё попытка, обратитесь к учителю.")
        .arg(attempts);
}

QString ClassroomTexts::confirmEnd() {
    return QStringLiteral(
        "Завершить тест? Вопросы, на которые вы не ответили, будут засчитаны как неверные.");
}

QString ClassroomTexts::badServerAddress(const QString &address) {
    return QStringLiteral("Адрес сервера теста %1 записан неверно: нужен адрес в том виде, в каком "
                          "его выводит quiz-server, АДРЕС:ПОРТ#ОТПЕЧАТОК.")
        .arg(quoted(address));
}

// The first sentence is common to both cases. The flag picks the advice: during a test the student
// presses the button again, before it the address is to be checked.
QString ClassroomTexts::noServer(const QString &address, bool testRunning) {
    const QString what = QStringLiteral("Нет связи с сервером теста %1: он не отвечает уже минуту.")
                             .arg(quoted(address));
    return what + u'\n' +
           (testRunning
                ? QStringLiteral("Ваш ответ не потерян: нажмите кнопку ещё раз, когда связь "
                                 "появится. Если связи нет, обратитесь к учителю.")
                : QStringLiteral("Тест не начат. Проверьте адрес или обратитесь к учителю."));
}

QString ClassroomTexts::wrongCertificate(const QString &address) {
    return QStringLiteral("Сервер по адресу %1 — не тот, что указан: отпечаток его сертификата не "
                          "совпадает с отпечатком в адресе.\nТест не начат. Обратитесь к учителю.")
        .arg(quoted(address));
}

QString ClassroomTexts::serverRefused(const QString &words) {
    return QStringLiteral("Сервер теста ответил: %1").arg(words);
}

QString ClassroomTexts::connectionLost() { return QStringLiteral("нет связи с сервером…"); }

QString ClassroomTexts::continueAttempt() {
    return QStringLiteral("Вы уже начали этот тест на этом компьютере. Продолжить его с того "
                          "вопроса, на котором остановились? Время теста идёт с его начала.");
}

// The reason is a phrase inside the sentence, so it should come without a full stop of its own;
// QuestionPicture's reasons are worded that way.
QString ClassroomTexts::pictureError(const QString &path, const QString &reason) {
    return QStringLiteral("Рисунок %1 не удаётся прочитать: %2.").arg(quoted(path), reason);
}

QString ClassroomTexts::timeLeft(qint64 seconds) {
    // 3900 seconds split into 1, 5 and 0 and give "1:05:00"; 1198 give 0, 19 and 58, shown as
    // "19:58".
    const qint64 hours = seconds / 3600, minutes = seconds / 60 % 60, rest = seconds % 60;
    // Minutes are padded to two digits just when hours stand before them, so 3 seconds read "0:03"
    // and not "00:03". Seconds are padded in both cases.
    const QString tail = QStringLiteral("%1:%2")
                             .arg(minutes, hours > 0 ? 2 : 1, 10, QLatin1Char('0'))
                             .arg(rest, 2, 10, QLatin1Char('0'));
    return hours > 0 ? QStringLiteral("%1:").arg(hours) + tail : tail;
}
