/*
 * Runs a test that a quiz server conducts, on the quiz's own window: requests go out through a
 * ServerAttempt, and its signals bring back the questions, the result and the failures. Choosing a
 * subject asks for the name, then resumes a kept attempt or begins a new one; each arriving
 * question goes to the flow and its picture to a temporary file, and a press of the main button
 * sends the answer. A timer counts down the time the server gave and asks for the result when it
 * runs out. The key made from server, subject file and student ties the attempt to its kept id and
 * token, until a result or a refused start drops them.
 */
#include "window/ServerSession.h"

#include "platform/core/CodePage.h"
#include "platform/widgets/Application.h"
#include "window/ClassroomSession.h"
#include "window/ClassroomTexts.h"
#include "window/LiveNotice.h"
#include "window/NameDialog.h"
#include "window/QuestionPicture.h"
#include "window/ReviewWindow.h"

#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QWidget>

#include <cstdio>

namespace {

constexpr int kTickMs = 200;

// A failure to store or drop a kept attempt is only reported on stderr; the test goes on without
// it.
void keepOrSay(std::error_code error) {
    if (error)
        std::fprintf(stderr, "quiz: %s: %s\n", SavedAttempts::own().path().c_str(),
                     error.message().c_str());
}

// The attempt's questions as the review window lists them, of count in all:
// each wrong one at its place, with the option chosen first and the right one
// second; the others answered right.
std::vector<QuizFlow::AskedQuestion> reviewOf(const std::vector<ServerAttempt::WrongAnswer> &all,
                                              int count) {
    // A negative count gives an empty list instead of wrapping round to a huge size.
    std::vector<QuizFlow::AskedQuestion> questions(std::size_t(std::max(count, 0)));
    for (std::size_t i = 0; i < questions.size(); ++i) {
        questions[i].number = std::int32_t(i + 1);
        questions[i].answered = questions[i].right = true;
    }
    for (const ServerAttempt::WrongAnswer &wrong : all) {
        // Places count from 1, so one outside 1..count has no entry to fill and is skipped.
        if (wrong.place < 1 || wrong.place > count)
            continue;
        QuizFlow::AskedQuestion &question = questions[std::size_t(wrong.place - 1)];
        question.right = false;
        question.text = encodeCp1251(wrong.text);
        // The order {1, 2} numbers these two options, so the review window finds the student's
        // answer as option 1 and the right one as option 2. With no answer, chosen is 0, which it
        // words as "нет ответа".
        question.options = {encodeCp1251(wrong.chosen), encodeCp1251(wrong.right)};
        question.order = {1, 2};
        question.chosen = wrong.chosen.isEmpty() ? 0 : 1;
        question.answerText = wrong.right.isEmpty() ? "" : "2";
    }
    return questions;
}

} // namespace

ServerSession::ServerSession(QWidget &window, QuizFlow &flow, LiveNotice *notice,
                             QuestionPicture &picture, const ServerAddress &address)
    : window_(window), flow_(flow), notice_(notice), picture_(picture), address_(address) {
    timer_.setInterval(kTickMs);
    connect(&timer_, &QTimer::timeout, this, &ServerSession::tick);
}

// Defined here because the header only forward-declares QTemporaryDir, and the unique_ptr needs
// the whole type to delete it.
ServerSession::~ServerSession() = default;

// QuestionPicture takes its pictures from files, so the received bytes are written to one first.
// For a PNG at place 3 that is "q-3.png", found again from "q.dat" and the number 3.
void ServerSession::showPicture(const ServerAttempt::Question &question) {
    if (question.picture.isEmpty()) {
        picture_.showFor({}, 0);
        return;
    }
    if (!pictures_)
        pictures_ = std::make_unique<QTemporaryDir>(); // mode 0700
    // Named as a picture beside a question file "q.dat" in that folder.
    const QString stem = pictures_->filePath(QStringLiteral("q"));
    const bool png = question.pictureType.startsWith(QLatin1String("image/png")) ||
                     question.picture.startsWith("\x89PNG");
    const QString path = stem + u'-' + QString::number(question.place) +
                         (png ? QStringLiteral(".png") : QStringLiteral(".jpg"));
    QFile file(path);
    // Written bytes may still sit in QFile's buffer, so a full disk can show only at the flush. On
    // any failure the question goes on without its picture.
    if (!pictures_->isValid() || !file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(question.picture) != question.picture.size() || !file.flush()) {
        picture_.showFor({}, 0);
        return;
    }
    file.close();
    picture_.showFor(stem + QStringLiteral(".dat"), question.place);
}

void ServerSession::chooseSubject(QuizFlow::Subject subject) {
    // start() replaces attempt_, which must not happen while a request of it is on its way.
    if (attempt_ && attempt_->isBusy())
        return;
    NameDialog dialog(&window_, true);
    if (dialog.exec() != QDialog::Accepted)
        return;
    subject_ = subject;
    // Class and code are not in the key: the same student, subject and server find the kept
    // attempt whatever was entered for them this time.
    key_ = {address_.text(),
            QString::fromLatin1(subject == QuizFlow::Subject::Informatics ? "1.dat" : "02.dat"),
            dialog.student()};
    start(dialog.classCode(), dialog.className());
}

void ServerSession::start(const QString &code, const QString &className) {
    running_ = false;
    timer_.stop();
    timeUpAsked_ = false;
    notice_->announce({});
    // Destroying the previous attempt also drops its connections, so none of its late replies
    // reach this session.
    attempt_ = std::make_unique<ServerAttempt>(address_);
    connect(attempt_.get(), &ServerAttempt::begun, this, [this](qint64 id, const QString &token) {
        keepOrSay(SavedAttempts::own().keep(key_, {id, token}));
    });
    connect(attempt_.get(), &ServerAttempt::questionArrived, this, &ServerSession::showQuestion);
    connect(attempt_.get(), &ServerAttempt::resultArrived, this, &ServerSession::showResult);
    connect(attempt_.get(), &ServerAttempt::failed, this, &ServerSession::showFailure);
    connect(attempt_.get(), &ServerAttempt::connectionLost, this, [this](bool lost) {
        lost_ = lost;
        updateTitle();
    });
    // Taken once, before updateTitle() first changes the title; taken again later, it would
    // already carry a name and a time.
    if (baseTitle_.isEmpty())
        baseTitle_ = window_.windowTitle();
    if (const std::optional<SavedAttempts::Attempt> saved = SavedAttempts::own().find(key_)) {
        QMessageBox box(QMessageBox::Question, TApplication::title(),
                        ClassroomTexts::continueAttempt(), QMessageBox::Yes | QMessageBox::No,
                        &window_);
        box.setObjectName(QStringLiteral("ContinueAttempt"));
        box.button(QMessageBox::Yes)->setText(QStringLiteral("Продолжить"));
        box.button(QMessageBox::No)->setText(QStringLiteral("Начать заново"));
        box.setDefaultButton(QMessageBox::Yes);
        if (box.exec() == QMessageBox::Yes) {
            // The code and the class name serve only a new attempt; a kept one is known by its id
            // and token.
            attempt_->resume(saved->id, saved->token);
            return;
        }
        keepOrSay(SavedAttempts::own().forget(key_));
    }
    attempt_->begin(key_.subject, code, key_.student, className);
}

void ServerSession::showQuestion(const ServerAttempt::Question &question) {
    std::vector<std::string> options;
    for (const QString &option : question.options)
        options.push_back(encodeCp1251(option));
    flow_.showQuestionFromElsewhere(subject_, question.place, encodeCp1251(question.text), options);
    showPicture(question);
    // Read before running_ is set: only the first question after start() finds it false.
    const bool first = !running_;
    running_ = true;
    place_ = question.place;
    timed_ = question.secondsLeft.has_value();
    if (timed_) {
        // The server's clock: the time left as it counts it, from now on.
        const qint64 leftMs = *question.secondsLeft * 1000;
        deadline_ = QDeadlineTimer(leftMs);
        // Worked out once per run, from the time left at its first question. Doing it again at
        // each question could bring back notices already given.
        if (first)
            noticesAtMs_ = ClassroomSession::noticeTimes(leftMs);
        timer_.start();
    }
    updateTitle();
}

void ServerSession::pressMainButton() {
    // A second press before the reply is ignored, so an answer is not sent twice for one place.
    if (!running_ || !attempt_ || attempt_->isBusy())
        return;
    attempt_->answer(place_, flow_.chosenPosition());
}

void ServerSession::tick() {
    const qint64 left = deadline_.remainingTime();
    if (left <= 0) {
        timer_.stop();
        // The flag keeps the result from being asked for twice in one attempt, even if a later
        // question starts the timer again; start() clears it.
        if (!timeUpAsked_ && attempt_ && !attempt_->isBusy()) {
            timeUpAsked_ = true;
            attempt_->askResult();
        }
        updateTitle();
        return;
    }
    if (!noticesAtMs_.empty() && left <= noticesAtMs_.front()) {
        // Only the front is compared, so the times must run from longest to shortest. Several
        // passed at once give one warning: with 300000 and 60000 listed and 59900 ms left, both go
        // and 60 seconds are announced.
        while (!noticesAtMs_.empty() && left <= noticesAtMs_.front())
            noticesAtMs_.erase(noticesAtMs_.begin());
        notice_->announce(ClassroomTexts::timeWarning((left + 999) / 1000));
    }
    updateTitle();
}

void ServerSession::showResult(const ServerAttempt::Result &result) {
    running_ = false;
    timer_.stop();
    // A finished attempt is not to be offered for continuing the next time.
    keepOrSay(SavedAttempts::own().forget(key_));
    picture_.showFor({}, 0);
    notice_->announce(result.end == QLatin1String("time") ? ClassroomTexts::timeUp() : QString());
    flow_.showResultsFromElsewhere(result.right, result.wrong, encodeCp1251(result.grade),
                                   result.review
                                       ? reviewOf(*result.review, result.right + result.wrong)
                                       : std::vector<QuizFlow::AskedQuestion>());
    updateTitle();
    // The list comes from the flow, so this follows showResultsFromElsewhere(). The window deletes
    // itself when closed, so no pointer to it is kept.
    if (result.review)
        (new ReviewWindow(flow_.askedQuestions(), &window_))->show();
}

// Leaves running_ and the timer as they are: after a failure in mid-test the question stays and
// the main button can send again.
void ServerSession::showFailure(ServerAttempt::Failure failure, const QString &words) {
    QString text;
    switch (failure) {
    case ServerAttempt::Failure::NoServer:
        text = ClassroomTexts::noServer(address_.host + u':' + QString::number(address_.port),
                                        running_);
        break;
    case ServerAttempt::Failure::WrongCertificate:
        text =
            ClassroomTexts::wrongCertificate(address_.host + u':' + QString::number(address_.port));
        break;
    case ServerAttempt::Failure::Refused:
        text = ClassroomTexts::serverRefused(words);
        if (!running_) {
            text += QStringLiteral("\nТест не начат.");
            // A kept attempt the server no longer knows is of no use.
            keepOrSay(SavedAttempts::own().forget(key_));
        }
        break;
    }
    QMessageBox box(QMessageBox::Warning, TApplication::title(), text, QMessageBox::Ok, &window_);
    box.setObjectName(QStringLiteral("ServerError"));
    // The server's words go into this text; by default the box would render anything in them that
    // looks like markup.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

// The kept id and token stay, so choosing the same subject under the same name offers to continue.
void ServerSession::windowClosing() {
    timer_.stop();
    running_ = false;
}

// Builds the whole title anew from baseTitle_ each time, so the parts do not pile up from tick to
// tick.
void ServerSession::updateTitle() {
    if (baseTitle_.isEmpty())
        return;
    QString title = baseTitle_;
    if (!key_.student.isEmpty())
        title += QStringLiteral(" - ") + key_.student;
    if (running_ && timed_) {
        const qint64 left = std::max<qint64>(deadline_.remainingTime(), 0);
        // Rounded up, so 1500 ms show as 2 seconds and zero appears only when the time is really
        // over.
        title += QStringLiteral(" - ") + ClassroomTexts::timeLeft((left + 999) / 1000);
    }
    if (lost_)
        title += QStringLiteral(" - ") + ClassroomTexts::connectionLost();
    window_.setWindowTitle(title);
}
