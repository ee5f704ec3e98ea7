/*
 * Reads the attempts of a results folder into a model and shows them through a filter by class and
 * subject. reload() fills the model and the two boxes and ends in setFilter(), which ends in
 * showSummary(), so that the table, texts, buttons and charts change together. The texts, the
 * charts, the saved file and the printed list are each worked out afresh from filter_->passing(),
 * so they cover the rows the filter lets through. The charts exist from the first showEvent() on;
 * until then showSummary() stops after the texts and buttons.
 */
#include "teacher/window/ResultsPage.h"

#include "OutputRefusal.h"
#include "platform/core/FileReplacement.h"
#include "results/ResultFiles.h"
#include "results/ResultsCsv.h"
#include "results/ResultsHtml.h"
#include "results/ResultsReview.h"
#include "results/ResultsSummary.h"
#include "teacher/core/ResultsFolderOf.h"
#include "teacher/window/AttemptsModel.h"
#include "ui_ResultsPage.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QHeaderView>
#include <QHorizontalBarSeries>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QTableWidget>
#include <QTextDocument>
#include <QTimer>
#include <QVBoxLayout>
#include <QValueAxis>

#include <set>
#include <sstream>

namespace {

// The area must already have a layout, as the view is added to it. The view owns the new chart,
// and the area owns the view.
QChartView *chartIn(QWidget *area, const QString &name) {
    auto *view = new QChartView(new QChart, area);
    view->setRenderHint(QPainter::Antialiasing);
    view->setMinimumSize(260, 200);
    view->setAccessibleName(name);
    // Nothing to do on a chart by keyboard: its figures stand beside it as text.
    view->setFocusPolicy(Qt::NoFocus);
    // The viewport is a widget of its own with its own focus policy.
    view->viewport()->setFocusPolicy(Qt::NoFocus);
    view->chart()->legend()->hide();
    area->layout()->addWidget(view);
    return view;
}

// Each entry carries its own text as data and the first one, for all, an empty string. The choice
// made before is found again by that data. If "7A" was chosen and no attempt names it any more,
// findData() gives -1 and max() turns that into 0, the entry for all.
void fillBox(QComboBox *box, const std::set<QString> &items, const QString &all) {
    const QString kept = box->currentData().toString();
    // clear() and the first addItem() change the current index, which would run the filter on
    // half-filled boxes. The caller therefore has to apply the filter itself afterwards.
    const QSignalBlocker block(box);
    box->clear();
    box->addItem(all, QString());
    for (const QString &item : items)
        box->addItem(item, item);
    box->setCurrentIndex(std::max(0, box->findData(kept)));
}

} // namespace

ResultsPage::ResultsPage(QWidget *parent)
    : QWidget(parent), ui_(std::make_unique<Ui::ResultsPage>()), model_(new AttemptsModel(this)),
      filter_(new AttemptsFilter(this)) {
    ui_->setupUi(this);
    filter_->setSourceModel(model_);
    // Sorting compares what the model gives for UserRole, not the text shown in the cells.
    filter_->setSortRole(Qt::UserRole);
    ui_->attemptsTable->setModel(filter_);
    ui_->attemptsTable->sortByColumn(AttemptsModel::Started, Qt::AscendingOrder);
    ui_->attemptsTable->horizontalHeader()->setStretchLastSection(true);
    ui_->attemptsTable->verticalHeader()->hide();
    // Reads the entries' data, not their text, so the translated entry for all arrives as an empty
    // string.
    const auto filterChanged = [this] {
        setFilter(ui_->classBox->currentData().toString(),
                  ui_->subjectBox->currentData().toString());
    };
    connect(ui_->classBox, qOverload<int>(&QComboBox::currentIndexChanged), this, filterChanged);
    connect(ui_->subjectBox, qOverload<int>(&QComboBox::currentIndexChanged), this, filterChanged);
    connect(ui_->reloadButton, &QPushButton::clicked, this, &ResultsPage::reload);
    connect(ui_->saveAsButton, &QPushButton::clicked, this, &ResultsPage::chooseSaveAs);
    connect(ui_->printButton, &QPushButton::clicked, this, &ResultsPage::print);
    connect(ui_->attemptsTable, &QTableView::activated, this, &ResultsPage::showAnswers);
    connect(ui_->attemptsTable, &QTableView::doubleClicked, this, &ResultsPage::showAnswers);
}

// Defined here because the header only declares Ui::ResultsPage, and the unique_ptr needs the
// whole type to delete it.
ResultsPage::~ResultsPage() = default;

// The folder is read once the window is up: it may hold many results.
void ResultsPage::openFolder(const QString &folder) {
    // The queued reload() reads folder_ when it runs, so of two calls in a row the later folder
    // counts. With the page as the timer's context, nothing runs once the page is gone.
    folder_ = folder;
    QTimer::singleShot(0, this, &ResultsPage::reload);
}

// When no folder is named or it cannot be read, attempts stays empty and the rest runs as usual:
// the table, boxes and figures are emptied instead of keeping those of the folder read before.
void ResultsPage::reload() {
    const QString results = resultsFolderOf(folder_);
    std::vector<Attempt> attempts;
    std::ostringstream warnings;
    if (results.isEmpty()) {
        ui_->folderLabel->setText(
            tr("quiz.ini names no results folder: set one on the tab «Settings»."));
    } else {
        ResultFiles files(warnings);
        std::string reason;
        if (!files.addFolder(results.toStdString(), reason)) {
            ui_->folderLabel->setText(tr("The results folder \"%1\" cannot be read: %2")
                                          .arg(results, QString::fromLocal8Bit(reason)));
        } else {
            attempts = files.read();
            // The figures as quiz-file's report gives them: recomputed from
            // the answers, with what does not add up flagged.
            const ResultsReview review(attempts);
            // The fold is built on the same stream as the reader's warnings and is finished before
            // the stream's text goes to the label below.
            WarningFold fold(warnings);
            review.print(attempts, fold);
            fold.finish();
            ui_->folderLabel->setText(
                tr("Results folder: %1 (%n attempts)", nullptr, int(attempts.size())).arg(results));
        }
    }
    ui_->warningsLabel->setText(QString::fromStdString(warnings.str()).trimmed());
    ui_->warningsLabel->setVisible(!ui_->warningsLabel->text().isEmpty());
    // Collected before the attempts are moved into the model, after which the vector here may no
    // longer be read. The sets give the boxes sorted names without duplicates.
    std::set<QString> classes;
    std::set<QString> subjects;
    for (const Attempt &attempt : attempts) {
        classes.insert(attempt.className);
        subjects.insert(attempt.subject);
    }
    model_->setAttempts(std::move(attempts));
    fillBox(ui_->classBox, classes, tr("every class"));
    fillBox(ui_->subjectBox, subjects, tr("every subject"));
    // fillBox() keeps the boxes silent, so the filter and the summary are brought up to date here,
    // with the choices that survived the refill.
    setFilter(ui_->classBox->currentData().toString(), ui_->subjectBox->currentData().toString());
    ui_->attemptsTable->resizeColumnsToContents();
}

// The way to change the filter: the summary is recomputed with it, or the texts and charts would
// still describe the former rows. A direct call leaves the two boxes as they stand.
void ResultsPage::setFilter(const QString &className, const QString &subject) {
    filter_->setClassAndSubject(className, subject);
    showSummary();
}

// Computed from the filter at each call and independent of the charts, so it also works before the
// page has been shown. tr() puts the count in for %n, then arg() the grade for %1.
QString ResultsPage::gradesText() const {
    const ResultsSummary summary(filter_->passing());
    QStringList lines{tr("Grades:")};
    for (const ResultsSummary::Grade &grade : summary.grades())
        lines << tr("%1: %n attempts", nullptr, grade.attempts).arg(grade.grade);
    if (summary.grades().empty())
        lines << tr("no attempts");
    return lines.join(u'\n');
}

QString ResultsPage::questionsText() const {
    const ResultsSummary summary(filter_->passing());
    QStringList lines{tr("Share answered right:")};
    // The share is a whole number, rounded down: 2 right of 3 asked gives 200 / 3 = 66. A question
    // never asked counts as 0, which avoids dividing by zero.
    for (const ResultsSummary::Question &question : summary.questions())
        lines << tr("%1, question %2: %3 of %4 (%5%)")
                     .arg(question.file)
                     .arg(question.number)
                     .arg(question.answeredRight)
                     .arg(question.asked)
                     .arg(question.asked > 0 ? question.answeredRight * 100 / question.asked : 0);
    return lines.join(u'\n');
}

// The charts are made when the tab first shows, so that they cost the
// window's start nothing.
void ResultsPage::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    // The event comes each time the tab is shown, but the charts are made once. Both are made
    // together, so testing one pointer is enough, here and in showSummary().
    if (gradesChart_ != nullptr)
        return;
    gradesChart_ = chartIn(ui_->gradesChartArea, tr("Chart of the grades"));
    questionsChart_ = chartIn(ui_->questionsChartArea, tr("Chart of each question's share right"));
    // Fills the new charts with attempts that may have been loaded before they existed.
    showSummary();
}

void ResultsPage::showSummary() {
    ui_->gradesText->setText(gradesText());
    ui_->questionsText->setText(questionsText());
    // With no row passing the filter there is nothing to save or print.
    ui_->saveAsButton->setEnabled(filter_->rowCount() > 0);
    ui_->printButton->setEnabled(filter_->rowCount() > 0);
    if (gradesChart_ == nullptr)
        return;
    const ResultsSummary summary(filter_->passing());
    QChart *grades = gradesChart_->chart();
    // Deletes the old series with their bar sets, as the chart owns them. The axes have to be
    // taken off separately.
    grades->removeAllSeries();
    // A chart gives a removed axis back to the caller.
    for (QAbstractAxis *axis : grades->axes()) {
        grades->removeAxis(axis);
        delete axis;
    }
    auto *gradeSet = new QBarSet(tr("Attempts"));
    QStringList gradeNames;
    // Starts at 1 so that an empty summary still gets a range of 0 to 1 with two ticks, not an
    // axis of no length.
    int most = 1;
    // Bars and names are matched by position, so both lists grow in the same loop.
    for (const ResultsSummary::Grade &grade : summary.grades()) {
        *gradeSet << grade.attempts;
        gradeNames << grade.grade;
        most = std::max(most, grade.attempts);
    }
    auto *gradeSeries = new QBarSeries;
    gradeSeries->append(gradeSet);
    // The series has to be in the chart, and so does each axis, before attachAxis() can join them.
    grades->addSeries(gradeSeries);
    grades->setTitle(tr("Grades"));
    auto *gradeAxis = new QBarCategoryAxis;
    gradeAxis->append(gradeNames);
    grades->addAxis(gradeAxis, Qt::AlignBottom);
    gradeSeries->attachAxis(gradeAxis);
    auto *countAxis = new QValueAxis;
    // Whole numbers at every tick: one per attempt up to 10, else tens.
    const int top = most <= 10 ? most : (most + 9) / 10 * 10;
    // With 7 as the highest count the axis runs to 7 with 8 ticks, one apart. With 23, top is (23
    // + 9) / 10 * 10 = 30, and 11 ticks stand 3 apart.
    countAxis->setRange(0, top);
    countAxis->setTickCount(most <= 10 ? most + 1 : 11);
    countAxis->setLabelFormat(QStringLiteral("%d"));
    grades->addAxis(countAxis, Qt::AlignLeft);
    gradeSeries->attachAxis(countAxis);

    QChart *questions = questionsChart_->chart();
    questions->removeAllSeries();
    for (QAbstractAxis *axis : questions->axes()) {
        questions->removeAxis(axis);
        delete axis;
    }
    auto *shareSet = new QBarSet(tr("Share right, %"));
    QStringList questionNames;
    // Not rounded, unlike the text: 2 of 3 draws a bar of 66.7 where questionsText() says 66.
    for (const ResultsSummary::Question &question : summary.questions()) {
        *shareSet << (question.asked > 0 ? question.answeredRight * 100.0 / question.asked : 0);
        // The file's name keeps question 1 of two files apart: a category axis takes each name
        // once, and a dropped name would shift those after it against their bars.
        questionNames << QStringLiteral("%1:%2").arg(question.file).arg(question.number);
    }
    auto *shareSeries = new QHorizontalBarSeries;
    shareSeries->append(shareSet);
    questions->addSeries(shareSeries);
    questions->setTitle(tr("Share answered right"));
    auto *questionAxis = new QBarCategoryAxis;
    questionAxis->append(questionNames);
    // The bars lie flat, so the names stand at the left and the values run along the bottom, the
    // other way round from the grades.
    questions->addAxis(questionAxis, Qt::AlignLeft);
    shareSeries->attachAxis(questionAxis);
    auto *percentAxis = new QValueAxis;
    // Fixed, not fitted to the data, so that bars keep their scale when the filter changes.
    percentAxis->setRange(0, 100);
    percentAxis->setLabelFormat(QStringLiteral("%d%%"));
    questions->addAxis(percentAxis, Qt::AlignBottom);
    shareSeries->attachAxis(percentAxis);
}

void ResultsPage::showAnswers(const QModelIndex &index) {
    if (!index.isValid())
        return;
    // The index belongs to the sorted and filtered table, so its row has to be mapped to the
    // model's. What is needed of the attempt is copied into the table before exec(), whose event
    // loop may run a queued reload() and replace the attempts.
    const Attempt &attempt = model_->attempts()[std::size_t(filter_->mapToSource(index).row())];
    QDialog dialog(this);
    dialog.setWindowTitle(tr("Answers of %1").arg(attempt.student));
    auto *layout = new QVBoxLayout(&dialog);
    auto *table = new QTableWidget(int(attempt.questions.size()), 4, &dialog);
    table->setAccessibleName(tr("Answers of %1").arg(attempt.student));
    // Tab then leaves the table for the Close button instead of going from cell to cell.
    table->setTabKeyNavigation(false);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setHorizontalHeaderLabels({tr("No."), tr("Question"), tr("Answer"), tr("Right?")});
    for (int row = 0; row < table->rowCount(); ++row) {
        const AskedQuestion &question = attempt.questions[std::size_t(row)];
        table->setItem(row, 0, new QTableWidgetItem(QString::number(question.number)));
        table->setItem(row, 1, new QTableWidgetItem(question.text));
        // The answer's text goes in last, so a "%1" within it is not taken for a place to fill.
        table->setItem(
            row, 2,
            new QTableWidgetItem(
                question.chosen
                    ? QStringLiteral("%1. %2").arg(*question.chosen).arg(question.chosenText)
                    : tr("not answered")));
        table->setItem(row, 3, new QTableWidgetItem(question.right ? tr("right") : tr("wrong")));
    }
    table->resizeColumnsToContents();
    layout->addWidget(table);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, &dialog);
    // Close has the reject role, so the box emits rejected() for it, not accepted().
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    dialog.resize(700, 400);
    dialog.exec();
}

// The suffix decides the format in either case of letters: "marks.HTM" becomes HTML, and a name
// with another suffix or none becomes CSV. The result of commit() decides success, and reason is
// set on failure alone.
bool ResultsPage::saveAs(const QString &path, QString &reason) const {
    std::vector<Attempt> attempts = filter_->passing();
    const ResultsReview review(attempts);
    const bool html = path.endsWith(QLatin1String(".html"), Qt::CaseInsensitive) ||
                      path.endsWith(QLatin1String(".htm"), Qt::CaseInsensitive);
    FileReplacement output(path.toStdString(), true);
    std::error_code error = output.create();
    if (!error) {
        output.write(html ? resultsHtml(attempts, ResultsSummary(attempts), review)
                          : resultsCsv(attempts, review));
        error = output.commit();
    }
    if (error) {
        reason = QString::fromStdString(outputErrorText(error));
        return false;
    }
    return true;
}

void ResultsPage::chooseSaveAs() {
    QString filter;
    const QString path =
        QFileDialog::getSaveFileName(this, tr("Save the results as"), folder_,
                                     tr("CSV table (*.csv);;HTML page (*.html)"), &filter);
    if (path.isEmpty())
        return;
    QString chosen = path;
    // saveAs() goes by the suffix, so a bare name takes that of the filter chosen: "marks" under
    // the HTML filter becomes "marks.html". A name that has a suffix keeps it, whatever the
    // filter.
    if (QFileInfo(path).suffix().isEmpty())
        chosen += filter.contains(QLatin1String("html")) ? QStringLiteral(".html")
                                                         : QStringLiteral(".csv");
    QString reason;
    if (!saveAs(chosen, reason))
        QMessageBox::critical(this, window()->windowTitle(),
                              tr("Not saved: %1: %2").arg(chosen, reason));
}

QString ResultsPage::classListHtml() const {
    QString html = QStringLiteral("<h2>%1</h2><table border=\"1\" cellspacing=\"0\" "
                                  "cellpadding=\"4\"><tr><th>%2</th><th>%3</th><th>%4</th>"
                                  "<th>%5</th><th>%6</th><th>%7</th></tr>")
                       .arg(tr("Class list with grades"), tr("Student"), tr("Class"), tr("Subject"),
                            tr("Right"), tr("Wrong"), tr("Grade"));
    // The texts from the attempts are escaped, as a "<" or "&" in a name would otherwise be read
    // as markup. arg() fills the lowest place left, so after the first three texts right goes to
    // %4, wrong to %5 and the grade to %6.
    for (const Attempt &attempt : filter_->passing())
        html += QStringLiteral("<tr><td>%1</td><td>%2</td><td>%3</td><td>%4</td><td>%5</td>"
                               "<td>%6</td></tr>")
                    .arg(attempt.student.toHtmlEscaped(), attempt.className.toHtmlEscaped(),
                         attempt.subject.toHtmlEscaped())
                    .arg(attempt.right)
                    .arg(attempt.wrong)
                    .arg(attempt.grade.toHtmlEscaped());
    return html + QStringLiteral("</table>");
}

void ResultsPage::print() {
    // The dialog writes the user's choices into this printer, which then prints the document;
    // cancelling prints nothing.
    QPrinter printer;
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(tr("Print the class list"));
    if (dialog.exec() != QDialog::Accepted)
        return;
    QTextDocument document;
    document.setHtml(classListHtml());
    document.print(&printer);
}
