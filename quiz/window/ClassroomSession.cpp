#include "window/ClassroomSession.h"

#include "core/ResultFolder.h"
#include "platform/widgets/Application.h"
#include "window/ClassroomTexts.h"
#include "window/LiveNotice.h"
#include "window/NameDialog.h"
#include "window/QuestionPicture.h"
#include "window/ReviewWindow.h"

#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QSysInfo>
#include <QWidget>

#include <cerrno>
#include <random>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The title's clock counts whole seconds; five ticks a second keep it on time.
constexpr int kTickMs = 200;

bool hasSettingsFile() {
    struct stat status;
    return ::lstat(QuizIni::kFileName, &status) == 0 || errno != ENOENT;
}

std::uint64_t freshSeed() {
    std::random_device device;
    return (std::uint64_t{device()} << 32) ^ device();
}

QString userName() {
    if (const passwd *entry = ::getpwuid(::getuid()))
        return QString::fromLocal8Bit(entry->pw_name);
    return qEnvironmentVariable("USER");
}

QString fromLocal(const std::string &text) { return QString::fromLocal8Bit(text); }

} // namespace

ClassroomSession::ClassroomSession(QWidget &window, QuizFlow &flow, QWidget *photograph,
                                   QWidget *mainButton, LiveNotice *notice)
    : window_(window), flow_(flow), picture_(new QuestionPicture(photograph, mainButton)),
      notice_(notice) {
    timer_.setInterval(kTickMs);
    connect(&timer_, &QTimer::timeout, this, &ClassroomSession::tick);
}

void ClassroomSession::chooseSubject(QuizFlow::Subject subject, const QString &caption) {
    const bool informatics = subject == QuizFlow::Subject::Informatics;
    const QString fileName = QString::fromLatin1(informatics ? "1.dat" : "02.dat");
    if (running_) {
        if (!confirmEnd())
            return;
        finish(AttemptRecord::End::Closed);
    }
    if (!hasSettingsFile()) {
        flow_.useOrder(nullptr);
        if (informatics)
            flow_.chooseInformatics();
        else
            flow_.chooseRussian();
        showPicture();
        return;
    }
    if (!prepare())
        return;
    QString student, className;
    if (settings_.askName) {
        NameDialog dialog(&window_);
        if (dialog.exec() != QDialog::Accepted)
            return;
        student = dialog.student();
        className = dialog.className();
    }
    if (settings_.attempts > 0 &&
        AttemptTally::ownTally().started(attemptsTest(fileName, student)) >= settings_.attempts) {
        QMessageBox box(QMessageBox::Information, TApplication::title(),
                        ClassroomTexts::noAttemptsLeft(settings_.attempts), QMessageBox::Ok,
                        &window_);
        box.setObjectName(QStringLiteral("NoAttemptsLeft"));
        box.exec();
        return;
    }
    begin(subject, caption, fileName, student, className);
}

bool ClassroomSession::prepare() {
    const QuizIni ini = QuizIni::read(QuizIni::kFileName);
    if (!ini.isValid()) {
        TApplication::showError(ClassroomTexts::settingsError(
            QDir::current().absoluteFilePath(QString::fromLatin1(QuizIni::kFileName)),
            ini.findings()));
        return false;
    }
    settings_ = ini.settings();
    if (!settings_.results.empty()) {
        const std::string problem =
            ResultFolder(QFile::encodeName(resultsFolder()).toStdString()).problem();
        if (!problem.empty()) {
            TApplication::showError(
                ClassroomTexts::folderError(resultsFolder(), fromLocal(problem)));
            return false;
        }
    }
    return true;
}

void ClassroomSession::begin(QuizFlow::Subject subject, const QString &caption,
                             const QString &fileName, const QString &student,
                             const QString &className) {
    order_ = std::make_unique<QuestionOrder>(
        QuestionOrder::Rules{settings_.shuffleQuestions, settings_.shuffleOptions, settings_.draw},
        freshSeed());
    flow_.useOrder(order_.get());
    record_ = AttemptRecord();
    record_.started = QDateTime::currentDateTime();
    try {
        flow_.chooseSubject(subject, fileName.toStdString());
    } catch (...) {
        flow_.useOrder(nullptr);
        updateTitle();
        showPicture();
        throw;
    }
    record_.student = student;
    record_.className = className;
    record_.subject = caption;
    record_.file = fileName;
    record_.fileSha256 = AttemptRecord::sha256Of(fileName);
    record_.host = QSysInfo::machineHostName();
    record_.user = userName();
    record_.settings = settings_.asRead;
    record_.seed = order_->seed();
    running_ = true;
    notice_->announce({});
    attemptNumber_ = 0;
    if (settings_.attempts > 0) {
        const AttemptTally tally = AttemptTally::ownTally();
        const AttemptTally::Test test = attemptsTest(fileName, student);
        attemptNumber_ = tally.started(test) + 1;
        // Not counted where it cannot be written: the result file still tells the teacher.
        std::string reason;
        tally.count(test, reason);
    }
    limitMs_ = qint64(settings_.timeLimitMinutes * 60000);
    noticesAtMs_ = noticeTimes(limitMs_);
    clock_.start();
    if (limitMs_ > 0)
        timer_.start();
    if (baseTitle_.isEmpty())
        baseTitle_ = window_.windowTitle();
    updateTitle();
    showPicture();
}

std::vector<qint64> ClassroomSession::noticeTimes(qint64 limitMs) {
    std::vector<qint64> times;
    for (const qint64 at : {60000, 30000})
        if (at <= limitMs / 2)
            times.push_back(at);
    if (times.empty())
        times.push_back(limitMs / 2);
    return times;
}

void ClassroomSession::pressMainButton() {
    flow_.pressMainButton();
    showPicture();
    if (running_ && flow_.isOver())
        finish(AttemptRecord::End::Finished);
}

void ClassroomSession::windowClosing() {
    if (running_)
        finish(AttemptRecord::End::Closed);
}

bool ClassroomSession::confirmEnd() {
    if (!running_)
        return true;
    QMessageBox box(QMessageBox::Question, TApplication::title(), ClassroomTexts::confirmEnd(),
                    QMessageBox::Yes | QMessageBox::No, &window_);
    box.setObjectName(QStringLiteral("ConfirmEnd"));
    box.button(QMessageBox::Yes)->setText(QStringLiteral("Завершить"));
    box.button(QMessageBox::No)->setText(QStringLiteral("Продолжить тест"));
    box.setDefaultButton(QMessageBox::No);
    confirmation_ = &box;
    const bool yes = box.exec() == QMessageBox::Yes;
    confirmation_ = nullptr;
    // The time running out while the box is open answers it "continue": the
    // student then sees the results.
    return yes;
}

void ClassroomSession::tick() {
    const qint64 left = limitMs_ - clock_.elapsed();
    if (left <= 0) {
        finish(AttemptRecord::End::Time);
        return;
    }
    if (!noticesAtMs_.empty() && left <= noticesAtMs_.front()) {
        while (!noticesAtMs_.empty() && left <= noticesAtMs_.front())
            noticesAtMs_.erase(noticesAtMs_.begin());
        notice_->announce(ClassroomTexts::timeWarning((left + 999) / 1000));
    }
    updateTitle();
}

void ClassroomSession::finish(AttemptRecord::End end) {
    running_ = false;
    timer_.stop();
    if (confirmation_)
        confirmation_->done(QMessageBox::No);
    notice_->announce(end == AttemptRecord::End::Time ? ClassroomTexts::timeUp() : QString());
    if (end == AttemptRecord::End::Time)
        flow_.endEarly();
    record_.ended = QDateTime::currentDateTime();
    record_.end = end;
    record_.takeAttempt(flow_);
    // An attempt given up leaves nothing to answer on the screen.
    if (end == AttemptRecord::End::Closed)
        flow_.closeAttempt();
    updateTitle();
    showPicture();
    save();
    const bool lastAttempt = attemptNumber_ >= settings_.attempts;
    if (settings_.review && end != AttemptRecord::End::Closed &&
        (!settings_.reviewAfterAll || lastAttempt))
        (new ReviewWindow(flow_.askedQuestions(), &window_))->show();
}

void ClassroomSession::save() {
    if (settings_.results.empty())
        return;
    const std::string json = record_.json();
    const std::string stem = record_.fileStem(::getpid());
    const ResultFolder folder(QFile::encodeName(resultsFolder()).toStdString());
    std::string reason;
    if (!folder.write(stem, json, reason).empty())
        return;
    const ResultFolder own = ResultFolder::ownFolder();
    std::string ownReason;
    bool kept = own.make(ownReason) && !own.write(stem, json, ownReason).empty();
    for (;;) {
        QMessageBox box(QMessageBox::Warning, TApplication::title(),
                        kept ? ClassroomTexts::resultMoved(resultsFolder(), fromLocal(reason),
                                                           fromLocal(own.path()))
                             : ClassroomTexts::resultLost(resultsFolder(), fromLocal(reason),
                                                          fromLocal(own.path()),
                                                          fromLocal(ownReason)),
                        QMessageBox::Retry | QMessageBox::Close, &window_);
        box.setObjectName(QStringLiteral("ResultBox"));
        box.setTextFormat(Qt::PlainText);
        box.button(QMessageBox::Retry)->setText(QStringLiteral("Повторить"));
        box.button(QMessageBox::Close)->setText(QStringLiteral("Закрыть"));
        box.setDefaultButton(QMessageBox::Retry);
        if (box.exec() != QMessageBox::Retry)
            return;
        const std::string path = folder.write(stem, json, reason);
        if (!path.empty()) {
            QMessageBox::information(&window_, TApplication::title(),
                                     ClassroomTexts::resultCopied(fromLocal(path)));
            return;
        }
        if (!kept)
            kept = own.make(ownReason) && !own.write(stem, json, ownReason).empty();
    }
}

void ClassroomSession::updateTitle() {
    if (baseTitle_.isEmpty())
        return;
    QString title = baseTitle_;
    if (!record_.student.isEmpty())
        title += QStringLiteral(" - ") + record_.student;
    if (running_ && limitMs_ > 0) {
        const qint64 left = std::max<qint64>(limitMs_ - clock_.elapsed(), 0);
        title += QStringLiteral(" - ") + ClassroomTexts::timeLeft((left + 999) / 1000);
    }
    window_.setWindowTitle(title);
}

void ClassroomSession::showPicture() {
    picture_->showFor(QString::fromStdString(flow_.questionFile().name()),
                      flow_.shownQuestionNumber());
}

AttemptTally::Test ClassroomSession::attemptsTest(const QString &fileName,
                                                  const QString &student) const {
    return {settings_.results.empty() ? QDir::currentPath() : resultsFolder(), student, fileName,
            AttemptRecord::sha256Of(fileName)};
}

QString ClassroomSession::resultsFolder() const {
    return QDir::cleanPath(
        QDir::current().absoluteFilePath(QString::fromStdString(settings_.results)));
}
