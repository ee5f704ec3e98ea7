/*
 * Runs one student's test in the quiz window, or hands it to a server session when an address is
 * given. chooseSubject() picks the way and, for a local test with settings, leads through
 * prepare() and the name dialog to begin(). While running_ is set, each press of the main button
 * renews the journal's entry and the timer watches the limit. The attempt ends in finish(), in
 * endWithoutAsking() after a signal or in endAtExit(); each clears running_ first, so that a
 * second ending finds nothing to do. The journal's entry is removed once the result lies in the
 * results folder.
 */
#include "window/ClassroomSession.h"

#include "core/ResultFolder.h"
#include "platform/widgets/Application.h"
#include "window/ClassroomTexts.h"
#include "window/LiveNotice.h"
#include "window/NameDialog.h"
#include "window/QuestionPicture.h"
#include "window/ReviewWindow.h"
#include "window/ServerSession.h"

#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QSocketNotifier>
#include <QSysInfo>
#include <QWidget>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <random>

#include <pwd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The title's clock counts whole seconds; five ticks a second keep it on time.
constexpr int kTickMs = 200;

// lstat() does not follow links, so a dangling link counts as a settings file, and so does a
// failure other than ENOENT. Such a quiz goes on to QuizIni::read() instead of running as one
// without settings.
bool hasSettingsFile() {
    struct stat status;
    return ::lstat(QuizIni::kFileName, &status) == 0 || errno != ENOENT;
}

// Two 32-bit draws fill the upper and the lower half of the seed.
std::uint64_t freshSeed() {
    std::random_device device;
    return (std::uint64_t{device()} << 32) ^ device();
}

QString userName() {
    if (const passwd *entry = ::getpwuid(::getuid()))
        return QString::fromLocal8Bit(entry->pw_name);
    // Reached only when the user database has no entry for this user id.
    return qEnvironmentVariable("USER");
}

QString fromLocal(const std::string &text) { return QString::fromLocal8Bit(text); }

// The quiz-server given on the command line.
QString commandLineServer;

// The session whose test ends when the program does; none while there is none.
ClassroomSession *livingSession = nullptr;

// The signals that end a program at a logout, a shutdown or a terminal closed,
// and the socket pair through which their handler tells the event loop.
constexpr int kEndingSignals[] = {SIGTERM, SIGHUP, SIGINT};
// The handler writes to [0], the event loop reads from [1]; -1 means that endTestsOnExit() has not
// set them up.
int signalSockets[2] = {-1, -1};

// A signal handler may call only async-signal-safe functions, so it passes the signal's number on
// as one byte and leaves the saving to the event loop. errno is put back because the interrupted
// code may be about to read it.
extern "C" void tellEndingSignal(int signal) {
    const unsigned char number = static_cast<unsigned char>(signal);
    const int saved = errno;
    (void)!::write(signalSockets[0], &number, 1);
    errno = saved;
}

// The program ends on a signal, as the signal would have ended it.
void endOnSignal(int socket) {
    unsigned char number = 0;
    if (::read(socket, &number, 1) != 1)
        return;
    // Must come before raise(), which ends the program.
    if (livingSession != nullptr)
        livingSession->endWithoutAsking();
    // With the default action restored, the parent process sees a program ended by this signal,
    // not one that exited normally.
    std::signal(number, SIG_DFL);
    ::raise(number);
}

// At exit() without main() returning: the display was lost or closed by xkill,
// which ends the program from inside the event loop.
extern "C" void endOnExit() {
    if (livingSession != nullptr)
        livingSession->endAtExit();
}

} // namespace

ClassroomSession::ClassroomSession(QWidget &window, QuizFlow &flow, QWidget *photograph,
                                   QWidget *mainButton, LiveNotice *notice)
    : window_(window), flow_(flow), picture_(new QuestionPicture(photograph, mainButton)),
      notice_(notice) {
    timer_.setInterval(kTickMs);
    connect(&timer_, &QTimer::timeout, this, &ClassroomSession::tick);
    // endOnSignal() and endOnExit() are plain functions without an object, so they find the
    // session through this pointer.
    livingSession = this;
}

// Only kept here: findServer() parses it when a subject is chosen, and a malformed address is
// reported then.
void ClassroomSession::useServer(const QString &address) { commandLineServer = address; }

bool ClassroomSession::isTestRunning() const {
    return running_ || (server_ && server_->isTestRunning());
}

// True means that the caller may go on, with or without a server; false means that an address was
// given but is malformed, and the user has been told. The command line goes before quiz.ini, and a
// session once made is kept.
bool ClassroomSession::findServer() {
    QString address = commandLineServer;
    if (address.isEmpty() && !server_ && hasSettingsFile()) {
        const QuizIni ini = QuizIni::read(QuizIni::kFileName);
        // Invalid settings are passed over silently here, because prepare() reads the file again
        // and reports its findings.
        if (ini.isValid())
            address = QString::fromStdString(ini.settings().server);
    }
    if (server_ || address.isEmpty())
        return true;
    const std::optional<ServerAddress> parsed = ServerAddress::parse(address);
    if (!parsed) {
        TApplication::showError(ClassroomTexts::badServerAddress(address));
        return false;
    }
    server_ = std::make_unique<ServerSession>(window_, flow_, notice_, *picture_, *parsed);
    return true;
}

ClassroomSession::~ClassroomSession() {
    // A session made later may have taken the pointer over; that one must stay reachable.
    if (livingSession == this)
        livingSession = nullptr;
}

void ClassroomSession::endTestsOnExit() {
    // A second call would otherwise install everything twice.
    if (signalSockets[0] >= 0)
        return;
    // Non-blocking, so that a full socket cannot hang the signal handler; close-on-exec, so that
    // programs started from here do not inherit the pair.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, signalSockets) != 0)
        return;
    auto *notifier = new QSocketNotifier(signalSockets[1], QSocketNotifier::Read, qApp);
    QObject::connect(notifier, &QSocketNotifier::activated, [] { endOnSignal(signalSockets[1]); });
    for (const int signal : kEndingSignals) {
        struct sigaction current;
        // A signal ignored when the program started (nohup) stays ignored.
        if (::sigaction(signal, nullptr, &current) != 0 || current.sa_handler == SIG_IGN)
            continue;
        struct sigaction action = {};
        action.sa_handler = tellEndingSignal;
        sigemptyset(&action.sa_mask);
        // System calls interrupted by the signal are resumed where the system can do so, instead
        // of failing with EINTR in code that does not expect it.
        action.sa_flags = SA_RESTART;
        ::sigaction(signal, &action, nullptr);
    }
    std::atexit(endOnExit);
}

void ClassroomSession::deliverLeftovers() {
    for (const AttemptJournal::Leftover &leftover : AttemptJournal::leftovers()) {
        std::error_code error;
        // The entry is deleted only after write() has returned a path; after a failure it stays on
        // disk for a later call.
        if (!ResultFolder(leftover.resultsFolder)
                 .write(leftover.stem, leftover.result, error)
                 .empty())
            ::unlink(leftover.path.c_str());
        else
            std::fprintf(stderr, "quiz: %s: %s\n", leftover.resultsFolder.c_str(),
                         error.message().c_str());
    }
}

void ClassroomSession::chooseSubject(QuizFlow::Subject subject, const QString &caption) {
    const bool informatics = subject == QuizFlow::Subject::Informatics;
    const QString fileName = QString::fromLatin1(informatics ? "1.dat" : "02.dat");
    if (!findServer())
        return;
    if (server_) {
        // An attempt under way stays open at the server, to be continued.
        server_->chooseSubject(subject);
        return;
    }
    if (running_) {
        if (!confirmEnd())
            return;
        // The old attempt must be recorded and saved before begin() overwrites record_ and
        // journal_.
        finish(AttemptRecord::End::Closed);
    }
    if (!hasSettingsFile()) {
        // Without quiz.ini the questions keep the file's order, and no record, journal or time
        // limit is set up.
        flow_.useOrder(nullptr);
        if (informatics)
            flow_.chooseInformatics();
        else
            flow_.chooseRussian();
        showPicture();
        return;
    }
    // Settings and results folder are checked before the student is asked anything, so that a test
    // does not begin whose result could not be stored.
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
    // 0 attempts means no limit. The tally is kept by student, so this check has to follow the
    // name dialog: with a limit of 3 and 3 started, the test is refused.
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
    // Replaced only by valid settings; the file is read anew for each local test.
    settings_ = ini.settings();
    // With no results folder named nothing is saved, so there is no folder to try.
    if (!settings_.results.empty()) {
        const std::error_code problem =
            ResultFolder(QFile::encodeName(resultsFolder()).toStdString()).problem();
        if (problem) {
            TApplication::showError(
                ClassroomTexts::folderError(resultsFolder(), fromLocal(problem.message())));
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
    // The flow gets a bare pointer while order_ owns the object, so this call must follow whenever
    // order_ is replaced.
    flow_.useOrder(order_.get());
    record_ = AttemptRecord();
    record_.started = QDateTime::currentDateTime();
    try {
        flow_.chooseSubject(subject, fileName.toStdString());
    } catch (...) {
        // The questions could not be loaded and running_ is still false, so no attempt exists. The
        // order is withdrawn, the blank record takes the former student's name out of the title,
        // and the caller handles the exception.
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
        // Read before count() adds this attempt: with 2 started, this is number 3. It stays 0 when
        // attempts are not limited; finish() passes it to showsReview().
        attemptNumber_ = tally.started(test) + 1;
        // Not counted where it cannot be written: the result file still tells the teacher.
        if (const std::error_code error = tally.count(test))
            std::fprintf(stderr, "quiz: %s: %s\n", tally.path().c_str(), error.message().c_str());
    }
    // 20 minutes give 1200000 ms. At 0 the timer is not started, so tick() does not run and no
    // time limit applies.
    limitMs_ = qint64(settings_.timeLimitMinutes * 60000);
    noticesAtMs_ = noticeTimes(limitMs_);
    clock_.start();
    if (limitMs_ > 0)
        timer_.start();
    // An attempt without a results folder has no journal, and keepInJournal() then returns at
    // once.
    journal_.reset();
    if (!settings_.results.empty())
        journal_ = std::make_unique<AttemptJournal>(
            record_.fileStem(::getpid()), QFile::encodeName(resultsFolder()).toStdString());
    // The first entry is written before any answer, so that even a test killed right away leaves a
    // trace.
    keepInJournal();
    // Taken once, before updateTitle() adds name and clock; taken again later, it would carry the
    // additions of the previous attempt.
    if (baseTitle_.isEmpty())
        baseTitle_ = window_.windowTitle();
    updateTitle();
    showPicture();
}

// The times left, in ms, at which the student is warned, longest first as tick() needs them. A
// time counts only up to half the limit: 20 minutes give 60000 and 30000, 90 seconds give only
// 30000, and 40 seconds give neither, so half the limit, 20000, is used.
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
    if (server_) {
        server_->pressMainButton();
        return;
    }
    flow_.pressMainButton();
    showPicture();
    // finish() writes the journal's last entry itself, so only an attempt that goes on is kept
    // here.
    if (running_ && flow_.isOver())
        finish(AttemptRecord::End::Finished);
    else if (running_)
        keepInJournal();
}

// The attempt as it stands, marked killed until it ends: what the next start
// delivers if the program is killed now.
void ClassroomSession::keepInJournal() {
    if (!journal_)
        return;
    // A running attempt is written out twice: as Closed into closedResult_, ready for endAtExit(),
    // and as Killed into the journal. Once running_ is false, record_ goes in with the end its
    // caller has set.
    if (running_) {
        record_.ended = QDateTime::currentDateTime();
        record_.takeAttempt(flow_);
        record_.end = AttemptRecord::End::Closed;
        closedResult_ = record_.json();
        record_.end = AttemptRecord::End::Killed;
    }
    if (const std::error_code error = journal_->keep(record_.json()))
        std::fprintf(stderr, "quiz: %s: %s\n", AttemptJournal::folder().c_str(),
                     error.message().c_str());
}

// Writes the text prepared at the last keepInJournal() and does not touch the flow or the window,
// as exit() may have come from deep inside the event loop. When the write fails, the journal's
// entry stays.
void ClassroomSession::endAtExit() {
    if (!running_ || !journal_)
        return;
    running_ = false;
    std::error_code error;
    if (!ResultFolder(journal_->resultsFolder())
             .write(journal_->stem(), closedResult_, error)
             .empty())
        journal_->remove();
}

void ClassroomSession::endWithoutAsking() {
    if (!running_)
        return;
    // Must be cleared before keepInJournal() below, which would otherwise mark the entry as Killed
    // instead of Closed.
    running_ = false;
    timer_.stop();
    record_.ended = QDateTime::currentDateTime();
    record_.end = AttemptRecord::End::Closed;
    record_.takeAttempt(flow_);
    if (!journal_)
        return;
    keepInJournal();
    std::error_code error;
    if (!ResultFolder(journal_->resultsFolder())
             .write(journal_->stem(), record_.json(), error)
             .empty())
        journal_->remove();
    journal_.reset();
}

void ClassroomSession::windowClosing() {
    if (server_)
        server_->windowClosing();
    if (running_)
        finish(AttemptRecord::End::Closed);
}

bool ClassroomSession::confirmEnd() {
    // A server's attempt is not ended by the window: it is continued later.
    if (!running_)
        return true;
    QMessageBox box(QMessageBox::Question, TApplication::title(), ClassroomTexts::confirmEnd(),
                    QMessageBox::Yes | QMessageBox::No, &window_);
    box.setObjectName(QStringLiteral("ConfirmEnd"));
    box.button(QMessageBox::Yes)->setText(QStringLiteral("Завершить"));
    box.button(QMessageBox::No)->setText(QStringLiteral("Продолжить тест"));
    box.setDefaultButton(QMessageBox::No);
    // exec() runs its own event loop, so tick() can call finish() while the box is open; finish()
    // closes it through this pointer. The box lives on the stack, so the pointer is cleared right
    // after.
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
        // Drops every time already passed, so that a late tick warns once: if the loop was held up
        // until 25 seconds are left, 60000 and 30000 both go and one notice says 25.
        while (!noticesAtMs_.empty() && left <= noticesAtMs_.front())
            noticesAtMs_.erase(noticesAtMs_.begin());
        // Rounded up to whole seconds: 59800 ms left are announced as 60.
        notice_->announce(ClassroomTexts::timeWarning((left + 999) / 1000));
    }
    updateTitle();
}

void ClassroomSession::finish(AttemptRecord::End end) {
    // Cleared first, so that keepInJournal() stores the real end and updateTitle() leaves out the
    // clock.
    running_ = false;
    timer_.stop();
    if (confirmation_)
        confirmation_->done(QMessageBox::No);
    notice_->announce(end == AttemptRecord::End::Time ? ClassroomTexts::timeUp() : QString());
    // The flow is ended before takeAttempt() reads it, so that the record shows the attempt as it
    // stands after the time ran out.
    if (end == AttemptRecord::End::Time)
        flow_.endEarly();
    record_.ended = QDateTime::currentDateTime();
    record_.end = end;
    record_.takeAttempt(flow_);
    // The final result is in the journal before save() can stop at a message box, so a program
    // killed there still leaves it behind.
    keepInJournal();
    // An attempt given up leaves nothing to answer on the screen.
    if (end == AttemptRecord::End::Closed)
        flow_.closeAttempt();
    updateTitle();
    showPicture();
    // May wait in a message box; the review window opens only afterwards, and not for an attempt
    // given up.
    save();
    if (end != AttemptRecord::End::Closed && settings_.showsReview(attemptNumber_))
        (new ReviewWindow(flow_.askedQuestions(), &window_))->show();
}

void ClassroomSession::save() {
    if (settings_.results.empty())
        return;
    // Text and file name are fixed once, so that each retry below writes the same result under the
    // same stem.
    const std::string json = record_.json();
    const std::string stem = record_.fileStem(::getpid());
    const ResultFolder folder(QFile::encodeName(resultsFolder()).toStdString());
    // Written once: the journal's entry goes with the first copy that lands
    // in the results folder, and then nothing writes the attempt again.
    const std::unique_ptr<AttemptJournal> journal = std::move(journal_);
    std::error_code reason;
    if (!folder.write(stem, json, reason).empty()) {
        if (journal)
            journal->remove();
        return;
    }
    const ResultFolder own = ResultFolder::ownFolder();
    std::error_code ownReason;
    // make() comes first because the folder may not exist yet; whichever step fails leaves its
    // reason in ownReason for the message.
    bool kept = own.make(ownReason) && !own.write(stem, json, ownReason).empty();
    for (;;) {
        QMessageBox box(
            QMessageBox::Warning, TApplication::title(),
            kept
                ? ClassroomTexts::resultMoved(resultsFolder(), fromLocal(reason.message()),
                                              fromLocal(own.path()))
                : ClassroomTexts::resultLost(resultsFolder(), fromLocal(reason.message()),
                                             fromLocal(own.path()), fromLocal(ownReason.message())),
            QMessageBox::Retry | QMessageBox::Close, &window_);
        box.setObjectName(QStringLiteral("ResultBox"));
        box.setTextFormat(Qt::PlainText);
        box.button(QMessageBox::Retry)->setText(QStringLiteral("Повторить"));
        box.button(QMessageBox::Close)->setText(QStringLiteral("Закрыть"));
        box.setDefaultButton(QMessageBox::Retry);
        // Closing the box leaves the journal's entry in place, where there is one, for
        // deliverLeftovers().
        if (box.exec() != QMessageBox::Retry)
            return;
        const std::string path = folder.write(stem, json, reason);
        if (!path.empty()) {
            if (journal)
                journal->remove();
            QMessageBox::information(&window_, TApplication::title(),
                                     ClassroomTexts::resultCopied(fromLocal(path)));
            return;
        }
        // Tried again only while no own copy exists: write() does not replace files, so a repeat
        // would add a second copy named "-2".
        if (!kept)
            kept = own.make(ownReason) && !own.write(stem, json, ownReason).empty();
    }
}

void ClassroomSession::updateTitle() {
    // Empty until the first local attempt has begun; the window's title is left as it is.
    if (baseTitle_.isEmpty())
        return;
    QString title = baseTitle_;
    if (!record_.student.isEmpty())
        title += QStringLiteral(" - ") + record_.student;
    if (running_ && limitMs_ > 0) {
        // A tick that comes late would make this negative, so it stops at 0. Rounding up as in
        // tick() keeps 1 showing until the time is really over.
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
    // The check in chooseSubject() and the count in begin() both build their key here; if they
    // differed, the limit would not hold. Without a results folder the current folder takes its
    // place.
    return {settings_.results.empty() ? QDir::currentPath() : resultsFolder(), student, fileName,
            AttemptRecord::sha256Of(fileName)};
}

// A relative folder is taken from the current one: in /home/a/lessons, "../out" becomes
// /home/a/out. Callers test settings_.results first, as an empty text would give the current
// folder itself.
QString ClassroomSession::resultsFolder() const {
    return QDir::cleanPath(
        QDir::current().absoluteFilePath(QString::fromStdString(settings_.results)));
}
