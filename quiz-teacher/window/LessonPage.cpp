#include "teacher/window/LessonPage.h"

#include "results/ResultFiles.h"
#include "results/ResultsReview.h"
#include "teacher/core/ResultsFolderOf.h"
#include "teacher/window/AttemptsModel.h"
#include "teacher/window/LessonRowsModel.h"
#include "teacher/window/LessonServer.h"
#include "ui_LessonPage.h"

#include <QDir>
#include <QFileSystemWatcher>
#include <QHeaderView>
#include <QLineEdit>

#include <sstream>

namespace {

// The result files now in the folder.
std::vector<Attempt> attemptsIn(const QString &folder) {
    std::ostringstream warnings;
    ResultFiles files(warnings);
    std::string reason;
    if (!files.addFolder(folder.toStdString(), reason))
        return {};
    std::vector<Attempt> attempts = files.read();
    // The marks as the answers give them, as the report shows them.
    const ResultsReview review(attempts);
    return attempts;
}

void nameAfterText(QAbstractButton *button) {
    button->setAccessibleName(button->text().remove(u'&'));
}

} // namespace

LessonPage::LessonPage(QWidget *parent)
    : QWidget(parent), ui_(std::make_unique<Ui::LessonPage>()), arrivals_(new AttemptsModel(this)),
      students_(new LessonRowsModel(this)), server_(new LessonServer(this)),
      program_(LessonServer::findProgram()) {
    ui_->setupUi(this);
    for (QTableView *table : {ui_->arrivals, ui_->students}) {
        table->verticalHeader()->hide();
        table->horizontalHeader()->setStretchLastSection(true);
    }
    ui_->arrivals->setModel(arrivals_);
    ui_->students->setModel(students_);
    ui_->students->hide();
    // The board: large enough to copy from across the room.
    QFont large = ui_->board->font();
    large.setPointSizeF(large.pointSizeF() * 2.2);
    large.setBold(true);
    ui_->board->setFont(large);
    ui_->board->setAccessibleName(tr("The address and the class code for the board"));
    QFont larger = ui_->iniLine->font();
    larger.setPointSizeF(larger.pointSizeF() * 1.4);
    ui_->iniLine->setFont(larger);
    ui_->iniLine->setAccessibleName(tr("The line for the students' quiz.ini"));
    ui_->command->setFont(larger);
    ui_->command->setAccessibleName(tr("The command that starts the test"));
    ui_->port->setSpecialValueText(tr("any free one"));
    // The spin box's field is what takes the focus: it carries the name too.
    if (auto *field = ui_->port->findChild<QLineEdit *>())
        field->setAccessibleName(ui_->port->accessibleName());
    ui_->state->setAccessibleName(tr("The lesson's state"));
    for (QAbstractButton *button : {ui_->startButton, ui_->stopButton, ui_->watchButton})
        nameAfterText(button);
    connect(ui_->startButton, &QPushButton::clicked, this, &LessonPage::startLesson);
    connect(ui_->stopButton, &QPushButton::clicked, this, &LessonPage::stop);
    connect(ui_->watchButton, &QPushButton::clicked, this, &LessonPage::watchResults);

    connect(server_, &LessonServer::started, this, [this] {
        showServing();
        emit lessonStarted();
    });
    connect(server_, &LessonServer::failed, this, [this](const QString &message) {
        serving_ = false;
        ui_->state->setText(message);
        showButtons();
        emit failed(message);
    });
    connect(server_, &LessonServer::attempts, this, [this](const QJsonArray &attempts) {
        students_->setAttempts(attempts);
        ui_->students->resizeColumnsToContents();
    });
    connect(server_, &LessonServer::lost, students_, &LessonRowsModel::setLost);
    connect(server_, &LessonServer::ended, this, [this] {
        serving_ = false;
        for (QLabel *label : {ui_->board, ui_->iniLine}) {
            label->clear();
            label->setAccessibleDescription(QString());
        }
        ui_->state->setText(tr("The lesson has ended: %n students, their results are in %1.",
                               nullptr, students_->rowCount())
                                .arg(results_.isEmpty() ? tr("the folder «results»") : results_));
        showButtons();
        emit lessonEnded();
    });
}

LessonPage::~LessonPage() = default;

void LessonPage::setServer(const QString &program, const QString &data) {
    program_ = program;
    data_ = data;
}

void LessonPage::openFolder(const QString &folder) {
    if (isRunning() && folder != folder_)
        stop();
    folder_ = folder;
    results_ = resultsFolderOf(folder);
    ui_->howTo->setText(
        tr("«Start the lesson» gives this folder's test from this computer: the students' "
           "quiz takes the questions from here and the answers and grades stay here. Write "
           "the address and the class code on the board; the students' quiz.ini needs the "
           "line shown below it."));
    ui_->folderHowTo->setText(
        tr("A test without the server: put this folder where the students' computers reach "
           "it (a shared network folder, or a copy on each computer), then start the quiz in "
           "it on each computer: from the menu, or with the command below. Each student's "
           "result comes into the results folder as the test ends."));
    ui_->command->setText(QStringLiteral("quiz \"%1\"").arg(QDir::toNativeSeparators(folder)));
    if (!isRunning())
        ui_->state->setText(results_.isEmpty()
                                ? tr("quiz.ini names no results folder: set one on the tab "
                                     "«Settings» to collect the results.")
                                : tr("Results folder: %1").arg(results_));
    showButtons();
}

void LessonPage::showButtons() {
    ui_->startButton->setEnabled(!isRunning() && !folder_.isEmpty());
    ui_->port->setEnabled(!isRunning());
    ui_->watchButton->setEnabled(!isRunning() && !results_.isEmpty());
    ui_->stopButton->setEnabled(isRunning());
}

void LessonPage::startLesson() {
    if (isRunning() || folder_.isEmpty())
        return;
    serving_ = true;
    students_->clear();
    ui_->state->setText(tr("The server is starting…"));
    showButtons();
    server_->start(program_, folder_, ui_->port->value(), data_);
}

void LessonPage::showServing() {
    const ServerLesson &lesson = server_->lesson();
    ui_->board->setText(tr("Address: %1\nClass code: %2").arg(lesson.hostAndPort(), lesson.code));
    ui_->iniLine->setText(tr("In the students' quiz.ini, section [test]:\n%1").arg(iniLine()));
    // A screen reader reads the name, then this: what the board shows.
    ui_->board->setAccessibleDescription(ui_->board->text());
    ui_->iniLine->setAccessibleDescription(ui_->iniLine->text());
    ui_->state->setText(tr("The lesson goes on. Fingerprint of the server's certificate: %1")
                            .arg(lesson.fingerprint));
    ui_->arrivals->hide();
    ui_->students->show();
}

QString LessonPage::boardAddress() const { return server_->lesson().hostAndPort(); }
QString LessonPage::boardCode() const { return server_->lesson().code; }
QString LessonPage::iniLine() const {
    return QStringLiteral("server = %1").arg(server_->lesson().address);
}
QString LessonPage::stateText() const { return ui_->state->text(); }

bool LessonPage::watchResults() {
    if (results_.isEmpty() || isRunning())
        return false;
    QDir().mkpath(results_);
    before_.clear();
    for (const Attempt &attempt : attemptsIn(results_))
        before_.insert(attempt.path);
    arrivals_->setAttempts({});
    watcher_ = new QFileSystemWatcher(this);
    watcher_->addPath(results_);
    connect(watcher_, &QFileSystemWatcher::directoryChanged, this, &LessonPage::readArrivals);
    watching_ = true;
    ui_->students->hide();
    ui_->arrivals->show();
    showButtons();
    ui_->state->setText(tr("The lesson goes on: the results folder %1 is watched.").arg(results_));
    readArrivals();
    return true;
}

void LessonPage::stop() {
    if (serving_) {
        ui_->state->setText(tr("The lesson ends: every open attempt is closed…"));
        ui_->stopButton->setEnabled(false);
        server_->end();
        return;
    }
    if (!watching_)
        return;
    delete watcher_;
    watcher_ = nullptr;
    watching_ = false;
    showButtons();
    ui_->state->setText(
        tr("The lesson has ended: %n results came in.", nullptr, arrivals_->rowCount()));
}

void LessonPage::readArrivals() {
    std::vector<Attempt> came;
    for (Attempt &attempt : attemptsIn(results_))
        if (before_.count(attempt.path) == 0)
            came.push_back(std::move(attempt));
    const bool more = came.size() != std::size_t(arrivals_->rowCount());
    arrivals_->setAttempts(std::move(came));
    ui_->arrivals->resizeColumnsToContents();
    if (more)
        emit arrived();
}
