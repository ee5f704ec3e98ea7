#pragma once

#include "core/Attempt.h"

#include <QString>
#include <QWidget>

#include <memory>
#include <vector>

class AttemptsFilter;
class AttemptsModel;
class QChartView;
class ResultsSummary;

namespace Ui {
class ResultsPage;
}

// «Результаты»: the attempts in the results folder that quiz.ini names, with
// quiz-file's figures: a table, the grades and each question's share right as
// charts and as text, a student's answers, saved as CSV or HTML and printed.
// With Qt Charts and Qt Print Support, it is the program's module
// quiz-teacher-results, loaded when the tab first shows (ResultsModule).
class ResultsPage : public QWidget {
    Q_OBJECT

  public:
    explicit ResultsPage(QWidget *parent = nullptr);
    ~ResultsPage() override;

    // Reads the folder's results folder soon; reload() reads it now.
    Q_INVOKABLE void openFolder(const QString &folder);
    void reload();

    AttemptsModel &attempts() const { return *model_; }
    AttemptsFilter &filter() const { return *filter_; }
    void setFilter(const QString &className, const QString &subject);
    // What the charts show, as text.
    QString gradesText() const;
    QString questionsText() const;
    // Writes the attempts passing the filter, as CSV or, by its suffix, HTML.
    bool saveAs(const QString &path, QString &reason) const;
    // The class list with grades, as printed.
    QString classListHtml() const;

  protected:
    void showEvent(QShowEvent *event) override;

  private:
    void showSummary();
    void showAnswers(const QModelIndex &index);
    void chooseSaveAs();
    void print();

    std::unique_ptr<Ui::ResultsPage> ui_;
    AttemptsModel *model_;
    AttemptsFilter *filter_;
    QChartView *gradesChart_ = nullptr;
    QChartView *questionsChart_ = nullptr;
    QString folder_;
};
