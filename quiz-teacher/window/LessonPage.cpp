/*
 * Shows the command that starts a folder's quiz and, while a lesson runs, lists the result files
 * that come into the results folder. openFolder() sets both folders and must come before start(),
 * which notes the files already there and puts a watcher on the results folder. A change in it
 * then runs readArrivals(), which reads the folder afresh and shows the files not noted, until
 * stop() lets go of the watcher.
 */
#include "teacher/window/LessonPage.h"

#include "results/ResultFiles.h"
#include "results/ResultsReview.h"
#include "teacher/core/ResultsFolderOf.h"
#include "teacher/window/AttemptsModel.h"
#include "ui_LessonPage.h"

#include <QDir>
#include <QFileSystemWatcher>
#include <QHeaderView>

#include <sstream>

namespace {

// The result files now in the folder.
std::vector<Attempt> attemptsIn(const QString &folder) {
    std::ostringstream warnings;
    ResultFiles files(warnings);
    std::string reason;
    // A folder that cannot be read counts as an empty one; the reason and the warnings are
    // dropped.
    if (!files.addFolder(folder.toStdString(), reason))
        return {};
    std::vector<Attempt> attempts = files.read();
    // The marks as the answers give them, as the report shows them.
    const ResultsReview review(attempts);
    return attempts;
}

} // namespace

LessonPage::LessonPage(QWidget *parent)
    : QWidget(parent), ui_(std::make_unique<Ui::LessonPage>()), arrivals_(new AttemptsModel(this)) {
    ui_->setupUi(this);
    ui_->arrivals->setModel(arrivals_);
    ui_->arrivals->verticalHeader()->hide();
    ui_->arrivals->horizontalHeader()->setStretchLastSection(true);
    QFont large = ui_->command->font();
    large.setPointSizeF(large.pointSizeF() * 1.6);
    ui_->command->setFont(large);
    ui_->startButton->setAccessibleName(ui_->startButton->text().remove(u'&'));
    ui_->stopButton->setAccessibleName(ui_->stopButton->text().remove(u'&'));
    connect(ui_->startButton, &QPushButton::clicked, this, &LessonPage::start);
    connect(ui_->stopButton, &QPushButton::clicked, this, &LessonPage::stop);
}

LessonPage::~LessonPage() = default;

void LessonPage::openFolder(const QString &folder) {
    // Stopped before folder_ and results_ change, since the watcher is still on the former results
    // folder.
    if (running_ && folder != folder_)
        stop();
    folder_ = folder;
    results_ = resultsFolderOf(folder);
    ui_->howTo->setText(
        tr("Put this folder where the students' computers reach it (a shared network folder, "
           "or a copy on each computer), then start the quiz in it on each computer: from the "
           "menu, or with the command below. Each student's result comes into the results "
           "folder as the test ends."));
    ui_->command->setText(QStringLiteral("quiz \"%1\"").arg(QDir::toNativeSeparators(folder)));
    ui_->command->setAccessibleName(tr("The command that starts the test"));
    ui_->startButton->setEnabled(!running_ && !results_.isEmpty());
    ui_->state->setText(results_.isEmpty()
                            ? tr("quiz.ini names no results folder: set one on the tab "
                                 "«Settings» to collect the results.")
                            : tr("Results folder: %1").arg(results_));
}

bool LessonPage::start() {
    if (results_.isEmpty() || running_)
        return false;
    // QFileSystemWatcher cannot watch a folder that does not exist, so it is made first.
    QDir().mkpath(results_);
    before_.clear();
    for (const Attempt &attempt : attemptsIn(results_))
        before_.insert(attempt.path);
    arrivals_->setAttempts({});
    watcher_ = new QFileSystemWatcher(this);
    watcher_->addPath(results_);
    connect(watcher_, &QFileSystemWatcher::directoryChanged, this, &LessonPage::readArrivals);
    running_ = true;
    ui_->startButton->setEnabled(false);
    ui_->stopButton->setEnabled(true);
    ui_->state->setText(tr("The lesson goes on: the results folder %1 is watched.").arg(results_));
    // Read once by hand: a file that came after before_ was filled but before the watcher was on
    // gives no signal.
    readArrivals();
    return true;
}

void LessonPage::stop() {
    delete watcher_;
    watcher_ = nullptr;
    running_ = false;
    ui_->startButton->setEnabled(!results_.isEmpty());
    ui_->stopButton->setEnabled(false);
    ui_->state->setText(
        tr("The lesson has ended: %n results came in.", nullptr, arrivals_->rowCount()));
}

void LessonPage::readArrivals() {
    std::vector<Attempt> came;
    // before_ goes by path, so a file written again under a path noted at the start stays hidden.
    for (Attempt &attempt : attemptsIn(results_))
        if (before_.count(attempt.path) == 0)
            came.push_back(std::move(attempt));
    // Counted before setAttempts() replaces the rows. With 3 rows shown and 4 new files found,
    // arrived() goes out; a file merely rewritten leaves the count as it was and gives no signal.
    const bool more = came.size() != std::size_t(arrivals_->rowCount());
    arrivals_->setAttempts(std::move(came));
    ui_->arrivals->resizeColumnsToContents();
    if (more)
        emit arrived();
}
