#include "teacher/window/TeacherWindow.h"

#include "check/QuestionFileName.h"
#include "teacher/window/LessonPage.h"
#include "teacher/window/QuestionsPage.h"
#include "teacher/window/ResultsPage.h"
#include "teacher/window/SettingsPage.h"
#include "ui_TeacherWindow.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QSettings>
#include <QShortcut>
#include <QTimer>
#include <QUndoGroup>

#include <sys/resource.h>

#include <cstdio>

namespace {

constexpr int kRecentFolders = 8;
const QString kRecentKey = QStringLiteral("recentFolders");

} // namespace

TeacherWindow::TeacherWindow(QWidget *parent)
    : QMainWindow(parent), ui_(std::make_unique<Ui::TeacherWindow>()),
      undoGroup_(new QUndoGroup(this)), store_(new QSettings(this)) {
    ui_->setupUi(this);
    setCentralWidget(ui_->tabs);
    questions_ = new QuestionsPage(*undoGroup_, ui_->tabs);
    settings_ = new SettingsPage(ui_->tabs);
    lesson_ = new LessonPage(ui_->tabs);
    results_ = new ResultsPage(ui_->tabs);
    ui_->tabs->addTab(questions_, tr("&Questions"));
    ui_->tabs->addTab(settings_, tr("Se&ttings"));
    ui_->tabs->addTab(lesson_, tr("&Lesson"));
    ui_->tabs->addTab(results_, tr("&Results"));
    for (int i = 0; i < ui_->tabs->count(); ++i)
        ui_->tabs->widget(i)->setAccessibleName(ui_->tabs->tabText(i).remove(u'&'));

    QAction *undo = undoGroup_->createUndoAction(this, tr("&Undo"));
    undo->setShortcut(QKeySequence::Undo);
    QAction *redo = undoGroup_->createRedoAction(this, tr("&Redo"));
    redo->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence::Redo});
    ui_->editMenu->addAction(undo);
    ui_->editMenu->addAction(redo);

    // Ctrl+Tab and Ctrl+PageDown move on from wherever the focus is, as
    // tables and text fields would keep the keys for themselves.
    const auto moveTab = [this](int by) {
        const int count = ui_->tabs->count();
        ui_->tabs->setCurrentIndex((ui_->tabs->currentIndex() + by + count) % count);
    };
    for (const QKeySequence &keys :
         {QKeySequence(Qt::CTRL | Qt::Key_Tab), QKeySequence(Qt::CTRL | Qt::Key_PageDown)})
        connect(new QShortcut(keys, this), &QShortcut::activated, this, [moveTab] { moveTab(1); });
    for (const QKeySequence &keys : {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab),
                                     QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab),
                                     QKeySequence(Qt::CTRL | Qt::Key_PageUp)})
        connect(new QShortcut(keys, this), &QShortcut::activated, this, [moveTab] { moveTab(-1); });

    connect(ui_->openAction, &QAction::triggered, this, &TeacherWindow::chooseFolder);
    connect(ui_->saveAction, &QAction::triggered, this, &TeacherWindow::save);
    connect(ui_->importAikenAction, &QAction::triggered, this, &TeacherWindow::importAiken);
    connect(ui_->exportAikenAction, &QAction::triggered, this, &TeacherWindow::exportAiken);
    connect(ui_->quitAction, &QAction::triggered, this, &TeacherWindow::close);
    connect(ui_->recentMenu, &QMenu::aboutToShow, this, &TeacherWindow::showRecentFolders);
    connect(undoGroup_, &QUndoGroup::cleanChanged, this, &TeacherWindow::showTitle);
    connect(settings_, &SettingsPage::changed, this, &TeacherWindow::showTitle);
    showTitle();
}

TeacherWindow::~TeacherWindow() = default;

QStringList TeacherWindow::recentFolders() { return QSettings().value(kRecentKey).toStringList(); }

bool TeacherWindow::openFolder(const QString &folder) {
    const QFileInfo info(folder);
    if (!info.isDir()) {
        QMessageBox::critical(
            this, windowTitle(),
            tr("The folder \"%1\" cannot be opened: there is no such folder.").arg(folder));
        return false;
    }
    if (isModified() &&
        QMessageBox::question(
            this, windowTitle(),
            tr("The changes to the test in \"%1\" are not saved. Save them?").arg(folder_),
            QMessageBox::Save | QMessageBox::Discard) == QMessageBox::Save &&
        !save())
        return false;
    folder_ = info.absoluteFilePath();
    questions_->openFolder(folder_);
    QString reason;
    if (!settings_->openFolder(folder_, reason))
        QMessageBox::warning(this, windowTitle(), tr("quiz.ini cannot be read: %1").arg(reason));
    results_->openFolder(folder_);
    lesson_->openFolder(folder_);

    QStringList recent = recentFolders();
    recent.removeAll(folder_);
    recent.prepend(folder_);
    while (recent.size() > kRecentFolders)
        recent.removeLast();
    // Written to disk by the event loop, after the window is up.
    store_->setValue(kRecentKey, recent);
    showTitle();
    QTimer::singleShot(0, this, &TeacherWindow::offerRecoding);
    return true;
}

bool TeacherWindow::isModified() const {
    return questions_->isModified() || settings_->isModified();
}

bool TeacherWindow::save() {
    QString reason;
    if (!questions_->save(reason) || !settings_->save(reason)) {
        QMessageBox::critical(this, windowTitle(), tr("Not saved: %1").arg(reason));
        return false;
    }
    results_->openFolder(folder_);
    lesson_->openFolder(folder_);
    showTitle();
    return true;
}

void TeacherWindow::showTitle() {
    const QString name = folder_.isEmpty() ? tr("no folder") : QFileInfo(folder_).fileName();
    setWindowTitle(tr("Tests — %1").arg(name) + (isModified() ? QStringLiteral(" *") : QString()));
    ui_->saveAction->setEnabled(!folder_.isEmpty());
    ui_->importAikenAction->setEnabled(!folder_.isEmpty());
    ui_->exportAikenAction->setEnabled(!folder_.isEmpty());
}

void TeacherWindow::chooseFolder() {
    const QString folder = QFileDialog::getExistingDirectory(
        this, tr("Test folder"), folder_.isEmpty() ? QDir::homePath() : folder_);
    if (!folder.isEmpty())
        openFolder(folder);
}

void TeacherWindow::showRecentFolders() {
    ui_->recentMenu->clear();
    const QStringList recent = recentFolders();
    for (int i = 0; i < recent.size(); ++i) {
        QAction *action = ui_->recentMenu->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(
            QString(recent[i]).replace(u'&', QStringLiteral("&&"))));
        const QString folder = recent[i];
        connect(action, &QAction::triggered, this, [this, folder] { openFolder(folder); });
    }
    if (recent.isEmpty())
        ui_->recentMenu->addAction(tr("None yet"))->setEnabled(false);
}

void TeacherWindow::importAiken() {
    const QString path = QFileDialog::getOpenFileName(this, tr("Import from Aiken"), folder_,
                                                      tr("Aiken files (*.txt);;All files (*)"));
    if (path.isEmpty())
        return;
    QString findings;
    const bool imported = questions_->importAiken(path, findings);
    ui_->tabs->setCurrentWidget(questions_);
    showFindings(imported, tr("The questions were added."), tr("Nothing was imported."), findings);
}

void TeacherWindow::exportAiken() {
    const QString path = QFileDialog::getSaveFileName(this, tr("Export to Aiken"), folder_,
                                                      tr("Aiken files (*.txt);;All files (*)"));
    if (path.isEmpty())
        return;
    QString findings;
    const bool exported = questions_->exportAiken(path, findings);
    showFindings(exported, tr("The questions were exported."), tr("Nothing was exported."),
                 findings);
}

void TeacherWindow::offerRecoding() {
    for (const QuizFlow::Subject subject :
         {QuizFlow::Subject::Informatics, QuizFlow::Subject::Russian}) {
        if (!questions_->isUnicode(subject))
            continue;
        const QString name = QString::fromStdString(QuestionFileName::nameOf(subject));
        if (QMessageBox::question(this, windowTitle(),
                                  tr("The file %1 is written in Unicode (UTF-8 or UTF-16), which "
                                     "the quiz cannot read. Recode it to Windows-1251?")
                                      .arg(name)) != QMessageBox::Yes)
            continue;
        QString findings;
        const bool recoded = questions_->recode(subject, findings);
        showFindings(recoded, tr("The file %1 is recoded: save it to keep it.").arg(name),
                     tr("The file %1 cannot be recoded.").arg(name), findings);
    }
}

// What a conversion did, and what its converter found.
void TeacherWindow::showFindings(bool done, const QString &doneText, const QString &failedText,
                                 const QString &findings) {
    if (done && findings.isEmpty())
        return;
    QMessageBox box(done ? QMessageBox::Information : QMessageBox::Warning, windowTitle(),
                    done ? doneText : failedText, QMessageBox::Ok, this);
    if (!findings.isEmpty()) {
        box.setInformativeText(tr("The converter found:") + u'\n' + findings.left(2000));
        box.setDetailedText(findings);
    }
    box.exec();
}

void TeacherWindow::closeEvent(QCloseEvent *event) {
    if (isModified()) {
        const auto answer = QMessageBox::question(
            this, windowTitle(), tr("The changes are not saved. Save them before closing?"),
            QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
        if (answer == QMessageBox::Cancel || (answer == QMessageBox::Save && !save())) {
            event->ignore();
            return;
        }
    }
    event->accept();
}

// Start-up benchmarks set PLATFORM_QUIT_AFTER_FIRST_PAINT: the window writes
// "first paint" and its peak memory in kilobytes once it has painted, and quits.
void TeacherWindow::paintEvent(QPaintEvent *event) {
    QMainWindow::paintEvent(event);
    if (!painted_ && qEnvironmentVariableIsSet("PLATFORM_QUIT_AFTER_FIRST_PAINT"))
        QTimer::singleShot(0, qApp, [] {
            rusage usage{};
            getrusage(RUSAGE_SELF, &usage);
            std::printf("first paint %ld\n", usage.ru_maxrss);
            std::fflush(stdout);
            QCoreApplication::quit();
        });
    painted_ = true;
}
