/*
 * Holds the four tabs of the test editor and carries the open folder to their pages. The questions
 * page is built at once, the others by makeShownPage() when their tab is first chosen, so code
 * that reaches them has to allow for null. openFolder() settles unsaved changes, switches folder_
 * and passes it to the pages that exist; a page made later is given folder_ when it is made.
 * Noting the folder and offering to recode its files wait for the first paint, through two flags
 * that paintEvent() reads.
 */
#include "teacher/window/TeacherWindow.h"

#include "check/QuestionFileName.h"
#include "platform/core/ProgramFolder.h"
#include "platform/widgets/Application.h"
#include "teacher/window/QuestionsPage.h"
#include "teacher/window/SettingsPage.h"
#include "ui_TeacherWindow.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHash>
#include <QLabel>
#include <QMessageBox>
#include <QSettings>
#include <QShortcut>
#include <QTimer>
#include <QUndoGroup>
#include <QVBoxLayout>

#include <dlfcn.h>
#include <sys/resource.h>

#include <cstdio>

namespace {

// The menu numbers its entries from 1 as access keys, so up to 9 each entry has a digit of its
// own.
constexpr int kRecentFolders = 8;
// Used as tab indexes, so the order has to match the names the constructor adds.
enum Tab { kQuestionsTab, kSettingsTab, kLessonTab, kResultsTab };
const QString kRecentKey = QStringLiteral("recentFolders");

// The page in a module beside the programs' folder (quiz-teacher-results with
// «Результаты», ResultsModule; quiz-teacher-lesson with «Урок», LessonModule),
// each loaded once; null with the reason when it cannot be.
QWidget *loadModulePage(const char *module, const char *entryName, QWidget *parent,
                        QString &reason) {
    using Entry = QWidget *(*)(QWidget *);
    // Holds an entry, or the reason why there is none.
    struct Loaded {
        Entry entry;
        QString failure;
    };
    // Failures are kept as well, so a module that did not load is not looked for again while the
    // program runs. The handles are never closed, as pages go on running the module's code.
    static QHash<QString, Loaded> loaded;
    auto found = loaded.find(QString::fromLatin1(module));
    if (found == loaded.end()) {
        const QString path = programFolder() + u'/' + QString::fromLatin1(module);
        // RTLD_NOW resolves the module's functions here, so a missing one is a failure to report
        // now, not a crash at its first call. RTLD_LOCAL keeps its symbols from libraries loaded
        // later.
        void *handle = ::dlopen(path.toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL);
        void *symbol = handle ? ::dlsym(handle, entryName) : nullptr;
        // dlerror() tells of the latest failure, that of dlopen() or of dlsym(), so it is read
        // before any other such call.
        found = loaded.insert(QString::fromLatin1(module),
                              {reinterpret_cast<Entry>(symbol),
                               symbol ? QString() : QString::fromLocal8Bit(::dlerror())});
    }
    reason = found->failure;
    return found->entry ? found->entry(parent) : nullptr;
}

} // namespace

TeacherWindow::TeacherWindow(QWidget *parent)
    : QMainWindow(parent), ui_(std::make_unique<Ui::TeacherWindow>()),
      undoGroup_(new QUndoGroup(this)), store_(new QSettings(this)) {
    ui_->setupUi(this);
    setCentralWidget(ui_->tabs);
    // The tabs start as empty widgets with a layout, into which the pages are put later. The
    // accessible name leaves out the "&" that marks the access key.
    for (const QString &name : {tr("&Questions"), tr("Se&ttings"), tr("&Lesson"), tr("&Results")}) {
        auto *tab = new QWidget(ui_->tabs);
        (new QVBoxLayout(tab))->setContentsMargins(0, 0, 0, 0);
        ui_->tabs->addTab(tab, name);
        tab->setAccessibleName(QString(name).remove(u'&'));
    }
    questions_ = new QuestionsPage(*undoGroup_, ui_->tabs->widget(kQuestionsTab));
    ui_->tabs->widget(kQuestionsTab)->layout()->addWidget(questions_);
    connect(ui_->tabs, &QTabWidget::currentChanged, this, &TeacherWindow::makeShownPage);

    // The group's actions work on whichever of its undo stacks is active, so one pair serves the
    // whole menu.
    QAction *undo = undoGroup_->createUndoAction(this, tr("&Undo"));
    undo->setShortcut(QKeySequence::Undo);
    QAction *redo = undoGroup_->createRedoAction(this, tr("&Redo"));
    redo->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence::Redo});
    ui_->editMenu->addAction(undo);
    ui_->editMenu->addAction(redo);

    // Ctrl+Tab and Ctrl+PageDown move on from wherever the focus is, as
    // tables and text fields would keep the keys for themselves.
    const auto moveTab = [this](int by) {
        // Adding count keeps the sum from going negative: with 4 tabs, back from tab 0 is (0 - 1 +
        // 4) % 4 = 3, and on from tab 3 is (3 + 1 + 4) % 4 = 0.
        const int count = ui_->tabs->count();
        ui_->tabs->setCurrentIndex((ui_->tabs->currentIndex() + by + count) % count);
    };
    for (const QKeySequence &keys :
         {QKeySequence(Qt::CTRL | Qt::Key_Tab), QKeySequence(Qt::CTRL | Qt::Key_PageDown)})
        connect(new QShortcut(keys, this), &QShortcut::activated, this, [moveTab] { moveTab(1); });
    // Shift+Tab usually reaches Qt as Backtab, so both forms are bound.
    for (const QKeySequence &keys : {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab),
                                     QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab),
                                     QKeySequence(Qt::CTRL | Qt::Key_PageUp)})
        connect(new QShortcut(keys, this), &QShortcut::activated, this, [moveTab] { moveTab(-1); });

    connect(ui_->openAction, &QAction::triggered, this, &TeacherWindow::chooseFolder);
    connect(ui_->saveAction, &QAction::triggered, this, &TeacherWindow::save);
    // clang-format off
    const struct { QAction *import, *exportTo; BankFormat format; } banks[] = {
        {ui_->importAikenAction, ui_->exportAikenAction, BankFormat::Aiken},
        {ui_->importGiftAction,  ui_->exportGiftAction,  BankFormat::Gift},
        {ui_->importXmlAction,   ui_->exportXmlAction,   BankFormat::MoodleXml},
    };
    // clang-format on
    for (const auto &bank : banks) {
        // Copied for the handlers, as the array is gone when an action is triggered.
        const BankFormat format = bank.format;
        connect(bank.import, &QAction::triggered, this, [this, format] { importBank(format); });
        connect(bank.exportTo, &QAction::triggered, this, [this, format] { exportBank(format); });
    }
    // close() goes through closeEvent(), so quitting from the menu asks about unsaved changes too.
    connect(ui_->quitAction, &QAction::triggered, this, &TeacherWindow::close);
    connect(ui_->recentMenu, &QMenu::aboutToShow, this, &TeacherWindow::showRecentFolders);
    // Moves the star in the title when the questions are changed, saved or undone back to their
    // saved state. The settings page has its own signal for this.
    connect(undoGroup_, &QUndoGroup::cleanChanged, this, &TeacherWindow::showTitle);
    showTitle();
}

// Runs at each change of tab; the null checks let a page be built once.
void TeacherWindow::makeShownPage() {
    const int index = ui_->tabs->currentIndex();
    QWidget *tab = ui_->tabs->widget(index);
    if (index == kSettingsTab && !settings_) {
        settings_ = new SettingsPage(tab);
        tab->layout()->addWidget(settings_);
        // A child added to a parent already on screen stays hidden until it is shown.
        settings_->show();
        connect(settings_, &SettingsPage::changed, this, &TeacherWindow::showTitle);
        QString reason;
        // The window's openFolder() passes over a page not yet made, so the folder is handed on
        // here. Without an open folder the page stays empty.
        if (!folder_.isEmpty() && !settings_->openFolder(folder_, reason))
            QMessageBox::warning(this, windowTitle(),
                                 tr("quiz.ini cannot be read: %1").arg(reason));
    } else if (index == kLessonTab && !lesson_) {
        QString reason;
        lesson_ = loadModulePage(QUIZ_TEACHER_LESSON_MODULE, "quizTeacherLessonPage", tab, reason);
        if (!lesson_) {
            showPageFailure(tab, tr("The lesson cannot be given: %1").arg(reason));
            return;
        }
        tab->layout()->addWidget(lesson_);
        lesson_->show();
        openPageFolder(lesson_);
    } else if (index == kResultsTab && !results_) {
        QString reason;
        results_ =
            loadModulePage(QUIZ_TEACHER_RESULTS_MODULE, "quizTeacherResultsPage", tab, reason);
        if (!results_) {
            showPageFailure(tab, tr("The results cannot be shown: %1").arg(reason));
            return;
        }
        tab->layout()->addWidget(results_);
        results_->show();
        // The page was made after the folder was opened, so it has to be told of it now.
        openPageFolder(results_);
    }
}

// In place of a page whose module cannot be loaded.
void TeacherWindow::showPageFailure(QWidget *tab, const QString &text) {
    auto *failure = new QLabel(text, tab);
    failure->setWordWrap(true);
    failure->setAlignment(Qt::AlignCenter);
    // Lets the reason be selected and copied, by mouse or keyboard.
    failure->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    tab->layout()->addWidget(failure);
    failure->show();
}

// A window closed before its first paint, or before the timer set there has run, still gets its
// folder into the list. store_ is a child object and is still alive at this point.
TeacherWindow::~TeacherWindow() {
    if (noteAfterPaint_)
        noteRecentFolder();
}

// Needs no window, so it opens settings of its own. QSettings objects on the same file share their
// values within a program, so a folder just noted through store_ is seen before it is on disk.
QStringList TeacherWindow::recentFolders() { return QSettings().value(kRecentKey).toStringList(); }

void TeacherWindow::noteRecentFolder() {
    QStringList recent = store_->value(kRecentKey).toStringList();
    // Removing the folder first moves a known one to the front instead of listing it twice. A new
    // folder on a full list makes nine, and the oldest drops out.
    recent.removeAll(folder_);
    recent.prepend(folder_);
    while (recent.size() > kRecentFolders)
        recent.removeLast();
    // Written to disk by the event loop.
    store_->setValue(kRecentKey, recent);
}

bool TeacherWindow::openFolder(const QString &folder) {
    const QFileInfo info(folder);
    // Checked before anything is asked or changed, so a wrong path leaves the open folder and its
    // edits as they are.
    if (!info.isDir()) {
        QMessageBox::critical(
            this, windowTitle(),
            tr("The folder \"%1\" cannot be opened: there is no such folder.").arg(folder));
        return false;
    }
    // Discard makes the comparison false and goes on, giving up the changes. Save goes on only if
    // save() succeeds; otherwise the former folder stays open with its changes.
    if (isModified() &&
        QMessageBox::question(
            this, windowTitle(),
            tr("The changes to the test in \"%1\" are not saved. Save them?").arg(folder_),
            QMessageBox::Save | QMessageBox::Discard) == QMessageBox::Save &&
        !save())
        return false;
    // Made absolute so that the recent list and later reads do not depend on the working
    // directory.
    folder_ = info.absoluteFilePath();
    questions_->openFolder(folder_);
    QString reason;
    if (settings_ && !settings_->openFolder(folder_, reason))
        QMessageBox::warning(this, windowTitle(), tr("quiz.ini cannot be read: %1").arg(reason));
    reopenFolderPages();

    // Noted once the window has painted: QSettings writes its file from the
    // event loop, which would otherwise do it before the first paint.
    if (painted_)
        noteRecentFolder();
    else
        noteAfterPaint_ = true;
    showTitle();
    // Offered once the window is up: asking reads the file not shown.
    if (painted_)
        QTimer::singleShot(0, this, &TeacherWindow::offerRecoding);
    else
        offerAfterPaint_ = true;
    return true;
}

// A page of a module, on the folder open.
void TeacherWindow::openPageFolder(QWidget *page) {
    // The window knows a module's page only as a QWidget, so openFolder is called by name through
    // Qt's meta-object. It must therefore stay a slot or Q_INVOKABLE with a QString argument.
    if (page && !folder_.isEmpty())
        QMetaObject::invokeMethod(page, "openFolder", Q_ARG(QString, folder_));
}

// The results and the lesson follow quiz.ini's results folder.
void TeacherWindow::reopenFolderPages() {
    // A page not yet made is null here, and openPageFolder() passes over it.
    for (QWidget *page : {results_, lesson_})
        openPageFolder(page);
}

bool TeacherWindow::isModified() const {
    // A settings page that was never made holds no changes.
    return questions_->isModified() || (settings_ && settings_->isModified());
}

bool TeacherWindow::save() {
    QString reason;
    // The questions are written first, and if that fails the settings are not tried. If the
    // settings fail, the questions are already saved and the settings page alone stays modified.
    if (!questions_->save(reason) || (settings_ && !settings_->save(reason))) {
        QMessageBox::critical(this, windowTitle(), tr("Not saved: %1").arg(reason));
        return false;
    }
    // The save may have changed the results folder in quiz.ini, which these pages follow.
    reopenFolderPages();
    showTitle();
    return true;
}

// Also sets which actions can be used, so it has to run whenever the folder or the modified state
// changes. For a changed test in /home/t/algebra the title reads "Tests — algebra *".
void TeacherWindow::showTitle() {
    const QString name = folder_.isEmpty() ? tr("no folder") : QFileInfo(folder_).fileName();
    setWindowTitle(tr("Tests — %1").arg(name) + (isModified() ? QStringLiteral(" *") : QString()));
    ui_->saveAction->setEnabled(!folder_.isEmpty());
    for (QAction *action : {ui_->importAikenAction, ui_->importGiftAction, ui_->importXmlAction,
                            ui_->exportAikenAction, ui_->exportGiftAction, ui_->exportXmlAction})
        action->setEnabled(!folder_.isEmpty());
}

void TeacherWindow::chooseFolder() {
    const QString folder = QFileDialog::getExistingDirectory(
        this, tr("Test folder"), folder_.isEmpty() ? QDir::homePath() : folder_);
    if (!folder.isEmpty())
        openFolder(folder);
}

void TeacherWindow::showRecentFolders() {
    // Rebuilt each time the menu opens, so it shows folders noted since.
    ui_->recentMenu->clear();
    const QStringList recent = recentFolders();
    for (int i = 0; i < recent.size(); ++i) {
        // The "&" before the number makes it the access key. One within the path is doubled, or
        // the menu would take it for a key as well and not show it.
        QAction *action = ui_->recentMenu->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(
            QString(recent[i]).replace(u'&', QStringLiteral("&&"))));
        const QString folder = recent[i];
        connect(action, &QAction::triggered, this, [this, folder] { openFolder(folder); });
    }
    if (recent.isEmpty())
        ui_->recentMenu->addAction(tr("None yet"))->setEnabled(false);
}

namespace {

// The file chooser's filter of a bank format.
QString bankFilter(BankFormat format) {
    // Aiken leaves the switch for the last return, as would a format added without a case of its
    // own.
    switch (format) {
    case BankFormat::Gift:
        return TeacherWindow::tr("GIFT files (*.gift *.txt);;All files (*)");
    case BankFormat::MoodleXml:
        return TeacherWindow::tr("Moodle XML files (*.xml);;All files (*)");
    case BankFormat::Aiken:
        break;
    }
    return TeacherWindow::tr("Aiken files (*.txt);;All files (*)");
}

// The formats' names are the same in every language, so they are not translated.
QString bankName(BankFormat format) {
    switch (format) {
    case BankFormat::Gift:
        return QStringLiteral("GIFT");
    case BankFormat::MoodleXml:
        return QStringLiteral("Moodle XML");
    case BankFormat::Aiken:
        break;
    }
    return QStringLiteral("Aiken");
}

} // namespace

void TeacherWindow::importBank(BankFormat format) {
    const QString path = QFileDialog::getOpenFileName(
        this, tr("Import from %1").arg(bankName(format)), folder_, bankFilter(format));
    if (path.isEmpty())
        return;
    QString findings;
    const bool imported = questions_->importBank(path, format, findings);
    // The questions are brought into view before the message, after a failed import too.
    ui_->tabs->setCurrentIndex(kQuestionsTab);
    showFindings(imported, tr("The questions were added."), tr("Nothing was imported."), findings);
}

void TeacherWindow::exportBank(BankFormat format) {
    const QString path = QFileDialog::getSaveFileName(
        this, tr("Export to %1").arg(bankName(format)), folder_, bankFilter(format));
    if (path.isEmpty())
        return;
    QString findings;
    const bool exported = questions_->exportBank(path, format, findings);
    showFindings(exported, tr("The questions were exported."), tr("Nothing was exported."),
                 findings);
}

void TeacherWindow::offerRecoding() {
    for (const QuizFlow::Subject subject :
         {QuizFlow::Subject::Informatics, QuizFlow::Subject::Russian}) {
        // Asked anew of the page for each subject, so a file that is not in Unicode raises no
        // question.
        if (!questions_->isUnicode(subject))
            continue;
        const QString name = QString::fromStdString(QuestionFileName::nameOf(subject));
        // An answer other than Yes leaves the file as it is and goes on to the next subject.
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
    // A success without findings shows no message; a failure shows one even when there is nothing
    // to list.
    if (done && findings.isEmpty())
        return;
    QMessageBox box(done ? QMessageBox::Information : QMessageBox::Warning, windowTitle(),
                    done ? doneText : failedText, QMessageBox::Ok, this);
    if (!findings.isEmpty()) {
        // The box itself shows at most the first 2000 characters, and the details hold the whole
        // text.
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
        // Cancel, or a save that failed, keeps the window open with its changes. Discard, or a
        // save that worked, goes on to close it.
        if (answer == QMessageBox::Cancel || (answer == QMessageBox::Save && !save())) {
            event->ignore();
            return;
        }
    }
    event->accept();
}

// Start-up benchmarks set PLATFORM_QUIT_AFTER_FIRST_PAINT: the window writes
// "first paint" and its peak memory in kilobytes once it has painted, and quits.
// Then comes the program's icon: finding it in the theme and loading the icon
// engine take longer than painting the whole window.
void TeacherWindow::paintEvent(QPaintEvent *event) {
    QMainWindow::paintEvent(event);
    // Later paints stop here: what follows is done once.
    if (painted_)
        return;
    painted_ = true;
    // A timer of zero runs from the event loop, after this paint has returned, so the figures
    // include the painting.
    if (qEnvironmentVariableIsSet("PLATFORM_QUIT_AFTER_FIRST_PAINT"))
        QTimer::singleShot(0, qApp, [] {
            rusage usage{};
            getrusage(RUSAGE_SELF, &usage);
            std::printf("first paint %ld\n", usage.ru_maxrss);
            std::fflush(stdout);
            QCoreApplication::quit();
        });
    QTimer::singleShot(0, qApp, TApplication::showProgramIcon);
    if (noteAfterPaint_)
        QTimer::singleShot(0, this, [this] {
            // Cleared when the folder is noted, not when the timer is set, so that the destructor
            // still notes it if the window goes first.
            noteAfterPaint_ = false;
            noteRecentFolder();
        });
    if (offerAfterPaint_) {
        // Can be cleared at once: if the window is gone before the timer runs, there is nothing
        // left to offer.
        offerAfterPaint_ = false;
        QTimer::singleShot(0, this, &TeacherWindow::offerRecoding);
    }
}
